/*
 * Prices the marked service classes for a guest type, works out invoice figures, and stores
 * receipts. TOPLAMA turns the marks into ReceiptLines, which MAKTABLO stores and writeReceiptLines
 * puts into a user's work table. MAKTABLO checks the request before touching the database, then
 * writes a new card if needed, the unit's counter and the receipt in one locked transaction. That
 * transaction may be run again, so its steps must not depend on values left by an earlier pass.
 */
#include "ortavi/core/ServiceReceipt.h"

#include "ortavi/core/AmountText.h"
#include "ortavi/core/HouseLock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConflictRetry.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"

#include <QStringList>
#include <cmath>

namespace ortavi {

// Classes and their prices.

fmt::Money ServiceClass::price(int guestType) const
{
    // Type 1 is at index 0, so type 3 reads HSTUT[2]. A type outside 1 to 5 gives zero, not an
    // error.
    return guestType >= 1 && guestType <= 5 ? HSTUT[std::size_t(guestType - 1)] : fmt::Money();
}

QList<ServiceClass> ServiceClass::ofUnit(db::Connection& connection, int unit)
{
    // The columns are read by position below: HSTUT1 must stay at index 3 with the other four
    // prices right after it.
    const db::ResultSet rs = connection.select(
        QStringLiteral("Select HSINC,HSNO,HSAD,HSTUT1,HSTUT2,HSTUT3,HSTUT4,HSTUT5 from HSINIF where HSGRP=%1 order by HSINC")
            .arg(unit));
    QList<ServiceClass> classes;
    for (int r = 0; r < rs.rowCount(); ++r) {
        ServiceClass c{rs.integer(r, 0), int(rs.integer(r, 1)), rs.text(r, 2), {}};
        for (int t = 0; t < 5; ++t)
            c.HSTUT[std::size_t(t)] = rs.money(r, 3 + t);
        classes << c;
    }
    return classes;
}

ReceiptLines ReceiptLines::TOPLAMA(const QList<ServiceClass>& classes, const QSet<qint64>& marks, int guestType)
{
    ReceiptLines lines;
    lines.guestType = guestType;
    QStringList names;
    for (const ServiceClass& c : classes) {
        // Going through the classes, not the marks, keeps the lines in class order and ignores a
        // mark that belongs to no class in the list.
        if (!marks.contains(c.HSINC))
            continue;
        lines.total += c.price(guestType);
        names << c.HSAD;
        lines.marked << c;
    }
    lines.classList = names.join(',');
    return lines;
}

// Invoice figures.

fmt::Money YUV2(const fmt::Money& amount, int n)
{
    // Works on the absolute value and restores the sign at the end, so -100.00 over 3 gives
    // -33.33, the mirror of 33.33. n must not be 0; HESAP9 raises both of its factors to at least
    // 1.
    const std::int64_t size = std::llabs(amount.cents());
    // The share in thousandths of a cent, rounded as five decimals print.
    const std::int64_t milli = (size * 1000 * 2 + n) / (2 * std::int64_t(n));
    // The added 10 moves the rounding point from 0.500 of a cent down to 0.490: 0.49 over 100
    // gives milli 490 and so 0.01, while 0.48 gives 480 and so 0.00.
    const std::int64_t cents = (milli + 10 + 500) / 1000;
    return fmt::Money::fromCents(amount.cents() < 0 ? -cents : cents);
}

InvoiceFigures InvoiceFigures::HESAP9(const QString& persons, const QString& days, const QString& amount,
                                      const QString& thousandsMark)
{
    const auto count = [&](const QString& text) {
        const std::int64_t cents = TUTHES(text.trimmed(), thousandsMark).cents();
        // A count is read as an amount and rounded to a whole number: 2.50 becomes 3, while 0.40
        // becomes 0 and is then raised to 1.
        const int whole = int(std::llround(double(cents) / 100.0));
        return whole <= 0 ? 1 : whole;
    };
    InvoiceFigures f;
    f.persons = count(persons);
    f.days = count(days);
    f.amount = TUTHES(amount.trimmed(), thousandsMark);
    // Returns with persons and days already set, so they can still be shown; the price figures
    // keep their defaults.
    if (f.amount.isZero())
        return f;
    const int n = f.persons * f.days;
    f.unitPrice = YUV2(f.amount, n);
    f.lineTotal = fmt::Money::fromCents(f.unitPrice.cents() * n);
    // What rounding the unit price adds or loses: 100.00 for 2 persons and 3 days gives 16.67
    // each, a line total of 100.02 and a difference of -0.02.
    f.difference = f.amount - f.lineTotal;
    return f;
}

// Storing a receipt.

QString ReceiptStore::refusal(const ReceiptRequest& request)
{
    // The checks stop at the first refusal, so one message is given at a time. An empty surname is
    // accepted.
    if (request.name.trimmed().isEmpty())
        return QStringLiteral("AD,  SOYAD    Kısmını  boş  geçmeyiniz .....!  ");
    if (request.lines.total.isZero())
        return QStringLiteral("SEÇİLİ  işlem Yok .....!  ");
    if (request.lines.marked.size() > MaxLines)
        return QStringLiteral("Bir makbuza en çok %1 işlem yazılabilir; %2 işlem seçili .....!  ")
            .arg(MaxLines)
            .arg(request.lines.marked.size());
    return dateRefusal(request.dateText);
}

QString dateRefusal(const QString& dateText)
{
    if (!fmt::parseDateText(dateText.trimmed()).isValid())
        return QStringLiteral("Tarih hatalı: \"%1\" .....!  ").arg(dateText.trimmed());
    return {};
}

// Must run inside MAKTABLO's transaction, so that the card is stored together with its receipt.
// Both numbers are one above the highest in the table.
int ReceiptStore::newCustomer(const ReceiptRequest& request, int kind)
{
    const db::ResultSet last = m_main.select(QStringLiteral("Select MAX(MISINC),MAX(MISNO) from MISKAY"));
    const qint64 misinc = last.integer(0, 0) + 1;
    const int misno = int(last.integer(0, 1)) + 1;
    // Name and surname go into one arg call, so a "%6" typed in the name is not taken for the
    // surname's place.
    m_main.exec(QStringLiteral("Insert Into MISKAY (MISINC,MISNO,MISTIP,MISTIP9,MISAD,MISOYAD) values (%1,%2,%3,%4,%5,%6)")
                    .arg(misinc)
                    .arg(misno)
                    .arg(request.lines.guestType)
                    .arg(kind)
                    .arg(db::sqlText(request.name), db::sqlText(request.surname)));
    return misno;
}

StoredReceipt ReceiptStore::MAKTABLO(const ReceiptRequest& request)
{
    const QString refused = refusal(request);
    if (!refused.isEmpty())
        throw fmt::ConversionError(refused);
    StoredReceipt stored;
    stored.date = fmt::parseDateText(request.dateText.trimmed());

    db::retryingWrite([&] {
        db::LockedTransaction transaction(m_main, houseLock(HouseRecords::Receipts));
        // A typed customer, or a picked card whose name was then changed, gets
        // a card of its own: kind 2 when typed here, 1 when edited from a card.
        const bool edited = request.name != request.pickedName || request.surname != request.pickedSurname;
        // Set afresh on each pass, so a repeated run doesn't keep the number of a card that was
        // rolled back.
        stored.guest = request.pickedCard;
        if (request.cardKind == 2 || edited)
            stored.guest = newCustomer(request, request.cardKind);

        const db::ResultSet unit = m_main.select(QStringLiteral("Select HGMAK from HGRUP where HGNO=%1").arg(request.unit));
        if (unit.rowCount() == 0)
            throw fmt::ConversionError(QStringLiteral("Hizmet birimi %1 bulunamadı .....!  ").arg(request.unit));
        // HGMAK holds the last number used: 41 gives receipt 42. Each unit counts on its own,
        // while MINC below runs through the receipts of all units.
        stored.number = int(unit.integer(0, 0)) + 1;
        m_main.exec(QStringLiteral("Update HGRUP set HGMAK=%1 where HGNO=%2").arg(stored.number).arg(request.unit));

        const db::ResultSet last = m_main.select(QStringLiteral("Select MAX(MINC) as SONNO from MAKBUZ"));
        QStringList columns{"MINC", "MAKGNO", "MAKTAR", "MAKNO", "MAKAD", "MAKSOY", "MAKMISNO", "MAKODA", "MAKUTP", "MAKGTUT"};
        QStringList values{QString::number(last.integer(0, 0) + 1),
                           QString::number(request.unit),
                           db::sqlDate(stored.date),
                           QString::number(stored.number),
                           db::sqlText(request.name),
                           db::sqlText(request.surname),
                           QString::number(stored.guest),
                           QStringLiteral("0"),
                           QString::number(request.lines.guestType),
                           db::sqlMoney(request.lines.total)};
        // Every slot is written. With two classes marked, the third and later ones get number 0, a
        // blank name and a zero price.
        for (int n = 1; n <= MaxLines; ++n) {
            const bool has = n <= request.lines.marked.size();
            const ServiceClass c = has ? request.lines.marked.at(n - 1) : ServiceClass{};
            columns << QStringLiteral("MAKIS%1").arg(n) << QStringLiteral("MAKAC%1").arg(n) << QStringLiteral("MAKTUT%1").arg(n);
            values << QString::number(c.HSNO) << db::sqlText(c.HSAD) << db::sqlMoney(c.price(request.lines.guestType));
        }
        m_main.exec(QStringLiteral("Insert Into MAKBUZ (%1) values (%2)").arg(columns.join(','), values.join(',')));
        // A receipt whose commit was cut off is told by the lock row's mark,
        // which is this transaction's alone: another desk may have stored a
        // receipt of the same number since, so an unknown outcome names the
        // customer, the date and the amount instead.
        try {
            transaction.commit();
        } catch (const db::CommitUnknown& e) {
            // The server's message is appended after arg has run, so a percent sign in it can't be
            // mistaken for a place to fill.
            throw db::DbError(QStringLiteral("MAKBUZUN KAYDEDİLİP KAYDEDİLMEDİĞİ ANLAŞILAMADI .....!  Müşteri : %1 %2  Tarih : %3  "
                                             "Tutar : %4  Makbuzu yeniden kesmeden önce bu müşterinin makbuzlarını listeden "
                                             "kontrol ediniz.")
                                  .arg(request.name.trimmed(), request.surname.trimmed(),
                                       stored.date.toString(QStringLiteral("dd.MM.yyyy")), amountText(request.lines.total))
                                  + QStringLiteral("\r\n\r\n") + e.message(),
                              e.code(), e.statement());
        }
    });
    return stored;
}

void writeReceiptLines(db::Connection& work, const QString& userSuffix, int unit, const ReceiptLines& lines)
{
    const QString table = QStringLiteral("GECSINIF") + userSuffix;
    db::Transaction transaction(work);
    // Delete stays within the transaction, whereas MySQL's Truncate would commit at once and leave
    // the table empty if an insert then failed.
    work.exec(QStringLiteral("Delete from ") + table);
    int n = 0;
    for (const ServiceClass& c : lines.marked) {
        ++n;
        // WSINC and WSNO both take the running line number, not the class's HSNO. WSTUT1 receives
        // the price for the lines' guest type, whichever type that is.
        work.exec(QStringLiteral("Insert Into %1 (WSINC,WSNO,WSGRP,WSAD,WSTUT1) values (%2,%2,%3,%4,%5)")
                      .arg(table)
                      .arg(n)
                      .arg(unit)
                      .arg(db::sqlText(c.HSAD), db::sqlMoney(c.price(lines.guestType))));
    }
    transaction.commit();
}

} // namespace ortavi

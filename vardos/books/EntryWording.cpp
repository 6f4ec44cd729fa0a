/*
 * Decides how a journal entry is worded from two hashes filled once in the constructor, both keyed
 * by day and voucher number. FISTIPBUL only looks a voucher up in them, and entryText turns the
 * resulting kind into the printed line. Rows changed after construction are not seen.
 */
#include "vardos/books/EntryWording.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/VoucherClass.h"

namespace vardos {

EntryWording::EntryWording(db::Connection& company, const QDate& from, const QDate& to, qint64 KASA_REF)
{
    // The period ends where the next day begins, so a time of day cannot drop a row.
    const QString period = QStringLiteral(" HTAR>=%1 and HTAR<%2 ").arg(db::sqlDate(from), db::sqlDate(to.addDays(1)));
    // Each sum counts the voucher's cash rows with an amount on that side, so a debit and a credit
    // that are equal still show as both sides.
    const db::ResultSet rows = company.select(
        QStringLiteral("Select Date(HTAR), HFIS, Sum(HBORC<>0), Sum(HALCK<>0) from MASHAR where HESREF=%1 and")
            .arg(QString::number(KASA_REF))
        + period + QStringLiteral("group by Date(HTAR), HFIS"));
    for (int r = 0; r < rows.rowCount(); ++r)
        m_cash.insert({rows.date(r, 0).toJulianDay(), int(rows.integer(r, 1))},
                      {rows.integer(r, 2) > 0, rows.integer(r, 3) > 0});
    // Max leaves one class per voucher, even if its rows hold both.
    const db::ResultSet generated = company.select(
        QStringLiteral("Select Date(HTAR), HFIS, Max(HTIP2) from MASHAR where HTIP2 In (%1,%2) and")
            .arg(OpeningVoucher)
            .arg(ClosingVoucher)
        + period + QStringLiteral("group by Date(HTAR), HFIS"));
    for (int r = 0; r < generated.rowCount(); ++r)
        m_generated.insert({generated.date(r, 0).toJulianDay(), int(generated.integer(r, 1))}, int(generated.integer(r, 2)));
}

int EntryWording::FISTIPBUL(const QDate& date, int voucher) const
{
    // The stored class is asked first, so an opening voucher with cash rows is not worded as a
    // receipt or payment.
    const int voucherClass = m_generated.value({date.toJulianDay(), voucher});
    if (voucherClass == OpeningVoucher)
        return OPENING;
    if (voucherClass == ClosingVoucher)
        return CLOSING;
    // A voucher without cash rows gives false for both sides and falls through to JOURNAL_VOUCHER.
    const CashSides cash = m_cash.value({date.toJulianDay(), voucher});
    if (cash.debit && !cash.credit)
        return CASH_RECEIPT;
    if (cash.credit && !cash.debit)
        return CASH_PAYMENT;
    if (cash.debit && cash.credit)
        return CASH_BOTH_SIDES;
    return JOURNAL_VOUCHER;
}

QString EntryWording::wording(int kind)
{
    switch (kind) {
    case CASH_RECEIPT:
        return QStringLiteral("Nolu Tahsil fişi gereğince");
    case CASH_PAYMENT:
        return QStringLiteral("Nolu Ödeme fişi gereğince");
    case CASH_BOTH_SIDES:
        return QStringLiteral("Nolu Yevmiye fişi gereğince");
    case OPENING:
        return QStringLiteral("Açılış fişi");
    case CLOSING:
        return QStringLiteral("Kapanış fişi");
    // Takes JOURNAL_VOUCHER and any number that is not a kind.
    default:
        return QStringLiteral("Nolu Mahsup fişi gereğince");
    }
}

QString EntryWording::entryText(int voucher, int kind)
{
    // Voucher 37 of kind OPENING gives "00037  Açılış fişi"; a number longer than five digits is
    // not cut.
    return QStringLiteral("%1  %2").arg(voucher, 5, 10, QLatin1Char('0')).arg(wording(kind));
}

} // namespace vardos

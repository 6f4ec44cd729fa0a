/*
 * Stores a unit's carried-over account amounts as lines of the opening voucher and, if the scope
 * asks for it, as account balances. writeOpening runs the whole job inside a retried transaction:
 * rewriteVoucher removes the unit's old lines and inserts new ones, then setBalances updates
 * MASTER2 and MASTER1. Both helpers work on the same amounts, so voucher and balances agree. Texts
 * about moved vouchers are collected on the way and returned in the result.
 */
#include "vardos/vouchers/OpeningVoucher.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/VoucherLine.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QStringList>
#include <algorithm>

namespace vardos {

namespace {

// The voucher line of an account's opening amounts; the code parts are cut
// from its key.
VoucherLine openingLine(const OpeningAmount& a, int workingYear)
{
    // "TL.100.00001.000001" gives TL, 100, 1 and 1. A key with fewer parts yields an empty unit or
    // 0 for what is absent, as value() falls back to an empty string.
    const QStringList parts = a.M1KEY.split(QLatin1Char('.'));
    VoucherLine l;
    l.GMTL = parts.value(0);
    l.GM11 = parts.value(1).toInt();
    l.GM12 = parts.value(2).toInt();
    l.GM13 = parts.value(3).toInt();
    l.GHESREF = a.MREF;
    l.GHESKOD = a.M1KEY;
    l.GHVY = 1;
    l.GKHD = 0;
    l.GAC = QString::number(workingYear - 1) + QStringLiteral(" Yılından Devir");
    l.GBORC = a.DEVB;
    l.GALCK = a.DEVA;
    return l;
}

// Replaces the unit's lines of the opening voucher; the lines of other
// units stay and the new ones follow the largest line number kept. Another
// voucher of January under number 1 moves off it first: the moves, as
// lines to show.
QStringList rewriteVoucher(db::Connection& company, const PostingPeriod& period, const QString& unit,
                           const QVector<OpeningAmount>& amounts)
{
    const QDate date = period.openingDate();
    QVector<qint64> removed;
    // Raised before each use, so the first line gets 20 when no other unit has lines; if the
    // largest kept number is 23, the first new line gets 24.
    int lineNumber = 19;
    for (const VoucherRow& row : readVoucher(company, date.year(), date.month(), OPENING_NUMBER)) {
        // The read goes by year, month and number, so it can also return rows of another day or
        // type; these must be neither deleted nor counted.
        if (row.HTAR != date || row.HTIP2 != OpeningVoucher)
            continue;
        if (row.HMTL == unit)
            removed << row.HINC;
        else
            lineNumber = std::max(lineNumber, row.HSIR);
    }
    deleteRows(company, removed);

    VoucherRow voucher;
    voucher.HTAR = date;
    voucher.HTARX = period.dateText(date);
    voucher.HFIS = OPENING_NUMBER;
    voucher.HTIP1 = Mahsup;
    voucher.HTIP2 = OpeningVoucher;
    db::Query Qsonno(company);
    // One below the value SONINC gives, so that the first row takes exactly that value and the
    // following rows count up from it.
    qint64 key = SONINC(Qsonno, KeyKind::MASHAR) - 1;
    QVector<VoucherRow> rows;
    for (const OpeningAmount& a : amounts) {
        // Accounts with both sides zero get no line. If that holds for all of them, the unit's old
        // lines are still removed and nothing is inserted or moved.
        if (a.DEVB.isZero() && a.DEVA.isZero())
            continue;
        VoucherRow row = voucher;
        fillRow(row, openingLine(a, period.CALISMA_YILI));
        row.HINC = ++key;
        row.HSIR = ++lineNumber;
        rows << row;
    }
    QStringList moves;
    // The number has to be cleared before the insert, or the new lines would share it with the
    // other voucher.
    if (!rows.isEmpty())
        for (const MovedVoucher& moved : moveOffGeneratedNumber(company, date, OPENING_NUMBER, OpeningVoucher))
            moves << moved.text();
    insertRows(company, rows);
    return moves;
}

// Sets DEVB/DEVA and slot 0 of every account to its amounts.
void setBalances(db::Connection& company, const QVector<OpeningAmount>& amounts,
                 const std::function<void(const QString&)>& progress)
{
    QVector<qint64> refs;
    refs.reserve(amounts.size());
    for (const OpeningAmount& a : amounts)
        refs << a.MREF;
    // The slot rows must exist first, since an Update that matches no row changes nothing.
    addPeriodRows(company, refs, 0, 0);
    // Zero amounts are written too, unlike in the voucher, so an account whose opening has become
    // zero loses its former balance.
    for (const OpeningAmount& a : amounts) {
        const QString ref = QString::number(a.MREF);
        const QString debit = db::sqlMoney(a.DEVB);
        const QString credit = db::sqlMoney(a.DEVA);
        company.exec("Update MASTER2 Set MBORC=" + debit + ", MALCK=" + credit + " where M2SIR=0 and M2REF=" + ref);
        company.exec("Update MASTER1 Set DEVB=" + debit + ", DEVA=" + credit + " where MREF=" + ref);
        // Runs before the commit, and a repeated attempt reports the same keys again.
        if (progress)
            progress(a.M1KEY);
    }
}

} // namespace

StoreResult writeOpening(db::Connection& company, const PostingPeriod& period, const QString& unit,
                         const QVector<OpeningAmount>& amounts, OpeningScope scope,
                         const std::function<void(const QString& key)>& progress)
{
    StoreResult result;
    try {
        QStringList moves;
        db::retryingWrite([&] {
            CompanyTransaction transaction(company);
            // Assigned, not appended, so a retry replaces the moves of the abandoned attempt.
            moves = rewriteVoucher(company, period, unit, amounts);
            forgetNumberRuns(company);
            if (scope == OpeningScope::VoucherAndBalances)
                setBalances(company, amounts, progress);
            transaction.commit();
        });
        result.ok = true;
        result.number = OPENING_NUMBER;
        result.message = moves.join(QStringLiteral("\r\n"));
    } catch (const db::DbError& e) {
        // Only database errors become a message; other exceptions pass on to the caller.
        result.message = QStringLiteral("DEVİR  KAYDEDİLEMEDİ  ....") + QStringLiteral("\r\n\r\n") + e.message();
    }
    return result;
}

} // namespace vardos

/*
 * Reads the accounts and the period sums that the lists are made from, and decides by balance
 * which accounts are shown. The two reads are separate and meet through the account reference:
 * MREF of the account is HESREF of the voucher rows.
 */
#include "vardos/lists/AccountSource.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

namespace vardos {

AccountOrder nextOrder(AccountOrder order)
{
    switch (order) {
    case AccountOrder::Code: return AccountOrder::CodeName;
    case AccountOrder::CodeName: return AccountOrder::Name;
    case AccountOrder::Name: break;
    }
    // Name leads back to Code, and so would a value outside the enum.
    return AccountOrder::Code;
}

QVector<ListAccount> postingAccounts(db::Connection& company, const QString& unit, AccountOrder order)
{
    QString sql = QStringLiteral("Select MREF, MTL, M11, M12, M13, M1KEY, MAD, MTIP,DEVB,DEVA from MASTER1  Where "
                                 "MTIP9=30 and M11>50 and MTL=")
                  + db::sqlText(unit);
    // The first two orders keep the accounts of one main code together and sort by key or by name
    // within it; the third sorts by name across the whole unit.
    switch (order) {
    case AccountOrder::Code: sql += QStringLiteral(" order by MTL, M11, M1KEY "); break;
    case AccountOrder::CodeName: sql += QStringLiteral(" order by MTL, M11, MAD "); break;
    case AccountOrder::Name: sql += QStringLiteral(" order by MTL, MAD "); break;
    }
    const db::ResultSet rows = company.select(sql);
    QVector<ListAccount> accounts;
    accounts.reserve(rows.rowCount());
    // The values are placed by position, so the select list must keep the order of the fields in
    // ListAccount.
    for (int r = 0; r < rows.rowCount(); ++r)
        accounts.append({rows.integer(r, 0), rows.text(r, 1), int(rows.integer(r, 2)), int(rows.integer(r, 3)),
                         int(rows.integer(r, 4)), rows.text(r, 5), rows.text(r, 6), rows.text(r, 7),
                         rows.money(r, 8), rows.money(r, 9)});
    return accounts;
}

QHash<qint64, PeriodSums> periodSums(db::Connection& company, const QDate& from, const QDate& to,
                                     VoucherClasses classes)
{
    // Both dates are included. There is no condition on the unit, so the result holds the accounts
    // of all units.
    const db::ResultSet rows = company.select(
        QStringLiteral("Select HESREF, SUM(HBORC) as TBORC, SUM(HALCK) as TALCK from MASHAR  where ")
        + (classes == VoucherClasses::Ordinary ? QStringLiteral("HTIP2<100  and ") : QString()) + QStringLiteral("HTAR>=")
        + db::sqlDate(from) + QStringLiteral(" and HTAR<=") + db::sqlDate(to)
        + QStringLiteral(" group by HESREF order by HESREF"));
    // Only accounts with voucher rows in the period get an entry; callers use value() to read the
    // others as zero.
    QHash<qint64, PeriodSums> sums;
    for (int r = 0; r < rows.rowCount(); ++r)
        sums.insert(rows.integer(r, 0), {rows.money(r, 1), rows.money(r, 2)});
    return sums;
}

bool isListed(BalanceFilter filter, const fmt::Money& balance)
{
    // Zero is neither a debit nor a credit balance: 120 passes Debit and NonZero, -30 passes
    // Credit and NonZero, 0 passes Zero; All lets each of them through.
    switch (filter) {
    case BalanceFilter::All: return true;
    case BalanceFilter::Debit: return balance > fmt::Money();
    case BalanceFilter::Credit: return balance < fmt::Money();
    case BalanceFilter::NonZero: return !balance.isZero();
    case BalanceFilter::Zero: return balance.isZero();
    }
    return false;
}

} // namespace vardos

/*
 * Joins two reads into one work table: the posting accounts of the unit, in the chosen order, and
 * the period sums, looked up by account reference. Each account's debit and credit are worked out
 * first, then the balance filter decides on their difference, and the rows that pass go to the
 * writer in the order read. The write comes once, after the loop.
 */
#include "vardos/lists/AccountList.h"

#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

void prepareAccountList(db::Connection& company, db::Connection& lists, const QString& table,
                        const AccountListOptions& options, const sys::Progress& progress)
{
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    const QVector<ListAccount> accounts = postingAccounts(company, options.unit, options.order);
    // A unit without posting accounts does not read the sums.
    const QHash<qint64, PeriodSums> sums =
        accounts.isEmpty() ? QHash<qint64, PeriodSums>()
                           : periodSums(company, options.from, options.to,
                                        options.allMovements ? VoucherClasses::All : VoucherClasses::Ordinary);
    for (int i = 0; i < accounts.size(); ++i) {
        const ListAccount& a = accounts.at(i);
        if (progress)
            progress(i + 1, int(accounts.size()), a.key);
        // An account without vouchers in the period has no entry in the hash; value() then gives
        // zero sums, so the account can still be listed.
        const PeriodSums period = sums.value(a.ref);
        // Opening debit 100, period debit 50 and period credit 30 give a balance of 120; with
        // allMovements the opening is left out and it is 20.
        const fmt::Money debit = (options.allMovements ? fmt::Money() : a.openingDebit) + period.debit;
        const fmt::Money credit = (options.allMovements ? fmt::Money() : a.openingCredit) + period.credit;
        if (!isListed(options.filter, debit - credit))
            continue;
        ListRow row;
        row.number(QStringLiteral("KHESREF"), a.ref)
            .number(QStringLiteral("KM11"), a.m11)
            .text(QStringLiteral("KHESKOD"), a.key)
            .text(QStringLiteral("KHESAD"), a.name);
        const std::pair<QString, fmt::Money> amounts[] = {
            {QStringLiteral("KBORC"), debit}, {QStringLiteral("KALCK"), credit}, {QStringLiteral("KBAK"), debit - credit}};
        for (const auto& [column, value] : amounts) {
            if (options.allMovements)
                row.amountAlways(column, value);
            else
                row.amount(column, value);
        }
        // The opening amounts have their own columns and are written even when allMovements keeps
        // them out of the sums.
        writer.append(row.text(QStringLiteral("KBW"), balanceLetter(debit, credit))
                          .amountAlways(QStringLiteral("KGBORC"), a.openingDebit)
                          .amountAlways(QStringLiteral("KGALCK"), a.openingCredit));
    }
    writer.write();
}

} // namespace vardos

#include "vardos/lists/AccountList.h"

#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

void prepareAccountList(db::Connection& company, db::Connection& lists, const QString& table,
                        const AccountListOptions& options, const std::function<void(const QString& key)>& progress)
{
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    const QVector<ListAccount> accounts = postingAccounts(company, options.unit, options.order);
    // A unit without posting accounts does not read the sums.
    const QHash<qint64, PeriodSums> sums = accounts.isEmpty() ? QHash<qint64, PeriodSums>()
                                                              : periodSums(company, options.from, options.to);
    for (const ListAccount& a : accounts) {
        if (progress)
            progress(a.key);
        const PeriodSums period = sums.value(a.ref);
        const fmt::Money debit = a.openingDebit + period.debit;
        const fmt::Money credit = a.openingCredit + period.credit;
        if (!isListed(options.filter, debit - credit))
            continue;
        writer.append(ListRow()
                          .number(QStringLiteral("KHESREF"), a.ref)
                          .number(QStringLiteral("KM11"), a.m11)
                          .text(QStringLiteral("KHESKOD"), a.key)
                          .text(QStringLiteral("KHESAD"), a.name)
                          .amount(QStringLiteral("KBORC"), debit)
                          .amount(QStringLiteral("KALCK"), credit)
                          .amount(QStringLiteral("KBAK"), debit - credit)
                          .text(QStringLiteral("KBW"), balanceLetter(debit, credit))
                          .amountAlways(QStringLiteral("KGBORC"), a.openingDebit)
                          .amountAlways(QStringLiteral("KGALCK"), a.openingCredit));
    }
    writer.write();
}

} // namespace vardos

/*
 * Reads all balances with two queries instead of one per account: month sums are gathered by MREF,
 * then matched to the accounts in M1KEY order.
 */
#include "vardos/periodend/YearBalances.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/AccountRows.h"

#include <QHash>

namespace vardos {

QVector<AccountBalance> yearBalances(db::Connection& company, const QString& accounts)
{
    const QString chosen = QStringLiteral(" from MASTER1 where ") + accounts;
    QHash<qint64, std::pair<fmt::Money, fmt::Money>> months;
    // Slot 0 is left out because the carry writes the opening amounts there too, and DEVB and DEVA
    // already supply them.
    const db::ResultSet monthRows = company.select(
        QStringLiteral("Select M2REF, MBORC, MALCK from MASTER2 where M2SIR>0 and M2SIR<13 and M2REF in (Select MREF")
        + chosen + QLatin1Char(')'));
    for (int r = 0; r < monthRows.rowCount(); ++r) {
        auto& [debit, credit] = months[monthRows.integer(r, 0)];
        debit += monthRows.money(r, 1);
        credit += monthRows.money(r, 2);
    }

    const db::ResultSet rs = company.select(QStringLiteral("Select MREF,MTL,M11,M12,M13,MAD,DEVB,DEVA") + chosen
                                            + QStringLiteral(" order By M1KEY"));
    QVector<AccountBalance> out;
    out.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        AccountBalance a;
        a.MREF = rs.integer(r, 0);
        a.MTL = rs.text(r, 1);
        a.M11 = int(rs.integer(r, 2));
        a.M12 = int(rs.integer(r, 3));
        a.M13 = int(rs.integer(r, 4));
        a.key = accountKey(a.MTL, a.M11, a.M12, a.M13);
        a.MAD = rs.text(r, 5);
        a.DEVB = rs.money(r, 6);
        a.DEVA = rs.money(r, 7);
        // An account without month rows gets a default pair, leaving its opening amounts. An
        // opening debit of 100 with months of 50 debit and 120 credit passes 150 and 120 to
        // netBalance.
        const auto [debit, credit] = months.value(a.MREF);
        a.net = netBalance(a.DEVB + debit, a.DEVA + credit);
        out << a;
    }
    return out;
}

} // namespace vardos

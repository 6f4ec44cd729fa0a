/*
 * Reads one unit's receipts for one date and adds up their MAKGTUT, keeping the rows beside the
 * sum so a list and its total come from the same query.
 */
#include "ortavi/core/ReceiptRevenue.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace ortavi {

db::ResultSet ReceiptRevenue::units(db::Connection& connection)
{
    return connection.select(QStringLiteral("select * from HGRUP Order by HGNO"));
}

ReceiptRevenue ReceiptRevenue::read(db::Connection& connection, qint64 unit, const QDate& date)
{
    ReceiptRevenue r;
    // Unit and date are fixed by the filter, so the order is in effect by MAKNO.
    r.rows = connection.select(QStringLiteral("Select * from MAKBUZ where MAKGNO=") + QString::number(unit)
                               + QStringLiteral(" and MAKTAR=") + db::sqlDate(date)
                               + QStringLiteral(" order by MAKGNO, MAKTAR, MAKNO"));
    const int amount = r.rows.requireColumn(QStringLiteral("MAKGTUT"));
    for (int row = 0; row < r.rows.rowCount(); ++row)
        r.total += r.rows.money(row, amount);
    return r;
}

} // namespace ortavi

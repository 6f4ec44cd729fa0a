/*
 * Reads the invoice parameters into a struct whose defaults stand for an empty table, and writes
 * the output switch back to the row with FINC=1.
 */
#include "ortavi/core/FirmaFat.h"

#include "ortavi/core/HouseLock.h"
#include "platform/db/ConflictRetry.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

namespace ortavi {

FirmaFat FirmaFat::read(db::Connection& connection)
{
    FirmaFat f;
    const db::ResultSet rs = connection.select(QStringLiteral("Select * from FIRMA_FAT order by FINC"));
    if (rs.rowCount() == 0)
        return f;
    f.FIRFATNO = int(rs.integer(0, rs.requireColumn(QStringLiteral("FIRFATNO"))));
    f.FIRFATN1 = int(rs.integer(0, rs.requireColumn(QStringLiteral("FIRFATN1"))));
    f.FIRPRSW = int(rs.integer(0, rs.requireColumn(QStringLiteral("FIRPRSW"))));
    if (f.FIRFATNO == 0)
        f.FIRFATNO = 1;
    if (f.FIRPRSW <= 0 || f.FIRPRSW > 2)
        f.FIRPRSW = 1;
    return f;
}

void FirmaFat::storeOutput(db::Connection& connection, int output)
{
    // The transaction is opened inside the retried block, so each attempt takes the lock anew and
    // commits on its own.
    db::retryingWrite([&] {
        db::LockedTransaction transaction(connection, houseLock(HouseRecords::InvoiceNumbers));
        connection.exec(QStringLiteral("Update FIRMA_FAT set FIRPRSW=%1 where FINC=1 ").arg(output));
        transaction.commit();
    });
}

QString FirmaFat::templateFile() const
{
    // Four is a minimum width: 5 gives Fat0005.fr3, while 12345 keeps its five digits.
    return QStringLiteral("Fat%1.fr3").arg(FIRFATN1, 4, 10, QLatin1Char('0'));
}

} // namespace ortavi

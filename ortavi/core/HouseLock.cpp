/*
 * Maps each kind of record to its own KILIT row, named in KAD; the names already carry their SQL
 * quotes.
 */
#include "ortavi/core/HouseLock.h"

namespace ortavi {

db::LockRow houseLock(HouseRecords records)
{
    const char* name = records == HouseRecords::Stays      ? "'KALAN'"
                       : records == HouseRecords::Receipts ? "'MAKBUZ'"
                                                           : "'FIRFATNO'";
    return {QStringLiteral("KILIT"), QStringLiteral("KAD"), QLatin1String(name), QStringLiteral("KSAYAC"), true};
}

} // namespace ortavi

/*
 * Builds the five starting rates from ODFIYAT, placing each price by its OFNO and not by its
 * position in the result.
 */
#include "ortavi/core/RoomRates.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

namespace ortavi {

RoomRates defaultRoomRates(db::Connection& connection)
{
    RoomRates rates{};
    const db::ResultSet rs = connection.select(QStringLiteral("Select * from ODFIYAT Order by OFNO"));
    const int no = rs.requireColumn(QStringLiteral("OFNO"));
    const int price = rs.requireColumn(QStringLiteral("OFIYAT"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        // OFNO 1 fills rates[0] and 5 fills rates[4]; the rows 6 to 10 that FIRMAKONTROL seeds are
        // passed over.
        const qint64 type = rs.integer(r, no);
        if (type >= 1 && type <= qint64(rates.size()))
            rates[type - 1] = fmt::Money::fromDouble(rs.real(r, price));
    }
    return rates;
}

} // namespace ortavi

#include "ortavi/core/RoomRates.h"
#include "platform/db/Connection.h"
#include "platform/format/ConversionError.h"
#include "tests/support/ServerTest.h"

namespace {

class RoomRates : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        database = prefix + QStringLiteral("RR");
        admin().exec(QStringLiteral("Create Database ") + database);
        connection.setDatabase(database);
        connection.exec(QStringLiteral("create table ODFIYAT (OFNO integer not null primary key, OFAD varchar(50), "
                                       "OFIYAT double precision default 0)"));
    }
    QString database;
    db::Connection connection;
};

// A new room takes the prices of rows 1 to 5 for guest types 1 to 5; a
// missing row gives 0 and rows beyond 5 are no guest type of the form.
TEST_F(RoomRates, PriceListRowsOneToFiveAreTheDefaultRates)
{
    connection.exec(QStringLiteral("insert into ODFIYAT values (4,'',55), (1,'Üye',100.005), (2,'',85), (6,'',999), (0,'',1)"));
    const ortavi::RoomRates rates = ortavi::defaultRoomRates(connection);
    const qint64 cents[5] = {10001, 8500, 0, 5500, 0};
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(rates[t].cents(), cents[t]) << "type " << t + 1;
}

// A stored price past what an amount holds to the cent is refused where it
// is read, never wrapped into a rate: 1e300 once became -92233720368547758.08.
TEST_F(RoomRates, PriceBeyondAnAmountIsRefusedNotWrapped)
{
    for (const char* price : {"1e300", "999999999999999999", "-1e20"}) {
        connection.exec(QStringLiteral("delete from ODFIYAT"));
        connection.exec(QStringLiteral("insert into ODFIYAT values (1,'Üye',%1)").arg(QLatin1String(price)));
        EXPECT_THROW(ortavi::defaultRoomRates(connection), fmt::ConversionError) << price;
    }
}

} // namespace

#include "ortavi/core/CurrentGuests.h"
#include "ortavi/core/PastStays.h"
#include "ortavi/core/ReceiptRevenue.h"
#include "ortavi/core/RoomRevenue.h"
#include "tests/ortavi/OrtaviData.h"
#include "tests/ortavi/StayRows.h"

namespace {

using fmt::Money;
using ortavi::PastStays;
using ortavi::RoomRevenue;

const QDate Night(2009, 1, 2);

class OrtaviStayLists : public OrtaviData {
protected:
    void SetUp() override
    {
        OrtaviData::SetUp();
        prepareSchema();
    }
    // The values of one column of the rows, as text.
    static QStringList column(const db::ResultSet& rows, const char* name)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, rows.requireColumn(QLatin1String(name)));
        return out;
    }
    void stay(rows::Stay s)
    {
        if (!s.night.isValid())
            s.night = Night;
        rows::insert(module.MCN1, s);
    }
};

Money cents(qint64 c) { return Money::fromCents(c); }

// Nothing paid is open whatever the payment type says; a payment without a
// type (0, the column default) is cash; types above 3 count as open.
TEST(RoomRevenueClass, PaymentDecidesBeforeType)
{
    struct Case {
        qint64 paid, kodtip;
        RoomRevenue::PaymentClass cls;
        const char* mark;
    } cases[] = {{0, 2, RoomRevenue::Open, ""},   {0, 1, RoomRevenue::Open, ""},  {5000, 0, RoomRevenue::Cash, "N"},
                 {5000, 1, RoomRevenue::Cash, "N"}, {5000, 2, RoomRevenue::Card, "V"}, {5000, 3, RoomRevenue::Bank, "B"},
                 {5000, 4, RoomRevenue::Open, ""},  {5000, 9, RoomRevenue::Open, ""},  {-100, 2, RoomRevenue::Card, "V"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoomRevenue::paymentClass(cents(c.paid), c.kodtip), c.cls) << c.paid << " " << c.kodtip;
        EXPECT_EQ(RoomRevenue::KODTIPX(cents(c.paid), c.kodtip), QLatin1String(c.mark)) << c.paid << " " << c.kodtip;
    }
}

// Every stay of the night counts, room 400 and "*" guests included; sums
// and class amounts are exact to the cent.
TEST_F(OrtaviStayLists, RoomRevenueSumsTheNightByPaymentClass)
{
    stay({.room = 101, .name = "Veli", .fee = 100, .paid = 0, .kodtip = 2});
    stay({.room = 102, .name = "Ali", .fee = 80, .paid = 80, .kodtip = 0});
    stay({.room = 103, .name = "Ayşe", .fee = 60.10, .paid = 40.20, .kodtip = 3});
    stay({.room = 104, .name = "Can", .fee = 50, .paid = 10.35, .kodtip = 9});
    stay({.room = 400, .name = "Personel", .identity = "*", .fee = 0.10, .paid = 0.10, .kodtip = 1});
    stay({.night = Night.addDays(1), .room = 101, .name = "Yarın", .fee = 999, .paid = 999, .kodtip = 1});

    const RoomRevenue r = RoomRevenue::read(module.MCN1, Night);
    EXPECT_EQ(column(r.rows, "KODA"), (QStringList{"101", "102", "103", "104", "400"}));
    EXPECT_EQ(r.count, 5);
    EXPECT_EQ(r.fee, cents(29020));
    EXPECT_EQ(r.paid, cents(13065));
    EXPECT_EQ(r.balance, cents(15955));
    EXPECT_EQ(r.classes[RoomRevenue::Cash].count, 2);
    EXPECT_EQ(r.classes[RoomRevenue::Cash].amount, cents(8010));
    EXPECT_EQ(r.classes[RoomRevenue::Card].count, 0);
    EXPECT_EQ(r.classes[RoomRevenue::Bank].amount, cents(4020));
    EXPECT_EQ(r.classes[RoomRevenue::Open].count, 2);
    EXPECT_EQ(r.classes[RoomRevenue::Open].amount, cents(1035));
}

// Room 400 and "*" are neither listed nor counted; a stay without an
// identity number is a guest like any other.
TEST_F(OrtaviStayLists, CurrentGuestsLeaveOutRoom400AndStarIdentity)
{
    stay({.room = 101, .bed = 2, .type = 2, .name = "Veli", .identity = "12345678901"});
    stay({.room = 101, .bed = 1, .type = 1, .name = "Ali", .identity = "12345678902"});
    stay({.room = 102, .type = 5, .name = "Kimliksiz"});
    module.MCN1.exec(QStringLiteral("update KALAN set KNTCKM=NULL where KAD='Kimliksiz'"));
    stay({.room = 103, .type = 2, .name = "Yıldız", .identity = "*"});
    stay({.room = 400, .type = 1, .name = "Personel", .identity = "12345678903"});
    stay({.night = Night.addDays(-1), .room = 101, .name = "Dün"});

    const ortavi::CurrentGuests g = ortavi::CurrentGuests::read(module.MCN1, Night);
    EXPECT_EQ(column(g.rows, "KAD"), (QStringList{"Ali", "Veli", "Kimliksiz"}));
    EXPECT_EQ(g.count(), 3);
    EXPECT_EQ(g.types, (std::array<int, 5>{1, 1, 0, 0, 1}));
}

TEST(CurrentGuestType, ShortNames)
{
    const QStringList names{"", "Üye", "Kamu Görev", "Bakan.Müf.", "Diğer", "Kap.Dışı", ""};
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(ortavi::CurrentGuests::KTIPX(type), names[type]) << type;
}

class OrtaviPastStays : public OrtaviStayLists {
protected:
    void SetUp() override
    {
        OrtaviStayLists::SetUp();
        // Name, surname, type, balance, night.
        struct Guest {
            const char* name;
            const char* surname;
            int type;
            double fee;
            int day;
        } guests[] = {{"Cuma", "Aksoy", 2, 100, 3},   {"Cemil", "Zorlu", 1, 50, 4},  {"Çetin", "Baysal", 2, 30, 5},
                      {"Bahar", "Şahin", 2, 20, 6},   {"Davut", "Cengiz", 3, 10, 7}, {"Şükrü", "Ünal", 4, 5, 8},
                      {"Ahmet", "Öztürk", 5, 1, 9},   {"Cuma", "Ekinci", 2, 7, 1},   {"Zeki", "Işık", 9, 2, 10}};
        for (const Guest& g : guests)
            stay({.night = QDate(2009, 3, g.day), .type = g.type, .name = g.name, .surname = g.surname, .fee = g.fee});
        // Outside the period.
        stay({.night = QDate(2009, 2, 28), .type = 2, .name = "Cuma", .surname = "Önce", .fee = 1000});
    }
    PastStays::Filter march() const
    {
        PastStays::Filter f;
        f.begin = QDate(2009, 3, 1);
        f.end = QDate(2009, 3, 31);
        return f;
    }
};

// A type limits the list and its balance; the counts still show all five
// types, and the total takes in every type, 9 included.
TEST_F(OrtaviPastStays, TypeLimitsListAndBalanceButNotCounts)
{
    PastStays::Filter f = march();
    f.type = 2;
    const PastStays p = PastStays::read(module.MCN1, f);
    EXPECT_EQ(column(p.rows, "KSOYAD"), (QStringList{"Ekinci", "Aksoy", "Baysal", "Şahin"}));
    EXPECT_EQ(p.balance, cents(15700));
    EXPECT_EQ(p.types, (std::array<int, 5>{1, 4, 1, 1, 1}));
    EXPECT_EQ(p.total, 9);

    f.type = PastStays::Mixed;
    const PastStays all = PastStays::read(module.MCN1, f);
    EXPECT_EQ(all.rows.rowCount(), 9);
    EXPECT_EQ(all.balance, cents(22500));
}

// Name bounds work under the Turkish collation: an end name takes in every
// name beginning with it and stops before the next letter (Ç follows C); an
// empty bound sets no limit. A quote in a bound is data.
TEST_F(OrtaviPastStays, NameBoundsArePrefixBoundsUnderTurkishCollation)
{
    struct Case {
        const char *beginName, *endName, *beginSurname, *endSurname;
        PastStays::Order order;
        QStringList names;
    } cases[] = {
        {"", "C", "", "", PastStays::ByName, {"Ahmet", "Bahar", "Cemil", "Cuma", "Cuma"}},
        {"B", "c", "", "", PastStays::ByName, {"Bahar", "Cemil", "Cuma", "Cuma"}},
        {"Ç", "", "", "", PastStays::ByName, {"Çetin", "Davut", "Şükrü", "Zeki"}},
        {"A", "", "", "", PastStays::ByDate, {"Cuma", "Cuma", "Cemil", "Çetin", "Bahar", "Davut", "Şükrü", "Ahmet", "Zeki"}},
        {"", "", "Ş", "Ü", PastStays::BySurname, {"Bahar", "Şükrü"}},
        {"Cuma", "Cuma", "A", "E", PastStays::BySurname, {"Cuma", "Cuma"}},
        {"O'Neil", "", "", "", PastStays::ByName, {"Şükrü", "Zeki"}},
    };
    for (const Case& c : cases) {
        PastStays::Filter f = march();
        f.order = c.order;
        f.beginName = QString::fromUtf8(c.beginName);
        f.endName = QString::fromUtf8(c.endName);
        f.beginSurname = QString::fromUtf8(c.beginSurname);
        f.endSurname = QString::fromUtf8(c.endSurname);
        const PastStays p = PastStays::read(module.MCN1, f);
        EXPECT_EQ(column(p.rows, "KAD"), c.names) << c.beginName << "-" << c.endName << " " << c.beginSurname;
        EXPECT_EQ(p.total, c.names.size()) << c.beginName << "-" << c.endName;
    }
}

// Receipts of one unit and date, in number order, and their exact sum; a
// date without receipts gives nothing and a zero sum.
TEST_F(OrtaviStayLists, ReceiptRevenueOfOneUnitAndDate)
{
    rows::insertUnit(module.MCN1, 2, QStringLiteral("Lokanta"));
    rows::insert(module.MCN1, rows::Receipt{.unit = 2, .date = Night, .no = 8, .name = "Ali", .total = 10.10});
    rows::insert(module.MCN1, rows::Receipt{.unit = 2, .date = Night, .no = 7, .name = "Veli", .total = 20.25});
    rows::insert(module.MCN1, rows::Receipt{.unit = 1, .date = Night, .no = 9, .name = "Başka", .total = 5});
    rows::insert(module.MCN1, rows::Receipt{.unit = 2, .date = Night.addDays(1), .no = 9, .name = "Yarın", .total = 5});

    const ortavi::ReceiptRevenue r = ortavi::ReceiptRevenue::read(module.MCN1, 2, Night);
    EXPECT_EQ(column(r.rows, "MAKNO"), (QStringList{"7", "8"}));
    EXPECT_EQ(r.total, cents(3035));

    const ortavi::ReceiptRevenue none = ortavi::ReceiptRevenue::read(module.MCN1, 2, Night.addDays(5));
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(none.total.isZero());
    EXPECT_EQ(column(ortavi::ReceiptRevenue::units(module.MCN1), "HGAD").last(), QStringLiteral("Lokanta"));
}

} // namespace

#include "ortavi/core/AmountText.h"
#include "ortavi/core/NightBoard.h"
#include "ortavi/core/PreviousDayCopy.h"
#include "ortavi/core/StayStore.h"
#include "platform/db/DbError.h"
#include "platform/format/ConversionError.h"
#include "tests/ortavi/OrtaviData.h"
#include "tests/ortavi/StaysHouse.h"

namespace {

using fmt::Money;
using ortavi::NightBoard;
using ortavi::PreviousDayCopy;
using ortavi::StayStore;
using ortavi::StayWrite;

Money cents(qint64 c) { return Money::fromCents(c); }

class OrtaviStays : public StaysHouse<OrtaviData> {
protected:
    void rebuild(const QDate& night = Night) { board.GECODAHES(night); }
    QString work(const QString& sql) { return joined(module.MCN3, sql); }
    QString main(const QString& sql) { return joined(module.MCN1, sql); }
    qint64 stays() { return scalar(mainDb(), QStringLiteral("select count(*) from KALAN")); }
    // Bed A-<room>/<bed> as a board read now shows it.
    ortavi::ShownBed shown(int room, int bed)
    {
        const ortavi::BedPlace place{QStringLiteral("A"), room, bed};
        const std::optional<ortavi::StoredStay> stay = store.stayOn(Night, place);
        return {place, stay && stay->guest > 0 ? stay->guest : 0, stay};
    }

    NightBoard board{module.MCN1, module.MCN3, QStringLiteral("01")};
    StayStore store{module.MCN1};
    const ortavi::RoomRates rates101{cents(5000), cents(6550), cents(8000), {}, {}};
};

// The statement texts carry two decimals with "." and no grouping; zero
// is "0" and a value below one has no leading zero, as the old format did.
TEST(OrtaviAmountText, NcevWritesStatementAmounts)
{
    const std::pair<qint64, const char*> cases[] = {{0, "0"}, {1250, "12.50"}, {50, ".50"}, {150000, "1500.00"},
                                                    {-300, "-3.00"}};
    for (const auto& [c, text] : cases)
        EXPECT_EQ(ortavi::NCEV(cents(c)), QLatin1String(text)) << c;
}

// Typed amounts drop blanks, the thousands mark and anything but digits
// and marks; a text still not a number is refused, not read as 0.
TEST(OrtaviAmountText, TuthesReadsTypedAmounts)
{
    const std::pair<const char*, qint64> cases[] = {{"1.500", 150000}, {" 1.234,56 ", 123456}, {"65,5", 6550},
                                                    {"", 0},         {"TL 40", 4000},        {"abc", 0}};
    for (const auto& [text, c] : cases)
        EXPECT_EQ(ortavi::TUTHES(QString::fromUtf8(text), QStringLiteral(".")), cents(c)) << text;
    EXPECT_THROW(ortavi::TUTHES(QStringLiteral("1,2,3"), QStringLiteral(".")), fmt::ConversionError);
    // More than an amount holds to the cent: once wrapped to a negative amount.
    EXPECT_THROW(ortavi::TUTHES(QStringLiteral("999999999999999999"), QStringLiteral(".")), fmt::ConversionError);
    EXPECT_EQ(ortavi::amountText(cents(150000)), QStringLiteral("1.500"));
    EXPECT_EQ(ortavi::amountText(Money()), QString());
}

// The panel shows open whenever nothing is paid; a stored 0 or 1 is cash.
TEST(OrtaviBedView, PaymentTypeFollowsAmountPaid)
{
    const struct {
        qint64 stored, paid;
        int type;
    } cases[] = {{2, 0, 9}, {0, 100, 1}, {1, 100, 1}, {2, 100, 2}, {3, 100, 3}, {9, 100, 9}, {-1, 100, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ortavi::BedView::paymentType(c.stored, cents(c.paid)), c.type) << c.stored << " " << c.paid;
}

// The three codes in any letter case, or two equal first characters.
TEST(OrtaviPreviousDayCopy, AccessCodes)
{
    const std::pair<const char*, bool> cases[] = {{"kzj", true}, {" QT904 ", true}, {"kzh", true}, {"aa", true},
                                                  {"11x", true}, {"K", false},      {"", false},   {"kzk", false}};
    for (const auto& [entry, ok] : cases)
        EXPECT_EQ(PreviousDayCopy::accepted(QLatin1String(entry)), ok) << entry;
}

// A night without stays: every bed free and empty-named, no room counted
// occupied, so the full-rooms filter lists nothing.
TEST_F(OrtaviStays, EmptyNightShowsEveryBedFree)
{
    rebuild();
    EXPECT_EQ(work(QStringLiteral("select concat(GBINA,GODNO,':',GTYATAK,'/',GKALAN,'/',GBOS) from GECODA01 order by GINC")),
              QStringLiteral("A101:3/0/3|A102:1/0/1"));
    EXPECT_EQ(work(QStringLiteral("select concat(WINC,WODA,WSIRA,WAD,WMISNO,WMISTIP,WCINS,WNTIP,WNDINI) from GUNKALAN01")),
              QStringLiteral("11011  <<  BOŞ  >>01111|21012  <<  BOŞ  >>01111|31013  <<  BOŞ  >>01111|41021  <<  BOŞ  >>01111"));
    EXPECT_EQ(work(board.ODA_GOSTER(NightBoard::FullRooms)), QString());
    EXPECT_EQ(work(board.ODA_GOSTER(NightBoard::FreeRooms).replace("*", "GODNO")), QStringLiteral("101|102"));
}

// Rooms sort into the filters by their free and occupied beds; a room
// without beds shows only under all rooms. A stay without a guest, or on a
// bed the room no longer has, is neither shown nor counted.
TEST_F(OrtaviStays, FiltersFollowOccupiedBeds)
{
    rows::insert(module.MCN1, rows::Room{.no = 103, .beds = 0});
    rows::insert(module.MCN1, rows::Room{.no = 104, .beds = 2});
    stay({.room = 101, .bed = 1, .guest = 7, .name = "Ali"});
    stay({.room = 101, .bed = 4, .guest = 8, .name = "Fazla"});
    stay({.room = 102, .bed = 1, .guest = 9, .name = "Veli"});
    stay({.room = 104, .bed = 1, .guest = 0, .name = "Numarasız"});
    stay({.night = Night.addDays(1), .room = 104, .bed = 2, .guest = 10});
    rebuild();
    const auto rooms = [this](int filter) { return work(board.ODA_GOSTER(filter).replace("*", "GODNO")); };
    EXPECT_EQ(rooms(NightBoard::AllRooms), QStringLiteral("101|102|103|104"));
    EXPECT_EQ(rooms(NightBoard::FreeRooms), QStringLiteral("104"));
    EXPECT_EQ(rooms(NightBoard::PartlyFreeRooms), QStringLiteral("101"));
    EXPECT_EQ(rooms(NightBoard::FullRooms), QStringLiteral("102"));
    EXPECT_EQ(work(QStringLiteral("select concat(GODNO,':',GKALAN,'/',GBOS) from GECODA01 order by GINC")),
              QStringLiteral("101:1/2|102:1/0|103:0/0|104:0/2"));
    EXPECT_EQ(work(board.WKALLISTE(QStringLiteral("A"), 101).replace("*", "WAD")),
              QStringLiteral("Ali|  <<  BOŞ  >>|  <<  BOŞ  >>"));
    EXPECT_EQ(work(board.WKALLISTE(QStringLiteral("A"), 103)), QString());
    EXPECT_EQ(NightBoard::filterCaption(NightBoard::PartlyFreeRooms), QStringLiteral("Kısmen BOŞ ODA Kayıtları"));
    EXPECT_EQ(NightBoard::roomCaption(QStringLiteral("A"), 101), QStringLiteral("ODA NO :  A - 101"));
}

// A stay stored without a fee shows the room's rate for its guest type in
// the bed row while the stay keeps 0; old and missing dates of the guest
// copy do not stop the rebuild (the bed rows cannot hold them).
TEST_F(OrtaviStays, BedRowShowsRateForStayWithoutFee)
{
    stay({.room = 101, .bed = 2, .guest = 7, .type = 2, .name = "Ali", .surname = "O'Neil", .birth = QDate(1950, 5, 1),
          .paid = 10});
    stay({.room = 102, .bed = 1, .guest = 8, .type = 6, .name = "Veli"});
    rebuild();
    EXPECT_EQ(work(QStringLiteral("select concat(WSOYAD,':',WALBORC,'/',WALALC,'/',WALBAK,'/',WNDOGTAR) from GUNKALAN01 "
                                  "where WMISNO>0 order by WINC")),
              QStringLiteral("O'Neil:65.5/10/55.5/0000-00-00 00:00:00|:0/0/0/0000-00-00 00:00:00"));
    EXPECT_EQ(main(QStringLiteral("select KALBORC from KALAN where KMISNO=7")), QStringLiteral("0"));
}

// Check-in of a free bed writes a new stay at the room's rate for the
// card's type, open and unpaid, with the card's copy and the night's dates.
TEST_F(OrtaviStays, CheckInOfFreeBedWritesStayAtRoomRate)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .type = 2, .name = "Ayşe", .surname = "D'Ağ", .father = "Hasan"});
    ASSERT_EQ(store.KALYATIR(Night, {{QStringLiteral("A"), 101, 2}}, 5, rates101), StayWrite::Written);
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KINC,KBINA,KODA,KSIRA,KMISNO,KMISTIP,KAD,KSOYAD,KNBABA,KALBORC,KALALC,"
                                  "KALBAK,KODTIP,KTAR=KGIRTAR and KTAR=KCIKTAR,date(KTAR)) from KALAN")),
              QStringLiteral("1,A,101,2,5,2,Ayşe,D'Ağ,Hasan,65.5,0,65.5,9,1,2009-01-02"));
}

// Checking in again keeps a fee, the amount paid and its type, and
// replaces the guest; a stay without a fee takes the rate again.
TEST_F(OrtaviStays, CheckInAgainKeepsPaymentAndReplacesGuest)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .type = 3, .name = "Yeni"});
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Eski", .fee = 70, .paid = 20, .kodtip = 2});
    stay({.room = 101, .bed = 2, .guest = 4, .name = "Eski", .fee = 0, .paid = 0, .kodtip = 3});
    ASSERT_EQ(store.KALYATIR(Night, shown(101, 1), 5, rates101), StayWrite::Written);
    ASSERT_EQ(store.KALYATIR(Night, shown(101, 2), 5, rates101), StayWrite::Written);
    EXPECT_EQ(stays(), 2);
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KSIRA,KMISNO,KMISTIP,KAD,KALBORC,KALALC,KALBAK,KODTIP) from KALAN "
                                  "order by KSIRA")),
              QStringLiteral("1,5,3,Yeni,70,20,50,2|2,5,3,Yeni,80,0,80,9"));
}

// A write whose outcome cannot be told (the server out of reach right
// after its commit) names the night and the bed, which the desk checks on
// the board before doing it again.
TEST_F(OrtaviStays, WriteOfUnknownOutcomeNamesTheNightAndTheBed)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .type = 2, .name = "Ayşe"});
    const std::pair<const char*, std::function<StayWrite()>> writes[] = {
        {"ODA KAYDININ YAPILIP YAPILMADIĞI", [&] { return store.KALYATIR(Night, shown(101, 2), 5, rates101); }},
        {"ÖDEMENİN KAYDEDİLİP KAYDEDİLMEDİĞİ",
         [&] { return store.ODEME_DUZENLE(Night, shown(101, 2), {cents(6550), cents(6550), 1}); }},
        {"ODA KAYDININ SİLİNİP SİLİNMEDİĞİ", [&] { return store.KALYATIPTAL(Night, shown(101, 2)); }},
    };
    for (const auto& [title, write] : writes) {
        cutCommitUnheard(module.MCN1);
        try {
            write();
            ADD_FAILURE() << title << ": reported written";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(title))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("Gece : 02.01.2009  Bina : A  Oda : 101  Yatak : 2")))
                << e.message().toStdString();
        }
        module.MCN1.setCommitFault({});
    }
    EXPECT_EQ(stays(), 0);
}

// Without a bed (a room without beds) or with a number that has no card,
// nothing is written and a stay on the bed stays as it was.
TEST_F(OrtaviStays, CheckInWithoutBedOrCardWritesNothing)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .name = "Ali"});
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Eski", .fee = 70});
    EXPECT_EQ(store.KALYATIR(Night, {{QStringLiteral("A"), 103, 0}}, 5, rates101), StayWrite::NotWritten);
    EXPECT_EQ(store.KALYATIR(Night, shown(101, 1), 99, rates101), StayWrite::NotWritten);
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KSIRA,KMISNO,KAD,KALBORC) from KALAN")), QStringLiteral("1,4,Eski,70"));
}

// Cancel removes the bed's stay of that night only; the guest's other
// nights and the other beds remain.
TEST_F(OrtaviStays, CancelDeletesOnlyThatNight)
{
    stay({.room = 101, .bed = 1, .guest = 4});
    stay({.night = Night.addDays(-1), .room = 101, .bed = 1, .guest = 4});
    stay({.room = 101, .bed = 2, .guest = 5});
    EXPECT_EQ(store.KALYATIPTAL(Night, shown(101, 1)), StayWrite::Written);
    EXPECT_EQ(main(QStringLiteral("select concat(date(KTAR),'/',KSIRA) from KALAN order by KINC")),
              QStringLiteral("2009-01-01/1|2009-01-02/2"));
}

// A payment stores exactly what it is given, a balance below zero when
// more was paid; a bed without a stay stores nothing.
TEST_F(OrtaviStays, PaymentStoresFeePaidBalanceAndType)
{
    stay({.room = 101, .bed = 1, .guest = 4, .fee = 0});
    ASSERT_EQ(store.ODEME_DUZENLE(Night, shown(101, 1), {cents(150000), cents(160050), 2}),
              StayWrite::Written);
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KALBORC,KALALC,KALBAK,KODTIP) from KALAN")),
              QStringLiteral("1500,1600.5,-100.5,2"));
    EXPECT_EQ(store.ODEME_DUZENLE(Night, {{QStringLiteral("A"), 101, 2}}, {cents(100), cents(100), 1}),
              StayWrite::NotWritten);
    EXPECT_EQ(stays(), 1);
}

// Every write asks again under the stays' lock whether the bed holds the
// stay the form showed: another terminal may have checked someone in or
// out, or taken a payment, meanwhile. One that finds another guest, none,
// or the same guest's stay changed, writes nothing.
TEST_F(OrtaviStays, WritesOnABedChangedSinceShownDoNothing)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .name = "Ayşe"});
    stay({.room = 101, .bed = 1, .guest = 7, .name = "Veli", .fee = 60, .paid = 20, .kodtip = 2});
    const ortavi::BedPlace taken{QStringLiteral("A"), 101, 1}, free{QStringLiteral("A"), 101, 2};
    const ortavi::StayPayment payment{cents(100), cents(100), 1};
    const struct {
        const char* what;
        std::function<StayWrite()> write;
    } cases[] = {
        {"check-in, seen free", [&] { return store.KALYATIR(Night, {taken, 0}, 5, rates101); }},
        {"check-in, seen with another guest", [&] { return store.KALYATIR(Night, {taken, 4}, 5, rates101); }},
        {"check-in, seen taken, now free", [&] { return store.KALYATIR(Night, {free, 4}, 5, rates101); }},
        {"cancel, seen with another guest", [&] { return store.KALYATIPTAL(Night, {taken, 4}); }},
        {"payment, seen free", [&] { return store.ODEME_DUZENLE(Night, {taken, 0}, payment); }},
        {"payment, seen with another guest", [&] { return store.ODEME_DUZENLE(Night, {taken, 4}, payment); }},
        // The panel showed Veli's stay before 20 was paid on another desk:
        // saving it would wipe that payment.
        {"payment, seen before a payment",
         [&] {
             ortavi::ShownBed before = shown(101, 1);
             before.stay->paid = Money();
             before.stay->balance = before.stay->fee;
             return store.ODEME_DUZENLE(Night, before, payment);
         }},
        {"cancel, seen before a payment",
         [&] {
             ortavi::ShownBed before = shown(101, 1);
             before.stay->type = 9;
             return store.KALYATIPTAL(Night, before);
         }},
        {"check-in, seen with another fee",
         [&] {
             ortavi::ShownBed before = shown(101, 1);
             before.stay->fee = cents(5000);
             return store.KALYATIR(Night, before, 5, rates101);
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.write(), StayWrite::BedChanged) << c.what;
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KSIRA,KMISNO,KAD,KALBORC,KALALC,KODTIP) from KALAN")),
              QStringLiteral("1,7,Veli,60,20,2"));
}

// The previous balance sums the unpaid nights back to the latest paid one;
// a payment on the night before, or no earlier night, gives none.
TEST_F(OrtaviStays, PreviousBalanceOfConsecutiveUnpaidNights)
{
    struct Case {
        const char* why;
        std::vector<std::pair<double, double>> nights; // newest first: fee, paid
        qint64 balance;                                // cents, 0: none
    } cases[] = {{"two unpaid then paid", {{40, 0}, {40, 0}, {40, 40}, {30, 0}}, 8000},
                 {"paid the night before", {{40, 40}, {40, 0}}, 0},
                 {"no earlier night", {}, 0},
                 {"part paid ends the walk", {{40, 0}, {50, 10}}, 4000},
                 {"nothing owed before a payment", {{0, 0}, {40, 30}, {25, 0}}, 3500}};
    int guest = 100;
    for (const Case& c : cases) {
        ++guest;
        QDate night = Night.addDays(-1);
        for (const auto& [fee, paid] : c.nights) {
            stay({.night = night, .guest = guest, .fee = fee, .paid = paid});
            night = night.addDays(-1);
        }
        stay({.guest = guest, .fee = 99});
        const std::optional<Money> balance = store.ONCEKI_BORC(guest, Night);
        EXPECT_EQ(balance.value_or(Money()), cents(c.balance)) << c.why;
        EXPECT_EQ(balance.has_value(), c.balance != 0) << c.why;
    }
}

// Two occupied beds of the night before copied onto an empty night: open,
// unpaid, the old fee as balance, the night's dates; an empty identity date
// becomes the zero date and a quote in a name is data. A second run at once
// finds every bed taken and copies nothing.
TEST_F(OrtaviStays, CopyCarriesOccupiedBedsOfPreviousNight)
{
    const QDate before = Night.addDays(-1);
    stay({.night = before, .room = 101, .bed = 1, .guest = 4, .name = "Ali", .surname = "O'Neil",
          .birth = QDate(1980, 3, 4), .fee = 40, .paid = 40, .kodtip = 1});
    stay({.night = before, .room = 102, .bed = 1, .guest = 5, .name = "Veli", .surname = "Kaya", .fee = 55.5});
    stay({.night = before, .room = 103, .bed = 1, .guest = 0, .name = "Boş"});
    QStringList progress;
    const std::optional<int> copied =
        PreviousDayCopy(module.MCN1).ONCEKIGUN_KOPYA(Night, [&progress](const QString& line) { progress << line; });
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(PreviousDayCopy::doneMessage(*copied), QStringLiteral("TOPLAM  >>   2  kişi aktarıldı ....   "));
    EXPECT_EQ(progress, (QStringList{QStringLiteral("A-101    Ali O'Neil"), QStringLiteral("A-102    Veli Kaya")}));
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KINC,KODA,KMISNO,KSOYAD,KALBORC,KALALC,KALBAK,KODTIP,KKAP,date(KGIRTAR),"
                                  "date(KCIKTAR),date(KNDOGTAR)) from KALAN where KTAR='2009-01-02' order by KINC")),
              QStringLiteral("4,101,4,O'Neil,40,0,40,9,0,2009-01-02,2009-01-02,1980-03-04|"
                             "5,102,5,Kaya,55.5,0,55.5,9,0,2009-01-02,2009-01-02,1899-12-30"));
    EXPECT_EQ(PreviousDayCopy(module.MCN1).ONCEKIGUN_KOPYA(Night), 0);
    EXPECT_EQ(stays(), 5);
    EXPECT_EQ(PreviousDayCopy(module.MCN1).ONCEKIGUN_KOPYA(Night.addDays(5)), std::nullopt);
}

// The copy never overwrites the night: a bed taken on it keeps its stay
// and payment, and a guest already staying elsewhere is not copied again.
TEST_F(OrtaviStays, CopyKeepsTheNightsOwnStays)
{
    const QDate before = Night.addDays(-1);
    stay({.night = before, .room = 101, .bed = 1, .guest = 4, .name = "Dün", .fee = 40});
    stay({.night = before, .room = 101, .bed = 2, .guest = 5, .name = "Taşınan", .fee = 40});
    stay({.night = before, .room = 102, .bed = 1, .guest = 6, .name = "Kalan", .fee = 40});
    stay({.room = 101, .bed = 1, .guest = 9, .name = "Bugün", .fee = 70, .paid = 70, .kodtip = 2});
    stay({.room = 103, .bed = 1, .guest = 5, .name = "Taşınan", .fee = 60});
    EXPECT_EQ(PreviousDayCopy(module.MCN1).ONCEKIGUN_KOPYA(Night), 1);
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KODA,KSIRA,KAD,KALBORC,KALALC,KODTIP) from KALAN "
                                  "where KTAR='2009-01-02' order by KODA,KSIRA")),
              QStringLiteral("101,1,Bugün,70,70,2|102,1,Kalan,40,0,9|103,1,Taşınan,60,0,0"));
}

// A parent with a child holds two beds under one guest number: both beds
// are carried with their fees, and the count names every bed copied.
TEST_F(OrtaviStays, CopyCarriesEveryBedOfAGuest)
{
    const QDate before = Night.addDays(-1);
    stay({.night = before, .room = 101, .bed = 1, .guest = 4, .fee = 50});
    stay({.night = before, .room = 101, .bed = 2, .guest = 4, .fee = 30});
    stay({.night = before, .room = 102, .bed = 1, .guest = 5, .fee = 40});
    const std::optional<int> copied = PreviousDayCopy(module.MCN1).ONCEKIGUN_KOPYA(Night);
    ASSERT_EQ(copied, 3);
    EXPECT_EQ(PreviousDayCopy::doneMessage(*copied), QStringLiteral("TOPLAM  >>   3  kişi aktarıldı ....   "));
    EXPECT_EQ(main(QStringLiteral("select concat_ws(',',KODA,KSIRA,KMISNO,KALBORC,KALBAK) from KALAN "
                                  "where KTAR='2009-01-02' order by KODA,KSIRA")),
              QStringLiteral("101,1,4,50,50|101,2,4,30,30|102,1,5,40,40"));
}

// A copy the server refuses half way leaves the night as it was.
TEST_F(OrtaviStays, RefusedCopyLeavesNightUnchanged)
{
    const QDate before = Night.addDays(-1);
    stay({.night = before, .room = 101, .bed = 1, .guest = 4, .fee = 40});
    stay({.night = before, .room = 102, .bed = 1, .guest = 5, .fee = 40});
    stay({.room = 103, .bed = 1, .guest = 6, .fee = 60});
    module.MCN1.exec(QStringLiteral("create trigger KALAN_REFUSE before insert on KALAN for each row "
                                    "if NEW.KODA=102 then signal sqlstate '45000' set message_text='refused'; end if"));
    EXPECT_THROW(PreviousDayCopy(module.MCN1).ONCEKIGUN_KOPYA(Night), db::DbError);
    EXPECT_EQ(main(QStringLiteral("select KODA from KALAN where KTAR='2009-01-02'")), QStringLiteral("103"));
}

} // namespace

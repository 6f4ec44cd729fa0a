#include "platform/db/Query.h"
#include "platform/format/ConversionError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/support/ServerTest.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/UZEVRA.h"

#include <gtest/gtest.h>
#include <ostream>

// Failures show the texts, not their bytes.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Amounts into statements -------------------------------------------------------

struct SqlNumberCase {
    double value;
    const char* expected;
};

const SqlNumberCase sqlNumberCases[] = {
    {0.0, "0"},
    {0.001, ".00"}, // not zero, so formatted: rounds to no cents but keeps the point
    {-0.001, ".00"}, // no minus on a value that rounds to zero
    {0.5, ".50"},
    {3798.5, "3798.50"},
    {-12, "-12.00"},
    {1.005, "1.01"}, // decimal rounding, not the binary image 1.00499...
    {1234567.891, "1234567.89"}, // never grouped
};

TEST(SqlNumberText, WritesPointDecimalsWithoutGrouping)
{
    for (const SqlNumberCase& c : sqlNumberCases) {
        EXPECT_EQ(vardos::SAYI_NOKTALI(c.value), u(c.expected)) << c.value;
        EXPECT_EQ(vardos::NCEV(c.value), u(c.expected)) << c.value;
    }
}

TEST(SqlNumberText, MoneyIsWrittenExactly)
{
    EXPECT_EQ(vardos::SAYI_NOKTALI(fmt::Money()), u("0"));
    EXPECT_EQ(vardos::NCEV(fmt::Money::fromCents(50)), u(".50"));
    EXPECT_EQ(vardos::NCEV(fmt::Money::fromCents(-1250)), u("-12.50"));
    EXPECT_EQ(vardos::NCEV(fmt::Money::fromCents(123456789012345)), u("1234567890123.45"));
}

// The year-end carry-forward writes a zero amount as ".00".
TEST(SqlNumberText, CarryForwardVariantWritesZeroWithDecimals)
{
    EXPECT_EQ(vardos::NCEV(0.0, vardos::ZeroText::Decimals), u(".00"));
    EXPECT_EQ(vardos::NCEV(fmt::Money(), vardos::ZeroText::Decimals), u(".00"));
    EXPECT_EQ(vardos::NCEV(7.0, vardos::ZeroText::Decimals), u("7.00"));
}

// Number texts typed by the user ------------------------------------------------

class TypedNumber : public ::testing::Test {
protected:
    // The program's default thousands mark.
    const QString dot = QStringLiteral(".");
};

struct TypedNumberCase {
    const char* text;
    double value;
    const char* kept;
};

const TypedNumberCase typedNumberCases[] = {
    {"", 0, "0"},
    {"  ", 0, "0"},
    {"abc", 0, "0"},
    {"1.000.000", 1000000, "1000000"}, // points are the thousands mark
    {"1.234,56", 1234.56, "1234,56"},
    {"12,5", 12.5, "12,5"},
    {"-7", 7, "7"}, // the minus sign is not kept
    {" 1 250,75 TL", 1250.75, "1250,75"},
    {",5", 0.5, ",5"},
    {"5,", 5, "5,"},
};

TEST_F(TypedNumber, KeepsDigitsAndDecimalComma)
{
    for (const TypedNumberCase& c : typedNumberCases) {
        EXPECT_DOUBLE_EQ(vardos::METIN_SAYI(u(c.text), dot), c.value) << c.text;
        const vardos::KeptNumber n = vardos::TUTHES(u(c.text), dot);
        EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.text, u(c.kept)) << c.text;
    }
}

TEST_F(TypedNumber, AmountIsRoundedToCentsDecimally)
{
    EXPECT_EQ(vardos::TUTHES(u("1,005"), dot).amount(), fmt::Money::fromCents(101));
    EXPECT_EQ(vardos::TUTHES(u("1.234,56"), dot).amount(), fmt::Money::fromCents(123456));
}

// The thousands mark is the program's setting, not a fixed point.
TEST_F(TypedNumber, DropsTheProgramsThousandsMark)
{
    EXPECT_DOUBLE_EQ(vardos::METIN_SAYI(u("1,000,000"), u(",")), 1000000);
}

// A rest that is still no number stops the handler with a message, and
// nothing after it runs.
TEST_F(TypedNumber, TextThatIsNoNumberStopsTheHandlerWithMessage)
{
    // Eighteen nines are more than an amount holds to the cent.
    for (const char* text : {"1,2,3", ",", ",,5", "999999999999999999"})
        EXPECT_THROW(vardos::METIN_SAYI(u(text), dot), fmt::ConversionError) << text;
    ui::ScriptedDialogs dialogs;
    bool ranOn = false;
    EXPECT_FALSE(ui::runGuarded([&] {
        vardos::METIN_SAYI(u("12,50,3"), dot);
        ranOn = true;
    }));
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(dialogs.errors(), QStringList{u("'12,50,3' geçerli bir sayı değil.")});
}

// Dates -------------------------------------------------------------------------

struct DateCase {
    const char* text;
    const char* expected;
};

const DateCase dayLimitCases[] = {
    {"31.02.2008", "29.02.2008"},
    {"31.02.2009", "28.02.2009"},
    {"29.02.1900", "28.02.1900"}, // a century is no leap year
    {"30.02.2000", "29.02.2000"}, // unless it divides by 400
    {"31.04.2008", "30.04.2008"},
    {"15.02.2009", "15.02.2009"},
    {"31/12/2008", "31.12.2008"}, // always written with points
    {"31.13.2008", "31.13.2008"}, // no such month: left as it was
    {"ab.cd.efgh", "ab.cd.efgh"},
    {"", ""},
};

TEST(DayLimit, LowersTheDayToTheMonthsLength)
{
    for (const DateCase& c : dayLimitCases) {
        EXPECT_EQ(vardos::GUN_SINIRLA(u(c.text)), u(c.expected)) << c.text;
        EXPECT_EQ(vardos::NTARCEKIM(u(c.text)), u(c.expected)) << c.text;
    }
}

const DateCase listDateCases[] = {
    {"5", "05.03.2008"}, // the day alone: this month and year
    {"31", "31.03.2008"},
    {"123", "12.03.2008"}, // only the first two characters are the day
    {"31.4", "30.04.2008"}, // day and month: this year, day limited
    {"1/2/8", "01.02.2008"},
    {"29.2.9", "28.02.2009"},
    {"1 2 08", "01.02.2008"}, // a blank separates too
    {"15.6.123", "15.06.2123"},
    {"01022008", "01.02.2008"}, // eight digits: ddmmyyyy
    {"1.2.2008", "01.02.2008"}, // eight characters with separators are read by them
    {"31.02.2008", "29.02.2008"},
    {"31.02.2009", "28.02.2009"},
    {"  7.3.2008 ", "07.03.2008"},
    {"abc", ""},
    {"", ""},
    {"   ", ""},
    {"0", ""},
    // Texts that name no real date are not passed on as dates.
    {"31022008", ""}, // eight digits are not day-limited
    {"32.1.2008", "31.01.2008"}, // a day beyond the month is limited, not refused
    {"5.13", ""},
    {"1.2.", ""},
    {",5", ""},
    {",,", ""},
};

TEST(ListDateEntry, CompletesShortDatesWithToday)
{
    const QDate today(2008, 3, 14);
    for (const DateCase& c : listDateCases)
        EXPECT_EQ(vardos::TARIH_DUZENLE(u(c.text), today), u(c.expected)) << c.text;
    // A day beyond this month's end is limited to it.
    EXPECT_EQ(vardos::TARIH_DUZENLE(u("31"), QDate(2008, 4, 2)), u("30.04.2008"));
    EXPECT_EQ(vardos::TARIH_DUZENLE(u("3"), QDate(2010, 11, 2)), u("03.11.2010"));
}

const DateCase voucherDateCases[] = {
    {"5", "05.03.2008"},
    {"a5", "05.03.2008"}, // the day is what the number reading keeps
    {"01022008", "01.03.2008"}, // no ddmmyyyy reading: the first two characters are the day
    {"31", "31.03.2008"},
    {"31.4", "30.04.2008"},
    {"1/2/9", "01.02.2009"},
    {"abc", ""},
    {"0", ""},
    {"", ""},
    {"32", "31.03.2008"},
};

TEST(VoucherDateEntry, CompletesShortDatesWithCallersMonthAndYear)
{
    for (const DateCase& c : voucherDateCases)
        EXPECT_EQ(vardos::NTARCEV(u(c.text), u("03"), u("2008")), u(c.expected)) << c.text;
    EXPECT_EQ(vardos::NTARCEV(u("31"), u("02"), u("2009")), u("28.02.2009"));
    EXPECT_EQ(vardos::NTARCEV(u("30"), u("02"), u("2008")), u("29.02.2008"));
}

// Number words ------------------------------------------------------------------

const DateCase wordCases[] = {
    {"234", "İkiYüzOtuzDört"},
    {"1234", "BinİkiYüzOtuzDört"},
    {"1000", "Bin"}, // never "BirBin"
    {"1500", "BinBeşYüz"},
    {"2000", "İkiBin"},
    {"21000", "YirmiBirBin"},
    {"100", "Yüz"},
    {"1000000", "BirMilyon"},
    {"1001000", "BirMilyonBirBin"},
    {"987654321", "DokuzYüzSeksenYediMilyonAltıYüzElliDörtBinÜçYüzYirmiBir"},
    {"50", "Elli"},
    {"05", "Beş"},
    {"0", ""},
    {"000", ""},
    {"", ""},
    {"100000000000000000000", "YüzTrilyar"}, // 21 digits: the seventh group
    // Texts the words cannot be written for come back as they are.
    {"1000000000000000000000", "1000000000000000000000"},
    {"-100", "-100"},
};

TEST(NumberWords, WritesDigitsAsJoinedWords)
{
    for (const DateCase& c : wordCases)
        EXPECT_EQ(vardos::RAKAM_YAZI(u(c.text)), u(c.expected)) << c.text;
}

struct AmountWordsCase {
    double amount;
    const char* expected;
};

const AmountWordsCase amountWordsCases[] = {
    {1234.5, "Yalnız= BinİkiYüzOtuzDört TL= Elli kuruş"},
    {100, "Yalnız= Yüz TL= sıfır kuruş"},
    {0.05, "Yalnız=  TL= Beş kuruş"},
    {0, "Yalnız=  TL= sıfır kuruş"},
    {0.5, "Yalnız=  TL= Elli kuruş"},
    {12.999, "Yalnız= OnÜç TL= sıfır kuruş"}, // rounds to a whole amount first
    {1.005, "Yalnız= Bir TL= Bir kuruş"},
    {2500000.75, "Yalnız= İkiMilyonBeşYüzBin TL= YetmişBeş kuruş"},
    {-12.5, "Yalnız= EksiOnİki TL= Elli kuruş"},
    {-0.001, "Yalnız=  TL= sıfır kuruş"}, // rounds to zero: no "Eksi"
    {1e22, "Yalnız= 10000000000000000000000 TL= sıfır kuruş"}, // too long for the word groups
};

TEST(AmountWords, WritesLiraAndKurusWords)
{
    for (const AmountWordsCase& c : amountWordsCases)
        EXPECT_EQ(vardos::TUTAR_YAZIYLA(c.amount), u(c.expected)) << c.amount;
}

TEST(AmountWords, MoneyGivesTheSameWords)
{
    EXPECT_EQ(vardos::TUTAR_YAZIYLA(fmt::Money::fromCents(123450)), u("Yalnız= BinİkiYüzOtuzDört TL= Elli kuruş"));
    EXPECT_EQ(vardos::TUTAR_YAZIYLA(fmt::Money::fromCents(10000)), u("Yalnız= Yüz TL= sıfır kuruş"));
    EXPECT_EQ(vardos::TUTAR_YAZIYLA(fmt::Money::fromCents(5)), u("Yalnız=  TL= Beş kuruş"));
    EXPECT_EQ(vardos::TUTAR_YAZIYLA(fmt::Money()), u("Yalnız=  TL= sıfır kuruş"));
    EXPECT_EQ(vardos::TUTAR_YAZIYLA(fmt::Money::fromCents(-5)), u("Yalnız= Eksi TL= Beş kuruş"));
}

// Rounding ----------------------------------------------------------------------

struct RoundingCase {
    double value;
    double expected;
};

const RoundingCase roundingCases[] = {
    {0, 0},
    {5, 5},
    {1234, 1234},
    {0.125, 0.13},
    {0.12499, 0.12},
    {0.124995, 0.13}, // five decimals first: 0.12500
    {1.005, 1.01}, // the binary image is 1.00499...
    {1.235, 1.24},
    {1.23499, 1.23},
    {0.001, 0},
    {118 / 1.18, 100}, // a VAT-included split
    {-1.235, -1.24}, // negative values round away from zero as well
    {-0.125, -0.13},
};

TEST(TwoDecimals, RoundsHalfUpOnTheDecimalValue)
{
    for (const RoundingCase& c : roundingCases)
        EXPECT_DOUBLE_EQ(vardos::YUV2(c.value), c.expected) << c.value;
}

// Month tables ------------------------------------------------------------------

TEST(MonthTables, FebruaryHas29DaysOnlyInLeapYears)
{
    EXPECT_EQ(vardos::AY_GUNLERI[2], u("28"));
    EXPECT_EQ(vardos::monthDaysText(2, 2008), u("29"));
    EXPECT_EQ(vardos::monthDaysText(2, 2009), u("28"));
    EXPECT_EQ(vardos::monthDaysText(2, 1900), u("28"));
    EXPECT_EQ(vardos::monthDaysText(2, 2000), u("29"));
    EXPECT_EQ(vardos::monthDays(4, 2008), 30);
    int year = 0;
    for (int m = 1; m <= 12; ++m)
        year += vardos::AY_GUNLERI[m].toInt();
    EXPECT_EQ(year, 365);
}

TEST(MonthTables, NamesAndSlotLabels)
{
    EXPECT_EQ(vardos::AY_ADLARI[1], u("OCAK"));
    EXPECT_EQ(vardos::AY_ADLARI[2], u("ŞUBAT"));
    EXPECT_EQ(vardos::AY_ADLARI[8], u("AGUSTOS"));
    EXPECT_EQ(vardos::AY_ADLARI[12], u("ARALIK"));
    EXPECT_EQ(vardos::AY_KISALTMALARI[0], u("Dev"));
    EXPECT_EQ(vardos::AY_KISALTMALARI[1], u("Ock"));
    EXPECT_EQ(vardos::AY_KISALTMALARI[8], u("Ağu"));
    EXPECT_EQ(vardos::AY_KISALTMALARI[13], u("Ock"));
    EXPECT_EQ(vardos::AY_KISALTMALARI[20], u("Ağs"));
    EXPECT_EQ(vardos::AY_KISALTMALARI[24], u("Arl"));
}

// A stray month or slot number reads as nothing instead of past the table.
TEST(MonthTables, NumbersOutsideTheTableReadEmpty)
{
    EXPECT_EQ(vardos::AY_GUNLERI[0], QString());
    EXPECT_EQ(vardos::AY_ADLARI[13], QString());
    EXPECT_EQ(vardos::AY_KISALTMALARI[25], QString());
    EXPECT_EQ(vardos::AY_KISALTMALARI[-1], QString());
    EXPECT_EQ(vardos::monthDaysText(13, 2008), QString());
    EXPECT_EQ(vardos::monthDays(0, 2008), 0);
}

// Next keys ---------------------------------------------------------------------

class NextKey : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        const QString database = prefix + u("SON");
        admin().exec(u("CREATE DATABASE `%1`").arg(database));
        company.setDatabase(database);
        company.exec(u("create table MASTER1 (MREF integer)"));
        company.exec(u("create table MASTER2 (M2INC integer)"));
        company.exec(u("create table MASHAR (HINC integer)"));
    }
    void TearDown() override
    {
        company.disconnect();
        ServerTest::TearDown();
    }
    db::Connection company{u("Mcn1")};
    db::Query Qsonno{company};
};

TEST_F(NextKey, EmptyTableGivesOne)
{
    for (vardos::KeyKind kind : {vardos::KeyKind::MASTER1, vardos::KeyKind::MASTER2, vardos::KeyKind::MASHAR})
        EXPECT_EQ(vardos::SONINC(Qsonno, kind), 1);
}

TEST_F(NextKey, GivesHighestKeyPlusOneOfItsOwnTable)
{
    company.exec(u("insert into MASTER1 values (5), (9), (2)"));
    company.exec(u("insert into MASHAR values (41)"));
    EXPECT_EQ(vardos::SONINC(Qsonno, vardos::KeyKind::MASTER1), 10);
    EXPECT_EQ(vardos::SONINC(Qsonno, vardos::KeyKind::MASHAR), 42);
    EXPECT_EQ(vardos::SONINC(Qsonno, vardos::KeyKind::MASTER2), 1);
    // A key read again after an insert sees it.
    company.exec(u("insert into MASHAR values (42)"));
    EXPECT_EQ(vardos::SONINC(Qsonno, vardos::KeyKind::MASHAR), 43);
    // Other forms count rows with the same routine.
    EXPECT_EQ(vardos::SONINC(Qsonno, u("Select Count(*) as SONREF from MASTER1")), 4);
}

} // namespace

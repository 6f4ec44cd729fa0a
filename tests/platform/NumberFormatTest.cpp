#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"
#include "platform/format/Money.h"
#include "platform/format/NumberFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <span>

namespace {

struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

// The patterns the forms quote, with the marks of the screen and paper.
const FormatCase formatCases[] = {
    {"###,###.##", 1234567890.12, "1.234.567.890,12"},
    {"###,###.##", 0.0, ""}, // a zero amount shows blank in the grids
    {"###,###.##", 1234.5, "1.234,5"},
    {"###,###.##", -1234.5, "-1.234,5"},
    {"###,###.##", 0.004, ""},
    {"###,###.##", 999.999, "1.000"},
    {"###,##0.00", 0.0, "0,00"}, // printed lists show the zero
    {"###,##0.00", 1234.5, "1.234,50"},
    {"###,##0.00", -0.5, "-0,50"},
    {"###,##0.00", 1.005, "1,01"}, // decimal rounding, not the binary image
    {"###,##0.00", 1000000, "1.000.000,00"},
    {"##.#0", 5.5, "5,50"},
    {"##.#0", 0.25, ",25"},
    {"##.#0", 1234.567, "1234,57"},
    {"###", 1234.6, "1235"},
    {"###", 0.0, ""},
    {"0", 0.0, "0"},
    {"000", 7, "007"},
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern << " " << c.value; }

class FormatFloat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloat, WritesScreenMarks)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(fmt::formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
        << c.pattern << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloat, ::testing::ValuesIn(formatCases));

TEST(Money, RoundsDecimalsAsPrinted)
{
    EXPECT_EQ(fmt::Money::fromDouble(1.005).cents(), 101);
    EXPECT_EQ(fmt::Money::fromDouble(1.235).cents(), 124);
    EXPECT_EQ(fmt::Money::fromDouble(0.125).cents(), 13);
    EXPECT_EQ(fmt::Money::fromDouble(0.12499).cents(), 12);
    EXPECT_EQ(fmt::Money::fromDouble(-2.675).cents(), -268);
    EXPECT_EQ(fmt::Money::fromDouble(123456789.995).cents(), 12345679000);
    // Ten cents added ten times make exactly one unit.
    fmt::Money sum;
    for (int i = 0; i < 10; ++i)
        sum += fmt::Money::fromDouble(0.1);
    EXPECT_EQ(sum, fmt::Money::fromCents(100));
}

// Amounts read from the server come as texts; the exact reading must give
// the cents the double reading gives, or a list would disagree with a form.
TEST(Money, ReadsDecimalTextsAsTheDoubleReadingDoes)
{
    for (const char* text : {"0", "12", "12.5", "1.005", "1.235", "0.125", "0.12499", "-2.675", "123456789.995",
                             "-0.004", "1.", "99999999999.999", "0.000000000000001", "-1234.565"}) {
        const auto exact = fmt::Money::fromDecimalText(text);
        ASSERT_TRUE(exact.has_value()) << text;
        EXPECT_EQ(exact->cents(), fmt::Money::fromDouble(QString::fromLatin1(text).toDouble()).cents()) << text;
    }
    // Exponents, more digits than a double holds and non-numbers are left
    // to the double reading.
    for (const char* text : {"1e+21", "1.5E-5", "1234567890123456", "", "-", "1.2.3", "abc", "inf"})
        EXPECT_FALSE(fmt::Money::fromDecimalText(text).has_value()) << text;
}

TEST(Money, FormatsAndWritesSqlText)
{
    EXPECT_EQ(fmt::formatMoney(QStringLiteral("###,##0.00"), fmt::Money::fromCents(-123456)), QStringLiteral("-1.234,56"));
    EXPECT_EQ(fmt::formatMoney(QStringLiteral("###,###.##"), fmt::Money()), QString());
    EXPECT_EQ(fmt::Money::fromCents(-5).sqlText(), QStringLiteral("-0.05"));
    EXPECT_EQ(fmt::Money::fromCents(123450).sqlText(), QStringLiteral("1234.50"));
    EXPECT_EQ(fmt::Money::fromCents(7).sqlText(), QStringLiteral("0.07"));
    EXPECT_EQ(fmt::Money::fromCents(-123456789012).sqlText(), QStringLiteral("-1234567890.12"));
}

TEST(ScreenNumber, ReadsThousandsAndDecimalMarks)
{
    bool ok = false;
    EXPECT_DOUBLE_EQ(fmt::parseScreenNumber(QStringLiteral("1.234,56"), &ok), 1234.56);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(fmt::parseScreenNumber(QStringLiteral("-12,5"), &ok), -12.5);
    EXPECT_DOUBLE_EQ(fmt::parseScreenNumber(QStringLiteral("abc"), &ok), 0.0);
    EXPECT_FALSE(ok);
    for (const char* text : {"inf", "-inf", "nan", "1e300", "1e10", "1,5E3", "12-3", "1,2,3"}) {
        EXPECT_DOUBLE_EQ(fmt::parseScreenNumber(QString::fromLatin1(text), &ok), 0.0) << text;
        EXPECT_FALSE(ok) << text;
    }
}

// Amounts stay within fifteen digits of cents: beyond, a DOUBLE column or
// the rounding would give back another number, and a cast to cents once
// wrapped 999999999999999999 to -92233720368547758.08.
TEST(Money, RefusesWhatItCannotHoldToTheCent)
{
    struct Case {
        double value;
        std::optional<qint64> cents;
    };
    const Case cases[] = {
        {9999999999999.99, 999999999999999},
        {-9999999999999.99, -999999999999999},
        {9999999999999.999, std::nullopt}, // rounds past the largest
        {10000000000000.0, std::nullopt},
        {999999999999999999.0, std::nullopt},
        {99999999999999999999.0, std::nullopt},
        {-1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<fmt::Money> m = fmt::Money::fromNumber(c.value);
        ASSERT_EQ(m.has_value(), c.cents.has_value()) << c.value;
        if (c.cents) {
            EXPECT_EQ(m->cents(), *c.cents) << c.value;
            EXPECT_EQ(fmt::Money::fromDouble(c.value).cents(), *c.cents) << c.value;
        } else {
            EXPECT_THROW(fmt::Money::fromDouble(c.value), fmt::ConversionError) << c.value;
        }
    }
    // A stored text past the range is not read as another amount either.
    EXPECT_FALSE(fmt::Money::fromDecimalText("99999999999999").has_value());
    EXPECT_EQ(fmt::Money::fromDecimalText("9999999999999.99")->cents(), 999999999999999);
}

// A typed text and the refusal it gets; an empty refusal: taken.
struct Reading {
    const char* text;
    QString refusal;
};

// `read` takes each text or refuses it with its message.
void expectReadings(std::span<const Reading> cases, const std::function<void(const QString&)>& read)
{
    for (const Reading& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(read(text)) << c.text;
            continue;
        }
        try {
            read(text);
            ADD_FAILURE() << c.text << " taken";
        } catch (const fmt::ConversionError& e) {
            EXPECT_EQ(e.message(), c.refusal) << c.text;
        }
    }
}

// Typed amounts and whole numbers: what is no number, or more than the
// field holds, is refused naming the field; QString::toDouble alone once
// took "inf", "nan" and exponents.
TEST(ScreenNumber, RefusesWhatIsNoNumberOrBeyondTheField)
{
    const QString amountRange = QStringLiteral("-9.999.999.999.999,99 ile 9.999.999.999.999,99 arasında olmalı.");
    const Reading amounts[] = {
        {"9.999.999.999.999,99", {}},
        {"-12,5", {}},
        {"+7", {}},
        {"999999999999999999", "Tutar: '999999999999999999' sınırların dışında; " + amountRange},
        {"99999999999999999999", "Tutar: '99999999999999999999' sınırların dışında; " + amountRange},
        {"10000000000000", "Tutar: '10000000000000' sınırların dışında; " + amountRange},
        {"inf", QStringLiteral("Tutar: 'inf' geçerli bir sayı değil.")},
        {"-inf", QStringLiteral("Tutar: '-inf' geçerli bir sayı değil.")},
        {"nan", QStringLiteral("Tutar: 'nan' geçerli bir sayı değil.")},
        {"1e300", QStringLiteral("Tutar: '1e300' geçerli bir sayı değil.")},
        {"1,5e2", QStringLiteral("Tutar: '1,5e2' geçerli bir sayı değil.")},
        {"0x10", QStringLiteral("Tutar: '0x10' geçerli bir sayı değil.")},
        {"--5", QStringLiteral("Tutar: '--5' geçerli bir sayı değil.")},
    };
    expectReadings(amounts, [](const QString& text) { fmt::parseScreenAmount(text, QStringLiteral("Tutar")); });
    EXPECT_EQ(fmt::parseScreenAmount(QStringLiteral("1.234,565"), QStringLiteral("Tutar")).cents(), 123457);
    // A rate keeps its decimals; only its size is held to an amount's.
    EXPECT_DOUBLE_EQ(fmt::parseScreenReal(QStringLiteral("0,12345"), QStringLiteral("Kur")), 0.12345);
    EXPECT_THROW(fmt::parseScreenReal(QStringLiteral("1e300"), QStringLiteral("Kur")), fmt::ConversionError);

    const Reading wholes[] = {
        {"2147483647", {}},
        {"-2147483648", {}},
        {"2147483648", QStringLiteral("Oda No: '2147483648' sınırların dışında; -2147483648 ile 2147483647 arasında olmalı.")},
        {"99999999999", QStringLiteral("Oda No: '99999999999' sınırların dışında; -2147483648 ile 2147483647 arasında olmalı.")},
        {"-1e10", QStringLiteral("Oda No: '-1e10' geçerli bir sayı değil.")},
        {"1e10", QStringLiteral("Oda No: '1e10' geçerli bir sayı değil.")},
        {"9e99", QStringLiteral("Oda No: '9e99' geçerli bir sayı değil.")},
        {"inf", QStringLiteral("Oda No: 'inf' geçerli bir sayı değil.")},
        {"12,5", QStringLiteral("Oda No: '12,5' geçerli bir sayı değil.")},
    };
    expectReadings(wholes, [](const QString& text) {
        EXPECT_EQ(fmt::parseScreenWhole(text, QStringLiteral("Oda No"), -2147483648LL, 2147483647LL), text.toLongLong());
    });
}

// Keys and table suffixes are built from these; a number wider than the
// width must not be cut, or two keys could meet.
TEST(ZeroPadded, FillsToTheWidthAndNeverCuts)
{
    EXPECT_EQ(fmt::zeroPadded(7, 3), QStringLiteral("007"));
    EXPECT_EQ(fmt::zeroPadded(0, 2), QStringLiteral("00"));
    EXPECT_EQ(fmt::zeroPadded(1234, 3), QStringLiteral("1234"));
}

// Company numbers, years and number words accept 0-9 only: an empty text
// or another script's digit is no number here.
TEST(AllDigits, OnlyZeroToNineAndNotEmpty)
{
    EXPECT_TRUE(fmt::allDigits(QStringLiteral("2009")));
    EXPECT_FALSE(fmt::allDigits(QString()));
    EXPECT_FALSE(fmt::allDigits(QStringLiteral("20 9")));
    EXPECT_FALSE(fmt::allDigits(QStringLiteral("\u0663")));
}

TEST(DateText, DayMonthYearWithPoints)
{
    EXPECT_EQ(fmt::dateText(QDate(2008, 2, 9)), QStringLiteral("09.02.2008"));
    EXPECT_EQ(fmt::parseDateText(QStringLiteral("29.02.2008")), QDate(2008, 2, 29));
    EXPECT_FALSE(fmt::parseDateText(QStringLiteral("30.02.2008")).isValid());
    EXPECT_TRUE(fmt::isNoDateText(QStringLiteral("30.12.1899")));
    EXPECT_FALSE(fmt::isNoDateText(QStringLiteral("01.01.2009")));
}

// A typed date may leave out leading zeros or blanks of the mask; what is
// not a date stops the handler with the text named.
TEST(DateText, TypedDateIsReadOrRefused)
{
    const struct {
        const char* text;
        QDate date;
    } cases[] = {{"02.01.2009", QDate(2009, 1, 2)}, {"2.1.2009", QDate(2009, 1, 2)}, {" 2.01.2009", QDate(2009, 1, 2)},
                 {"29.02.2009", {}}, {"  .  .    ", {}}, {"01/02/2009", {}}, {"02.01.09", {}}};
    for (const auto& c : cases) {
        if (c.date.isValid()) {
            EXPECT_EQ(fmt::requireDateText(QLatin1String(c.text)), c.date) << c.text;
            continue;
        }
        try {
            fmt::requireDateText(QLatin1String(c.text));
            ADD_FAILURE() << c.text;
        } catch (const fmt::ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' geçerli bir tarih değil.").arg(QLatin1String(c.text).trimmed()));
        }
    }
}

} // namespace

#include "platform/format/TurkishText.h"

TEST(TurkishText, DottedAndDotlessI)
{
    EXPECT_EQ(fmt::turkishUpper(QStringLiteral("istanbul ırmak")), QStringLiteral("İSTANBUL IRMAK"));
    EXPECT_EQ(fmt::turkishLower(QStringLiteral("İSTANBUL IRMAK")), QStringLiteral("istanbul ırmak"));
    EXPECT_TRUE(fmt::sameNoCase(QStringLiteral("İki"), QStringLiteral("iki")));
    EXPECT_FALSE(fmt::sameNoCase(QStringLiteral("Irmak"), QStringLiteral("irmak")));
}

// Access codes compare in capitals of a-z only: "i" is "I" (not "İ") and
// Turkish letters stay as typed, so "vüd" matches "VüD" and not "VÜD".
TEST(TurkishText, AsciiUpperTouchesOnlyLatinLetters)
{
    EXPECT_EQ(fmt::asciiUpper(QStringLiteral("kz907qwm")), QStringLiteral("KZ907QWM"));
    EXPECT_EQ(fmt::asciiUpper(QStringLiteral("vüd i~^")), QStringLiteral("VüD I~^"));
}

#include "platform/format/NumberWords.h"

// Both programs print amounts in these words; group names follow the
// group's place, and an all-zero group names nothing.
TEST(NumberWords, GroupsOfThreeWithTheirNames)
{
    EXPECT_EQ(fmt::numberWords(QStringLiteral("1234")), QStringLiteral("BinİkiYüzOtuzDört"));
    EXPECT_EQ(fmt::numberWords(QStringLiteral("2000015")), QStringLiteral("İkiMilyonOnBeş"));
    EXPECT_EQ(fmt::numberWords(QStringLiteral("000")), QString());
}

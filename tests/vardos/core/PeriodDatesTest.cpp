#include "vardos/core/PeriodDates.h"

#include <gtest/gtest.h>

namespace {

TEST(PeriodDates, FirstDayMonthEndAndEntryLimit)
{
    struct Case {
        int year, month, monthYear;
        const char *start, *monthEnd, *limit;
    };
    const Case cases[] = {
        {2008, 2, 2008, "01.01.2008", "29.02.2008", "30.06.2009"}, // leap year
        {2009, 2, 2009, "01.01.2009", "28.02.2009", "30.06.2010"},
        {2000, 2, 2000, "01.01.2000", "29.02.2000", "30.06.2001"}, // leap by the 400 rule
        {2100, 2, 2100, "01.01.2100", "28.02.2100", "30.06.2101"},
        {2009, 1, 2009, "01.01.2009", "31.01.2009", "30.06.2010"},
        {2009, 11, 2009, "01.01.2009", "30.11.2009", "30.06.2010"},
        {2009, 1, 2010, "01.01.2009", "31.01.2010", "30.06.2010"}, // working month in the next year
        // A working month outside 1-12 is taken as the nearest month, no crash.
        {2009, 0, 2009, "01.01.2009", "31.01.2009", "30.06.2010"},
        {2009, 13, 2009, "01.01.2009", "31.12.2009", "30.06.2010"},
        {2009, -4, 2009, "01.01.2009", "31.01.2009", "30.06.2010"},
    };
    for (const Case& c : cases) {
        const vardos::PeriodDates d = vardos::periodDates(c.year, c.month, c.monthYear, QStringLiteral("."));
        EXPECT_EQ(d.DONEM_BASI, QString::fromLatin1(c.start)) << c.month;
        EXPECT_EQ(d.AY_SONU, QString::fromLatin1(c.monthEnd)) << c.month;
        EXPECT_EQ(d.GIRIS_SINIRI, QString::fromLatin1(c.limit)) << c.month;
    }
    EXPECT_EQ(vardos::periodDates(2009, 3, 2009, QStringLiteral("/")).AY_SONU, QStringLiteral("31/03/2009"));
}

// The dates are read back whatever separator wrote them; anything but
// eight digits, or digits that make no date, is no date.
TEST(PeriodDates, DateReadBackByItsDigits)
{
    const std::pair<const char*, QDate> cases[] = {
        {"01.01.2009", QDate(2009, 1, 1)},
        {"30/06/2010", QDate(2010, 6, 30)},
        {"29-02-2008", QDate(2008, 2, 29)},
        {"29.02.2009", QDate()},   // no such day
        {"01.13.2009", QDate()},
        {"1.1.2009", QDate()},     // too few digits
        {"01.01.20091", QDate()},  // too many
        {"01.01.0000", QDate()},   // no year 0
        {"", QDate()},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(vardos::periodDate(QString::fromLatin1(text)), date) << text;
    // Only the digits 0-9 count, as the separator may be any other letter.
    EXPECT_EQ(vardos::periodDate(QStringLiteral("01٫01٫2009")), QDate(2009, 1, 1));
}

} // namespace

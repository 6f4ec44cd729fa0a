/*
 * Gives the length of a month as number or text; February of a leap year is answered before the
 * table AY_GUNLERI.
 */
#include "vardos/core/MonthTables.h"

namespace vardos {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthDays(int month, int year)
{
    return monthDaysText(month, year).toInt();
}

QString monthDaysText(int month, int year)
{
    if (month == 2 && isLeapYear(year))
        return QStringLiteral("29");
    return AY_GUNLERI[month];
}

} // namespace vardos

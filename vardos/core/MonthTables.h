#pragma once

#include <QString>
#include <array>
#include <cstddef>

namespace vardos {

// A constant list of texts read by its own numbering (months from 1,
// period slots from 0). A number outside the list reads as an empty text,
// so a stray month number never reads past the end.
template <int First, std::size_t Count>
struct NumberedTexts {
    std::array<const char*, Count> texts;

    static constexpr int first() { return First; }
    static constexpr int last() { return First + int(Count) - 1; }
    QString operator[](int number) const
    {
        if (number < First || number > last())
            return {};
        return QString::fromUtf8(texts[std::size_t(number - First)]);
    }
};

// Days of each month 1-12 as two-character texts; February is "28" here,
// monthDaysText() gives "29" for a leap year.
inline constexpr NumberedTexts<1, 12> AY_GUNLERI{
    {"31", "28", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"}};

// Month names 1-12 as the prints show them ("AGUSTOS" is written without ğ).
inline constexpr NumberedTexts<1, 12> AY_ADLARI{
    {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN", "TEMMUZ", "AGUSTOS", "EYLÜL", "EKİM",
     "KASIM", "ARALIK"}};

// Short labels of the 25 period slots: 0 the carried-forward slot, 1-12 the
// months of the working year, 13-24 those of the next year.
inline constexpr NumberedTexts<0, 25> AY_KISALTMALARI{
    {"Dev", "Ock", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Ekm", "Kas", "Arl",
     "Ock", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağs", "Eyl", "Ekm", "Kas", "Arl"}};

// Gregorian leap year.
bool isLeapYear(int year);
// The month's length in the given year; 0 for a month outside 1-12.
int monthDays(int month, int year);
// The same as AY_GUNLERI gives it, "29" for February of a leap year; empty
// for a month outside 1-12.
QString monthDaysText(int month, int year);

} // namespace vardos

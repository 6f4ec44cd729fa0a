#pragma once

#include <QString>

#include <optional>

namespace fmt {

class Money;

// Number patterns as the forms quote them: "#" an optional digit, "0" a
// digit always shown, "," thousands grouping, "." the decimal point.
// Screen and paper show "," as decimal mark and "." as thousands mark:
// formatFloat("###,###.##", 1234.5) is "1.234,5", and a zero is blank.
QString formatFloat(const QString& pattern, double value);
QString formatMoney(const QString& pattern, const Money& value);

// The thousands mark the program's number format writes, found by writing a
// large number with "###,###.##" and counting its marks: "." or ",", empty
// when the count decides nothing.
QString thousandsMark();

// True for a text of the digits 0-9 only, and not empty.
bool allDigits(const QString& text);

// A whole number with leading zeros to `width` digits: zeroPadded(7, 3)
// is "007"; a wider number is written whole.
QString zeroPadded(qint64 value, int width);

// A whole number typed into a box, blanks around it allowed; none for
// other text.
std::optional<int> wholeNumber(const QString& text);

// Reads a number typed or shown with "." thousands and "," decimal marks
// ("1.234,56", "-12,5", "7"). Returns 0 and sets *ok false for other text,
// "inf", "nan" and exponents ("1e10") among them. An empty text is 0.
double parseScreenNumber(const QString& text, bool* ok = nullptr);

// A non-empty text typed into a field, read as parseScreenNumber reads it:
// an amount in whole cents within Money's range, the number itself within
// that range (rates and the like keep their decimals), or a whole number
// from lowest to highest (what the field's column holds). Anything else
// throws fmt::ConversionError naming the field; nothing is wrapped or
// clamped.
Money parseScreenAmount(const QString& text, const QString& field);
double parseScreenReal(const QString& text, const QString& field);
qint64 parseScreenWhole(const QString& text, const QString& field, qint64 lowest, qint64 highest);

} // namespace fmt

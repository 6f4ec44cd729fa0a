/*
 * Writes numbers by pattern and reads typed ones back. For writing, the pattern is split once, the
 * value becomes plain whole and fraction digits (from a rounded double, or straight from cents),
 * and one shared step trims, pads, groups and signs them. For reading, parseScreenNumber does the
 * parsing for the field readers, which turn its failure flag or a value out of range into a
 * ConversionError.
 */
#include "platform/format/NumberFormat.h"

#include "platform/format/ConversionError.h"
#include "platform/format/Money.h"

#include <cmath>
#include <utility>

namespace fmt {

namespace {

struct Pattern {
    QString prefix, suffix;
    int minIntegerDigits = 0;
    bool grouping = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool hasPoint = false;
};

bool isPlaceholder(QChar c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

Pattern parse(const QString& text)
{
    Pattern p;
    int start = 0;
    while (start < text.size() && !isPlaceholder(text[start]))
        ++start;
    int end = text.size();
    while (end > start && !isPlaceholder(text[end - 1]))
        --end;
    p.prefix = text.left(start);
    p.suffix = text.mid(end);
    const QString body = text.mid(start, end - start);
    const int point = body.indexOf('.');
    const QString integer = point < 0 ? body : body.left(point);
    const QString decimals = point < 0 ? QString() : body.mid(point + 1);
    p.hasPoint = point >= 0;
    p.grouping = integer.contains(',');
    const int firstZero = integer.indexOf('0');
    // Counted from the first "0" on, a later "#" included: "#,##0" asks for one digit, "0##" for
    // three.
    if (firstZero >= 0)
        p.minIntegerDigits = integer.mid(firstZero).count('0') + integer.mid(firstZero).count('#');
    // The last "0" sets the minimum, so in ".#0" both decimals are always shown.
    for (int i = 0; i < decimals.size(); ++i) {
        if (decimals[i] == '0' || decimals[i] == '#')
            ++p.maxDecimals;
        if (decimals[i] == '0')
            p.minDecimals = p.maxDecimals;
    }
    return p;
}

QString group(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A mark goes where the digits left are a multiple of three: 1234567 gets one before the 2
        // and one before the 5, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

// Formats a non-negative decimal text "123.4500" (digits, point, digits).
QString render(const Pattern& p, QString whole, QString fraction)
{
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    // A lone zero is dropped before the padding, so only a "0" in the pattern brings it back: 0.5
    // is ",5" under "#.##" and "0,5" under "0.##".
    if (whole == "0")
        whole.clear();
    while (whole.size() < p.minIntegerDigits)
        whole.prepend('0');
    while (fraction.size() > p.minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    QString out = p.grouping ? group(whole) : whole;
    if (!fraction.isEmpty())
        out += ',' + fraction;
    return out;
}

QString apply(const Pattern& p, bool negative, const QString& whole, const QString& fraction)
{
    const QString body = render(p, whole, fraction);
    bool allZero = true;
    for (QChar c : whole + fraction)
        if (c != '0')
            allZero = false;
    return p.prefix + ((negative && !allZero) ? "-" : "") + body + p.suffix;
}

} // namespace

QString formatFloat(const QString& pattern, double value)
{
    const Pattern p = parse(pattern);
    // Rounded first on the decimal value, since QString::number rounds the binary one: 1.005 to
    // two decimals would come out as 1.00, not 1.01.
    const double rounded = roundDecimal(value, p.maxDecimals);
    QString text = QString::number(std::fabs(rounded), 'f', p.maxDecimals);
    const int point = text.indexOf('.');
    return apply(p, rounded < 0, point < 0 ? text : text.left(point),
                 point < 0 ? QString() : text.mid(point + 1));
}

QString formatMoney(const QString& pattern, const Money& value)
{
    const Pattern p = parse(pattern);
    // Fewer than two decimals need rounding, which formatFloat does; otherwise the digits come
    // from the cents without passing through a double.
    if (p.maxDecimals < 2)
        return formatFloat(pattern, value.toDouble());
    const qint64 a = value.cents() < 0 ? -value.cents() : value.cents();
    // Five cents must become "05"; as "5" they would read as fifty.
    QString fraction = QString::number(a % 100).rightJustified(2, '0');
    fraction += QString(p.maxDecimals - 2, '0');
    return apply(p, value.cents() < 0, QString::number(a / 100), fraction);
}

QString thousandsMark()
{
    const QString sample = formatFloat(QStringLiteral("###,###.##"), 1234567890.12).trimmed();
    const auto commas = sample.count(','), points = sample.count('.');
    return commas > points ? QStringLiteral(",") : points > commas ? QStringLiteral(".") : QString();
}

double parseScreenNumber(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    // The points must go before the comma becomes one, or the decimal mark would be lost:
    // "1.234,56" turns into "1234.56". A point is dropped wherever it stands, so "12.5" reads as
    // 125.
    t.remove('.');
    t.replace(',', '.');
    // Digits, a sign and one decimal point only: the double reading would
    // also take "inf", "nan" and exponents ("1e300").
    int digits = 0, points = 0;
    // Setting points to 2 marks the text as refused; a sign passes only in first place.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else if (i > 0 || (c != QLatin1Char('-') && c != QLatin1Char('+')))
            points = 2;
    }
    // A lone "-" or "," has no digit and is refused, while an empty text counts as 0.
    bool good = t.isEmpty() || (digits > 0 && points <= 1);
    const double v = t.isEmpty() || !good ? 0.0 : t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

namespace {

// The number typed and the amount it makes, or the refusal.
std::pair<double, Money> screenAmount(const QString& text, const QString& field)
{
    bool ok = false;
    const double value = parseScreenNumber(text, &ok);
    if (!ok)
        throw ConversionError::inField(text, field);
    // The rounded amount decides the range, but the number goes back unrounded beside it: "12,345"
    // gives 12.345 and 12.35.
    if (const auto amount = Money::fromNumber(value))
        return {value, *amount};
    throw ConversionError::outOfRange(text, field, Money::lowestText(), Money::highestText());
}

} // namespace

Money parseScreenAmount(const QString& text, const QString& field) { return screenAmount(text, field).second; }
double parseScreenReal(const QString& text, const QString& field) { return screenAmount(text, field).first; }

qint64 parseScreenWhole(const QString& text, const QString& field, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const double value = parseScreenNumber(text, &ok);
    // "2,0" passes as whole; "2,5" is refused as not a number, before the range is looked at.
    if (!ok || std::trunc(value) != value)
        throw ConversionError::inField(text, field);
    // Compared as doubles: a text past any qint64 must not wrap on the way.
    if (value < double(lowest) || value > double(highest))
        throw ConversionError::outOfRange(text, field, QString::number(lowest), QString::number(highest));
    return qint64(value);
}

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString zeroPadded(qint64 value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    // Marks are not removed here, so "1.234" gives none, as does a number too large for an int.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace fmt

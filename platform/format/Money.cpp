#include "platform/format/Money.h"

#include "platform/format/ConversionError.h"
#include "platform/format/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fmt {

double roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // Fifteen significant digits give back the decimal number the double was
    // meant to hold; rounding happens on those digits ("d.dddddddddddddde+x").
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    const int exponent = QStringView(e).mid(ePos + 1).toInt();
    constexpr int digitCount = 15;
    const int keep = exponent + 1 + decimals;
    if (keep >= digitCount)
        return value < 0 ? -e.toDouble() : e.toDouble();
    if (keep < 0)
        return 0.0;
    // The digits without the point: the first, then those after it.
    const auto digit = [&e](int i) { return e.at(i == 0 ? 0 : i + 1).unicode() - u'0'; };
    qint64 units = 0;
    for (int i = 0; i < keep; ++i)
        units = units * 10 + digit(i);
    if (digit(keep) >= 5)
        ++units;
    // units * 10^-decimals: both exact, so their quotient is the double
    // nearest the decimal number, as reading "<units>e-<decimals>" gives.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double result = decimals >= 0 && decimals <= 22
                              ? double(units) / powers[decimals]
                              : QStringLiteral("%1e%2").arg(units).arg(-decimals).toDouble();
    return value < 0 ? -result : result;
}

std::optional<Money> Money::fromNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double cents = std::round(roundDecimal(value, 2) * 100.0);
    if (std::fabs(cents) > double(maxCents))
        return std::nullopt;
    return fromCents(std::int64_t(cents));
}

Money Money::fromDouble(double value)
{
    if (const auto m = fromNumber(value))
        return *m;
    if (!std::isfinite(value))
        throw ConversionError(QString::number(value));
    throw ConversionError::outOfRange(QString::number(value, 'g', 17), {}, lowestText(), highestText());
}

QString Money::lowestText() { return formatMoney(QStringLiteral("###,##0.00"), fromCents(-maxCents)); }
QString Money::highestText() { return formatMoney(QStringLiteral("###,##0.00"), fromCents(maxCents)); }

std::optional<Money> Money::fromDecimalText(QByteArrayView text)
{
    // Fifteen digits are what a double holds exactly, so these texts round
    // here to the cents fromDouble gives for the same number.
    constexpr int exactDigits = 15;
    const bool negative = text.startsWith('-');
    if (negative)
        text = text.sliced(1);
    std::int64_t cents = 0;
    int significant = 0, decimals = -1, digits = 0;
    bool roundUp = false;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        const int d = c - '0';
        ++digits;
        if (significant > 0 || d != 0)
            ++significant;
        if (decimals >= 0 && ++decimals > 2) {
            if (decimals == 3)
                roundUp = d >= 5;
            continue;
        }
        cents = cents * 10 + d;
    }
    if (digits == 0 || significant > exactDigits)
        return std::nullopt;
    for (int d = std::max(decimals, 0); d < 2; ++d)
        cents *= 10;
    if (roundUp)
        ++cents;
    if (cents > maxCents)
        return std::nullopt;
    return fromCents(negative ? -cents : cents);
}

QString Money::sqlText() const
{
    // Built by hand: lists write tens of thousands of amounts.
    const std::int64_t a = std::llabs(m_cents);
    const int fraction = int(a % 100);
    QString s;
    s.reserve(24);
    if (m_cents < 0)
        s += QLatin1Char('-');
    s += QString::number(a / 100);
    s += QLatin1Char('.');
    s += QLatin1Char(char('0' + fraction / 10));
    s += QLatin1Char(char('0' + fraction % 10));
    return s;
}

} // namespace fmt

#include "platform/format/Money.h"

#include <cmath>
#include <cstdlib>

namespace fmt {

double roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // Fifteen significant digits give back the decimal number the double was
    // meant to hold; rounding happens on those digits.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const int ePos = e.indexOf('e');
    const QString digits = e.left(ePos).remove('.');
    const int exponent = e.mid(ePos + 1).toInt();
    const int keep = exponent + 1 + decimals;
    if (keep >= digits.size())
        return value < 0 ? -e.toDouble() : e.toDouble();
    if (keep < 0)
        return 0.0;
    qint64 units = keep == 0 ? 0 : digits.left(keep).toLongLong();
    if (digits.at(keep) >= QLatin1Char('5'))
        ++units;
    const double result = QStringLiteral("%1e%2").arg(units).arg(-decimals).toDouble();
    return value < 0 ? -result : result;
}

Money Money::fromDouble(double value)
{
    return fromCents(std::llround(roundDecimal(value, 2) * 100.0));
}

QString Money::sqlText() const
{
    const std::int64_t a = std::llabs(m_cents);
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

} // namespace fmt

#pragma once

#include <QString>
#include <QByteArrayView>
#include <QStringView>
#include <optional>
#include <cstdint>
#include <compare>

namespace fmt {

// An amount in whole cents. Amounts are rounded once, when read from a
// DOUBLE column or typed, so sums and balance checks are exact.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { Money m; m.m_cents = cents; return m; }

    // The largest amount read or typed: fifteen digits of cents,
    // 9.999.999.999.999,99. A DOUBLE column gives these back to the cent,
    // the rounding below keeps fifteen digits, and the import files carry
    // as many; beyond, an amount would come back as another number.
    static constexpr std::int64_t maxCents = 999'999'999'999'999;
    // Rounds half away from zero on the decimal value, so 1.005 is 1.01;
    // none for a value that is no number or beyond maxCents.
    static std::optional<Money> fromNumber(double value);
    // The same, throwing fmt::ConversionError where fromNumber gives none:
    // an amount is never wrapped or stood in for by another.
    static Money fromDouble(double value);
    // "-9.999.999.999.999,99" and "9.999.999.999.999,99", for refusals.
    static QString lowestText();
    static QString highestText();
    // A plain decimal text ("-1234.565") of at most fifteen significant
    // digits and within maxCents, rounded as fromDouble rounds it; nothing
    // for any other text.
    // As the server sends it: bytes, not characters.
    static std::optional<Money> fromDecimalText(QByteArrayView text);

    constexpr std::int64_t cents() const { return m_cents; }
    double toDouble() const { return double(m_cents) / 100.0; }
    constexpr bool isZero() const { return m_cents == 0; }

    // "1234.50": the form statements carry amounts in.
    QString sqlText() const;

    constexpr Money operator+(Money o) const { return fromCents(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return fromCents(m_cents - o.m_cents); }
    constexpr Money operator-() const { return fromCents(-m_cents); }
    Money& operator+=(Money o) { m_cents += o.m_cents; return *this; }
    Money& operator-=(Money o) { m_cents -= o.m_cents; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t m_cents = 0;
};

// Rounds to the given number of decimals the way a person rounds the
// printed number (half away from zero), not the binary value: 1.005 -> 1.01.
double roundDecimal(double value, int decimals);

} // namespace fmt

/*
 * Turns money amounts into text for statements and the screen, and reads typed text back into an
 * amount or throws.
 */
#include "ortavi/core/AmountText.h"

#include "platform/format/ConversionError.h"
#include "platform/format/NumberFormat.h"

namespace ortavi {

QString NCEV(const fmt::Money& amount)
{
    if (amount.isZero())
        return QStringLiteral("0");
    // The formatted text has a decimal comma, which inside a statement would separate two values.
    QString text = fmt::formatMoney(QStringLiteral("##.#0"), amount);
    const int comma = text.indexOf(',');
    if (comma >= 0)
        text[comma] = '.';
    return text;
}

fmt::Money TUTHES(const QString& text, const QString& thousandsMark)
{
    QString kept;
    for (QChar c : text.trimmed())
        if (c.isDigit() || c == '.' || c == ',')
            kept += c;
    // With "." as the mark, "1.234,50" becomes "1234,50" and reads as 1234.5.
    if (!thousandsMark.isEmpty())
        kept.remove(thousandsMark);
    // Text with nothing numeric in it, such as "TL", also ends here.
    if (kept.isEmpty())
        return {};
    bool ok = false;
    const double value = fmt::parseScreenNumber(kept, &ok);
    if (!ok)
        throw fmt::ConversionError(text.trimmed());
    if (const auto amount = fmt::Money::fromNumber(value))
        return *amount;
    throw fmt::ConversionError::outOfRange(text.trimmed(), {}, fmt::Money::lowestText(), fmt::Money::highestText());
}

QString amountText(const fmt::Money& amount) { return fmt::formatMoney(QStringLiteral("###,###.##"), amount); }

} // namespace ortavi

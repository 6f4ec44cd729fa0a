/*
 * Walks the value one UTF-16 unit at a time and copies, escapes or drops it, with surrogate pairs
 * taken whole.
 */
#include "platform/format/XmlText.h"

namespace fmt {

namespace {

// A single UTF-16 unit XML 1.0 allows; a surrogate stands only in a pair.
bool allowedAlone(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xFFFD && !c.isSurrogate());
}

} // namespace

QString xmlText(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Pairs are handled before allowedAlone, which rejects every surrogate; the second unit is
        // consumed here, so the loop does not meet it again.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        if (!allowedAlone(c))
            continue;
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace fmt

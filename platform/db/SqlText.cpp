#include "platform/db/SqlText.h"

#include "platform/format/Money.h"

#include <algorithm>

namespace db {

namespace {

// The escape of a character, as mysql_real_escape_string writes it for
// utf8mb4; empty for a character that stands as it is.
QLatin1String escapeOf(QChar c)
{
    switch (c.unicode()) {
    case 0: return QLatin1String("\\0");
    case '\n': return QLatin1String("\\n");
    case '\r': return QLatin1String("\\r");
    case '\\': return QLatin1String("\\\\");
    case '\'': return QLatin1String("\\'");
    case '"': return QLatin1String("\\\"");
    case 0x1a: return QLatin1String("\\Z");
    default: return {};
    }
}

// Lists write tens of thousands of texts, nearly all with nothing to
// escape: those are copied whole.
void appendEscaped(QString& out, QStringView value)
{
    if (std::none_of(value.begin(), value.end(), [](QChar c) { return !escapeOf(c).isEmpty(); })) {
        out += value;
        return;
    }
    for (QChar c : value) {
        const QLatin1String escape = escapeOf(c);
        if (escape.isEmpty())
            out += c;
        else
            out += escape;
    }
}

} // namespace

QString sqlEscape(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    appendEscaped(out, value);
    return out;
}

QString sqlText(const QString& value)
{
    QStringView v(value);
    while (!v.isEmpty() && v.back() == QLatin1Char(' '))
        v.chop(1);
    QString out;
    out.reserve(v.size() + 10);
    out += QLatin1Char('\'');
    appendEscaped(out, v);
    out += QLatin1Char('\'');
    return out;
}

QString sqlMoney(const fmt::Money& value) { return value.sqlText(); }

QString sqlNumber(double value, int decimals)
{
    return QString::number(fmt::roundDecimal(value, decimals), 'f', decimals);
}

QDate storedDate(const QDate& value) { return value.isValid() ? value : QDate(1899, 12, 30); }

QString sqlDate(const QDate& value)
{
    return '\'' + storedDate(value).toString(QStringLiteral("yyyy-MM-dd")) + '\'';
}

QString sqlName(const QString& name)
{
    return '`' + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) + '`';
}

QString sqlName(const QString& database, const QString& table) { return sqlName(database) + '.' + sqlName(table); }

} // namespace db

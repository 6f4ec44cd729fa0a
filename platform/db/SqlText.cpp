#include "platform/db/SqlText.h"

#include "platform/format/Money.h"

#include <algorithm>

namespace db {

namespace {

bool needsEscape(char16_t c)
{
    return c == 0 || c == '\n' || c == '\r' || c == '\\' || c == '\'' || c == '"' || c == 0x1a;
}

// The same characters mysql_real_escape_string escapes for utf8mb4. Lists
// write tens of thousands of texts, nearly all with nothing to escape: those
// are copied whole.
void appendEscaped(QString& out, QStringView value)
{
    if (std::none_of(value.begin(), value.end(), [](QChar c) { return needsEscape(c.unicode()); })) {
        out += value;
        return;
    }
    for (QChar c : value) {
        switch (c.unicode()) {
        case 0: out += QLatin1String("\\0"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '"': out += QLatin1String("\\\""); break;
        case 0x1a: out += QLatin1String("\\Z"); break;
        default: out += c;
        }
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

QString sqlDate(const QDate& value)
{
    const QDate d = value.isValid() ? value : QDate(1899, 12, 30);
    return '\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + '\'';
}

QString sqlName(const QString& name)
{
    return '`' + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) + '`';
}

} // namespace db

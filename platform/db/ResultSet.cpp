/*
 * Copies a server result into memory and converts single values when asked. The bytes of all
 * values stand in one buffer, and a list of fields, row by row, tells where each begins and how
 * long it is. The column kinds, taken from the server's types, steer how text and value present a
 * field.
 */
#include "platform/db/ResultSet.h"

#include "platform/db/DbError.h"
#include "platform/format/DateText.h"
#include "platform/format/Money.h"

#include <mysql.h>

namespace db {

namespace {

ResultSet::Kind kindOf(enum_field_types t)
{
    switch (t) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_YEAR:
        return ResultSet::Kind::Integer;
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL:
        return ResultSet::Kind::Real;
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE:
        return ResultSet::Kind::Date;
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP:
        return ResultSet::Kind::DateTime;
    default:
        return ResultSet::Kind::Text;
    }
}

} // namespace

// A null result gives a set without columns or rows. The values are copied, so the server's result
// can be freed before returning.
ResultSet ResultSet::fromResult(st_mysql_res* res)
{
    ResultSet rs;
    if (!res)
        return rs;
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < n; ++i) {
        rs.m_names << QString::fromUtf8(fields[i].name);
        rs.m_kinds << kindOf(fields[i].type);
    }
    rs.m_fields.reserve(qsizetype(mysql_num_rows(res)) * n);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        // The lengths belong to the row just fetched and are needed because a value may itself
        // hold zero bytes.
        const unsigned long* lengths = mysql_fetch_lengths(res);
        for (unsigned i = 0; i < n; ++i) {
            if (!row[i]) {
                // A NULL keeps length -1 and adds no bytes, while an empty text has length 0. A
                // row of "12", NULL and "" gives (0, 2), (0, -1) and (2, 0) as start and length.
                rs.m_fields.append(Field{});
                continue;
            }
            rs.m_fields.append(Field{rs.m_data.size(), int(lengths[i])});
            rs.m_data.append(row[i], qsizetype(lengths[i]));
        }
        ++rs.m_rowCount;
    }
    mysql_free_result(res);
    return rs;
}

QByteArrayView ResultSet::bytes(int row, int column) const
{
    const Field& f = field(row, column);
    return f.length < 0 ? QByteArrayView() : QByteArrayView(m_data.constData() + f.at, f.length);
}

// When two columns share a name, as in a join, the first one wins.
int columnIndex(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ResultSet::column(const QString& name) const { return columnIndex(m_names, name); }

int ResultSet::requireColumn(const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return c;
}

QString ResultSet::text(int row, int column) const
{
    if (isNull(row, column))
        return {};
    // Dates come out in the program's date format, not as the server's text.
    switch (m_kinds.at(column)) {
    case Kind::Date:
    case Kind::DateTime:
        return fmt::dateText(date(row, column));
    default:
        return QString::fromUtf8(bytes(row, column));
    }
}

qint64 ResultSet::integer(int row, int column) const
{
    const QByteArrayView v = bytes(row, column);
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    // A text that is no whole number is read as a double and cut toward zero: "12.50" gives 12,
    // and an empty one gives 0.
    return ok ? i : qint64(v.toDouble());
}

double ResultSet::real(int row, int column) const { return bytes(row, column).toDouble(); }

fmt::Money ResultSet::money(int row, int column) const
{
    // Most amounts come as plain decimal texts, read straight into cents.
    if (isNull(row, column))
        return {};
    const QByteArrayView v = bytes(row, column);
    if (const auto exact = fmt::Money::fromDecimalText(v))
        return *exact;
    return fmt::Money::fromDouble(v.toDouble());
}

QDate ResultSet::date(int row, int column) const
{
    // Read by hand: lists read thousands of dates, and the format parser
    // of QDate is slow.
    const QByteArrayView t = bytes(row, column);
    // Only the first ten characters count, so a DATETIME gives its date part. "2024-03-15
    // 10:20:00" is read as 2024, 3 and 15; "0000-00-00" gives an invalid date because month 0 does
    // not exist.
    if (t.size() < 10 || t.at(4) != '-' || t.at(7) != '-')
        return {};
    const auto number = [&t](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char c = t.at(i);
            if (c < '0' || c > '9')
                return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

QDateTime ResultSet::dateTime(int row, int column) const
{
    if (isNull(row, column))
        return {};
    return QDateTime::fromString(QString::fromLatin1(bytes(row, column)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant ResultSet::value(int row, int column) const
{
    // A NULL becomes an invalid QVariant, which callers can tell from 0 or an empty text.
    if (isNull(row, column))
        return {};
    switch (m_kinds.at(column)) {
    case Kind::Integer: return integer(row, column);
    case Kind::Real: return real(row, column);
    case Kind::Date: return date(row, column);
    case Kind::DateTime: return dateTime(row, column);
    case Kind::Text: break;
    }
    return text(row, column);
}

} // namespace db

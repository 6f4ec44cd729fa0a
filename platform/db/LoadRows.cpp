#include "platform/db/LoadRows.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/format/Money.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <cstdlib>

namespace db {

namespace {

// The loader reads a backslash as an escape and a tab or newline as the end
// of a field or row; a text holding them stays data. Each escaped byte and
// the letter that stands for it after the backslash.
constexpr std::pair<char, char> escapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}, {'\0', '0'}};

// A field of the loader's text form as statement text: NULL, or the text
// with its escapes undone, quoted.
QString sqlValue(QByteArrayView field)
{
    if (field == "\\N")
        return QStringLiteral("NULL");
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        char c = field.at(i);
        if (c == '\\' && i + 1 < field.size()) {
            c = field.at(++i);
            for (const auto& [byte, letter] : escapes)
                if (c == letter) {
                    c = byte;
                    break;
                }
        }
        bytes += c;
    }
    return sqlText(QString::fromUtf8(bytes));
}

} // namespace

LoadRows::LoadRows(QStringList columns, const QStringList& sameInEveryRow)
    : m_columns(std::move(columns)), m_once(m_columns.size()), m_onceValue(m_columns.size())
{
    for (const QString& column : sameInEveryRow) {
        Q_ASSERT(m_columns.contains(column));
        m_once[m_columns.indexOf(column)] = true;
    }
}

QStringList LoadRows::rowColumns() const
{
    QStringList sent;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (!m_once[i])
            sent << m_columns[i];
    return sent;
}

QStringList LoadRows::columns() const
{
    QStringList all = rowColumns();
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_once[i])
            all << m_columns[i];
    return all;
}

QStringList LoadRows::onceValues(bool named) const
{
    Q_ASSERT(m_rows > 0 || !m_once.contains(true));
    QStringList values;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_once[i])
            values << (named ? m_columns[i] + QLatin1Char('=') : QString()) + sqlValue(m_onceValue[i]);
    return values;
}

QStringList LoadRows::onceAssignments() const { return onceValues(true); }

void LoadRows::startField()
{
    endField();
    m_inOnce = m_once.value(m_field);
    if (!m_inOnce && m_sentFields++ > 0)
        m_data += '\t';
    ++m_field;
}

// The field just written, when its column is named once: the first row's
// is kept; a later row's must be the same.
void LoadRows::endField()
{
    if (!m_inOnce)
        return;
    m_inOnce = false;
    QByteArray& first = m_onceValue[m_field - 1];
    if (m_rows == 0)
        first = m_onceField;
    else if (m_onceField != first)
        throw DbError(QStringLiteral("%1 sütunu her satırda aynı değil ('%2', '%3').")
                          .arg(m_columns[m_field - 1], sqlValue(first), sqlValue(m_onceField)));
    m_onceField.clear();
}

// Field values.

LoadRows& LoadRows::text(QStringView value)
{
    while (!value.isEmpty() && value.back() == QLatin1Char(' '))
        value.chop(1);
    startField();
    // Lists write hundreds of thousands of texts, nearly all plain ASCII:
    // those are copied byte by byte without a conversion of their own.
    const bool ascii = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray utf8 = ascii ? QByteArray() : value.toUtf8();
    QByteArray& field = out();
    const auto append = [&field](char c) {
        for (const auto& [byte, letter] : escapes)
            if (c == byte) {
                field += '\\';
                field += letter;
                return;
            }
        field += c;
    };
    if (ascii)
        for (const QChar c : value)
            append(char(c.unicode()));
    else
        for (const char c : utf8)
            append(c);
    return *this;
}

// Numbers, amounts and dates are written straight into the rows: a year of
// vouchers is hundreds of thousands of each.

LoadRows& LoadRows::number(qint64 value)
{
    startField();
    char digits[24];
    out().append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    return *this;
}

LoadRows& LoadRows::money(const fmt::Money& value)
{
    startField();
    const std::int64_t cents = value.cents();
    const std::int64_t a = std::llabs(cents);
    char digits[32];
    char* end = digits;
    if (cents < 0)
        *end++ = '-';
    end = std::to_chars(end, digits + sizeof digits - 3, a / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + a % 100 / 10);
    *end++ = char('0' + a % 10);
    out().append(digits, end - digits);
    return *this;
}

LoadRows& LoadRows::date(const QDate& value)
{
    startField();
    int year = 0, month = 0, day = 0;
    storedDate(value).getDate(&year, &month, &day);
    const char text[] = {char('0' + year / 1000 % 10), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                         char('0' + year % 10),        '-',
                         char('0' + month / 10),       char('0' + month % 10),
                         '-',                          char('0' + day / 10),
                         char('0' + day % 10)};
    out().append(text, sizeof text);
    return *this;
}

LoadRows& LoadRows::null()
{
    startField();
    out() += "\\N";
    return *this;
}

QStringList LoadRows::takeSqlTuples()
{
    QList<QByteArray> lines = takeData().split('\n');
    lines.removeLast(); // after the last row's newline
    const QStringList once = onceValues(false);
    QStringList tuples;
    for (const QByteArray& line : lines) {
        QStringList values;
        for (const QByteArray& field : line.split('\t'))
            values << sqlValue(field);
        values += once;
        tuples << QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return tuples;
}

void LoadRows::endRow()
{
    Q_ASSERT(m_field == m_columns.size());
    endField();
    m_data += '\n';
    m_field = 0;
    m_sentFields = 0;
    ++m_rows;
}

} // namespace db

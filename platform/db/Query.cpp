/*
 * Keeps a statement, its rows in memory and a cursor over them. Changing the text, opening and
 * executing each drop the old rows first, so a statement that throws leaves the dataset closed and
 * empty rather than showing stale rows.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/format/Money.h"
#include "platform/format/TurkishText.h"

namespace db {

Query::Query(Connection& connection, QString sql) : m_connection(&connection), m_sql(std::move(sql)) {}

void Query::setSql(const QString& sql)
{
    close();
    m_sql = sql;
}

void Query::open()
{
    close();
    m_rows = m_connection->select(m_sql);
    m_row = 0;
    m_open = true;
}

void Query::execSql()
{
    close();
    m_connection->exec(m_sql);
}

void Query::close()
{
    m_rows = ResultSet();
    m_row = 0;
    m_open = false;
}

// Searches from the first row, wherever the cursor stands. Real columns compare as numbers, so a
// stored "1.50" matches 1.5; other columns compare as exact text unless the value is a string.
bool Query::locate(const QString& field, const QVariant& value)
{
    const int c = m_rows.requireColumn(field);
    for (int r = 0; r < recordCount(); ++r) {
        const bool same = value.typeId() == QMetaType::QString
            ? fmt::sameNoCase(m_rows.text(r, c), value.toString())
            : (m_rows.kind(c) == ResultSet::Kind::Real ? m_rows.real(r, c) == value.toDouble()
                                                       : m_rows.text(r, c) == value.toString());
        if (same) {
            m_row = r;
            return true;
        }
    }
    return false;
}

QString Query::text(const QString& field) const
{
    // The column is checked before the row, so a misspelt field throws even on an empty dataset.
    const int c = m_rows.requireColumn(field);
    return onRow() ? m_rows.text(m_row, c) : QString();
}

qint64 Query::integer(const QString& field) const
{
    const int c = m_rows.requireColumn(field);
    return onRow() ? m_rows.integer(m_row, c) : 0;
}

double Query::real(const QString& field) const
{
    const int c = m_rows.requireColumn(field);
    return onRow() ? m_rows.real(m_row, c) : 0.0;
}

fmt::Money Query::money(const QString& field) const { return fmt::Money::fromDouble(real(field)); }

QDate Query::date(const QString& field) const
{
    const int c = m_rows.requireColumn(field);
    return onRow() ? m_rows.date(m_row, c) : QDate();
}

bool Query::isNull(const QString& field) const
{
    const int c = m_rows.requireColumn(field);
    // Off the rows a field counts as NULL, in line with the empty values the other readers give
    // there.
    return !onRow() || m_rows.isNull(m_row, c);
}

} // namespace db

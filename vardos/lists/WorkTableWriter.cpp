#include "vardos/lists/WorkTableWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QStringList>

namespace vardos {

QString workTableName(const QString& stem, const QString& ek) { return stem + ek; }

QString balanceLetter(const fmt::Money& debit, const fmt::Money& credit)
{
    if (debit > credit)
        return QStringLiteral("B");
    if (credit > debit)
        return QStringLiteral("A");
    return {};
}

// Row values.

ListRow& ListRow::number(const QString& column, qint64 value)
{
    return raw(column, QString::number(value));
}

ListRow& ListRow::raw(const QString& column, const QString& sqlValue)
{
    m_values.append({column, sqlValue});
    return *this;
}

ListRow& ListRow::text(const QString& column, const QString& value)
{
    return raw(column, db::sqlText(value));
}

ListRow& ListRow::amount(const QString& column, const fmt::Money& value)
{
    return value.isZero() ? *this : amountAlways(column, value);
}

ListRow& ListRow::amountAlways(const QString& column, const fmt::Money& value)
{
    return raw(column, value.sqlText());
}

ListRow& ListRow::dateText(const QString& column, const QDate& value)
{
    return text(column, value.toString(QStringLiteral("dd.MM.yyyy")));
}

// Writing.

WorkTableWriter::WorkTableWriter(db::Connection& lists, QString table, QString keyColumn, int firstKey)
    : m_lists(lists), m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_nextKey(firstKey)
{
}

int WorkTableWriter::append(const ListRow& row)
{
    const int key = m_nextKey++;
    ListRow keyed;
    keyed.number(m_keyColumn, key);
    for (const auto& [column, value] : row.values())
        keyed.raw(column, value);
    m_rows.append(keyed);
    return key;
}

void WorkTableWriter::write()
{
    // Statements of a few hundred rows each: one per row is slow, one for
    // everything can pass the server's packet limit.
    constexpr int batch = 200;
    db::Transaction all(m_lists);
    m_lists.exec(QStringLiteral("Delete from ") + m_table);
    for (int from = 0; from < m_rows.size(); from += batch) {
        const int to = std::min(int(m_rows.size()), from + batch);
        QStringList columns;
        for (int r = from; r < to; ++r)
            for (const auto& [column, value] : m_rows.at(r).values())
                if (!columns.contains(column, Qt::CaseInsensitive))
                    columns << column;
        QStringList tuples;
        for (int r = from; r < to; ++r) {
            QStringList values(columns.size(), QStringLiteral("DEFAULT"));
            for (const auto& [column, value] : m_rows.at(r).values())
                values[columns.indexOf(column)] = value;
            tuples << QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_lists.exec(QStringLiteral("Insert Into ") + m_table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                     + QStringLiteral(") values ") + tuples.join(QLatin1Char(',')));
    }
    all.commit();
}

} // namespace vardos

#include "vardos/lists/WorkTableWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"

#include <QHash>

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
    return text(column, fmt::dateText(value));
}

// Writing.

WorkTableWriter::WorkTableWriter(db::Connection& lists, QString table, QString keyColumn, int firstKey)
    : m_lists(lists), m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_firstKey(firstKey)
{
}

int WorkTableWriter::append(const ListRow& row)
{
    m_rows.append(row);
    return m_firstKey + int(m_rows.size()) - 1;
}

void WorkTableWriter::write()
{
    // Statements of up to a thousand rows each: one per row is slow, one
    // for everything can pass the server's packet limit.
    constexpr int batch = 1000;
    db::Transaction all(m_lists);
    m_lists.exec(QStringLiteral("Delete from ") + m_table);
    for (int from = 0; from < m_rows.size(); from += batch) {
        const int to = std::min(int(m_rows.size()), from + batch);
        // The columns of the batch after the key; a name met again in
        // another letter case is the same column. Rows name their columns
        // with the same texts, so the text's storage finds it first.
        QStringList columns{m_keyColumn};
        QHash<const QChar*, int> position;
        const auto columnOf = [&](const QString& column) {
            if (const auto found = position.constFind(column.constData()); found != position.constEnd())
                return *found;
            int at = 0;
            while (at < columns.size() && columns.at(at).compare(column, Qt::CaseInsensitive) != 0)
                ++at;
            if (at == columns.size())
                columns << column;
            position.insert(column.constData(), at);
            return at;
        };
        for (int r = from; r < to; ++r)
            for (const auto& [column, value] : m_rows.at(r).values())
                columnOf(column);
        // The statement is written straight into one text: lists write
        // tens of thousands of rows.
        QString sql = QStringLiteral("Insert Into ") + m_table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                      + QStringLiteral(") values ");
        sql.reserve(sql.size() + (to - from) * columns.size() * 12);
        QVector<const QString*> cells(columns.size());
        for (int r = from; r < to; ++r) {
            cells.fill(nullptr);
            const QString key = QString::number(m_firstKey + r);
            cells[0] = &key;
            for (const auto& [column, value] : m_rows.at(r).values())
                cells[position.value(column.constData())] = &value;
            sql += r == from ? QStringLiteral("(") : QStringLiteral(",(");
            for (int c = 0; c < cells.size(); ++c) {
                if (c > 0)
                    sql += QLatin1Char(',');
                sql += cells.at(c) ? *cells.at(c) : QStringLiteral("DEFAULT");
            }
            sql += QLatin1Char(')');
        }
        m_lists.exec(sql);
    }
    all.commit();
}

} // namespace vardos

#include "vardos/lists/WorkTableWriter.h"

#include "platform/db/LoadRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"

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
    m_values.append({column, {}, value, {}});
    return *this;
}

ListRow& ListRow::text(const QString& column, const QString& value)
{
    m_values.append({column, value, {}, {}});
    return *this;
}

ListRow& ListRow::amount(const QString& column, const fmt::Money& value)
{
    return value.isZero() ? *this : amountAlways(column, value);
}

ListRow& ListRow::amountAlways(const QString& column, const fmt::Money& value)
{
    m_values.append({column, {}, {}, value});
    return *this;
}

ListRow& ListRow::dateText(const QString& column, const QDate& value)
{
    return text(column, fmt::dateText(value));
}

ListRow& ListRow::date(const QString& column, const QDate& value)
{
    return text(column, db::storedDate(value).toString(Qt::ISODate));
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
    // The rows' columns are gathered while the table may still be emptying.
    const Columns columns = rowColumns();
    if (m_emptied.valid())
        m_emptied.get();
    else
        empty();
    loadRows(columns);
    m_transaction->commit();
    m_transaction.reset();
}

void WorkTableWriter::truncate()
{
    m_lists.exec(QStringLiteral("Truncate table ") + m_table);
    readDefaults();
}

void WorkTableWriter::load() { loadRows(rowColumns()); }

WorkTableWriter::Columns WorkTableWriter::rowColumns() const
{
    // The columns of all rows after the key; a name met again in another
    // letter case is the same column. Rows name their columns with the
    // same texts, so the text's storage finds it first.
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
    for (const ListRow& row : m_rows)
        for (const ListRow::Cell& cell : row.values())
            columnOf(cell.column);
    return {columns, position};
}

void WorkTableWriter::loadRows(const Columns& rowColumns)
{
    const auto& [columns, position] = rowColumns;
    // A column a row leaves out gets the table's default for it, as the
    // server gives it in an insert. The rows are formatted a thousand at a
    // time while the server stores the ones before.
    QVector<const std::optional<QString>*> leftOut;
    for (const QString& column : columns)
        leftOut << &m_defaults[column.toUpper()];
    db::LoadRows load(columns);
    QVector<const ListRow::Cell*> cells(columns.size());
    int next = 0;
    const auto more = [&](db::LoadRows& rows) {
        for (const int end = std::min(int(m_rows.size()), next + 1000); next < end; ++next) {
            cells.fill(nullptr);
            for (const ListRow::Cell& cell : m_rows.at(next).values())
                cells[position.value(cell.column.constData())] = &cell;
            rows.number(m_firstKey + next);
            for (int c = 1; c < cells.size(); ++c) {
                if (const ListRow::Cell* cell = cells.at(c); cell && cell->number)
                    rows.number(*cell->number);
                else if (cell && cell->amount)
                    rows.money(*cell->amount);
                else if (cell)
                    rows.text(cell->text);
                else if (*leftOut.at(c))
                    rows.text(**leftOut.at(c));
                else
                    rows.null();
            }
            rows.endRow();
        }
        return !rows.data().isEmpty();
    };
    m_lists.load(m_table, load, more);
}

void WorkTableWriter::empty()
{
    m_transaction.emplace(m_lists);
    m_lists.exec(QStringLiteral("Delete from ") + m_table);
    readDefaults();
}

void WorkTableWriter::readDefaults()
{
    const db::ResultSet described = m_lists.select(QStringLiteral("SHOW COLUMNS FROM ") + m_table);
    for (int r = 0; r < described.rowCount(); ++r)
        m_defaults.insert(described.text(r, 0).toUpper(),
                          described.isNull(r, 4) ? std::nullopt : std::optional<QString>(described.text(r, 4)));
}

void WorkTableWriter::emptyAhead()
{
    m_emptied = std::async(std::launch::async, [this] { empty(); });
}

} // namespace vardos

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

namespace {

// Rows a slice of a streamed load holds at least, but the last: a few
// statements a book, the first soon under way.
constexpr qsizetype SLICE_ROWS = 8192;

} // namespace

int WorkTableWriter::append(const ListRow& row)
{
    if (!m_streaming) {
        m_rows.append(row);
        return m_firstKey + m_count++;
    }
    const std::lock_guard<std::mutex> lock(m_handOver);
    m_rows.append(row);
    if (m_rows.size() >= SLICE_ROWS)
        m_sliceReady.notify_one();
    return m_firstKey + m_count++;
}

void WorkTableWriter::write()
{
    // The rows' columns are gathered while the table may still be emptying.
    const Columns columns = rowColumns(m_rows);
    if (m_emptied.valid())
        m_emptied.get();
    else
        empty();
    loadRows(columns, m_rows, m_firstKey);
    m_transaction->commit();
    m_transaction.reset();
}

void WorkTableWriter::truncate()
{
    m_lists.exec(QStringLiteral("Truncate table ") + m_table);
    readDefaults();
}

void WorkTableWriter::load(const std::function<void()>& produce)
{
    const auto produced = [this](bool abandoned) {
        const std::lock_guard<std::mutex> lock(m_handOver);
        if (abandoned)
            m_rows.clear();
        m_produced = true;
        m_sliceReady.notify_one();
    };
    m_streaming = true;
    m_produced = false;
    std::future<void> loaded = std::async(std::launch::async, [this, key = m_firstKey + m_count]() mutable {
        for (bool last = false; !last;) {
            QList<ListRow> slice;
            {
                std::unique_lock<std::mutex> lock(m_handOver);
                m_sliceReady.wait(lock, [this] { return m_produced || m_rows.size() >= SLICE_ROWS; });
                slice.swap(m_rows);
                last = m_produced;
            }
            if (slice.isEmpty())
                continue;
            loadRows(rowColumns(slice), slice, key);
            key += int(slice.size());
        }
    });
    try {
        produce();
    } catch (...) {
        // The rows not yet sent are dropped; the caller's transaction takes
        // back the ones sent.
        produced(true);
        loaded.wait();
        m_streaming = false;
        throw;
    }
    produced(false);
    m_streaming = false;
    loaded.get();
}

WorkTableWriter::Columns WorkTableWriter::rowColumns(const QList<ListRow>& rows) const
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
    for (const ListRow& row : rows)
        for (const ListRow::Cell& cell : row.values())
            columnOf(cell.column);
    return {columns, position};
}

void WorkTableWriter::loadRows(const Columns& rowColumns, const QList<ListRow>& source, int firstKey)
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
        for (const int end = std::min(int(source.size()), next + 1000); next < end; ++next) {
            cells.fill(nullptr);
            for (const ListRow::Cell& cell : source.at(next).values())
                cells[position.value(cell.column.constData())] = &cell;
            rows.number(firstKey + next);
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

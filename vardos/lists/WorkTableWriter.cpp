#include "vardos/lists/WorkTableWriter.h"

#include "platform/db/LoadRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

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

// The columns of a load, the key first, and the place of each name text
// among them. Rows name their columns with the same texts, so a text's
// storage finds its place first; the name there is compared all the same,
// as a streamed row's storage may be that of a text freed with an earlier
// batch. A name met again in another letter case is the same column.
struct WorkTableWriter::Columns {
    QStringList names;
    QHash<const QChar*, int> position;
    // Whether a name not yet among them is added or refused.
    bool growing = true;

    int place(const QString& column)
    {
        if (const auto found = position.constFind(column.constData());
            found != position.constEnd() && names.at(*found).compare(column, Qt::CaseInsensitive) == 0)
            return *found;
        int at = 0;
        while (at < names.size() && names.at(at).compare(column, Qt::CaseInsensitive) != 0)
            ++at;
        if (at == names.size()) {
            if (!growing)
                throw std::logic_error("A work table row names a column its stream was not given: "
                                       + column.toStdString());
            names << column;
        }
        position.insert(column.constData(), at);
        return at;
    }
};

// The rows on their way from the caller to the loading thread, a batch at
// a time.
struct WorkTableWriter::Stream {
    static constexpr int BATCH = 1000;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QList<ListRow>> batches;
    bool ended = false;     // no more rows will come
    bool abandoned = false; // the writer was given up

    void put(QList<ListRow> batch)
    {
        const std::lock_guard lock(mutex);
        batches.push_back(std::move(batch));
        changed.notify_all();
    }
    void close(bool giveUp)
    {
        const std::lock_guard lock(mutex);
        (giveUp ? abandoned : ended) = true;
        changed.notify_all();
    }
    // The next batch; false once the rows have ended. Throws when the
    // writer was given up, so that the load fails instead of storing part.
    bool take(QList<ListRow>& batch)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !batches.empty() || ended || abandoned; });
        if (abandoned)
            throw std::runtime_error("The work table's rows were given up");
        if (batches.empty())
            return false;
        batch = std::move(batches.front());
        batches.pop_front();
        return true;
    }
};

WorkTableWriter::WorkTableWriter(db::Connection& lists, QString table, QString keyColumn, int firstKey)
    : m_lists(lists), m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_firstKey(firstKey)
{
}

WorkTableWriter::~WorkTableWriter()
{
    if (m_stream)
        m_stream->close(true);
}

int WorkTableWriter::append(const ListRow& row)
{
    m_rows.append(row);
    if (m_stream && m_rows.size() == Stream::BATCH)
        m_stream->put(std::exchange(m_rows, {}));
    return m_firstKey + m_count++;
}

void WorkTableWriter::write()
{
    Columns columns = rowColumns();
    empty();
    qsizetype next = 0;
    loadRows(columns, [this, &next](QList<ListRow>& batch) {
        batch = m_rows.mid(next, Stream::BATCH);
        next += batch.size();
        return !batch.isEmpty();
    });
    commit();
}

void WorkTableWriter::stream(const QStringList& columns, OnFailure onFailure)
{
    m_stream = std::make_unique<Stream>();
    m_working = std::async(std::launch::async, [this, onFailure, names = QStringList{m_keyColumn} + columns] {
        if (onFailure == OnFailure::KeepPrevious) {
            empty();
        } else {
            m_lists.exec(QStringLiteral("Truncate table ") + m_table);
            readDefaults();
            m_transaction.emplace(m_lists);
        }
        Columns fixed{names, {}, false};
        loadRows(fixed, [this](QList<ListRow>& batch) { return m_stream->take(batch); });
    });
}

void WorkTableWriter::finish()
{
    if (!m_rows.isEmpty())
        m_stream->put(std::exchange(m_rows, {}));
    m_stream->close(false);
    m_working.get();
}

void WorkTableWriter::commit()
{
    m_transaction->commit();
    m_transaction.reset();
}

WorkTableWriter::Columns WorkTableWriter::rowColumns() const
{
    Columns columns{{m_keyColumn}, {}};
    for (const ListRow& row : m_rows)
        for (const ListRow::Cell& cell : row.values())
            columns.place(cell.column);
    columns.growing = false;
    return columns;
}

void WorkTableWriter::loadRows(Columns& columns, const TakeRows& take)
{
    // A column a row leaves out gets the table's default for it, as the
    // server gives it in an insert. The rows are formatted a batch at a
    // time while the server stores the ones before.
    QVector<const std::optional<QString>*> leftOut;
    for (const QString& column : columns.names)
        leftOut << &m_defaults[column.toUpper()];
    db::LoadRows load(columns.names);
    QVector<const ListRow::Cell*> cells(columns.names.size());
    int key = m_firstKey;
    QList<ListRow> batch;
    const auto more = [&](db::LoadRows& rows) {
        if (!take(batch))
            return false;
        for (const ListRow& row : std::as_const(batch)) {
            cells.fill(nullptr);
            for (const ListRow::Cell& cell : row.values())
                cells[columns.place(cell.column)] = &cell;
            rows.number(key++);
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
        return true;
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

} // namespace vardos

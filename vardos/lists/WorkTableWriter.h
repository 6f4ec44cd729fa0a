#pragma once

#include "platform/db/Connection.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace vardos {

// The name of a user's work table: the stem and the user suffix, "GECMIZL01".
QString workTableName(const QString& stem, const QString& ek);

// "B" when the debit side is larger, "A" when the credit side is, else empty.
QString balanceLetter(const fmt::Money& debit, const fmt::Money& credit);

// One row of a list's work table, as column and value pairs. Amounts are
// left out when zero, so their cells stay empty (NULL) in grids, on paper
// and in workbooks; a column a row leaves out takes its default.
class ListRow {
public:
    // A value as the loader takes it: a number or an amount as it is, a
    // text or a date as its text. Lists write hundreds of thousands of
    // numbers, so they are not turned into texts first.
    struct Cell {
        QString column;
        QString text;
        std::optional<qint64> number;
        std::optional<fmt::Money> amount;
    };

    ListRow() { m_values.reserve(12); }
    ListRow& number(const QString& column, qint64 value);
    ListRow& text(const QString& column, const QString& value);
    // Only when not zero.
    ListRow& amount(const QString& column, const fmt::Money& value);
    // Zero included, for columns a list always writes.
    ListRow& amountAlways(const QString& column, const fmt::Money& value);
    // dd.mm.yyyy text, for the date columns of list rows.
    ListRow& dateText(const QString& column, const QDate& value);
    // A real date, for DATETIME columns.
    ListRow& date(const QString& column, const QDate& value);

    const QList<Cell>& values() const { return m_values; }

private:
    QList<Cell> m_values;
};

// Fills one work table, all or nothing: the rows are collected with their
// running key, then write() empties the table and loads them in one
// transaction. A refused statement rolls everything back, so the table
// keeps the previous list, and the server's error is thrown on.
class WorkTableWriter {
public:
    WorkTableWriter(db::Connection& lists, QString table, QString keyColumn, int firstKey = 1);
    ~WorkTableWriter();
    WorkTableWriter(const WorkTableWriter&) = delete;
    WorkTableWriter& operator=(const WorkTableWriter&) = delete;

    // Appends a row with the next key; returns that key.
    int append(const ListRow& row);
    int rowCount() const { return m_count; }
    const QString& table() const { return m_table; }

    void write();

    // For lists stored while their rows are still being made: stream()
    // empties the table and from then on stores the rows appended, in a
    // transaction, on a thread of its own. The lists connection is that
    // thread's until finish() has waited for the last row; commit() then
    // ends the transaction. A row may name only `columns`.
    //
    // What a refused load, or a writer given up before commit(), leaves:
    // the previous list, the table emptied row by row inside the
    // transaction; or, for books of a hundred thousand rows, an empty
    // table, emptied at once outside it, as the server loads an empty
    // table several times faster than one emptied row by row.
    enum class OnFailure { KeepPrevious, LeaveEmpty };
    void stream(const QStringList& columns, OnFailure onFailure);
    void finish();
    void commit();

private:
    struct Columns;
    struct Stream;
    using TakeRows = std::function<bool(QList<ListRow>&)>;
    Columns rowColumns() const;
    void loadRows(Columns& columns, const TakeRows& take);
    void empty();
    void readDefaults();

    db::Connection& m_lists;
    QString m_table;
    QString m_keyColumn;
    int m_firstKey;
    int m_count = 0;
    // The rows appended and not yet handed to a stream.
    QList<ListRow> m_rows;
    std::unique_ptr<Stream> m_stream;
    // What a row that leaves a column out stores there, by column name in
    // upper case: the table's default.
    QHash<QString, std::optional<QString>> m_defaults;
    std::optional<db::Transaction> m_transaction;
    // Declared last: ending first, it waits for the thread that empties or
    // loads the table before an unfinished transaction is rolled back.
    std::future<void> m_working;
};

} // namespace vardos

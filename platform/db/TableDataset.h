#pragma once

#include "platform/db/LockedTransaction.h"
#include "platform/db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace db {

class Connection;

// A dataset over one table (or a query whose rows carry the table's key
// column) that forms browse and edit: the states browse, edit and insert;
// post writes the row to the server at once, an INSERT or an UPDATE by the
// key, and reads it back as stored. Without a table it is read-only.
class TableDataset {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit TableDataset(Connection& connection);

    // What it shows. setTable selects the whole table in key order unless a
    // statement is given; a statement alone makes a read-only dataset.
    void setTable(const QString& table, const QString& keyField);
    void setSql(const QString& sql);
    const QString& table() const { return m_table; }
    const QString& keyField() const { return m_key; }
    bool isReadOnly() const { return m_table.isEmpty(); }
    // Rows a locked writer also writes (a counter, a number taken as the
    // next) are written under the same lock row: each post and delete then
    // runs in a db::LockedTransaction of its own through db::retryingWrite,
    // so it waits for that writer, and a conflict with another terminal, on
    // any node of a cluster, runs it again instead of failing either.
    void setWriteLock(const LockRow& row) { m_writeLock = row; }
    Connection& connection() const { return *m_connection; }

    // Which rows are shown: a test on each row read, applied at open and
    // refresh (setting or clearing it refreshes an open dataset). A row
    // posted since stays shown until the next refresh.
    class Row;
    using Filter = std::function<bool(const Row& row)>;
    void setFilter(Filter filter);
    bool isFiltered() const { return bool(m_filter); }

    // Opening; refresh re-reads the rows and stays on the same key.
    void open();
    // After the table was emptied through another connection, committed:
    // shown empty without reading it again (read when it was never open).
    void openEmptied();
    void close();
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // In edit or insert.
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // The cursor.
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recNo() const { return m_row; }
    // True once next() was asked for beyond the last row (or none exist).
    bool eof() const { return m_eof; }
    void first() { moveTo(0); }
    void prior() { moveTo(m_row - 1); }
    void next();
    void last() { moveTo(recordCount() - 1); }
    // Clamped to the rows there are; leaves the row being edited first
    // (checkBrowseMode).
    void moveTo(int row);
    // To the first row whose field equals the value (text without regard to
    // case); false and no move when there is none.
    bool locate(const QString& field, const QVariant& value);
    // To the first row whose field begins with the text, letter case ignored
    // the Turkish way (search lists); false and no move when there is none.
    bool locatePrefix(const QString& field, const QString& text);

    // Fields of the current row (or of the row being edited or inserted).
    const QStringList& fieldNames() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    ResultSet::Kind fieldKind(int column) const { return m_kinds.value(column, ResultSet::Kind::Text); }
    QVariant value(const QString& field) const;
    QVariant value(int row, int column) const;
    QString text(const QString& field) const { return value(field).toString(); }
    qint64 integer(const QString& field) const { return value(field).toLongLong(); }
    // Only in edit or insert. A value set while a new row is being started
    // (onNewRecord) is a default: it is stored, but does not make the row
    // modified.
    void setValue(const QString& field, const QVariant& value);
    // Every field of the row being edited 0, or empty for texts; dates stay
    // without a value. For forms whose new rows start all zero.
    void clearValues();

    // Editing. append adds the new row at the end of the rows shown, insert
    // before the current one; both stay there until the next refresh.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    // A value was set since edit or insert (defaults of a new row aside).
    bool isModified() const { return m_modified; }
    // Leaving the row being edited: posted when modified, otherwise
    // cancelled, so a new row left untouched is dropped.
    void checkBrowseMode();

    // Hooks.
    std::function<void()> onNewRecord;   // after a new row is started: defaults
    // A fresh key for a new row whose key, taken when the row was started,
    // is found used when it is stored (another terminal took it since):
    // the row is inserted under the fresh key instead of being refused.
    std::function<QVariant()> renewKey;
    std::function<void()> beforePost;    // may throw to refuse the post
    std::function<void()> afterPost;
    std::function<void()> afterInsert;
    std::function<void()> afterScroll;
    std::function<void()> onStateChange;
    // For views: the rows changed (open, refresh, a row added, dropped or
    // deleted), the cursor moved, or the values of one row changed (a value
    // set, the row posted or its edit cancelled).
    void addRowsListener(std::function<void()> listener) { m_rowsListeners.push_back(std::move(listener)); }
    void addScrollListener(std::function<void()> listener) { m_scrollListeners.push_back(std::move(listener)); }
    void addValueListener(std::function<void(int row)> listener) { m_valueListeners.push_back(std::move(listener)); }
    // Data-aware edits: put what was typed into the row being edited; run
    // before every post and before a row being edited is left.
    void addRecordWriter(std::function<void()> writer) { m_recordWriters.push_back(std::move(writer)); }

private:
    void startNewRow(int at);
    void requireTable(const char* what) const;
    void setState(State state);
    void rowsChanged();
    void valuesChanged(int row);
    void scrolled();
    // The rows held shown from the first, in browse state.
    void showFromFirstRow();
    QString sqlValue(const QVariant& value) const;
    QVector<QVariant> readRow(const QVariant& key);
    void writeRecord();
    bool keyTaken(const QVariant& key) const;
    void insertRow(const QStringList& names, const QStringList& values);
    // Runs a write of rows: under the write lock when one is set.
    void write(const std::function<void()>& statements);

    Connection* m_connection;
    QString m_table;
    QString m_key;
    QString m_sql;
    std::optional<LockRow> m_writeLock;
    QStringList m_fields;
    QVector<ResultSet::Kind> m_kinds;
    Filter m_filter;
    QVector<QVector<QVariant>> m_rows;
    int m_row = 0;
    bool m_eof = true;
    State m_state = State::Inactive;
    // The row being edited or inserted, and which fields were assigned.
    QVector<QVariant> m_buffer;
    QVector<bool> m_assigned;
    bool m_modified = false;
    bool m_startingRow = false;
    // Where the cursor was before the new row, to return to on cancel.
    int m_rowBeforeInsert = 0;
    std::vector<std::function<void()>> m_rowsListeners;
    std::vector<std::function<void()>> m_scrollListeners;
    std::vector<std::function<void(int)>> m_valueListeners;
    std::vector<std::function<void()>> m_recordWriters;
};

// One row read, as a filter sees it.
class TableDataset::Row {
public:
    Row(const TableDataset& dataset, const QVector<QVariant>& values) : m_dataset(dataset), m_values(values) {}
    // An unknown field throws DbError.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }
    qint64 integer(const QString& field) const { return value(field).toLongLong(); }
    double real(const QString& field) const { return value(field).toDouble(); }

private:
    const TableDataset& m_dataset;
    const QVector<QVariant>& m_values;
};

} // namespace db

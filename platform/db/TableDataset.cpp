/*
 * Holds the rows of one select in memory with a cursor over them, and writes edits back one row at
 * a time. An edit works on m_buffer while m_rows keeps the row as last read; post turns the
 * assigned fields into an INSERT or UPDATE, reads the row back and returns to browse. Moving,
 * refreshing or starting a new row goes through checkBrowseMode first, which posts or cancels a
 * pending edit. Listeners are told after the members have changed, so they can read the dataset.
 */
#include "platform/db/TableDataset.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/TurkishText.h"

#include <QDate>
#include <QDateTime>

namespace db {

// The connection is only pointed to, so it must outlive the dataset.
TableDataset::TableDataset(Connection& connection) : m_connection(&connection) {}

void TableDataset::setTable(const QString& table, const QString& keyField)
{
    // Closing also clears m_fields, so the old table's columns are not matched against the new
    // one.
    close();
    m_table = table;
    m_key = keyField;
}

void TableDataset::setSql(const QString& sql)
{
    close();
    m_sql = sql;
}

// Opening and reading.

void TableDataset::open()
{
    // A given statement wins over the table: the rows then come from m_sql, while writes still go
    // to m_table.
    const QString sql = !m_sql.isEmpty() ? m_sql : QStringLiteral("Select * from %1 order by %2").arg(m_table, m_key);
    // Runs before any member is replaced: if it throws, the fields and rows held so far stay.
    const ResultSet rs = m_connection->select(sql);
    m_fields = rs.names();
    m_kinds.clear();
    for (int c = 0; c < rs.columnCount(); ++c)
        m_kinds << rs.kind(c);
    m_rows.clear();
    m_rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        QVector<QVariant> row(rs.columnCount());
        for (int c = 0; c < rs.columnCount(); ++c)
            row[c] = rs.value(r, c);
        // Row looks its fields up through m_fields, so the names must be in place before this
        // loop. It refers to the local row, so a filter must not keep it.
        if (!m_filter || m_filter(Row(*this, row)))
            m_rows.push_back(std::move(row));
    }
    showFromFirstRow();
}

void TableDataset::openEmptied()
{
    // No fields means the columns are unknown, as before the first open or after close, so they
    // have to be read.
    if (m_fields.isEmpty()) {
        open();
        return;
    }
    m_rows.clear();
    showFromFirstRow();
}

void TableDataset::showFromFirstRow()
{
    m_row = 0;
    m_eof = m_rows.isEmpty();
    m_modified = false;
    setState(State::Browse);
    rowsChanged();
    scrolled();
}

// Drops a pending edit without posting it.
void TableDataset::close()
{
    m_rows.clear();
    m_modified = false;
    m_fields.clear();
    m_row = 0;
    m_eof = true;
    if (m_state != State::Inactive)
        setState(State::Inactive);
}

void TableDataset::refresh()
{
    // Settles the pending edit first: it may store a changed key or drop a new row, and the key
    // and row number below must be those left afterwards.
    checkBrowseMode();
    const QVariant key = !m_key.isEmpty() && fieldIndex(m_key) >= 0 && !isEmpty() ? value(m_key) : QVariant();
    const int row = m_row;
    // When the key is gone or filtered out, the cursor falls back to its old row number, clamped:
    // from row 7 with 5 rows left it goes to row 4.
    open();
    if (!key.isValid() || !locate(m_key, key))
        moveTo(row);
}

QVector<QVariant> TableDataset::readRow(const QVariant& key)
{
    const ResultSet rs = m_connection->select(
        QStringLiteral("Select * from %1 where %2=%3").arg(m_table, m_key, sqlValue(key)));
    QVector<QVariant> row(m_fields.size());
    if (rs.rowCount() == 0)
        return row;
    // Matched by name, since a statement of its own may give other columns than the table, or
    // another order. A field the table lacks stays without a value, as do all of them when the row
    // is no longer there.
    for (int c = 0; c < m_fields.size(); ++c) {
        const int source = rs.column(m_fields[c]);
        if (source >= 0)
            row[c] = rs.value(0, source);
    }
    return row;
}

void TableDataset::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    if (isOpen())
        refresh();
}

// The cursor.

void TableDataset::moveTo(int row)
{
    // An untouched new row is dropped, and the rows after it move up.
    const int leaving = m_row;
    // Noted before checkBrowseMode, which ends the insert state. With an untouched new row at 2, a
    // move to 3 means the row that slides to 2 once the new one is dropped, hence the step down.
    const bool dropsRow = m_state == State::Insert && !m_modified;
    checkBrowseMode();
    if (dropsRow && row > leaving)
        --row;
    const int target = std::clamp(row, 0, std::max(0, recordCount() - 1));
    m_eof = m_rows.isEmpty();
    // After a dropped row the same number can stand for another row, so that case is still told as
    // a scroll.
    if (target == m_row && !dropsRow)
        return;
    m_row = target;
    scrolled();
}

void TableDataset::next()
{
    // The cursor stays on the last row and only m_eof changes, which ends a loop of the form
    // "until eof, next". An empty dataset comes here too, as 0 >= -1.
    if (m_row >= recordCount() - 1) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    moveTo(m_row + 1);
}

bool TableDataset::locate(const QString& field, const QVariant& value)
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Alan bulunamadı: ") + field);
    for (int r = 0; r < recordCount(); ++r) {
        // Searches the rows held, not the server, and sees a pending edit's old values. Values
        // other than text also match by their written form, so the number 5 finds the text "5".
        const QVariant& v = m_rows[r][c];
        const bool same = value.typeId() == QMetaType::QString ? fmt::sameNoCase(v.toString(), value.toString())
                                                               : v == value || v.toString() == value.toString();
        if (same) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

bool TableDataset::locatePrefix(const QString& field, const QString& text)
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Alan bulunamadı: ") + field);
    const QString wanted = fmt::turkishUpper(text);
    for (int r = 0; r < recordCount(); ++r) {
        if (fmt::turkishUpper(m_rows[r][c].toString()).startsWith(wanted)) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

// Fields.

int TableDataset::fieldIndex(const QString& field) const
{
    // When a query gives two columns of the same name, the first one is found.
    for (int c = 0; c < m_fields.size(); ++c)
        if (m_fields[c].compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant TableDataset::value(const QString& field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Alan bulunamadı: ") + field);
    if (isEditing())
        return m_buffer[c];
    return m_rows.isEmpty() ? QVariant() : m_rows[m_row][c];
}

QVariant TableDataset::value(int row, int column) const
{
    // Only the current row has a buffer; a row or column out of range gives an invalid value
    // instead of an error.
    if (row == m_row && isEditing())
        return m_buffer.value(column);
    return row >= 0 && row < recordCount() ? m_rows[row].value(column) : QVariant();
}

void TableDataset::setValue(const QString& field, const QVariant& value)
{
    if (!isEditing())
        throw DbError(QStringLiteral("Kayıt düzenleme durumunda değil."));
    const int c = fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Alan bulunamadı: ") + field);
    m_buffer[c] = value;
    // Marks the field for the statement post builds, even when the value is the same as before.
    m_assigned[c] = true;
    if (!m_startingRow)
        m_modified = true;
    valuesChanged(m_row);
}

// Goes through setValue, so the cleared fields are written too, and a number or text key set
// before the call is overwritten.
void TableDataset::clearValues()
{
    for (int c = 0; c < m_fields.size(); ++c) {
        switch (fieldKind(c)) {
        case ResultSet::Kind::Text: setValue(m_fields[c], QString()); break;
        case ResultSet::Kind::Integer: setValue(m_fields[c], qint64(0)); break;
        case ResultSet::Kind::Real: setValue(m_fields[c], 0.0); break;
        case ResultSet::Kind::Date: case ResultSet::Kind::DateTime: break;
        }
    }
}

QVariant TableDataset::Row::value(const QString& field) const
{
    const int c = m_dataset.fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Alan bulunamadı: ") + field);
    return m_values.value(c);
}

// Editing.

void TableDataset::requireTable(const char* what) const
{
    if (isReadOnly() || m_state == State::Inactive)
        throw DbError(QStringLiteral("Salt okunur veri kümesi: ") + QString::fromLatin1(what));
}

void TableDataset::append()
{
    requireTable("append");
    checkBrowseMode();
    startNewRow(recordCount());
}

void TableDataset::insert()
{
    requireTable("insert");
    checkBrowseMode();
    startNewRow(std::clamp(m_row, 0, recordCount()));
}

void TableDataset::startNewRow(int at)
{
    // An empty row goes into m_rows at once so that views can show it. The insert state must be
    // set before onNewRecord runs, because setValue refuses to work outside an edit.
    m_rowBeforeInsert = m_row;
    m_rows.insert(at, QVector<QVariant>(m_fields.size()));
    m_row = at;
    m_eof = false;
    m_buffer = m_rows[at];
    m_assigned = QVector<bool>(m_fields.size(), false);
    m_modified = false;
    setState(State::Insert);
    rowsChanged();
    if (onNewRecord) {
        m_startingRow = true;
        try {
            onNewRecord();
        } catch (...) {
            // The half-started row is taken out again before the error goes on to the caller.
            m_startingRow = false;
            cancel();
            throw;
        }
        m_startingRow = false;
    }
    if (afterInsert)
        afterInsert();
    scrolled();
}

void TableDataset::edit()
{
    requireTable("edit");
    if (isEditing())
        return;
    if (isEmpty()) {
        append();
        return;
    }
    m_buffer = m_rows[m_row];
    // Nothing counts as assigned yet, so the UPDATE names only fields set from here on and leaves
    // the other columns as the server has them.
    m_assigned = QVector<bool>(m_fields.size(), false);
    m_modified = false;
    setState(State::Edit);
}

void TableDataset::post()
{
    if (!isEditing())
        return;
    // Typed values come in first so that beforePost can check them. If anything up to the end of
    // the write throws, the state and the buffer stay, and the user can correct the row and post
    // again.
    writeRecord();
    if (beforePost)
        beforePost();
    const int k = fieldIndex(m_key);
    if (k < 0 || m_buffer[k].isNull() || m_buffer[k].toString().isEmpty())
        throw DbError(QStringLiteral("Anahtar alanı boş: ") + m_key);
    // Under a write lock this may run several times, so the key check and the lists are made
    // afresh in each run.
    write([&] {
        if (m_state == State::Insert && renewKey && keyTaken(m_buffer[k]))
            setValue(m_key, renewKey());
        QStringList names, values, sets;
        for (int c = 0; c < m_fields.size(); ++c) {
            if (!m_assigned[c])
                continue;
            names << m_fields[c];
            values << sqlValue(m_buffer[c]);
            sets << m_fields[c] + '=' + sqlValue(m_buffer[c]);
        }
        if (m_state == State::Insert) {
            insertRow(names, values);
        } else if (!sets.isEmpty()) {
            // The key as last read, not the one in the buffer, so a key changed from 5 to 7 gives
            // "set KEY=7 where KEY=5".
            const QVariant oldKey = m_rows[m_row][k];
            // One arg call with all the parts fills them in a single pass, so a "%3" inside a
            // stored text is not taken for a place marker.
            m_connection->exec(
                QStringLiteral("Update %1 set %2 where %3=%4").arg(m_table, sets.join(','), m_key, sqlValue(oldKey)));
        }
    });
    // What the server stored (texts cut to their column, defaults filled).
    m_rows[m_row] = readRow(m_buffer[k]);
    m_modified = false;
    setState(State::Browse);
    valuesChanged(m_row);
    if (afterPost)
        afterPost();
}

void TableDataset::insertRow(const QStringList& names, const QStringList& values)
{
    // The server's "duplicate entry": another terminal stored the same key
    // between our look and our insert.
    constexpr unsigned duplicateEntry = 1062;
    const int k = fieldIndex(m_key);
    const int keyAt = names.indexOf(m_fields[k]);
    QStringList row = values;
    for (int attempt = 1;; ++attempt) {
        try {
            m_connection->exec(QStringLiteral("Insert Into %1 (%2) values (%3)").arg(m_table, names.join(','), row.join(',')));
            return;
        } catch (const DbError& e) {
            // At most five inserts with four fresh keys between them. Another unique index can
            // raise the same code, which a new key does not cure, so the limit ends the loop.
            if (e.code() != duplicateEntry || !renewKey || keyAt < 0 || attempt >= 5)
                throw;
        }
        setValue(m_key, renewKey());
        row[keyAt] = sqlValue(m_buffer[k]);
    }
}

bool TableDataset::keyTaken(const QVariant& key) const
{
    return m_connection->select(QStringLiteral("Select 1 from %1 where %2=%3").arg(m_table, m_key, sqlValue(key))).rowCount() > 0;
}

void TableDataset::cancel()
{
    if (!isEditing())
        return;
    const bool dropsRow = m_state == State::Insert;
    if (dropsRow) {
        // An edited row needs no undoing, as m_rows was never touched; only a new row has to be
        // removed. Appending to 5 rows from row 2 puts the new one at 5, and cancel returns to 2.
        m_rows.removeAt(m_row);
        // Back to the row that was current before the new one.
        m_row = std::clamp(m_rowBeforeInsert, 0, std::max(0, recordCount() - 1));
        m_eof = m_rows.isEmpty();
    }
    m_modified = false;
    setState(State::Browse);
    if (dropsRow)
        rowsChanged();
    else
        valuesChanged(m_row);
}

void TableDataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    // Must come before the test: text still in a control sets m_modified only when its writer
    // runs, and would otherwise be lost with the cancel.
    writeRecord();
    if (m_modified)
        post();
    else
        cancel();
}

void TableDataset::remove()
{
    requireTable("delete");
    // A new row is not on the server yet, so there is nothing to delete there.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        return;
    // The key comes from m_rows, so the stored row is hit even if its key was being edited. The
    // row leaves m_rows only after the write succeeded, which keeps it readable for another run.
    write([&] {
        m_connection->exec(
            QStringLiteral("Delete from %1 where %2=%3").arg(m_table, m_key, sqlValue(m_rows[m_row][fieldIndex(m_key)])));
    });
    m_rows.removeAt(m_row);
    m_row = std::clamp(m_row, 0, std::max(0, recordCount() - 1));
    m_eof = m_rows.isEmpty();
    m_modified = false;
    setState(State::Browse);
    rowsChanged();
    scrolled();
}

// Internals.

void TableDataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (onStateChange)
        onStateChange();
}

void TableDataset::scrolled()
{
    for (const auto& listener : m_scrollListeners)
        listener();
    if (afterScroll)
        afterScroll();
}

void TableDataset::write(const std::function<void()>& statements)
{
    if (!m_writeLock) {
        statements();
        return;
    }
    // A key the user typed that is taken stays the user's error, not a
    // conflict to run again.
    std::optional<DbError> refused;
    retryingWrite([&] {
        LockedTransaction transaction(*m_connection, *m_writeLock);
        try {
            statements();
        } catch (const DbError& e) {
            if (e.code() != duplicateKeyCode())
                throw;
            // Returning normally keeps retryingWrite from running it again, and the transaction is
            // left without a commit; the error is thrown once the retries are over.
            refused = e;
            return;
        }
        refused.reset();
        transaction.commit();
    });
    if (refused)
        throw *refused;
}

void TableDataset::writeRecord()
{
    for (const auto& writer : m_recordWriters)
        writer();
}

void TableDataset::valuesChanged(int row)
{
    for (const auto& listener : m_valueListeners)
        listener(row);
}

void TableDataset::rowsChanged()
{
    for (const auto& listener : m_rowsListeners)
        listener();
}

QString TableDataset::sqlValue(const QVariant& value) const
{
    // Only a variant without a value becomes NULL. An invalid QDate goes on to sqlDate and is
    // stored as 1899-12-30.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double: case QMetaType::Float:
        // 17 significant digits bring a double back exactly when it is read again.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return sqlDate(value.toDate());
    case QMetaType::QDateTime:
        return '\'' + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + '\'';
    default:
        // sqlText drops trailing blanks, so a text key "AB " is stored and looked up as 'AB'.
        return sqlText(value.toString());
    }
}

} // namespace db

#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QVector>

#include <utility>

namespace fmt { class Money; }

namespace db {

// Rows for the server's bulk loader (Connection::load), kept in the
// loader's own text form: fields separated by tabs, rows by newlines,
// backslash escapes. Values are added field by field in column order and
// each row is closed with endRow().
//
// A column of `sameInEveryRow` holds the first row's value in every row:
// the statement names it once with that value, and the server reads no
// field of it per row, storing the same as it would from each row's field.
// A later row holding another value there is refused (DbError).
class LoadRows {
public:
    explicit LoadRows(QStringList columns, const QStringList& sameInEveryRow = {});

    // Field values. Text is stored as typed, trailing blanks dropped as
    // statement text drops them.
    LoadRows& text(QStringView value);
    LoadRows& number(qint64 value);
    LoadRows& money(const fmt::Money& value);
    // An invalid date is the "no date" value 1899-12-30, as in statements.
    LoadRows& date(const QDate& value);
    LoadRows& null();
    void endRow();

    // What a load needs. columns(): every column, those sent in each row
    // first, then those named once, as takeSqlTuples() gives the values;
    // rowColumns(): the columns each row's fields fill; onceAssignments():
    // the columns named once with their value as statement text,
    // "HTIP1='3'", known once the first row is ended.
    QStringList columns() const;
    QStringList rowColumns() const;
    QStringList onceAssignments() const;
    // Every row ended so far, sent or not.
    int rowCount() const { return m_rows; }
    // The rows not yet sent; the loader takes them away as it sends them.
    const QByteArray& data() const { return m_data; }
    QByteArray takeData() { return std::exchange(m_data, {}); }
    // The same rows as statement tuples, "(...)" with each field as escaped
    // text or NULL, for a server that takes no loads; taken away as well.
    QStringList takeSqlTuples();

private:
    void startField();
    void endField();
    // The values of the columns named once, as statement text; `named`:
    // each after its column, "HTIP1='3'".
    QStringList onceValues(bool named) const;
    QByteArray& out() { return m_inOnce ? m_onceField : m_data; }

    QStringList m_columns;
    QVector<bool> m_once;            // per column: named once
    QVector<QByteArray> m_onceValue; // per column named once: the first row's field
    QByteArray m_data;
    QByteArray m_onceField; // the field of a column named once, being written
    bool m_inOnce = false;
    int m_field = 0;
    int m_sentFields = 0; // of the row being written
    int m_rows = 0;
};

} // namespace db

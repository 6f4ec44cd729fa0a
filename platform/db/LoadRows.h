#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <utility>

namespace fmt { class Money; }

namespace db {

// Rows for the server's bulk loader (Connection::load), kept in the
// loader's own text form: fields separated by tabs, rows by newlines,
// backslash escapes. Values are added field by field in column order and
// each row is closed with endRow().
class LoadRows {
public:
    explicit LoadRows(QStringList columns);

    // Field values. Text is stored as typed, trailing blanks dropped as
    // statement text drops them.
    LoadRows& text(QStringView value);
    LoadRows& number(qint64 value);
    LoadRows& money(const fmt::Money& value);
    // An invalid date is the "no date" value 1899-12-30, as in statements.
    LoadRows& date(const QDate& value);
    LoadRows& null();
    void endRow();

    // What a load needs.
    const QStringList& columns() const { return m_columns; }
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

    QStringList m_columns;
    QByteArray m_data;
    int m_field = 0;
    int m_rows = 0;
};

} // namespace db

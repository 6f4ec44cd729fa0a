#pragma once

#include "platform/db/ResultSet.h"

#include <QString>

namespace db {

class Connection;

// A dataset over one statement on a named connection: the caller sets the
// statement text, then opens it and walks its rows, or executes it.
class Query {
public:
    explicit Query(Connection& connection, QString sql = {});

    Connection& connection() const { return *m_connection; }
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }

    // Running.
    void open();
    void open(const QString& sql) { setSql(sql); open(); }
    void execSql();
    void execSql(const QString& sql) { setSql(sql); execSql(); }
    void close();
    bool isOpen() const { return m_open; }

    // The cursor.
    int recordCount() const { return m_rows.rowCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_row; }
    bool eof() const { return m_row >= recordCount(); }
    void first() { m_row = 0; }
    void last() { m_row = recordCount() > 0 ? recordCount() - 1 : 0; }
    void next() { if (m_row < recordCount()) ++m_row; }
    void prior() { if (m_row > 0) --m_row; }
    void moveTo(int row) { m_row = row; }
    // Moves to the first row whose field equals the value (case-insensitive
    // for text); returns false and stays when there is none.
    bool locate(const QString& field, const QVariant& value);

    // Fields of the current row, by name; an empty dataset reads as empty.
    bool hasField(const QString& field) const { return m_rows.column(field) >= 0; }
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double real(const QString& field) const;
    fmt::Money money(const QString& field) const;
    QDate date(const QString& field) const;
    bool isNull(const QString& field) const;

    const ResultSet& rows() const { return m_rows; }

private:
    bool onRow() const { return m_row >= 0 && m_row < recordCount(); }

    Connection* m_connection;
    QString m_sql;
    ResultSet m_rows;
    int m_row = 0;
    bool m_open = false;
};

} // namespace db

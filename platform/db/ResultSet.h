#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct st_mysql_res;

namespace fmt { class Money; }

namespace db {

// The index of a column name in a list of names, without regard to case;
// -1 when absent.
int columnIndex(const QStringList& names, const QString& name);

// The rows of one query, read into memory. Values stay as the server's text
// and are converted when asked for; a NULL reads as empty, 0 or no date.
class ResultSet {
public:
    enum class Kind { Text, Integer, Real, Date, DateTime };

    static ResultSet fromResult(st_mysql_res* res); // takes ownership

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_names.size()); }
    const QStringList& names() const { return m_names; }
    // Column index by name, without regard to case; -1 when absent.
    int column(const QString& name) const;
    Kind kind(int column) const { return m_kinds.at(column); }

    bool isNull(int row, int column) const { return field(row, column).length < 0; }
    QString text(int row, int column) const;
    qint64 integer(int row, int column) const;
    double real(int row, int column) const;
    fmt::Money money(int row, int column) const;
    QDate date(int row, int column) const;
    QDateTime dateTime(int row, int column) const;
    QVariant value(int row, int column) const;

    // Lookups by column name; an unknown name throws DbError.
    int requireColumn(const QString& name) const;

private:
    // Where a value's bytes stand in m_data; a NULL has no length.
    struct Field {
        qsizetype at = 0;
        int length = -1;
    };
    const Field& field(int row, int column) const { return m_fields.at(qsizetype(row) * m_names.size() + column); }
    QByteArrayView bytes(int row, int column) const;

    QStringList m_names;
    QVector<Kind> m_kinds;
    int m_rowCount = 0;
    // The values as the server sent them, one after another, row by row:
    // lists read hundreds of thousands of values, most of them numbers
    // never needed as texts.
    QByteArray m_data;
    QVector<Field> m_fields;
};

} // namespace db

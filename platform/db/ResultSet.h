#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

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

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_names.size()); }
    const QStringList& names() const { return m_names; }
    // Column index by name, without regard to case; -1 when absent.
    int column(const QString& name) const;
    Kind kind(int column) const { return m_kinds.at(column); }

    bool isNull(int row, int column) const { return !m_rows.at(row).at(column).has_value(); }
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
    QStringList m_names;
    QVector<Kind> m_kinds;
    QVector<QVector<std::optional<QString>>> m_rows;
};

} // namespace db

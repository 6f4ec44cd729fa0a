#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Query;
class ResultSet;
} // namespace db

namespace report {

// The rows a report prints: column names and rows of values. Taken from a
// query or filled in memory; a NULL value is an invalid QVariant.
class Dataset {
public:
    Dataset() = default;
    explicit Dataset(QStringList names) : m_names(std::move(names)) {}
    static Dataset fromResultSet(const db::ResultSet& rows);
    static Dataset fromQuery(const db::Query& query);

    // Shape.
    const QStringList& names() const { return m_names; }
    int rowCount() const { return int(m_rows.size()); }
    // Column index by name, without regard to case; -1 when absent.
    int column(const QString& name) const;

    // Values; a cell outside the rows reads as NULL.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& name) const { return value(row, column(name)); }
    // The value as text: NULL reads as empty, numbers with "." decimals.
    QString text(int row, const QString& name) const;
    double number(int row, const QString& name) const;

    // Filling in memory.
    void clear() { m_rows.clear(); }
    int appendRow(QVariantList values = {});
    void setValue(int row, int column, const QVariant& value);

private:
    QStringList m_names;
    QVector<QVariantList> m_rows;
};

// A dataset under the name a template knows it by ("Fis_LISTE").
struct NamedDataset {
    QString name;
    Dataset rows;
};

// True for a number, or a text that reads as one ("." decimals).
bool isNumber(const QVariant& value);

// A value as a report prints it: NULL as nothing, a date as dd.mm.yyyy, and,
// when a number pattern is given, a number (or a numeric text) through it.
QString valueText(const QVariant& value, const QString& pattern = {});

} // namespace report

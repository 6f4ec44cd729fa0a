/*
 * Copies query results into rows of variants, or takes rows built in memory, and turns single
 * values into printable text. Reads by name go through the column index to the bounds-checked
 * read, so an unknown name behaves as NULL: empty as text, 0 as a number.
 */
#include "platform/report/Dataset.h"

#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"

namespace report {

Dataset Dataset::fromResultSet(const db::ResultSet& rows)
{
    Dataset data(rows.names());
    data.m_rows.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList values;
        values.reserve(rows.columnCount());
        for (int c = 0; c < rows.columnCount(); ++c)
            values << rows.value(r, c);
        data.m_rows.append(std::move(values));
    }
    return data;
}

Dataset Dataset::fromQuery(const db::Query& query) { return fromResultSet(query.rows()); }

int Dataset::column(const QString& name) const { return db::columnIndex(m_names, name); }

// The column is checked against the row's own length, not the number of names.
QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

QString Dataset::text(int row, const QString& name) const { return valueText(value(row, name)); }

double Dataset::number(int row, const QString& name) const { return value(row, name).toDouble(); }

// A short row is filled up with NULLs to one value per name, which lets setValue write any named
// column; extra values are kept. Returns the new row's index.
int Dataset::appendRow(QVariantList values)
{
    while (values.size() < m_names.size())
        values << QVariant();
    m_rows.append(values);
    return rowCount() - 1;
}

void Dataset::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_names.size())
        return;
    m_rows[row][column] = value;
}

bool isNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    // Blanks around the number are ignored and the decimal sign is a point whatever the locale: "
    // 12.5 " is a number, "12,5" and an empty text are not.
    case QMetaType::QString: {
        bool ok = false;
        value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QString valueText(const QVariant& value, const QString& pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    // Trimmed as in isNumber, so a text accepted there converts to the same number here. Dates are
    // not numbers and pass by the pattern.
    if (!pattern.isEmpty() && isNumber(value))
        return fmt::formatFloat(pattern, type == QMetaType::QString ? value.toString().trimmed().toDouble() : value.toDouble());
    // The shortest digits that give the same double back, without an exponent: 0.1 stays 0.1, and
    // 1e20 prints all its zeros.
    if (type == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', -1);
    if (type == QMetaType::QDate)
        return fmt::dateText(value.toDate());
    if (type == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

} // namespace report

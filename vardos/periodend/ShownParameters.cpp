/*
 * Keeps three numbers for each parameter column: the one read, the one the form displayed and the
 * one it holds at saving. read() sets them alike, the setters let them drift apart, and store()
 * writes the columns whose last two differ. read() has to come first, because the setters and
 * group() accept only columns it has loaded.
 */
#include "vardos/periodend/ShownParameters.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/CompanyWrite.h"

#include <QSet>

namespace vardos {

namespace {

QString selectOf(const QStringList& columns)
{
    return QStringLiteral("Select %1 from PARAM1 where PRKEY=1").arg(columns.join(QLatin1Char(',')));
}

} // namespace

// What was read and shown.

void ShownParameters::read(db::Connection& company, const QStringList& columns)
{
    // A new read also drops the groups, so group() must be called again after it.
    m_values.clear();
    m_groups = 0;
    const db::ResultSet row = company.select(selectOf(columns));
    for (int c = 0; c < columns.size(); ++c) {
        // A missing parameter row reads as zeros here, but store() refuses to write without one.
        const qint64 stored = row.rowCount() > 0 ? row.integer(0, c) : 0;
        m_values << Value{columns[c], stored, stored, stored};
    }
}

qint64 ShownParameters::stored(const QString& column) const
{
    const Value* v = find(column);
    return v ? v->stored : 0;
}

void ShownParameters::setShown(const QString& column, qint64 shown)
{
    Value& v = value(column);
    // Value follows shown, so showing is no change by itself: stored 15 and shown 0 leave value 0
    // and nothing to write. It also means setValue() must come after setShown().
    v.shown = shown;
    v.value = shown;
}

void ShownParameters::setValue(const QString& column, qint64 value) { this->value(column).value = value; }

void ShownParameters::group(const QStringList& columns)
{
    for (const QString& column : columns)
        value(column).group = m_groups;
    ++m_groups;
}

// Storing: the row is read again under the lock, and each value to be
// stored, with its group, must stand as it was read.

bool ShownParameters::store(db::Connection& company) const
{
    QStringList sets;
    QSet<int> groups;
    for (const Value& v : m_values)
        if (v.value != v.shown) {
            sets << v.column + QLatin1Char('=') + QString::number(v.value);
            if (v.group >= 0)
                groups.insert(v.group);
        }
    if (sets.isEmpty())
        return true;
    // Thrown before the update runs, so leaving the transaction this way has written nothing.
    struct ChangedMeanwhile {};
    QStringList columns;
    for (const Value& v : m_values)
        columns << v.column;
    try {
        companyWrite(company, [&](const CompanyTransaction&) {
            const db::ResultSet now = company.select(selectOf(columns));
            for (int c = 0; c < m_values.size(); ++c) {
                const Value& v = m_values[c];
                // With month and year in one group, changing the month from 3 to 4 also checks the
                // year, though only the month is written.
                const bool checked = v.value != v.shown || (v.group >= 0 && groups.contains(v.group));
                // Both reads build the select from the same column order, so position c is the
                // same column in the row and in m_values.
                if (checked && (now.rowCount() == 0 || now.integer(0, c) != v.stored))
                    throw ChangedMeanwhile{};
            }
            company.exec(QStringLiteral("Update PARAM1 set %1 where PRKEY=1").arg(sets.join(QLatin1Char(','))));
        });
    } catch (const ChangedMeanwhile&) {
        return false;
    }
    return true;
}

ShownParameters::Value& ShownParameters::value(const QString& column)
{
    for (Value& v : m_values)
        if (v.column == column)
            return v;
    throw db::DbError(QStringLiteral("Gösterilmeyen parametre: ") + column);
}

const ShownParameters::Value* ShownParameters::find(const QString& column) const
{
    for (const Value& v : m_values)
        if (v.column == column)
            return &v;
    return nullptr;
}

} // namespace vardos

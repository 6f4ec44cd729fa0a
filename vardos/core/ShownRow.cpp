/*
 * Keeps one table row with three values for each column: as stored, as shown and as now entered.
 * Only columns whose entered value differs from the shown one are written back. A column must be
 * registered by read or setStored before setShown, setValue or group names it. store reads the row
 * again under a lock and gives up when a changed column, or another column of its group, no longer
 * holds what was read.
 */
#include "vardos/core/ShownRow.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/CompanyWrite.h"

#include <QSet>

namespace vardos {

namespace {

// A text is compared as text: a list's empty value and the server's NULL
// are the same to the user.
bool same(const QVariant& a, const QVariant& b)
{
    // One text side is enough, so the number 5 equals the text "5".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

QString literal(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return db::sqlText(value.toString());
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

} // namespace

// The key is a whole where condition, put into the select and the update as it stands.
ShownRow::ShownRow(QString table, QString key) : m_table(std::move(table)), m_key(std::move(key)) {}

// What was read and shown.

bool ShownRow::read(db::Connection& connection, const QStringList& columns)
{
    m_values.clear();
    m_groups = 0;
    const db::ResultSet row = connection.select(
        QStringLiteral("Select %1 from %2 where %3").arg(columns.join(QLatin1Char(',')), m_table, m_key));
    // Without a row the columns are still registered, holding 0, so later calls can name them;
    // only the result tells the difference.
    for (int c = 0; c < columns.size(); ++c)
        setStored(columns[c], row.rowCount() > 0 ? row.value(0, c) : QVariant(qint64(0)));
    return row.rowCount() > 0;
}

void ShownRow::setStored(const QString& column, const QVariant& stored)
{
    if (find(column)) {
        Value& v = value(column);
        // Setting a registered column again drops its pending change but keeps its group.
        v.stored = v.shown = v.value = stored;
        return;
    }
    m_values << Value{column, stored, stored, stored};
}

QVariant ShownRow::stored(const QString& column) const
{
    const Value* v = find(column);
    return v ? v->stored : QVariant();
}

void ShownRow::setShown(const QString& column, const QVariant& shown)
{
    Value& v = value(column);
    // Both change together, so showing a value in another form than the stored one does not count
    // as a change.
    v.shown = shown;
    v.value = shown;
}

void ShownRow::setValue(const QString& column, const QVariant& value) { this->value(column).value = value; }

void ShownRow::group(const QStringList& columns)
{
    // A column named in two groups stays in the later one.
    for (const QString& column : columns)
        value(column).group = m_groups;
    ++m_groups;
}

bool ShownRow::changed(const QString& column) const
{
    const Value* v = find(column);
    return v && !same(v->value, v->shown);
}

bool ShownRow::anyChanged() const
{
    for (const Value& v : m_values)
        if (!same(v.value, v.shown))
            return true;
    return false;
}

// Storing: the row is read again under the lock, and each value to be
// stored, with its group, must stand as it was read.

bool ShownRow::stands(db::Connection& connection) const
{
    QSet<int> groups;
    QStringList columns;
    // Groups are collected before anything is compared, because a changed column may come after
    // its companions: with A and B grouped and only B changed, A is checked too. The columns are
    // selected in this same order, so index c below fits both lists.
    for (const Value& v : m_values) {
        columns << v.column;
        if (!same(v.value, v.shown) && v.group >= 0)
            groups.insert(v.group);
    }
    const db::ResultSet now = connection.select(
        QStringLiteral("Select %1 from %2 where %3 for update").arg(columns.join(QLatin1Char(',')), m_table, m_key));
    if (now.rowCount() == 0)
        return false;
    for (int c = 0; c < m_values.size(); ++c) {
        const Value& v = m_values[c];
        const bool checked = !same(v.value, v.shown) || (v.group >= 0 && groups.contains(v.group));
        if (checked && !same(now.value(0, c), v.stored))
            return false;
    }
    return true;
}

void ShownRow::write(db::Connection& connection) const
{
    QStringList sets;
    for (const Value& v : m_values)
        if (!same(v.value, v.shown))
            sets << v.column + QLatin1Char('=') + literal(v.value);
    if (!sets.isEmpty())
        connection.exec(QStringLiteral("Update ") + m_table + QStringLiteral(" set ") + sets.join(QLatin1Char(','))
                        + QStringLiteral(" where ") + m_key);
}

bool ShownRow::store(db::Connection& company) const
{
    // With nothing changed the database is not asked, even if the row has changed there.
    if (!anyChanged())
        return true;
    struct ChangedMeanwhile {};
    try {
        companyWrite(company, [&](const CompanyTransaction&) {
            // Throwing leaves the callback before write runs; the catch below turns just this type
            // into false.
            if (!stands(company))
                throw ChangedMeanwhile{};
            write(company);
        });
    } catch (const ChangedMeanwhile&) {
        return false;
    }
    // The kept values are not refreshed, so anyChanged() stays true until the row is read or set
    // again.
    return true;
}

ShownRow::Value& ShownRow::value(const QString& column)
{
    for (Value& v : m_values)
        if (v.column == column)
            return v;
    throw db::DbError(QStringLiteral("Gösterilmeyen alan: ") + column);
}

const ShownRow::Value* ShownRow::find(const QString& column) const
{
    for (const Value& v : m_values)
        if (v.column == column)
            return &v;
    return nullptr;
}

} // namespace vardos

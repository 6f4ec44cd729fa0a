/*
 * Keeps records in a Dataset whose columns follow the field list in order, so one index serves
 * both the field's definition and its value. Writes go to the current record, which is the last
 * one appended; closing forgets it, and the next write starts a new one.
 */
#include "platform/report/MemoryTable.h"

#include "platform/report/ReportError.h"

#include <cmath>

namespace report {

namespace {
QStringList fieldNames(const QList<MemoryTable::Field>& fields)
{
    QStringList names;
    for (const MemoryTable::Field& f : fields)
        names << f.name;
    return names;
}
} // namespace

MemoryTable::MemoryTable(const QList<Field>& fields) : m_fields(fields), m_rows(fieldNames(fields)) {}

void MemoryTable::close()
{
    m_rows.clear();
    m_current = -1;
    m_open = false;
}

void MemoryTable::append()
{
    m_open = true;
    // The new row comes filled with NULLs; text fields are then set to an empty text.
    m_current = m_rows.appendRow(QVariantList());
    for (int c = 0; c < m_fields.size(); ++c)
        m_rows.setValue(m_current, c, m_fields[c].type == Type::Text ? QVariant(QString()) : QVariant());
}

void MemoryTable::setText(const QString& field, const QString& value)
{
    // Looked up before a record is started, so an unknown name throws without leaving an empty
    // record behind.
    const int c = requireField(field);
    if (m_current < 0)
        append();
    m_rows.setValue(m_current, c, value.left(m_fields[c].size));
}

void MemoryTable::setNumber(const QString& field, double value)
{
    const int c = requireField(field);
    if (m_current < 0)
        append();
    switch (m_fields[c].type) {
    case Type::Text: m_rows.setValue(m_current, c, QString::number(value).left(m_fields[c].size)); break;
    // Rounded to the nearest whole number, halves away from zero: 2.5 becomes 3, -2.5 becomes -3.
    case Type::Integer: m_rows.setValue(m_current, c, qlonglong(std::llround(value))); break;
    case Type::Float: m_rows.setValue(m_current, c, value); break;
    }
}

// With no current record the row is -1, which reads as empty; an unknown field still throws.
QString MemoryTable::text(const QString& field) const { return m_rows.text(m_current, m_fields[requireField(field)].name); }

int MemoryTable::requireField(const QString& field) const
{
    const int c = m_rows.column(field);
    if (c < 0)
        throw ReportError(QStringLiteral("Alan bulunamadı : ") + field);
    return c;
}

} // namespace report

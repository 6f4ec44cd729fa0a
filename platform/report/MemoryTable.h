#pragma once

#include "platform/report/Dataset.h"

#include <QList>
#include <QString>

namespace report {

// An in-memory table of typed fields, such as a report's header record:
// text fields of fixed sizes, integer and float fields. Closing it empties
// it; append starts a record that the field writes fill and post ends.
class MemoryTable {
public:
    enum class Type { Text, Integer, Float };
    struct Field {
        QString name;
        int size = 20; // characters of a text field
        Type type = Type::Text;
    };
    explicit MemoryTable(const QList<Field>& fields);

    // State.
    void close();
    void open() { m_open = true; }
    bool isOpen() const { return m_open; }

    // Records: a new record's text fields are empty, its numbers unset
    // (printed as nothing). A text longer than its field is cut to the
    // field's size; a number goes into a number field as such, so a template
    // formats it. An unknown field name throws ReportError.
    void append();
    void setText(const QString& field, const QString& value);
    void setNumber(const QString& field, double value);
    void post() {}
    QString text(const QString& field) const;
    int recordCount() const { return m_rows.rowCount(); }

    const Dataset& rows() const { return m_rows; }

private:
    int requireField(const QString& field) const;

    QList<Field> m_fields;
    Dataset m_rows;
    int m_current = -1;
    bool m_open = false;
};

} // namespace report

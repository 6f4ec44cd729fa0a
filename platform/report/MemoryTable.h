#pragma once

#include "platform/report/Dataset.h"

#include <QList>
#include <QString>

namespace report {

// An in-memory table of text fields of fixed sizes, such as a report's
// header record: closing it empties it; append starts a record that the
// field writes fill and post ends.
class MemoryTable {
public:
    struct Field {
        QString name;
        int size;
    };
    explicit MemoryTable(const QList<Field>& fields);

    // State.
    void close();
    void open() { m_open = true; }
    bool isOpen() const { return m_open; }

    // Records: a value longer than its field is cut to the field's size; an
    // unknown field name throws ReportError.
    void append();
    void setText(const QString& field, const QString& value);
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

#pragma once

#include <QList>
#include <QString>

namespace db { class Connection; }

namespace vardos {

// The values of the company's parameter row (PARAM1, the lock row) that a
// form shows and lets the user change. The form writes back only what the
// user changed: a value it merely showed is never written over another
// terminal's work, such as a period start that a year-end carried while
// the form was open.
class ShownParameters {
public:
    // Reads the row as the form shows it.
    void read(db::Connection& company, const QStringList& columns);
    qint64 stored(const QString& column) const;

    // What the form showed of a column, which a stored value outside the
    // form's choices may differ from, and the value it holds at saving.
    // A column never shown as anything else is shown as stored.
    void setShown(const QString& column, qint64 shown);
    void setValue(const QString& column, qint64 value);
    // Columns changed together (a month and its year): one changed is
    // stored only while none of the group changed since the row was read.
    void group(const QStringList& columns);

    // Stores the values that differ from what was shown, under the company
    // lock. False, with nothing stored, when one of them or of its group
    // was changed by another terminal since the row was read.
    bool store(db::Connection& company) const;

private:
    struct Value {
        QString column;
        qint64 stored = 0;
        qint64 shown = 0;
        qint64 value = 0;
        int group = -1;
    };
    Value& value(const QString& column);
    const Value* find(const QString& column) const;

    QList<Value> m_values;
    int m_groups = 0;
};

} // namespace vardos

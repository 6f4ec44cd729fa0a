#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db { class Connection; }

namespace vardos {

// The values of one row that a form shows and lets the user change (the
// company's parameter row, an account row, a company's row in PARFIR). The
// form writes back only what the user changed: a value it merely showed is
// never written over another terminal's work, such as a period start that
// a year-end carried while the form was open.
class ShownRow {
public:
    // The row of `table` (a database may stand in front) that `key`, an SQL
    // condition, names.
    ShownRow(QString table, QString key);

    // Reads the row as the form shows it; false when it is not there.
    bool read(db::Connection& connection, const QStringList& columns);
    // A value as the form read it elsewhere (a list's row), shown as read.
    void setStored(const QString& column, const QVariant& stored);
    QVariant stored(const QString& column) const;

    // What the form showed of a column, which a stored value outside the
    // form's choices may differ from, and the value it holds at saving.
    // A column never shown as anything else is shown as stored.
    void setShown(const QString& column, const QVariant& shown);
    void setValue(const QString& column, const QVariant& value);
    // Columns changed together (a month and its year, a card's code, name
    // and tax number): one changed is stored only while none of the group
    // changed since the row was read.
    void group(const QStringList& columns);
    bool changed(const QString& column) const;
    bool anyChanged() const;

    // Inside the caller's locked transaction: the row read again; false
    // when it is gone or a value to be stored, or one of its group, was
    // changed by another terminal since it was read.
    bool stands(db::Connection& connection) const;
    // Writes the values that differ from what was shown.
    void write(db::Connection& connection) const;

    // Both in one write under the company lock: false, with nothing
    // stored, when the row does not stand as read.
    bool store(db::Connection& company) const;

private:
    struct Value {
        QString column;
        QVariant stored;
        QVariant shown;
        QVariant value;
        int group = -1;
    };
    Value& value(const QString& column);
    const Value* find(const QString& column) const;

    QString m_table;
    QString m_key;
    QList<Value> m_values;
    int m_groups = 0;
};

} // namespace vardos

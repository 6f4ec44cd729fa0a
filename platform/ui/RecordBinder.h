#pragma once

#include "platform/ui/IntegerColumns.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
namespace db { class TableDataset; }

namespace ui {

// Data-aware edits and combos over the fields of a table dataset, and the
// record commands of a record form (store, new, cancel, delete).
//
// Every move of the dataset (a scroll, a new record, an open) shows the
// current row in the widgets. Typing into a widget puts the row into edit
// and marks the widget changed; what was typed reaches the row just before
// it is stored (the dataset asks for it before every post and before a row
// being edited is left), so a value set by the program never overwrites
// typing. A text that is not a number, or a number beyond what the field's
// column holds, is refused with a message naming the field, the focus on
// it, and nothing stored.
class RecordBinder : public QObject {
    Q_OBJECT
public:
    RecordBinder(QObject* parent, db::TableDataset& dataset);

    db::TableDataset& dataset() const { return *m_dataset; }

    // Edits. The caption names the field in a refusal. An empty number or
    // amount is 0; amounts show as "###,###.##" and are kept in whole cents.
    void bindText(QLineEdit* edit, const QString& field);
    void bindNumber(QLineEdit* edit, const QString& field, const QString& caption);
    void bindAmount(QLineEdit* edit, const QString& field, const QString& caption);
    void bindDate(QLineEdit* edit, const QString& field, const QString& caption);
    // Combos: the position of the chosen item, its text, or its text as a
    // whole number (where an empty text is no number).
    void bindPosition(QComboBox* combo, const QString& field);
    void bindText(QComboBox* combo, const QString& field);
    void bindNumber(QComboBox* combo, const QString& field, const QString& caption);

    // Every widget shows the current row, unchanged.
    void refresh();
    // What was typed into the row being edited.
    void writeRecord();
    // Every widget counts as typed into: all of them reach the row at the
    // next post (after a store that was rolled back).
    void markChanged();

    // Record commands. Each that starts a new record ends with the focus on
    // firstField. missingField is the form's required-field test: the field
    // to put the focus on when the record may not be stored, or none.
    QWidget* firstField = nullptr;
    std::function<QWidget*()> missingField;

    // "Kaydet" and "Yeni": stores the record (a stored one is put in edit
    // first) and starts a new one; false, with only the focus moved, when
    // the required-field test refuses it.
    bool save();
    // "Vazgeç": drops the changes and starts a new record.
    void drop();
    // "Sil": a new record is dropped; a stored one is deleted after "KAYIT
    // SİLİNSİN Mİ ?", and a No puts the focus on keepFocus. Both then
    // start a new record.
    void remove(QWidget* keepFocus);
    // A new record, the focus on firstField.
    void startNew();

private:
    enum class Kind { Text, Number, Amount, Date, Position, ComboText, ComboNumber };
    struct Binding {
        QWidget* widget;
        QString field;
        QString caption;
        Kind kind;
        bool changed = false;
    };

    void add(QWidget* widget, const QString& field, const QString& caption, Kind kind);
    void show(Binding& binding);
    void showUnchanged();
    QVariant typed(const Binding& binding);
    void changedByUser(int binding);

    db::TableDataset* m_dataset;
    QList<Binding> m_bindings;
    IntegerColumns m_integerColumns;
    bool m_showing = false;
};

} // namespace ui

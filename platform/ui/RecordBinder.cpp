/*
 * Keeps form widgets and the current dataset row in step, in both directions. The dataset's
 * listeners call refresh() or showUnchanged() to put the row into the widgets, with m_showing
 * raised so that the widgets' own signals are not taken for typing. A user's change goes through
 * changedByUser(), which flags the binding and puts the row into edit; when the dataset calls its
 * record writer, writeRecord() converts the flagged fields with typed() and stores them. The
 * record commands drive the dataset and, unless refused, end in startNew().
 */
#include "platform/ui/RecordBinder.h"

#include "platform/db/DbError.h"
#include "platform/db/TableDataset.h"
#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"
#include "platform/format/Money.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QComboBox>
#include <QDateTime>
#include <algorithm>
#include <QLineEdit>
#include <QPointer>

namespace ui {

namespace {

QString widgetText(QWidget* widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    // The bind functions accept only combos and line edits, so what is not a combo can be cast
    // without a test.
    return static_cast<QLineEdit*>(widget)->text();
}

// A combo shows a text as its own edit text, or as the item with that text.
void showComboText(QComboBox* combo, const QString& text)
{
    // In a fixed list findText() gives -1 for a text that is no item, which leaves nothing
    // selected.
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}

// A stored date, DATE or DATETIME; invalid for none. The "no date" values
// ("31.12.1899", "30.12.1899") show as an empty field.
QDate storedDate(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }
bool isNoDate(const QVariant& v) { return fmt::isNoDateText(fmt::dateText(storedDate(v))); }

} // namespace

RecordBinder::RecordBinder(QObject* parent, db::TableDataset& dataset) : QObject(parent), m_dataset(&dataset)
{
    // The listeners are not taken back when the binder is destroyed; the QPointer is null by then,
    // and a late call does nothing.
    QPointer<RecordBinder> self(this);
    const auto refreshAll = [self] {
        if (self)
            self->refresh();
    };
    dataset.addScrollListener(refreshAll);
    dataset.addRowsListener(refreshAll);
    // A value the program set shows at once; a stored or dropped row shows whole.
    dataset.addValueListener([self](int row) {
        if (!self || row != self->m_dataset->recNo())
            return;
        // In edit, widgets typed into keep their text, as it has not reached the row yet. Out of
        // edit nothing is pending, and the flags are cleared as well.
        if (self->m_dataset->isEditing())
            self->showUnchanged();
        else
            self->refresh();
    });
    dataset.addRecordWriter([self] {
        if (self)
            self->writeRecord();
    });
}

// Bindings.

void RecordBinder::add(QWidget* widget, const QString& field, const QString& caption, Kind kind)
{
    // The lambda keeps an index, not a reference: a later push_back may move the bindings in
    // memory.
    const int index = int(m_bindings.size());
    m_bindings.push_back({widget, field, caption, kind});
    const auto changed = [this, index] { changedByUser(index); };
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Both signals are needed: this one for a picked item, the next for text typed into an
        // editable combo. When both fire, the flag is just set twice.
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
        connect(combo, &QComboBox::editTextChanged, this, changed);
    } else {
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this, changed);
    }
}

void RecordBinder::bindText(QLineEdit* edit, const QString& field) { add(edit, field, {}, Kind::Text); }
void RecordBinder::bindNumber(QLineEdit* edit, const QString& field, const QString& caption) { add(edit, field, caption, Kind::Number); }
void RecordBinder::bindAmount(QLineEdit* edit, const QString& field, const QString& caption) { add(edit, field, caption, Kind::Amount); }
void RecordBinder::bindDate(QLineEdit* edit, const QString& field, const QString& caption) { add(edit, field, caption, Kind::Date); }
void RecordBinder::bindPosition(QComboBox* combo, const QString& field) { add(combo, field, {}, Kind::Position); }
void RecordBinder::bindText(QComboBox* combo, const QString& field) { add(combo, field, {}, Kind::ComboText); }
void RecordBinder::bindNumber(QComboBox* combo, const QString& field, const QString& caption) { add(combo, field, caption, Kind::ComboNumber); }

// Showing the row.

void RecordBinder::refresh()
{
    // Text typed but not yet written is lost here, as the widget is overwritten and its flag
    // cleared.
    for (Binding& b : m_bindings) {
        show(b);
        b.changed = false;
    }
}

void RecordBinder::showUnchanged()
{
    for (Binding& b : m_bindings)
        if (!b.changed)
            show(b);
}

void RecordBinder::show(Binding& b)
{
    const db::TableDataset& ds = *m_dataset;
    // isEditing() counts beside !isEmpty() so that a new row in an empty table still shows its
    // values. With no row, or a field the dataset lacks, the empty QVariant clears texts and
    // combos and formats an amount from 0.0.
    const bool hasRow = ds.isOpen() && (ds.isEditing() || !ds.isEmpty()) && ds.fieldIndex(b.field) >= 0;
    const QVariant v = hasRow ? ds.value(b.field) : QVariant();
    // setText() and setCurrentIndex() emit their signals before they return, so the flag need only
    // be up for the switch below.
    m_showing = true;
    auto* edit = qobject_cast<QLineEdit*>(b.widget);
    auto* combo = qobject_cast<QComboBox*>(b.widget);
    switch (b.kind) {
    case Kind::Text: edit->setText(v.toString()); break;
    case Kind::Number: edit->setText(v.isNull() ? QString() : QString::number(v.toLongLong())); break;
    case Kind::Amount: edit->setText(fmt::formatFloat(QStringLiteral("###,###.##"), v.toDouble())); break;
    case Kind::Date: {
        edit->setText(isNoDate(v) ? QString() : fmt::dateText(storedDate(v)));
        break;
    }
    case Kind::Position: combo->setCurrentIndex(v.isNull() ? -1 : int(v.toLongLong())); break;
    case Kind::ComboText: showComboText(combo, v.toString()); break;
    case Kind::ComboNumber: showComboText(combo, v.isNull() ? QString() : QString::number(v.toLongLong())); break;
    }
    m_showing = false;
}

// Typing.

void RecordBinder::changedByUser(int index)
{
    if (m_showing)
        return;
    // Flagged before edit(): if that call leads to showUnchanged(), the new text stays in the
    // widget.
    m_bindings[index].changed = true;
    db::TableDataset& ds = *m_dataset;
    // Typing edits the row shown; an empty table has none to edit.
    if (ds.isOpen() && !ds.isReadOnly() && !ds.isEditing() && !ds.isEmpty())
        runGuarded([&] { ds.edit(); });
}

QVariant RecordBinder::typed(const Binding& b)
{
    const QString text = widgetText(b.widget);
    const QString trimmed = text.trimmed();
    switch (b.kind) {
    // Text goes to the row untrimmed; only dates and numbers are read from the trimmed text.
    case Kind::Text: case Kind::ComboText: return text;
    // A combo with nothing selected has index -1 and is stored as 0, the first position, once it
    // counts as changed.
    case Kind::Position: return qint64(std::max(0, static_cast<QComboBox*>(b.widget)->currentIndex()));
    case Kind::Date: {
        // An empty masked date field reads "..": no digits is no date, and
        // a stored "no date" value it showed stays as it is.
        if (std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); })) {
            const QVariant stored = m_dataset->value(b.field);
            return isNoDate(stored) ? stored : QVariant();
        }
        const QDate date = fmt::parseDateText(trimmed);
        if (!date.isValid())
            throw db::DbError(QStringLiteral("%1: '%2' geçerli bir tarih değil.").arg(b.caption, trimmed));
        // With a valid date, QDateTime turns the null QTime into midnight, so a DateTime column
        // gets the day at 00:00.
        return m_dataset->fieldKind(m_dataset->fieldIndex(b.field)) == db::ResultSet::Kind::DateTime
                   ? QVariant(QDateTime(date, QTime()))
                   : QVariant(date);
    }
    case Kind::Number: case Kind::Amount: case Kind::ComboNumber: break;
    }
    if (trimmed.isEmpty()) {
        if (b.kind == Kind::ComboNumber)
            throw fmt::ConversionError::inField(trimmed, b.caption);
        return b.kind == Kind::Amount ? QVariant(0.0) : QVariant(qint64(0));
    }
    // Inner spaces are dropped too: "1 250" is read as 1250.
    QString number = trimmed;
    number.remove(QLatin1Char(' '));
    if (b.kind == Kind::Amount)
        return fmt::parseScreenAmount(number, b.caption).toDouble();
    const IntegerRange range = m_integerColumns.of(*m_dataset, b.field);
    return fmt::parseScreenWhole(number, b.caption, range.lowest, range.highest);
}

void RecordBinder::writeRecord()
{
    db::TableDataset& ds = *m_dataset;
    // Flags stay set on this return, so the fields are still written once the row is in edit.
    if (!ds.isEditing())
        return;
    // Every changed field is read first: a refusal stores none of them.
    QList<QPair<int, QVariant>> values;
    for (int i = 0; i < m_bindings.size(); ++i) {
        const Binding& b = m_bindings[i];
        if (!b.changed)
            continue;
        // The exception goes on after the focus is moved, so the caller does not carry on as if
        // the record were written. No flag is cleared yet, and the next attempt reads all the
        // typed fields again.
        try {
            values.push_back({i, typed(b)});
        } catch (...) {
            b.widget->setFocus();
            throw;
        }
    }
    for (const auto& [i, value] : values) {
        // Cleared before setValue(), so the value listener shows the stored form in this widget:
        // "1 250" typed into a number field becomes "1250". Fields later in the list are still
        // flagged and keep their text meanwhile.
        m_bindings[i].changed = false;
        ds.setValue(m_bindings[i].field, value);
    }
}

void RecordBinder::markChanged()
{
    for (Binding& b : m_bindings)
        b.changed = true;
}

// Record commands.

bool RecordBinder::save()
{
    // With no test set, the record counts as complete.
    if (QWidget* missing = missingField ? missingField() : nullptr) {
        missing->setFocus();
        return false;
    }
    // writeRecord() does nothing outside edit, so edit() has to come before post() or the flagged
    // fields would not be stored.
    m_dataset->edit();
    m_dataset->post();
    // Not reached when post() throws, so a refused record is not replaced by a new one.
    startNew();
    return true;
}

void RecordBinder::drop()
{
    m_dataset->cancel();
    startNew();
}

void RecordBinder::remove(QWidget* keepFocus)
{
    db::TableDataset& ds = *m_dataset;
    if (ds.state() == db::TableDataset::State::Insert) {
        drop();
        return;
    }
    // keepFocus must not be null, as a No uses it directly.
    if (!Dialogs::question(QStringLiteral("KAYIT SİLİNSİN Mİ ?"), QStringLiteral("KAYIT"))) {
        keepFocus->setFocus();
        return;
    }
    ds.remove();
    startNew();
}

void RecordBinder::startNew()
{
    m_dataset->append();
    // firstField may be left unset; the focus then stays where it is.
    if (firstField)
        firstField->setFocus();
}

} // namespace ui

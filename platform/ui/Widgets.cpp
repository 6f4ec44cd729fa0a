/*
 * Builds the forms' small widgets with a shared behaviour, so that each form need not set it up.
 * The makers build on one another: the date field and the key catcher start from the plain field
 * and so get its validator, and the placed variants only add a geometry. Each widget is created as
 * a child of the given parent, which then owns it. The width helpers share one measure of what a
 * field's frame takes.
 */
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSizePolicy>
#include <QValidator>

namespace ui {

namespace {

// Enter, the keypad's too, presses the button that has the focus, as Space
// does, in a dialog or a main window alike. It is never a default button
// (no auto-default), so Enter in a field never presses it.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The keypad's Enter carries the keypad modifier, so that one is masked out before the
        // test. Enter with Ctrl, Shift or Alt goes the usual way of a push button.
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QPushButton::keyPressEvent(event);
            return;
        }
        event->accept();
        click();
    }
};

} // namespace

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new Button(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    QPushButton* b = button(parent, name, caption);
    b->setGeometry(place);
    return b;
}

QPushButton* speedButton(QWidget* parent, const char* name, const QString& caption)
{
    QPushButton* b = button(parent, name, caption);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

namespace {

// Takes the control characters out of the text instead of refusing the
// whole change, so a pasted "Ali<Tab>Veli" arrives as "AliVeli".
class NoControlCharacters : public QValidator {
public:
    using QValidator::QValidator;

    // Packs the kept characters to the front of the same string and always accepts, so the line
    // edit takes the changed text. For "A<Tab>B" with the cursor at 3, the tab at 1 is skipped, B
    // moves to 1, the text is cut to 2 and the cursor becomes 2.
    State validate(QString& input, int& pos) const override
    {
        qsizetype kept = 0;
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input.at(i).category() == QChar::Other_Control) {
                // Compared with the original position, not the moving cursor: only characters
                // removed before it shift it left.
                if (i < pos)
                    --cursor;
                continue;
            }
            // The write position never passes the read position, so no unread character is
            // overwritten.
            input[kept++] = input.at(i);
        }
        input.truncate(kept);
        pos = cursor;
        return Acceptable;
    }
};

} // namespace

void takeNoControlCharacters(QLineEdit* edit) { edit->setValidator(new NoControlCharacters(edit)); }

QLineEdit* field(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    takeNoControlCharacters(e);
    // Zero or less keeps Qt's own length limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

namespace {

// What a field's frame, margins and cursor take of its width: its size hint
// is room for 17 "x" plus these.
int textChrome(const QLineEdit* field)
{
    // With an "x" of 7 pixels and a hint of 131 this gives 131 - 119 + 1 = 13.
    return field->sizeHint().width() - 17 * field->fontMetrics().horizontalAdvance(QLatin1Char('x')) + 1;
}

} // namespace

// Measures with the font the field has now; a font set later needs another call.
void fitText(QLineEdit* field, const QString& widest)
{
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + textChrome(field));
}

// With 13 pixels of chrome a field 120 wide has room for 107; a field narrower than its chrome
// gives a negative result.
int textRoom(const QLineEdit* field) { return field->width() - textChrome(field); }

QLineEdit* dateField(QWidget* parent, const char* name)
{
    QLineEdit* e = field(parent, name);
    // In the mask a 9 demands a digit and a 0 allows one, so day and month must be complete while
    // the year may be short.
    e->setInputMask(QStringLiteral("99.99.0000;_"));
    fitText(e, QStringLiteral("00.00.0000"));
    return e;
}

QLineEdit* keyCatcher(QWidget* parent, const char* name)
{
    QLineEdit* e = field(parent, name);
    // Shrunk to nothing rather than hidden, because a hidden widget cannot hold the keyboard
    // focus.
    e->setFixedSize(0, 0);
    return e;
}

QDateEdit* datePicker(QWidget* parent, const char* name, QLineEdit* field)
{
    auto* p = new QDateEdit(QDate::currentDate(), parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Connected after the starting date is set, so creating the picker leaves the field's text
    // alone. The field is also the connection's context, so the link ends when the field is
    // destroyed and the lambda never uses a dead pointer.
    QObject::connect(p, &QDateEdit::dateChanged, field,
                     [field](const QDate& date) { field->setText(date.toString(QStringLiteral("dd.MM.yyyy"))); });
    return p;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

QComboBox* typedCombo(QWidget* parent, const char* name, const QStringList& items)
{
    QComboBox* c = combo(parent, name, items);
    // Must come before the next line: a combo box has no line edit until it is editable.
    c->setEditable(true);
    takeNoControlCharacters(c->lineEdit());
    return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    QLabel* l = label(parent, name, text);
    l->setGeometry(place);
    return l;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QFrame* panel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

void keepPlaceWhenHidden(QWidget* widget)
{
    // The policy is a copy, so the changed one has to be set back. Only a layout heeds this flag.
    QSizePolicy keep = widget->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(keep);
}

// The gap goes in unchanged: "Abc", two blanks and "Xyz" give "Frm : [ Abc ]  Xyz".
QString formCaption(const QString& shortName, const QString& gap, const QString& title)
{
    return QStringLiteral("Frm : [ ") + shortName + QStringLiteral(" ]") + gap + title;
}

} // namespace ui

#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QRadioButton;
class QRect;
class QWidget;

namespace ui {

// Makers of the small widgets every form places. Each takes the component's
// name from the form, so tests and handlers find it with findChild.

// A button that Enter presses when it has the focus, and that Enter on a
// field never presses by accident.
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
// The same at a fixed place on its parent.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place);
// A button pressed by the mouse or its key only: it never takes the focus
// from the field being typed in.
QPushButton* speedButton(QWidget* parent, const char* name, const QString& caption);

// A line edit that takes no control characters (tab, escape, bell, line
// breaks ...), typed, pasted or dropped: they would reach names,
// statements and the files written for outside readers. Every text field
// the makers below build gets it.
void takeNoControlCharacters(QLineEdit* edit);

// An entry field; a positive maxLength is the width of the column it feeds,
// so nothing typed is cut silently on saving.
QLineEdit* field(QWidget* parent, const char* name, int maxLength = 0);

// Widens a field so that `widest`, the widest value it shows, fits without
// scrolling; layouts keep it at least that wide.
void fitText(QLineEdit* field, const QString& widest);
// The width a field's text has inside its frame and margins.
int textRoom(const QLineEdit* field);

// A date typed as day, month and year into the mask "99.99.0000" (blanks
// shown as "_"), as the date fields of the forms are; wide enough for the
// whole date.
QLineEdit* dateField(QWidget* parent, const char* name);

// The field that holds a menu's keyboard focus and takes its keys: it has
// no size, so nothing of it shows on the menu.
QLineEdit* keyCatcher(QWidget* parent, const char* name);

// A calendar beside a date field: a picked date is written into the field
// as dd.mm.yyyy. It starts on today.
QDateEdit* datePicker(QWidget* parent, const char* name, QLineEdit* field);

// A pick list of fixed items, the first chosen.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items);
// A pick list whose text may also be typed.
QComboBox* typedCombo(QWidget* parent, const char* name, const QStringList& items);

QLabel* label(QWidget* parent, const char* name, const QString& text = {});
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place);

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption);
// A framed panel that groups a part of a form and is shown or hidden whole.
QFrame* panel(QWidget* parent, const char* name);

// A widget that a panel stands in for now and then keeps its place while
// hidden, so the fields around it do not move.
void keepPlaceWhenHidden(QWidget* widget);

// A form's caption: "Frm : [ <shortName> ]" followed by the form's own gap
// of blanks and its title, letter for letter.
QString formCaption(const QString& shortName, const QString& gap, const QString& title);

} // namespace ui

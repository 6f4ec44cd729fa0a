#pragma once

#include <QString>
#include <Qt>

class QWidget;

// Typing into offscreen widgets as a person would: one key event per
// character (Turkish letters included), and single keys with modifiers.
namespace keys {

void type(QWidget* widget, const QString& text);
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The same keys as the keyboard sends them: to the window of `widget`,
// which hands them to the widget that has the focus there, or to none.
void typeToWindow(QWidget* widget, const QString& text);
void pressInWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace keys

/*
 * Sends key events through QTest, either straight to a widget, whether or not it has the focus, or
 * to its native window.
 */
#include "tests/support/Keys.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace keys {

void type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // Only codes below 128 serve as key: 'a' gives 65, which is Qt::Key_A, while 'ş' gives 0
        // and is carried by its text alone.
        const int key = c.toUpper().unicode() < 128 ? c.toUpper().unicode() : 0;
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(key), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

void typeToWindow(QWidget* widget, const QString& text)
{
    // The handle is null until the top-level widget has a native window, so show it first.
    QWindow* window = widget->window()->windowHandle();
    for (QChar c : text) {
        const int key = c.toUpper().unicode() < 128 ? c.toUpper().unicode() : 0;
        QTest::sendKeyEvent(QTest::Press, window, Qt::Key(key), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}

void pressInWindow(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

} // namespace keys

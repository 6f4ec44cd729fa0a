/*
 * Translates Qt keys into Windows virtual-key codes. Function keys, digits and Latin letters are
 * computed by offset, named keys and punctuation come from a switch, and what remains is judged by
 * the text the key typed. The keypad flag separates keys that share one Qt code.
 */
#include "platform/ui/KeyMap.h"

#include <QKeyEvent>

namespace ui {

int virtualKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool pad = modifiers & Qt::KeypadModifier;
    // Both numberings run without gaps here: F4 is 112 + 3 = 115.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vk::F1 + (key - Qt::Key_F1);
    // Key_5 gives 53 from the main row and 101 from the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (pad ? 96 : 48) + (key - Qt::Key_0);
    // Latin letters return here whatever their text is, so the i and ı cases below serve only keys
    // that came with another Qt code.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Enter;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::PageUp;
    case Qt::Key_PageDown: return vk::PageDown;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_Plus: return pad ? vk::Add : 187;
    case Qt::Key_Minus: return pad ? vk::Subtract : 189;
    case Qt::Key_Asterisk: return vk::Multiply;
    case Qt::Key_Slash: return pad ? vk::Divide : 191;
    case Qt::Key_Comma: return pad ? vk::Decimal : 188;
    case Qt::Key_Period: return pad ? vk::Decimal : 190;
    default: break;
    }
    // The letter keys of the Turkish layout that have no Latin letter.
    const QChar c = text.isEmpty() ? QChar() : text.at(0).toLower();
    // The text was lower-cased, so Ş and ş both give 186.
    switch (c.unicode()) {
    case u'ş': return 186;
    case u'ö': return 191;
    case u'ğ': return 219;
    case u'ç': return 220;
    case u'ü': return 221;
    case u'i': return 222;
    case u'ı': return 73;
    default: break;
    }
    // A key known only by its text still gets its letter code, "q" giving 81; other text ends as
    // 0.
    if (c.isLetter() && c.unicode() < 128)
        return c.toUpper().unicode();
    return 0;
}

int virtualKey(const QKeyEvent* event)
{
    return virtualKey(event->key(), event->modifiers(), event->text());
}

} // namespace ui

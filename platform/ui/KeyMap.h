#pragma once

#include <Qt>

class QKeyEvent;

namespace ui {

// Windows virtual-key codes, which the programs store and compare
// (F1 = 112 ... F12 = 123, Enter 13, Esc 27, digits 48-57, pad 96-105, ...).
namespace vk {
constexpr int Back = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34,
              End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
              F1 = 112, F12 = 123, Add = 107, Subtract = 109, Multiply = 106, Divide = 111, Decimal = 110;
constexpr int F(int n) { return F1 + n - 1; }
} // namespace vk

// The virtual-key code of a key event; 0 for keys the programs never read.
int virtualKey(const QKeyEvent* event);
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace ui

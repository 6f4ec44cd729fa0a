/*
 * Remembers the focused widget at construction and refocuses it at destruction, unless it was
 * deleted or hidden meanwhile.
 */
#include "platform/ui/FocusReturn.h"

#include <QApplication>
#include <QWidget>

namespace ui {

FocusReturn::FocusReturn() : m_widget(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn()
{
    if (!m_widget || !m_widget->isVisible())
        return;
    m_widget->window()->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
}

} // namespace ui

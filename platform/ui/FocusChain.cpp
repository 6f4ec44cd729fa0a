#include "platform/ui/FocusChain.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"

#include <QKeyEvent>

namespace ui {

FocusChain::FocusChain(QObject* parent, QList<QWidget*> fields, bool arrows) : QObject(parent), m_arrows(arrows)
{
    for (QWidget* w : fields) {
        m_fields << w;
        w->installEventFilter(this);
    }
}

void FocusChain::focusNext(QWidget* from)
{
    const int i = m_fields.indexOf(from);
    for (int k = 1; i >= 0 && k <= m_fields.size(); ++k) {
        QWidget* w = m_fields[(i + k) % m_fields.size()];
        if (w && w->isEnabled() && w->isVisible()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void FocusChain::focusPrevious(QWidget* from)
{
    const int i = m_fields.indexOf(from);
    for (int k = 1; i >= 0 && k <= m_fields.size(); ++k) {
        QWidget* w = m_fields[(i - k + m_fields.size()) % m_fields.size()];
        if (w && w->isEnabled() && w->isVisible()) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
}

bool FocusChain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (onKey) {
        const int code = virtualKey(key);
        bool taken = false;
        // A refused command counts as taken: the key did its work.
        if (code != 0 && (!runGuarded([&] { taken = onKey(w, code); }) || taken))
            return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        focusNext(w);
        return true;
    }
    if (m_arrows && key->key() == Qt::Key_Down) {
        focusNext(w);
        return true;
    }
    if (m_arrows && key->key() == Qt::Key_Up) {
        focusPrevious(w);
        return true;
    }
    return false;
}

} // namespace ui

/*
 * Moves the keyboard focus through a list of fields by filtering their key presses. A key goes
 * first to onKey; then Enter and, if enabled, the arrows start a walk that asks neighbour() for
 * one field after another until one can take the focus. Fields and link targets are held by
 * guarded pointers, so a deleted one reads as null and ends the walk.
 */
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

void FocusChain::setNext(QWidget* from, QWidget* to) { m_next.insert(from, to); }

void FocusChain::setPrevious(QWidget* from, QWidget* to) { m_previous.insert(from, to); }

QWidget* FocusChain::neighbour(QWidget* from, bool forward) const
{
    const QHash<QWidget*, QPointer<QWidget>>& links = forward ? m_next : m_previous;
    // A link wins over the list order even when its target has been deleted: the null ends the
    // walk, with no fallback to the order.
    if (const auto it = links.find(from); it != links.end())
        return *it;
    const int i = m_fields.indexOf(from);
    if (i < 0)
        return nullptr;
    const int n = int(m_fields.size());
    // Adding n - 1 steps back by one without a negative index: with 4 fields, back from 0 is (0 +
    // 3) % 4 = 3. The order wraps at both ends.
    return m_fields[(i + (forward ? 1 : n - 1)) % n];
}

void FocusChain::move(QWidget* from, bool forward)
{
    // Links and wrapping can form a loop, so meeting a field already tried ends the walk and
    // leaves the focus where it was.
    QList<QWidget*> passed{from};
    for (QWidget* w = neighbour(from, forward); w && !passed.contains(w); w = neighbour(w, forward)) {
        if (w->isEnabled() && w->isVisible()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        passed << w;
    }
}

void FocusChain::focusNext(QWidget* from) { move(from, true); }

void FocusChain::focusPrevious(QWidget* from) { move(from, false); }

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
    // The keypad's Enter too: amounts are typed on the keypad.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out; with Shift, Ctrl or Alt
    // held, Enter is left to the field.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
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

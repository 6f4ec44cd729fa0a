#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// Keyboard-first entry: Enter moves to the next field of the chain, and,
// when asked for, the Up and Down arrows move back and forth.
class FocusChain : public QObject {
    Q_OBJECT
public:
    explicit FocusChain(QObject* parent, QList<QWidget*> fields, bool arrows = false);

    // A move the chain's order does not make: from a field, Enter and Down
    // (next) or Up (previous) go to the given field.
    void setNext(QWidget* from, QWidget* to);
    void setPrevious(QWidget* from, QWidget* to);

    // A hidden or disabled field passes the move on to its own neighbour in
    // the same direction, so a walk around hidden fields follows their
    // links as well as the order.
    void focusNext(QWidget* from);
    void focusPrevious(QWidget* from);

    // Every key pressed in a field of the chain, as a virtual-key code,
    // before the chain and the field see it (a combo would open its list on
    // F4): true when the form took it. Runs inside the handler boundary.
    std::function<bool(QWidget* field, int key)> onKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* neighbour(QWidget* from, bool forward) const;
    void move(QWidget* from, bool forward);

    QList<QPointer<QWidget>> m_fields;
    QHash<QWidget*, QPointer<QWidget>> m_next, m_previous;
    bool m_arrows;
};

} // namespace ui

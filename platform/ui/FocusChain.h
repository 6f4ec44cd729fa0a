#pragma once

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

    void focusNext(QWidget* from);
    void focusPrevious(QWidget* from);

    // Every key pressed in a field of the chain, as a virtual-key code,
    // before the chain and the field see it (a combo would open its list on
    // F4): true when the form took it. Runs inside the handler boundary.
    std::function<bool(QWidget* field, int key)> onKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_fields;
    bool m_arrows;
};

} // namespace ui

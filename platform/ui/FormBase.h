#pragma once

#include <QDialog>

namespace ui {

// The base of every form: a dialog whose show and key handlers run inside
// the handler boundary, and which Esc does not close by itself (each form
// says what Esc does).
class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);

protected:
    // The form's show handler; runs each time the form is shown.
    virtual void FormShow() {}
    // Keys that reach the form itself, as virtual-key codes.
    virtual void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui

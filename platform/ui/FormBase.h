#pragma once

#include <QDialog>
#include <QMainWindow>
#include <memory>

class QLabel;
namespace sys { class SingleCopy; }

namespace ui {

// The base of every form: a dialog whose show and key handlers run inside
// the handler boundary, and which Esc does not close by itself (each form
// says what Esc does).
class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);

protected:
    // The form's show handler; runs each time the form is shown. When it
    // stops on an error, the form is closed (rejected) after the message.
    virtual void FormShow() {}
    // Keys that reach the form itself, as virtual-key codes.
    virtual void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The base of a program's main menu: a main window whose show handler runs
// inside the handler boundary each time it is shown.
class MainFormBase : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFormBase(QWidget* parent = nullptr);
    ~MainFormBase() override;

protected:
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;

    // Start-up pieces every main menu shares. takeSingleCopy holds the
    // program's one running copy while the menu lives; a second copy is
    // told so and gets false.
    bool takeSingleCopy(const QString& programName);
    // "Ip: " and this computer's address, "..." when it has none.
    static QString hostAddressText();
    // The status-bar clock: the date as d/M/yyyy, the time as HH:mm:ss.
    static void showClock(QLabel* date, QLabel* time);

private:
    std::unique_ptr<sys::SingleCopy> m_singleCopy;
};

} // namespace ui

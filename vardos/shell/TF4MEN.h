#pragma once

#include <QMainWindow>
#include <memory>

class QLabel;

namespace sys { class SingleCopy; }

namespace vardos {

// The main menu: the program's main window.
class TF4MEN : public QMainWindow {
    Q_OBJECT
public:
    explicit TF4MEN(QWidget* parent = nullptr);
    ~TF4MEN() override;

    // The creation handler: formats, the single running copy, the host
    // address and the start values of the program state. False when
    // another copy runs; the program then ends at once with code 0.
    bool FormCreate();
    // The show handler: while nobody is logged in it runs the login, and
    // closes the menu, ending the program, when nobody logged in.
    void FormShow();

    // Company selection and the period dates (F4, "5", and after the
    // login). False when the selection was left without choosing; the
    // caller then asks whether to leave the program.
    bool FF4Click();

    QLabel* LIP = nullptr;
    QLabel* LFIR = nullptr;
    // The year of today, for the web-link panel.
    QString YIL;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<sys::SingleCopy> m_singleCopy;
};

} // namespace vardos

#pragma once

#include "platform/ui/FormBase.h"
#include <functional>
#include <memory>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace db { class DailyBackup; }
namespace ui { class Calculator; }

namespace vardos {

class AccessBox;

// The main menu: the program's main window. It runs the login and the
// company selection, computes the period dates, starts the daily backup and
// opens every area of the program by digit and function keys.
class TF4MEN : public ui::MainFormBase {
    Q_OBJECT
public:
    explicit TF4MEN(QWidget* parent = nullptr);
    ~TF4MEN() override;

    // The creation handler: formats, the single running copy, the host
    // address and the start values of the program state. False when
    // another copy runs; the program then ends at once with code 0.
    bool FormCreate();

    // Buttons and the side panel.
    QPushButton* HPL;
    QPushButton* FISX;
    QPushButton* LISX;
    QPushButton* CIKIS;
    QFrame* KUT1;
    QPushButton* FF4;
    QPushButton* FF5;
    QPushButton* WEB;
    QPushButton* HMAK;
    // Labels.
    QLabel* VL1P;
    QLabel* VL2;
    QLabel* VL3;
    QLabel* VL4;
    QLabel* VL5;
    QLabel* LFIR;
    QLabel* LIP;
    QLabel* LB3;
    QLabel* LBASLIK;
    // The field that keeps the focus between actions.
    QLineEdit* EDUR;
    // The access box of the year-end carry-forward.
    AccessBox* YETKI;
    // The calculator panel.
    QFrame* HESAP;
    ui::Calculator* HESMAK;
    QPushButton* CIKHES;
    // The web-link panel and its eleven buttons.
    QFrame* PANWEB;
    QList<QPushButton*> WEBLINK;
    QTimer* Timer1;
    // The year of today, for the web-link panel.
    QString YIL;

    // Handlers.
    void FormShow() override;
    void HPLClick();
    void FISXClick();
    void LISXClick();
    void FF5Click();
    // Company selection, period dates and the daily backup; false when the
    // selection was left without a company.
    bool FF4Click();
    // The company selection as the keys run it: left without a company, it
    // asks whether to leave the program.
    void FIRMA_SECIMI();
    void CIKISClick();
    void YETKI_AC();
    void YILSONU_DEVIR();
    void LB3DblClick();
    void HMAKClick();
    void CIKHESClick();
    void WEBClick();
    void WEBEGIR(int button);
    void Timer1Timer();

    // The user's output type and VAT mode from PARKUL.
    void PRN_OKU();
    // Today's backup of the company, when its settings ask for one.
    void YEDEK_KONTROL();

    db::DailyBackup& backup() const { return *m_backup; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a key was pressed: in EDUR, on FISX or on the form itself.
    enum Place { InEdur = 1, OnFisx = 2, OnForm = 4 };
    bool runKey(int virtualKey, Place place);
    // Every action hides the pop-ups, shows the side panel and turns the
    // captions black; the used button turns red when its form has closed.
    void runAction(QAbstractButton* used, const std::function<void()>& action);
    void hidePanels();
    // True when a company is chosen; else tells the user to choose one.
    bool companyChosen();
    // Closing the main menu ends the program.
    void endProgram();

    std::unique_ptr<db::DailyBackup> m_backup;
    QString m_customAddress;
    bool m_ending = false;
};

} // namespace vardos

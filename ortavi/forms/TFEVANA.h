#pragma once

#include "platform/ui/FormBase.h"
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace db { class DailyBackup; }
namespace ui { class Calculator; }

namespace ortavi {

// The main menu, driven by digit and function keys: the front-desk forms,
// the definitions panel, the web links, the calculator and the exit.
class TFEVANA : public ui::MainFormBase {
    Q_OBJECT
public:
    explicit TFEVANA(QWidget* parent = nullptr);
    ~TFEVANA() override;

    // The creation handler: the single running copy, the host address and
    // the start values of the program state. False when another copy runs;
    // the program then ends at once with code 0.
    bool FormCreate();

    // Panels and their buttons; index n holds the button numbered n.
    QWidget* Panel13;
    QWidget* KUTF;
    QWidget* Kut1;
    QWidget* PanWeb;
    QWidget* HESAP;
    std::array<QPushButton*, 9> ABUT{};
    std::array<QPushButton*, 8> TBUT{};
    std::array<QPushButton*, 11> WBUTON{};
    QPushButton* FF5;
    QPushButton* WEB;
    QPushButton* HMAK;
    QPushButton* HESKAPAT;
    QPushButton* CIKIS;
    ui::Calculator* Hesap;
    // Holds the focus while the menu is in use; every menu key arrives here.
    QLineEdit* Edur;
    QLabel* Label1;
    QLabel* LIP;
    QLabel* VL1P;
    QLabel* VL2;
    QLabel* VL3;
    QLabel* VL4;
    QLabel* VL5;
    QLabel* Label12;
    QTimer* Timer1;

    // Form state: the year of the start-up day, the web button pressed and
    // the invoice template number read before the guest card opens.
    QString YIL;
    int WEB_NO = 0;
    int FIRFATN1 = 0;

    // Handlers.
    void FormShow() override;
    void KUTSIL();
    void ABUT1Click();
    void FrontDeskClick(int n);
    void FF5Click();
    void TBUTClick(int n);
    void WEBClick();
    void WBUTONClick(int n);
    void WEBEGIR();
    void HMAKClick();
    void HESKAPATClick();
    void CIKISClick();
    void EDURKeyDown(int key);
    void Timer1Timer();
    void FATPAR_OKU();

    // The daily backup, started right after a login.
    void YEDEK_KONTROL();
    db::DailyBackup& backup() const { return *m_backup; }

    // The address of web link n (1-9).
    QString webAddress(int n) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openFrontDesk(int n, const QString& className, const std::function<void()>& handOver = {});

    std::unique_ptr<db::DailyBackup> m_backup;
};

} // namespace ortavi

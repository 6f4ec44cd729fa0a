#pragma once

#include "platform/ui/FormBase.h"
#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/LineRules.h"
#include "vardos/vouchers/VoucherHeader.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class ResultGrid; }

namespace vardos {

class VoucherLineGrid;
class VoucherSidePanels;
class VoucherPrint;

// "FİŞ  GİRİŞ": new journal, receipt and payment vouchers are typed here
// line by line, kept in the user's work table until saved (so an
// interrupted voucher is resumed at the next opening), checked for balance
// and saved in one step through the voucher store.
class TF4FIS1 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4FIS1(QWidget* parent = nullptr);

    // Header.
    QFrame* PNU1 = nullptr;
    QLineEdit* ME1 = nullptr;
    QLineEdit* MNO = nullptr;
    QRadioButton* RBUT1 = nullptr;   // Mahsup
    QRadioButton* RBUT2 = nullptr;   // Tahsil
    QRadioButton* RBUT3 = nullptr;   // Tediye
    QLabel* MAYYIL = nullptr;
    QLabel* LFIR = nullptr;
    QPushButton* CIKX = nullptr;
    QPushButton* GUNCX = nullptr;
    QFrame* PNU2 = nullptr;
    QLabel* LFTIP = nullptr;
    QPushButton* BUTKDV = nullptr;
    QPushButton* EXTRE = nullptr;
    // Lines.
    VoucherLineGrid* grid = nullptr;
    // Buttons and confirmation panels.
    QFrame* PBOS = nullptr;
    QFrame* PENA = nullptr;
    QPushButton* BUTKAY = nullptr;
    QPushButton* BUTYAZ = nullptr;
    QPushButton* BUTSIP = nullptr;
    QPushButton* BUTFIP = nullptr;
    QFrame* PKAYIT = nullptr;
    QFrame* PSATIP = nullptr;
    QFrame* PFISIP = nullptr;
    QLabel* LIPYET = nullptr;
    QLineEdit* EIPYET = nullptr;
    QPushButton* FISIPEVET = nullptr;
    QPushButton* FISIPHAYIR = nullptr;
    // Totals.
    QFrame* PENTOP = nullptr;
    QLineEdit* MTB = nullptr;
    QLineEdit* MTA = nullptr;
    QLineEdit* MTBAK = nullptr;
    QComboBox* CBR = nullptr;
    QLabel* Lbkdv = nullptr;
    QPushButton* RIPTAL = nullptr;
    QPushButton* HMAK = nullptr;
    // Pick lists, statement, macro list and calculator.
    VoucherSidePanels* sidePanels = nullptr;
    // Voucher print (F2, "f 2 - Fiş Yaz", printer radios, designer).
    VoucherPrint* print = nullptr;
    // Document-number check.
    QFrame* PanEfis = nullptr;
    ui::ResultGrid* DGMUH1 = nullptr;
    ui::ResultGrid* DGMUH2 = nullptr;

    // State seen by tests.
    bool active() const;
    bool dateAccepted() const { return m_dateAccepted; }
    int kind() const { return m_kind; }
    int cashSide() const { return m_cashSide; }
    int panelMode() const { return m_panelMode; }
    bool documentCheck() const { return m_documentCheck; }

    // Header routines.
    void TARPAR();
    void FISTAR();
    void MNOEnter();
    void YENITARIH();
    void RBUT1Click() { kindClick(3); }
    void RBUT2Click() { kindClick(1); }
    void RBUT3Click() { kindClick(2); }
    void YENIFIS();
    void BUTILERI();
    void numberConfirmed();
    void USTKAPAT();
    void USTAC();
    void GIRIS();
    void ISLEM_SIFIR();
    void PENSIL();
    void BELGE_KONTROL();
    void FISVAR_UPDATE();
    void FISVAR_SIL();
    void LbkdvDblClick();
    void Update_KUL();
    void GUNCXClick();
    void CIKXClick();

    // Saving, deleting a line, dropping the voucher.
    void BUTKAYClick();
    void BUTSIPClick();
    void BUTFIPClick();
    void BUTKAPAT();
    void FKAYEVETClick();
    void FKAYHAYIRClick() { backToGrid(); }
    void SATIPEVETClick();
    void SATIPHAYIRClick() { backToGrid(); }
    void FISIPEVETClick();
    void FISIPHAYIRClick() { backToGrid(); }
    void EIPYETKeyDown(int key);
    void IPKAPAT();
    bool MTBAKKeyDown(int key);
    void TOPLAM();
    void CBRChange() { TOPLAM(); }
    void RIPTALClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // However the form is left, no voucher form is open any more.
    void done(int result) override;

private:
    void buildHeader();
    void buildPanels();
    void kindClick(int kind);
    void showPanel(QFrame* panel, int mode);
    void backToGrid();
    void showVatMode();
    void fillUnits();
    // True when the voucher has an accepted date; else says so and focuses it.
    bool dateReady();
    bool ME1Key(int key);
    bool MNOKey(int key);
    void leaveForm();

    // Header state.
    bool m_dateAccepted = false;
    int m_kind = 3;
    int m_f1Counter = 3;
    int m_cashSide = 0;
    QDate m_date;
    WorkingMonth m_month;
    QString m_lastSavedDate;
    CashAccount m_cash;
    QStringList m_units;
    bool m_documentCheck = false;
    bool m_resuming = false;
    int m_resetCount = 0;
    bool m_leaving = false;
    bool m_proposing = false;
    int m_dateChecks = 0;
    // Panels and totals.
    int m_panelMode = 0;
    LineTotals m_totals;
};

} // namespace vardos

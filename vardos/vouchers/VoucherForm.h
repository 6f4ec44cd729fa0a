#pragma once

#include "platform/ui/FormBase.h"
#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/LineRules.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vardos {

class VatSummaryPanel;
class VoucherPrint;
class VoucherSidePanels;
struct VoucherView;

// What the entry form TF4FIS1 and the update form TF4FIS2 share around
// their line grid: the button panel, the three question panels with the
// cancel code, the totals with the unit list and the VAT mode label, and
// the side panels beside the grid (created in one place, hidden together by
// PENSIL). Each form adds its header and what saving and cancelling mean.
class VoucherForm : public ui::FormBase {
    Q_OBJECT
public:
    VoucherForm(QWidget* parent, const LineGridOptions& options, QPoint panelPlace);

    VoucherLineGrid* grid = nullptr;
    QPushButton* BUTKDV = nullptr;
    QPushButton* EXTRE = nullptr;
    // Buttons and question panels.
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
    // Side panels.
    VatSummaryPanel* vatSummary = nullptr;
    VoucherSidePanels* sidePanels = nullptr;

    // Voucher print (F2, "f 2 - Fiş Yaz", printer radios, designer).
    VoucherPrint* print = nullptr;

    bool active() const { return grid->ready(); }
    int cashSide() const { return m_cashSide; }
    int panelMode() const { return m_panelMode; }

    // Totals and the VAT mode.
    void TOPLAM();
    void CBRChange() { TOPLAM(); }
    void LbkdvDblClick();
    void Update_KUL();
    void RIPTALClick();
    // Hides every side panel.
    void PENSIL();

    // Buttons and question panels.
    void BUTKAYClick();
    void BUTSIPClick();
    void BUTFIPClick();
    void BUTKAPAT();
    virtual void FKAYEVETClick() = 0;
    void FKAYHAYIRClick() { backToGrid(); }
    void SATIPEVETClick();
    void SATIPHAYIRClick() { backToGrid(); }
    void FISIPEVETClick();
    void FISIPHAYIRClick() { backToGrid(); }
    void EIPYETKeyDown(int key);
    void IPKAPAT();
    virtual bool MTBAKKeyDown(int key);

protected:
    // Where every side panel of a voucher form is created; each one is
    // hidden by PENSIL.
    void buildSidePanels();
    void addSidePanel(QWidget* panel) { m_sidePanels << panel; }
    // The pick lists, statement and yearly view, macro list and calculator,
    // over the form's own `view` (what they cover while open).
    void attachSidePanels(VoucherView view, bool entryForm);
    // Attaches the voucher print to the form's header fields; the printer
    // radios stand at `printerPlace`. `storeOutputType` stores the chosen
    // output type (unset: PKULPRN alone).
    void attachPrint(QLineEdit* ME1, QLineEdit* MNO, QLabel* LFIR, QPoint printerPlace,
                     std::function<void()> storeOutputType = {});

    // What each form decides.
    virtual bool saveAllowed() { return true; }
    // The cancel code was accepted by `key` (Enter, Down, or a key the form
    // added to the cancel keys).
    virtual void voucherCancelled(int key) = 0;
    // A stored line of the work table is about to be deleted.
    virtual void lineRemoved(int ESIR, qint64 EINC) { (void)ESIR, (void)EINC; }

    // A date text of the state (dd.mm.yyyy with the date separator).
    static QDate stateDate(const QString& text);
    // "[ Mahsup ]", "[ Tahsil ]", "[ Tediye ]".
    static QString kindLabel(int kind);
    // A raised panel of the voucher forms.
    static QFrame* panel(QWidget* parent, const char* name, const QRect& geometry);
    void fillUnits();
    void showVatMode();
    void showPanel(QFrame* panel, int mode);
    void backToGrid();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPoint m_panelPlace;
    QList<int> m_cancelKeys;
    int m_cashSide = 0;
    int m_panelMode = 0;
    LineTotals m_totals;
    CashAccount m_cash;
    QStringList m_units;

private:
    void buildPanels();
    QList<QWidget*> m_sidePanels;
};

} // namespace vardos

#pragma once

#include "vardos/vouchers/VoucherForm.h"
#include "vardos/vouchers/VoucherHeader.h"

#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class ResultGrid; }

namespace vardos {

class VoucherCopyPanel;

// "FİŞ  GİRİŞ": new journal, receipt and payment vouchers are typed here
// line by line, kept in the user's work table until saved (so an
// interrupted voucher is resumed at the next opening), checked for balance
// and saved in one step through the voucher store.
class TF4FIS1 : public VoucherForm {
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
    QPushButton* FIS_KOPYE = nullptr;
    // The month's vouchers to copy from (F4).
    VoucherCopyPanel* copyPanel = nullptr;
    // Document-number check.
    QFrame* PanEfis = nullptr;
    ui::ResultGrid* DGMUH1 = nullptr;
    ui::ResultGrid* DGMUH2 = nullptr;

    // State seen by tests.
    bool dateAccepted() const { return m_dateAccepted; }
    int kind() const { return m_kind; }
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
    // `savedClean`: the save emptied the typed lines and the marker, and
    // read the working month under its lock.
    void GIRIS(bool savedClean = false);
    void ISLEM_SIFIR();
    void BELGE_KONTROL();
    void FISVAR_UPDATE();
    void FISVAR_SIL();
    void GUNCXClick();
    void CIKXClick();
    void FIS_KOPYEClick();

    // Saving.
    void FKAYEVETClick() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // However the form is left, no voucher form is open any more.
    void done(int result) override;

    // The voucher is saved only with an accepted date.
    bool saveAllowed() override { return dateReady(); }
    // A dropped voucher resets the form; nothing was stored.
    void voucherCancelled(int key) override;

private:
    void buildHeader();
    void kindClick(int kind);
    // True when the voucher has an accepted date; else says so and focuses it.
    bool dateReady();
    bool ME1Key(int key);
    bool MNOKey(int key);
    void leaveForm();

    // Header state.
    bool m_dateAccepted = false;
    int m_kind = 3;
    int m_f1Counter = 3;
    QDate m_date;
    WorkingMonth m_month;
    QString m_lastSavedDate;
    bool m_documentCheck = false;
    bool m_resuming = false;
    int m_resetCount = 0;
    bool m_leaving = false;
    bool m_proposing = false;
    int m_dateChecks = 0;
};

} // namespace vardos

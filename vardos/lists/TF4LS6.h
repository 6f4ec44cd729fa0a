#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/AccountListForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DataGrid; }

namespace vardos {

struct ListColumn;
struct MovementRange;

// The account movement list "HESAP  HAREKET  LİSTESİ": the posting accounts
// of a unit with their movements of the period (every voucher class, no
// opening amounts), and for a range of accounts and dates one total row per
// account ("Genel Liste") or every voucher row with a running balance
// ("Detaylı Liste").
class TF4LS6 : public AccountListForm {
    Q_OBJECT
public:
    explicit TF4LS6(QWidget* parent = nullptr);

    // The rest of the list view.
    QWidget* LAA = nullptr;
    QPushButton* RHBUT1 = nullptr;
    QLineEdit* MBHES = nullptr;
    QPushButton* RHBUT2 = nullptr;
    QLineEdit* MEHES = nullptr;
    QLineEdit* MBTAR = nullptr;
    QDateEdit* Picker1 = nullptr;
    QLineEdit* METAR = nullptr;
    QDateEdit* Picker2 = nullptr;
    QRadioButton* RLIS1 = nullptr;
    QRadioButton* RLIS2 = nullptr;
    QWidget* LUY = nullptr;
    QPushButton* EKRAN = nullptr;
    QPushButton* YAZICI = nullptr;
    QPushButton* CIKX = nullptr;
    // The result view.
    QWidget* LU2 = nullptr;
    QLabel* LFIR2 = nullptr;
    QLabel* LH2 = nullptr;
    QPushButton* CIKIS2 = nullptr;
    db::TableDataset Thar;
    ui::DataGrid* DGGENEL = nullptr;
    ui::DataGrid* DGDETAY = nullptr;

    // The account list; the results of the range.
    void HAZIRLIK();
    void GENELHAZIRLA();
    void DETAYHAZIRLA();
    // The printed results: "Detaylı Liste" and "Genel Liste".
    report::PageReport QR1() const;
    report::PageReport QR2() const;

    // Handlers.
    void CBRChange() { HAZIRLIK(); }
    void RHBUT1Click();
    void RHBUT2Click();
    void MBTARExit() { dateExit(MBTAR); }
    void METARExit() { dateExit(METAR); }
    void EKRANClick();
    void YAZICIClick();
    void KAPAT2();
    void CIKXClick() { reject(); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The range of the fields; an end date before the start date becomes
    // the start date. A date that cannot be read throws.
    MovementRange range();
    void build(bool detailed);
    void dateExit(QLineEdit* field);
    bool resultKey(int key);
    report::PageReport paper(const QList<ListColumn>& columns, double size) const;

    QString m_ek;
    QString m_fromCode, m_toCode;
    // Views switching: focus leaving a date field is no exit.
    bool m_switching = false;
};

} // namespace vardos

#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/AccountListForm.h"
#include "vardos/lists/ListWorkbook.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DataGrid; }

namespace vardos {

// The account statement "HESAP  EKTRESİ": the posting accounts of a unit
// with their period sums, a range of them and a date range; for each
// account of the range its dated statement, shown one by one beside the
// range, printed, or written to a workbook "Ext####.xlsx".
class TF4LS2 : public AccountListForm {
    Q_OBJECT
public:
    explicit TF4LS2(QWidget* parent = nullptr);

    // The rest of the list view.
    QWidget* LAA = nullptr;
    QRadioButton* RHBUT1 = nullptr;
    QRadioButton* RHBUT2 = nullptr;
    QLineEdit* MBHES = nullptr;
    QLineEdit* MEHES = nullptr;
    QLineEdit* MBTAR = nullptr;
    QLineEdit* METAR = nullptr;
    QDateEdit* Picker1 = nullptr;
    QDateEdit* Picker2 = nullptr;
    QWidget* LUY = nullptr;
    QPushButton* EKRAN = nullptr;
    QPushButton* YAZICI = nullptr;
    QPushButton* CIKX = nullptr;
    // The statement view.
    QWidget* LU2 = nullptr;
    QLabel* LFIR2 = nullptr;
    QLabel* LH2 = nullptr;
    QRadioButton* RSEC1 = nullptr;
    QRadioButton* RSEC2 = nullptr;
    QPushButton* BUTFISGEC = nullptr;
    QPushButton* LISEXCEL1 = nullptr;
    QPushButton* EXYAZ = nullptr;
    QPushButton* EXCIK = nullptr;
    ui::DataGrid* DG2 = nullptr;
    ui::DataGrid* DG3 = nullptr;
    db::TableDataset Qgec; // the statement rows
    db::TableDataset Qtm;  // the accounts of the range

    // Preparing: the account list, the range, one account's statement.
    void HAZIRLIK();
    void QTM_SQL();
    void DETAYHAZIRLA();
    // The statement shown, as printed and as written to a workbook.
    report::PageReport QR1() const;
    ListWorkbook statementWorkbook() const;

    // Handlers.
    void CBRChange() { HAZIRLIK(); }
    void MBHESClick();
    void MEHESClick();
    void RHBUT1Click();
    void RHBUT2Click();
    void MBTARExit();
    void METARExit();
    void EKRANClick();
    void YAZICIClick();
    void RSEC1Click();
    void RSEC2Click();
    void BUTFISGECClick();
    void EXYAZClick();
    void LISEXCEL1Click();
    void KAPAT2();
    void CIKXClick() { reject(); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RangeEnd {
        QString code, name;
    };
    // Completes both date fields; false (and a message) when one is no date.
    bool TARIH_TRIM();
    void dateExit(QLineEdit* field);
    // Completes the dates and puts a reversed range right; false when a
    // date could not be read.
    bool statementDates();
    void takeRangeEnd(RangeEnd& end, QLineEdit* field);
    void showSideStatement();
    bool DG3KeyDown(int key);
    QString accountText() const;

    QString m_ek;
    RangeEnd m_start, m_end;
    int m_sideOrder = 1;
    // The side list shows the statement of each row the cursor reaches.
    bool m_sideActive = false;
};

} // namespace vardos

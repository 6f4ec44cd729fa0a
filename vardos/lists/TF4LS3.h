#pragma once

#include "platform/db/Query.h"
#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "platform/ui/FormBase.h"
#include "vardos/lists/TrialBalance.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class PickList;
class ProgressLine;
} // namespace ui

namespace vardos {

class OutputTypeSwitch;
struct ListWorkbook;

// The trial balance "MİZAN  LİSTESİ": the options view, the result view of
// the computed rows (screen, paper, text printer, workbook) and the
// statement of the account under the cursor, three views of one form.
class TF4LS3 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4LS3(QWidget* parent = nullptr);

    // The options view.
    QWidget* LUU = nullptr;
    QLabel* LFIR = nullptr;
    QRadioButton *RBUT1 = nullptr, *RBUT2 = nullptr, *RBUT3 = nullptr, *RBUT4 = nullptr, *RBUT5 = nullptr,
                 *RBUT6 = nullptr, *Rbut7 = nullptr;
    QRadioButton *BUTKUM = nullptr, *BUTAY = nullptr, *BUTGUN = nullptr;
    QRadioButton *BUTNOR = nullptr, *BUTACIL = nullptr, *BUTKAPAN = nullptr;
    QRadioButton *RDHES1 = nullptr, *RDHES2 = nullptr;
    QRadioButton *RLIS1 = nullptr, *RLIS2 = nullptr;
    QComboBox *CBAY = nullptr, *CBYIL = nullptr, *CMUV = nullptr, *CBR = nullptr;
    QWidget* PANLU = nullptr; // the range boxes and the pick list
    QLineEdit *E11 = nullptr, *E12 = nullptr, *E13 = nullptr, *E1 = nullptr;
    QLineEdit *E21 = nullptr, *E22 = nullptr, *E23 = nullptr, *E2 = nullptr;
    ui::PickList* DG = nullptr;
    QLineEdit* EG2 = nullptr;
    QWidget* DAILY = nullptr; // the daily boxes, their labels and pickers
    QLineEdit *ME1 = nullptr, *ME2 = nullptr;
    QDateEdit *Tpick1 = nullptr, *Tpick2 = nullptr;
    OutputTypeSwitch* RPRN = nullptr;
    ui::ProgressLine* EIS = nullptr;
    QPushButton *EKRAN = nullptr, *YAZICI = nullptr, *LISEXCEL1 = nullptr, *CIKIS = nullptr;
    // The result view.
    QWidget* LU1 = nullptr;
    QLabel *LFIR1 = nullptr, *LBR1 = nullptr, *LMTIP = nullptr, *Laye = nullptr;
    QPushButton *CIK1 = nullptr, *EXTRE = nullptr, *LISEXCEL2 = nullptr, *LISYAZ2 = nullptr;
    ui::DataGrid* DG1 = nullptr;
    db::TableDataset Qtm;
    // The same rows as the report host reads them ("Miz_LISTE").
    db::Query Qmiz;
    // The statement view.
    QWidget* LUEXT = nullptr;
    QLabel *LFIR2 = nullptr, *LHES2 = nullptr;
    QPushButton *CIKEXT = nullptr, *BUTFISGEC = nullptr, *LISEXT = nullptr;
    QLineEdit *TAR1 = nullptr, *TAR2 = nullptr;
    QDateEdit *Picker1 = nullptr, *Picker2 = nullptr;
    ui::DataGrid* DGEXT = nullptr;
    db::TableDataset Qext;

    // The options of the next run, as the boxes hold them.
    TrialBalanceOptions runOptions(int runKind) const;
    // The computation of a run kind (1 screen or workbook, 2 printer); false
    // when a daily date cannot be read (told, nothing emptied).
    bool compute(int runKind);
    // Title texts of the last options.
    QString typeTitle() const;
    QString periodText() const;
    QString kindText() const;
    // The print of the computed rows (MIZAN_YAZ) and the page report of it.
    void MIZAN_YAZ();
    report::PageReport QR1() const;
    ListWorkbook workbook() const;
    // The statement of the remembered account (EXTRE_HAZIRLIK).
    void EXTRE_HAZIRLIK();

    // Handlers.
    void RBUTClick(TrialListType type);
    void BUTNORClick();
    void BUTACILClick();
    void BUTKAPANClick();
    void kindClick(TrialKind kind);
    void RLIS1Click();
    void RLIS2Click();
    void CBRChange();
    void E1Click();
    void E2Click();
    void EKRANClick();
    void YAZICIClick();
    void LISEXCEL1Click();
    void LISYAZ2Click();
    void LISEXCEL2Click();
    void CIK1Click();
    void EXTREClick();
    void LFIRDblClick();
    void LISEXTClick();
    void CIKEXTClick();
    void BUTFISGECClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keys of the option boxes; true when taken.
    bool optionKey(QObject* box, int key);
    bool rangeKey(QObject* box, int key);
    bool dailyKey(QObject* box, int key);
    bool statementKey(QObject* box, int key);
    // Range accounts from the pick list's current row or typed codes.
    void takeAccount(bool start);
    void accountFromCodes(bool start);
    void openPickList();
    bool TARIH_TRIM(bool tell);
    void showResultLabels(bool withDates);
    void reopen(db::TableDataset& dataset);
    QVariant current(const QString& field) const;

    QString m_ek;
    TrialListType m_type = TrialListType::Normal;
    TrialKind m_kind = TrialKind::Cumulative;
    TrialOperation m_operation = TrialOperation::Normal;
    int m_month = 1, m_monthYear = 0;
    QString m_fromKey, m_toKey, m_firstKey, m_lastKey;
    QString m_fromName, m_toName;
    qint64 m_statementAccount = 0;
    fmt::Money m_statementDebit, m_statementCredit;
};

} // namespace vardos

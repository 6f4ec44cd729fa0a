#pragma once

#include "platform/db/TableDataset.h"
#include "vardos/core/MonthTable.h"
#include "vardos/vouchers/LineLookUp.h"

#include <QDate>
#include <QObject>
#include <functional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DataGrid; }

namespace vardos {

class MonthGrid;

// The side view of the voucher forms ("EXTRE") for the account of the
// current line: the header LUEXT with the date range, the yearly page
// PANEXT with the month table at the account's level, its sub-ledger's or
// its ledger's, and the statement DGEXT of the range from the user's
// GECEXT<nn>. The form hides its voucher view while it is shown.
class StatementPanel : public QObject {
    Q_OBJECT
public:
    // `entryForm`: the entry form's close caption "Çıkış", F3 for the
    // yearly page, and the account label rewritten by the statement.
    StatementPanel(QWidget* form, db::Connection& company, db::Connection& lists, bool entryForm);

    QFrame* LUEXT = nullptr;
    QLabel* LFIR2 = nullptr;
    QLabel* LHES2 = nullptr;
    QLineEdit* TAR1 = nullptr;
    QLineEdit* TAR2 = nullptr;
    QDateEdit* Picker1 = nullptr;
    QDateEdit* Picker2 = nullptr;
    QPushButton* LISEXT = nullptr;
    QPushButton* LISYIL = nullptr;
    QPushButton* CIKEXT = nullptr;
    QFrame* PANEXT = nullptr;
    QRadioButton* RDET1 = nullptr;
    QRadioButton* RDET2 = nullptr;
    QRadioButton* RDET3 = nullptr;
    MonthGrid* SG1 = nullptr;
    db::TableDataset Qext;
    ui::DataGrid* DGEXT = nullptr;

    // The form's part: close the side view (CIKEXTClick).
    std::function<void()> onClose;

    // The account shown: its reference, code, name and opening amounts, and
    // the voucher's date (its month ends the default range).
    struct Account {
        qint64 ref = 0;
        LineCode code;
        QString name;
        fmt::Money openingDebit, openingCredit;
    };
    // EXTREClick after the voucher view is hidden: the yearly page at level
    // 30, an emptied statement, the range from January 1 to the end of the
    // voucher's month, focus in TAR1.
    void open(const Account& account, const QDate& voucherDate);
    void hide();
    bool isShown() const;

    MonthLevel level() const { return m_level; }
    void LISEXTClick();
    void LISYILClick();
    void RDET1Click();
    void RDET2Click();
    void RDET3Click();
    void YILLIK_HAZIRLIK();
    void TARIH_TRIM();
    // The statement of the range; false, with a message and the previous
    // rows kept, when a date cannot be read.
    bool EXTRE_HAZIRLIK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString codeText(MonthLevel level) const;
    void levelClick(QRadioButton* radio, MonthLevel level);
    bool dateKey(QLineEdit* box, int key);

    db::Connection& m_company;
    bool m_entryForm;
    Account m_account;
    QDate m_voucherDate;
    MonthLevel m_level = MonthLevel::Posting;
};

} // namespace vardos

#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/CashBook.h"
#include "vardos/lists/ListForm.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class DataGrid; }

namespace vardos {

// The cash book "KASA  DEFTERİ": for the company's cash account and a date
// range, the day list (days with cash rows marked, negative days on
// request) and the page of one day at a time: the balance carried from the
// day before, the counter lines of the day's cash vouchers, the day's
// totals and the day-end balance. On paper every listed day is a page of
// one document.
class TF4LS4 : public ListForm {
    Q_OBJECT
public:
    explicit TF4LS4(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QPushButton* CIKIS = nullptr;
    QWidget* PAA = nullptr;
    QLineEdit* E1 = nullptr;
    QLineEdit* ME1 = nullptr;
    QLineEdit* ME2 = nullptr;
    QDateEdit* Picker1 = nullptr;
    QDateEdit* Picker2 = nullptr;
    QComboBox* CTAT = nullptr;
    QComboBox* CBAK = nullptr;
    QLabel* Lis = nullptr;
    QLineEdit* EIS = nullptr;
    QPushButton* BUTEKRAN = nullptr;
    QPushButton* BUTYAZ = nullptr;
    ui::DataGrid* DG1 = nullptr;
    ui::DataGrid* DGT = nullptr;
    db::TableDataset Qk;      // the day page
    db::TableDataset Qkastar; // the day list

    // The day list of the range, and the page of one day.
    void KASGUN_HAZIRLIK();
    void KASGUNHESAP(const QDate& day);
    // The day page as printed ("[ Kasa Defteri ]").
    report::PageReport QR1() const;

    // Handlers.
    void BUTEKRANClick();
    void BUTYAZClick();
    void CIKISClick();
    void KASKAPAT();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Output { Screen = 1, Paper = 2 };
    bool TARIH_TRIM();
    // Completed dates inside the period and in order; false when the run stops.
    bool rangeChecked();
    bool fieldKey(QObject* field, int key);
    bool DGTKeyDown(int key);
    void showDayUnderCursor();

    QString m_ek;
    CashBookAccount m_cash;
    Output m_output = Output::Screen;
    std::unique_ptr<CashBook> m_book;
    CashDay m_day;
    bool m_listActive = false;
};

} // namespace vardos

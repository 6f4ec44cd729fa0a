#pragma once

#include "platform/db/Query.h"
#include "platform/report/PageModel.h"
#include "platform/report/PageReport.h"
#include "vardos/vouchers/LineRules.h"
#include "vardos/vouchers/VoucherPrintRows.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vardos {

class VoucherLineGrid;

// What a printed voucher shows above and below its rows.
struct PrintHeading {
    int companyNo = 0;     // FIRMA_NO
    QString companyName;   // FIRMA_ADI
    QString dateText;      // the voucher date as typed
    QString numberText;    // the voucher number as shown
    PrintSummary summary;
};

// The laser page (QR1): company, title, date and number with boxed column
// heads on every page; code, name, explanation and amounts, ledger and
// sub-ledger rows bold; totals, the amount in words of a receipt or
// payment, signature boxes and the voucher's number and date at the end.
report::PageReport voucherPage(const PrintHeading& heading, const report::Dataset& rows);

// The header row of the text template ("GecVeri_UST"): FKOD company number,
// FAD name, FA1 title, FA2 date, FA3 number, FA4/FA5 the column heads,
// FA6/FA7 the totals, FA8 the cash amount in digits with its phrase.
QList<QPair<QString, QString>> textHeading(const PrintHeading& heading);

constexpr const char* textTemplate = "Rapor_Txfis.fr3";

// What the voucher print needs of the form it is attached to. The entry
// form and the update form differ in the statement that stores the output
// type; unset, only PKULPRN is stored.
struct VoucherPrintForm {
    QWidget* form = nullptr;
    VoucherLineGrid* grid = nullptr;
    QComboBox* CBR = nullptr;
    QLineEdit* ME1 = nullptr;
    QLineEdit* MNO = nullptr;
    QLabel* LFIR = nullptr;
    QPushButton* BUTYAZ = nullptr;
    // Where the "Lazer" / "Text" radio buttons stand.
    QWidget* printerPanel = nullptr;
    QPoint printerPlace;
    std::function<int()> cashSide;
    std::function<void()> PENSIL;
    // Runs the form's totals refresh (unit box on "TL") and returns them.
    std::function<LineTotals()> TOPLAM;
    std::function<void()> storeOutputType;
};

// The voucher print of both voucher forms: F2 in the line grid and the
// button "f 2 - Fiş Yaz" prepare the print rows and print them on the laser
// page or through the text template; the radio buttons choose the output
// type, a double click on the company label opens the template designer.
class VoucherPrint : public QObject {
    Q_OBJECT
public:
    // Builds the radio buttons and wires the form's button, grid key and
    // company label; the print lives as long as the form.
    static VoucherPrint* attach(const VoucherPrintForm& form);
    ~VoucherPrint() override;

    QRadioButton* RPRN1 = nullptr; // "Lazer"
    QRadioButton* RPRN2 = nullptr; // "Text"
    db::Query Qlis;

    // Printing.
    void BUTYAZClick();
    // The bulk print of the update form: the voucher straight to the
    // printer, without preview; later prints preview again.
    void printDirectly();

    // The last print's heading and its laser pages, as the preview showed them.
    const PrintHeading& heading() const { return m_heading; }
    const report::PageModel& laserPages() const { return m_pages; }

    // The output type and the designer.
    void RPRN1Click() { chooseOutput(0); }
    void RPRN2Click() { chooseOutput(1); }
    void LFIRDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VoucherPrint(const VoucherPrintForm& form);
    void HAZIRLIK();
    void printLaser();
    void printText();
    void chooseOutput(int type);
    void showOutputType();
    void bindHost();

    VoucherPrintForm m_form;
    VoucherPrintRows m_rows;
    PrintHeading m_heading;
    report::PageModel m_pages;
    bool m_direct = false;
    bool m_boundToHost = false;
};

} // namespace vardos

#pragma once

#include "platform/db/Query.h"
#include "platform/report/PageReport.h"
#include "platform/ui/FormBase.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/BookState.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class ResultGrid; }

namespace vardos {

// The official books form "RESMİ  DEFTER  LİSTESİ": one class for the five
// variants TF4LS71..TF4LS75, told apart by the variant it is made for. The
// user picks the official month and one of four lists: the formation of
// the month's records, the records list, the journal or the ledger.
class TF4LS7 : public ui::FormBase {
    Q_OBJECT
public:
    TF4LS7(int variant, QWidget* parent = nullptr);
    ~TF4LS7() override;

    int variant() const { return m_variant; }

    // What this showing of the form knows; the books read and write it.
    BookState book;

    // Datasets: the month's records table, its rows, the user's book rows
    // and the account names.
    db::Query Tbres;
    QString TbresName;
    db::Query Qres;
    db::Query Qlis;
    db::Query Q11;

    // Top panel.
    QFrame* LUU = nullptr;
    QLabel* LFIR = nullptr;
    QFrame* PANEL_PR = nullptr;
    QRadioButton* RPRN1 = nullptr;
    QRadioButton* RPRN2 = nullptr;
    QPushButton* CIKX = nullptr;
    // Main panel.
    QFrame* PAA = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CRAY = nullptr;
    QLineEdit* CRYIL = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    QRadioButton* RBUT4 = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* BUTEKRAN = nullptr;
    QPushButton* BUTYAZ = nullptr;
    QPushButton* BUTONIZLE = nullptr;
    QRadioButton* RMADVAR = nullptr; // variant 1 only
    QRadioButton* RMADYOK = nullptr; // variant 1 only
    QLabel* Label3 = nullptr;
    QFrame* PIKAZ = nullptr;
    QLabel* LLIKZ = nullptr;
    QPushButton* TAMIKAZ = nullptr;
    QFrame* PANMAD = nullptr;
    QLabel* LLMD = nullptr;
    QLineEdit* EMADNO = nullptr;
    QPushButton* TAMMAD = nullptr;
    // The print range of the journal and the ledger: first and last page
    // (or entry); variants 1 and 4 choose the kind of range by radios.
    QFrame* PANSAYFA = nullptr;
    QLabel* Lygg = nullptr;
    QRadioButton* Ryevbut1 = nullptr; // variants 1 and 4 only
    QRadioButton* Ryevbut2 = nullptr;
    QRadioButton* Ryevbut3 = nullptr;
    QLineEdit* BSAYFA = nullptr;
    QLineEdit* ESAYFA = nullptr;
    QPushButton* TAMAMSAYFA = nullptr;
    QLineEdit* EHAZ = nullptr;    // progress of a preparation
    // The lists: title, grids and page reports, filled by the outputs.
    QLabel* LBAS = nullptr;
    ui::ResultGrid* DGRES = nullptr;
    ui::ResultGrid* DGYEV = nullptr;
    ui::ResultGrid* DGKEBIR = nullptr;
    report::PageReport QRRES;
    report::PageReport QRYEV;
    report::PageReport QRKEBIR;

    // Leaving: back to the choice while a list is on screen, else closing.
    void CIKXClick();
    // Back to the choice: no list radio checked, no list or panel shown.
    void BUTSIL();

    // The month switch and the variant switch.
    void CRAYChange();
    void DEFTER_ILERI();

    // The list radios; the first proposes the month's start number.
    void RBUT1Click();
    void RBUT2Click();
    void RBUT3Click();
    void RBUT4Click();

    // The formation of the month's records and its message panel.
    void TAMMADClick();
    void TAMIKAZClick();

    // Printer route, entry numbers written back (variant 1), designer.
    void RPRN1Click();
    void RPRN2Click();
    void LFIRDblClick();

    // HESAPOKU's table for one preparation: Q11 read anew.
    AccountNames accountNames();

    // The journal of the month from the book state (MADDE_NO, carried
    // amounts, dates, output and range set by the output), its progress in
    // EHAZ; then Qlis over the book rows, every column or only `columns`.
    // A failure stores nothing and reaches the handler's error box.
    void YEVMIYEHAZIRLIK(const QStringList& columns = {});

    // The outputs: the chosen list on the screen, or on paper through its
    // page report or the text route; the range panel in between.
    void BUTEKRANClick();
    void BUTYAZClick();
    void BUTONIZLEClick();
    void DEFTER_YAZ();
    void TAMAMSAYFAClick();
    void Ryevbut1Click();
    void Ryevbut2Click();
    void Ryevbut3Click();

    // The checks before an output: the month's records formed (which sets
    // the month's state), and for the ledger every entry numbered.
    bool recordsFormed();
    bool entriesNumbered();
    // The ledger of the month into the book rows, then the book query.
    void KEBIRHAZIRLIK();
    // The user's book rows table, "GECMIZL01".
    QString bookTable() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop();
    void buildMain();
    void buildRangePanel();
    void setRange(int kind, const QString& caption, bool typed);
    void openRangePanel();
    void printerButton(int button, int mode);
    bool takeRange();
    void showMessage(const QString& text);
    void showList(QWidget* grid, const QString& title);
    void printPages(const report::PageReport& pages);
    bool templateReady(const QString& name);
    void printText(const QString& name);
    bool gridKey(QObject* watched, int key);
    void openTbres();
    void setPrinterRoute(int route);
    void backToMonth();
    bool listOnScreen() const;
    QList<QRadioButton*> listRadios() const;

    int m_variant;
    QButtonGroup* m_lists = nullptr;
    bool m_boundToHost = false;
};

} // namespace vardos

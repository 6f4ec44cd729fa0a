#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/BaBsDeclaration.h"
#include "vardos/lists/BaBsList.h"
#include "vardos/lists/ListForm.h"

#include <QHash>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class PickList;
} // namespace ui

namespace vardos {

class ExtractionPanel;
struct ListColumn;

// The BA/BS lists "BA  -  BA   LİSTELERİ": per counterparty the sales (BS)
// or purchase (BA) documents of a date range inside an amount range, as a
// summary or document by document; shown, printed, written to the fixed
// workbooks and, from a summary, to the declaration file. The hidden
// extraction panel opens on a double click of "BS  /  BA  Listeleri".
// Three views on one window: the options, the list, the extraction panel.
class TF4LS11 : public ListForm {
    Q_OBJECT
public:
    explicit TF4LS11(QWidget* parent = nullptr);

    // The top panel.
    QWidget* LUU = nullptr;
    QLabel* LFIR = nullptr;
    QLabel* Lbs = nullptr;
    QPushButton* CIKIS = nullptr;
    // The options view.
    QWidget* PAA = nullptr;
    QComboBox* Cgrup = nullptr;
    QLineEdit* Cgrupad = nullptr;
    QLineEdit* BH1 = nullptr;
    QLineEdit* BHESAD = nullptr;
    QPushButton* PBUL1 = nullptr;
    QLineEdit* EH1 = nullptr;
    QLineEdit* EHESAD = nullptr;
    QPushButton* PBUL2 = nullptr;
    QLineEdit* ME1 = nullptr;
    QDateEdit* Picker1 = nullptr;
    QLineEdit* ME2 = nullptr;
    QDateEdit* Picker2 = nullptr;
    QLineEdit* BTUT1 = nullptr;
    QLineEdit* ETUT1 = nullptr;
    QComboBox* CBSA = nullptr;
    QComboBox* CLTIP = nullptr;
    QRadioButton *PKAYNAK1 = nullptr, *PKAYNAK2 = nullptr;
    QRadioButton *RDTAR1 = nullptr, *RDTAR2 = nullptr;
    QRadioButton *RDOSYA1 = nullptr, *RDOSYA2 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BUTEKRAN = nullptr;
    QPushButton* BUTYAZ = nullptr;
    QPushButton* VAZGEC = nullptr;
    // The search panel of the code fields.
    ui::PickList* PN22 = nullptr;
    // The list view.
    QWidget* LU2 = nullptr;
    QLabel* LFIR2 = nullptr;
    QLabel* LH2 = nullptr;
    QLabel* LH2A = nullptr;
    QLineEdit* EDIGER = nullptr;
    QPushButton* BUTXML = nullptr;
    QPushButton* LISEXCEL2 = nullptr;
    QPushButton* PCIK = nullptr;
    db::TableDataset Qlis;
    ui::DataGrid* DG1 = nullptr;
    ui::DataGrid* DG2 = nullptr;
    // The extraction panel.
    ExtractionPanel* PA1 = nullptr;

    // Preparing: the options of the next list, and the list itself; true
    // when it is ready.
    BaBsOptions listOptions() const;
    bool HAZIRLIK();
    // The printed lists, summary and detailed.
    report::PageReport QR1() const;
    report::PageReport Qr2() const;

    // Handlers.
    void CgrupChange() { GrupSec(); }
    void PBUL1Click() { PENAC(1); }
    void PBUL2Click() { PENAC(2); }
    void TAM22Click();
    void CIK22Click();
    void BUTEKRANClick();
    void BUTYAZClick();
    void VAZGECClick();
    void LISEXCEL2Click();
    void BUTXMLClick() { XML_BSBA(); }
    void PCIKClick();
    void CIKISClick();
    void LbsDblClick();
    void XML_BSBA();

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One code field with its name box and defaults (the group's first or
    // last card).
    struct CodeField {
        QLineEdit* code = nullptr;
        QLineEdit* name = nullptr;
        QString defaultCode, defaultName;
        bool confirmed = false;
    };
    void placeViews();
    void Temizx();
    void GrupSec();
    QString cardsSql() const;
    // The code check: the typed code is looked up among the group's cards;
    // unknown, the field's default card is taken.
    void confirmCode(CodeField& field);
    void codeCheck(CodeField& field, QWidget* next);
    void PENAC(int target);
    void PENSIL();
    bool TARIH_TRIM();
    void TUTAR_TRIM();
    bool optionKey(QWidget* field, int key);
    void BEYPAR_OKU();
    // True when the declaration may be written: asks when anything speaks
    // against the file (declarationDoubts).
    bool declarationConfirmed() const;
    void showList();
    // The period text of the workbooks: the start date, or both dates.
    QString periodText() const;
    report::PageReport paper(const QString& title, const QList<ListColumn>& columns, bool detailed) const;

    QString m_ek;
    QString m_table;
    QString m_groupCode;
    CodeField m_start, m_end;
    // Each option field's next and previous field.
    QHash<QWidget*, std::pair<QWidget*, QWidget*>> m_moves;
    int m_searchTarget = 1;
    // What the rows of the work table were prepared with.
    BaBsOptions m_prepared;
    bool m_ready = false;
    DeclarationParameters m_declaration;
};

} // namespace vardos

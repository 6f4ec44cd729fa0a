#pragma once

#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/ServiceReceipt.h"
#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; }

namespace ortavi {

// Service receipts: a unit is picked, the classes the customer takes are
// marked, the customer is typed or picked from the guest cards, and the
// receipt is stored and printed; the same screen prints an invoice. The
// marks are this screen's own, so two stations never add each other's.
class TFEVMAK : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVMAK(QWidget* parent = nullptr);

    ui::DataGrid* DG1;
    ui::DataGrid* DG2;
    QLabel* LBIRIM;
    QLineEdit* EAD;
    QLineEdit* ESOY;
    QComboBox* CB1;
    QLineEdit* ME1;
    QDateEdit* Picker1;
    QLineEdit* EMAK;
    QLineEdit* ETOP;
    QLineEdit* EADR1;
    QLineEdit* EADR2;
    QLineEdit* EILCE;
    QLineEdit* EIL;
    QLineEdit* EVDA;
    QLineEdit* EVNO;
    QLineEdit* EKISI;
    QLineEdit* EGUN;
    QLineEdit* EFIYAT;
    QLineEdit* ETUTAR;
    QPushButton* CIKIS;
    QPushButton* BUTARA;
    QPushButton* BUTMAK;
    QPushButton* BUTFATURA;
    QRadioButton* RPRN1;
    QRadioButton* RPRN2;

    // The units and the classes of the current unit.
    db::TableDataset Qgrup;
    db::TableDataset Tbsinif;

    // Showing, clearing and leaving.
    void FormShow() override;
    void reject() override;
    void EKRANSIFIR();
    void BIRIMGOSTER();
    void CIKISClick();

    // The marks, the total and the invoice figures.
    void DG2DblClick();
    void TOPLAMA();
    void HESAP9();
    void CB1Change(int index);
    bool isMarked(int row) const;

    // The customer and the receipt.
    void BUTARAClick();
    void BUTMAKClick();

    // The invoice: printed through its template, or the template designed.
    void BUTFATURAClick();
    void LBIRIMDblClick();

    // The output switch.
    void RPRN1Click();
    void RPRN2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* buildCustomerPanel();
    QLayout* buildInvoicePanel();
    void QgrupAfterScroll();
    bool DG1KeyDown(int key);
    bool DG2KeyDown(int key);
    bool editKey(QLineEdit* edit, int key);
    // The receipt page of a stored receipt, printed or previewed.
    void QR1(const StoredReceipt& stored);

    QList<QLineEdit*> m_edits; // the twelve edits in their Enter order
    QList<QLineEdit*> m_invoiceEdits;
    FirmaFat m_firmaFat;
    int m_unit = 0;
    QString m_unitName;
    QList<ServiceClass> m_classes;
    QSet<qint64> m_marks;
    ReceiptLines m_lines;
    InvoiceFigures m_figures;
    int m_guestType = 1;
    int m_cardKind = 2;
    QString m_pickedName;
    QString m_pickedSurname;
    bool m_unitsMuted = false;
};

} // namespace ortavi

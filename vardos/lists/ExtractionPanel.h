#pragma once

#include "platform/db/TableDataset.h"
#include "vardos/lists/DocumentExtraction.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui { class DataGrid; }

namespace vardos {

// The hidden document-data extraction panel `PA1` of the BA/BS lists form:
// side, what "İşlem" does, list choice and order, the control list `DGGEC`
// over `Qh1`, its workbook, and the run that fills document numbers and
// names from the voucher explanations. The form places it at (2, 80) over
// its options panel, opens it with open() and hides it again on "G e r i".
class ExtractionPanel : public QFrame {
    Q_OBJECT
public:
    explicit ExtractionPanel(db::Connection& company, QWidget* parent = nullptr);

    db::TableDataset Qh1;
    QRadioButton* RBS1 = nullptr;
    QRadioButton* RBS2 = nullptr;
    QRadioButton* RHB1 = nullptr;
    QRadioButton* RHB2 = nullptr;
    QRadioButton* RLS1 = nullptr;
    QRadioButton* RLS2 = nullptr;
    QRadioButton* RLS3 = nullptr;
    QRadioButton* RBSIR1 = nullptr;
    QRadioButton* RBSIR2 = nullptr;
    QPushButton* YISLEM = nullptr;
    QPushButton* YLISTE = nullptr;
    QPushButton* LISEXCEL1 = nullptr;
    QLabel* LISX = nullptr;
    QLineEdit* Esay = nullptr;
    QLineEdit* E1 = nullptr;
    ui::DataGrid* DGGEC = nullptr;

    // Shows the panel with its start values: sales, list only, all rows,
    // by name; the company's number and label name the control workbook.
    void open(int companyNo, const QString& companyLabel);

    // The panel state the radio buttons set.
    const ExtractionChoice& choice() const { return m_choice; }
    int mode() const { return m_mode; }

    // Handlers.
    void Filtre1();
    void YISLEMClick();
    void YLISTEClick() { Filtre1(); }
    void LISEXCEL1Click();

private:
    QRadioButton* radio(const char* name, const QString& caption, int* state, int value);

    db::Connection& m_company;
    ExtractionChoice m_choice;
    int m_mode = 1;
    int m_companyNo = 0;
    QString m_companyLabel;
};

} // namespace vardos

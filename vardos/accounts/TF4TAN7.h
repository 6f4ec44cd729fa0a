#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"
#include "vardos/accounts/VatLinks.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class PickList;
} // namespace ui

namespace vardos {

// "KDV  HESAPLARI TANITIMI": the sale (mode 1) or purchase (mode 2)
// accounts with the VAT account and rate each is linked to, edited in a
// per-user work list (GECFGUN<nn>, which holds nothing between forms) and
// written back, all links of the mode at once, on leaving.
class TF4TAN7 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4TAN7(QWidget* parent = nullptr);

    int mode() const { return m_mode; }

    db::TableDataset Tlis;
    QLabel* LFIR = nullptr;
    QLabel* LBS = nullptr;
    QPushButton* CIKX = nullptr;
    ui::DataGrid* DG = nullptr;
    ui::PickList* LPEN2 = nullptr;
    QLineEdit* EG2 = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    QPushButton* TAM2 = nullptr;
    ui::DataGrid* DG2 = nullptr;

    // Handlers.
    // Stores every link of the mode from the list and closes; on an error
    // the form stays open with the list as typed.
    void CIKXClick();
    // The pick list's account becomes the VAT account of the current row.
    void TAM2Click();

protected:
    void FormShow() override;

private:
    void DGColEnter(int column);
    void DGColExit(int column);
    bool DGKeyDown(int key);
    // Looks up the row's VAT account by its code parts and shows its name.
    void HESAPOKU();
    void F1Copy();
    QString workTable() const;
    QString SQLPEN1(int order) const;

    int m_mode = 0;
    // The rows as the list was filled: the save writes only those changed since.
    QVector<VatLinks::Row> m_loaded;
};

} // namespace vardos

#pragma once

#include "platform/db/TableDataset.h"
#include "platform/report/PageReport.h"
#include "vardos/lists/AccountListForm.h"

class QLabel;
class QPushButton;

namespace ui { class DataGrid; }

namespace vardos {

// The account status list "HESAP  DURUM  LİSTESİ": every posting account of
// a unit with its debit, credit and balance from the start of the working
// year to the end of the working month, filtered by the sign of its
// balance, and the statement of the account under the cursor.
class TF4LS1 : public AccountListForm {
    Q_OBJECT
public:
    explicit TF4LS1(QWidget* parent = nullptr);

    // The rest of the list view.
    QWidget* LUY = nullptr;
    QPushButton* EKRAN = nullptr;
    QPushButton* YAZICI = nullptr;
    QPushButton* CIKX = nullptr;
    // The statement view.
    QWidget* LU2 = nullptr;
    QLabel* LFIR2 = nullptr;
    QLabel* LH2 = nullptr;
    QPushButton* DGCIK = nullptr;
    ui::DataGrid* DG2 = nullptr;
    db::TableDataset Qgechar;

    // Preparing the list and the statement of the current account.
    void HAZIRLIK();
    void DETAYHAZIRLA();
    // The statement as printed ("Hesap Ekstresi").
    report::PageReport QR1() const;

    // Handlers.
    void CBRChange() { HAZIRLIK(); }
    void EKRANClick();
    void YAZICIClick();
    void DGCIKClick();
    void CIKXClick() { reject(); }

protected:
    void FormShow() override;

private:
    bool DG2KeyDown(int key);
    QVariant current(const QString& field) const;

    QString m_ek;
};

} // namespace vardos

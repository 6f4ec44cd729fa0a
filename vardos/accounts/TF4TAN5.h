#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"
#include "vardos/vouchers/OpeningVoucher.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
class Navigator;
} // namespace ui

namespace vardos {

// "DEVİR İŞLEMLERİ": the opening debit and credit of every posting account
// of one unit, typed in the user's work table GECMIZL<nn> and written on
// leaving into the opening voucher, DEVB/DEVA and slot 0, all at once.
class TF4TAN5 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4TAN5(QWidget* parent = nullptr);

    db::TableDataset Tm;
    QLabel* LFIR = nullptr;
    QComboBox* CBR = nullptr;
    QPushButton* CIKX = nullptr;
    ui::DataGrid* DG = nullptr;
    QLabel* LBA = nullptr;
    QLabel* MTB = nullptr;
    QLabel* MTA = nullptr;
    QPushButton* KAYDET = nullptr;
    QPushButton* ACFIS = nullptr;
    ui::Navigator* NAV = nullptr;

    // The unit's accounts with their stored opening amounts into the work
    // table; what was typed for another unit is dropped.
    void FILTERX();
    void TOPLAM();

    // Handlers.
    void CBRChange();
    void KAYDETClick();
    // The opening voucher alone, from what is on screen.
    void ACFISClick();
    // Stores everything and closes; on an error the form stays open with
    // what was typed.
    void CIKXClick();

protected:
    void FormShow() override;

private:
    void DGColEnter(int column);
    bool DGKeyDown(int key);
    QString workTable() const;
    // The work table's rows as the writer takes them.
    QVector<OpeningAmount> typedAmounts();
    StoreResult ACILIS(OpeningScope scope, const std::function<void(const QString&)>& progress = {});
    void showTotalsBar();
};

} // namespace vardos

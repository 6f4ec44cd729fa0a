#pragma once

#include "ortavi/core/RoomRates.h"
#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class Navigator;
class RecordBinder;
} // namespace ui

namespace ortavi {

// The rooms, one at a time: building, number, floor, beds, equipment and
// the rates for guest types 1 to 5. The form always stands on a stored
// room or on a new one; a new room takes its rates from the price list.
class TFEVTAN5 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVTAN5(QWidget* parent = nullptr);

    db::TableDataset TbODA;
    db::TableDataset QODA; // the room list
    QComboBox* CB1;        // building
    QLineEdit* DE1;        // room number
    QPushButton* ARA2;
    std::array<QComboBox*, 12> CB{}; // CB[2] to CB[11]: floor, beds, extra beds, equipment
    QLineEdit* DETEL;
    std::array<QLineEdit*, 7> DE{};  // DE[2] to DE[6]: rates 1 to 5
    ui::DataGrid* DG;
    QPushButton* CIKIS;
    QPushButton* KAYDET;
    QPushButton* YENI;
    QPushButton* IPTAL;
    QPushButton* VAZGEC;
    ui::Navigator* NAV;

    void FormShow() override;
    // The next room key.
    int SONINC();
    void TbODANewRecord();
    // Total beds; a room without building or number is refused.
    void TbODABeforePost();

    void KAYDETClick();
    void VAZGECClick();
    void IPTALClick();
    // Leaves, dropping what was not stored; removes rooms numbered 0.
    void CIKISClick();
    void reject() override;

    // The room list.
    void PENAC();
    void PENSIL();
    void DGDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field that keeps the room from being stored, or none.
    QWidget* missingRoom() const;

    ui::RecordBinder* m_binder;
    RoomRates m_rates{};
};

} // namespace ortavi

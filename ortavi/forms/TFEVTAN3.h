#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/FormBase.h"

class QPushButton;
namespace ui {
class DataGrid;
class Navigator;
} // namespace ui

namespace ortavi {

// The priced services of each service unit: the unit list on the left, the
// classes of the unit chosen there in the write-through grid on the right.
class TFEVTAN3 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVTAN3(QWidget* parent = nullptr);

    enum ClassColumn { No, Name, Price1, Price2, Price3, Price4, Price5 };

    db::TableDataset TbGRUP;
    db::TableDataset TbSINIF;
    ui::DataGrid* DG1;
    ui::DataGrid* DG2;
    ui::Navigator* NAV2;
    QPushButton* CIKIS;

    void FormShow() override;
    // The class grid shows the classes of the unit the list stands on.
    void TbGRUPAfterScroll();
    // A new class of that unit, numbered within it.
    void TbSINIFNewRecord();
    bool DG1KeyDown(int key);
    bool DG2KeyDown(int key);
    // Stores what was typed, closes both tables, reconnects and closes.
    void CIKISClick();
    void reject() override;
};

} // namespace ortavi

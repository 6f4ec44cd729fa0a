#pragma once

#include "platform/ui/DatasetModel.h"
#include "platform/ui/FormBase.h"

class QBoxLayout;
class QPushButton;
namespace db { class TableDataset; }
namespace ui {
class DataGrid;
class Navigator;
} // namespace ui

namespace ortavi {

// A definition form over one table edited in a write-through grid: the
// grid DG, the navigator NAV1 with insert and delete, and "GERİ". Rows are
// stored as Enter leaves a column or the row changes; Esc in the grid and
// "GERİ" store what was typed and close the form.
class GridForm : public ui::FormBase {
    Q_OBJECT
public:
    ui::DataGrid* DG = nullptr;
    ui::Navigator* NAV1 = nullptr;
    QPushButton* CIKIS = nullptr;

    // Opens the table; the focus on the grid.
    void FormShow() override;
    // "GERİ": a refused row keeps the form open with the row as typed.
    virtual void CIKISClick();
    // Esc leaves; other keys are the grid's own.
    virtual bool DGKeyDown(int key);
    // Closing the window is "GERİ".
    void reject() override;

protected:
    GridForm(QWidget* parent, db::TableDataset& table);
    // The grid over the table under the layout, then the navigator and "GERİ".
    void buildGrid(QBoxLayout* layout, QList<ui::GridColumn> columns);

private:
    db::TableDataset& m_table;
};

} // namespace ortavi

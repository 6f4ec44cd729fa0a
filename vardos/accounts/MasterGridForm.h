#pragma once

#include "platform/db/TableDataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FormBase.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
namespace db { class Connection; }
namespace ui { class DataGrid; }

namespace vardos {

// A master table of the company edited row by row in a write-through grid
// (the cash books, the macro descriptions): caption and company label,
// the grid DG and "G e r i". Enter walks the cells and stores a changed
// row; the grid adds no rows. Esc, F5 (unless the form turns it off) and
// "G e r i" store the row and close; a refused row keeps the form open with
// what was typed.
class MasterGridForm : public ui::FormBase {
    Q_OBJECT
public:
    db::TableDataset Tb;
    QLabel* LFIR = nullptr;
    ui::DataGrid* DG = nullptr;
    QPushButton* CIKX = nullptr;

    void CIKXClick();

protected:
    MasterGridForm(QWidget* parent, db::Connection& connection, const QString& table, const QString& key,
                   QString shortName, QString title, const QList<ui::GridColumn>& columns);

    // Opens the table with the cursor in the first column typed into.
    void FormShow() override;
    // Keys of the grid the form takes before the common ones.
    virtual bool DGKeyDown(int key);
    virtual void DGColEnter(int column) {}
    virtual void DGColExit(int column) {}

    QVBoxLayout* body() const { return m_body; }
    int m_firstColumn = 0;
    bool m_f5Leaves = true;

private:
    QString m_shortName;
    QString m_title;
    QVBoxLayout* m_body = nullptr;
};

} // namespace vardos

#pragma once

#include "ortavi/forms/GridForm.h"
#include "platform/db/TableDataset.h"

namespace ortavi {

// The users and their login keys, edited in the grid. A row is stored by
// Enter and when it is left, a new row left untouched is dropped, and a
// function key pressed in a key column is stored as that column's key.
class TFEVTAN8 : public GridForm {
    Q_OBJECT
public:
    explicit TFEVTAN8(QWidget* parent = nullptr);

    // Grid columns.
    enum Column { No, Name, Key1, Key2, Note1, Note2, Note3, Note4, ColumnCount };
    // Table states as the data source reports them.
    enum State { Inserting = 1, Editing = 2, Browsing = 3 };

    db::TableDataset Tbkul;

    // Handlers.
    void DsKulStateChange();
    void TbkulNewRecord();
    void TbkulBeforePost();
    bool DGKeyDown(int key) override;

    State state() const { return m_state; }

private:
    State m_state = Browsing;
};

} // namespace ortavi

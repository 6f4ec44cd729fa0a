#pragma once

#include "ortavi/forms/GridForm.h"
#include "platform/db/TableDataset.h"

namespace ortavi {

// The room price list: the default rate of a new room for each kind of
// guest (rows 1 to 5 stand for guest types 1 to 5), edited in the grid.
class TFEVTAN6 : public GridForm {
    Q_OBJECT
public:
    explicit TFEVTAN6(QWidget* parent = nullptr);

    enum Column { No, Kind, Price };

    db::TableDataset Tbfiyat;

    // A new row: the next number, no name, price 0.
    void TbfiyatNewRecord();
};

} // namespace ortavi

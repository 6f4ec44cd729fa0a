#pragma once

#include "ortavi/forms/GridForm.h"
#include "platform/db/TableDataset.h"

namespace ortavi {

// The service units that issue receipts, edited in the grid; the unit
// number is typed by the user.
class TFEVTAN2 : public GridForm {
    Q_OBJECT
public:
    explicit TFEVTAN2(QWidget* parent = nullptr);

    enum Column { No, Name, LastReceipt, Person };

    db::TableDataset TbGRUP;

    // A unit without a number is refused, never stored as unit 0.
    void TbGRUPBeforePost();
};

} // namespace ortavi

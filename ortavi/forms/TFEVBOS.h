#pragma once

#include "platform/ui/SqlConsole.h"

namespace ortavi {

// The query form "BOŞ FORM": a typed statement runs on the guest database
// and its rows show in the grid.
class TFEVBOS : public ui::SqlConsole {
    Q_OBJECT
public:
    explicit TFEVBOS(QWidget* parent = nullptr);

    QRadioButton* RBUT1;
    ui::ResultGrid* DG5;

protected:
    void FormShow() override;
};

} // namespace ortavi

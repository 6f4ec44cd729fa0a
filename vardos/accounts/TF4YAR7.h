#pragma once

#include "vardos/accounts/MasterGridForm.h"

namespace vardos {

// "MAKRO  AÇIKLAMALAR": the texts of the macro descriptions (FONKTUS) the
// voucher grid inserts with the function keys; only the texts are typed.
class TF4YAR7 : public MasterGridForm {
    Q_OBJECT
public:
    explicit TF4YAR7(QWidget* parent = nullptr);

protected:
    void DGColEnter(int column) override;
};

} // namespace vardos

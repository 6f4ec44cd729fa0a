#pragma once

#include "ortavi/forms/GuestCardForm.h"

namespace ortavi {

// The short guest card: identity data first, the kind of identity document
// in place of the religion; the marital status and blood group are not
// shown and keep what is stored.
class TFEVTAN427 : public GuestCardForm {
    Q_OBJECT
public:
    explicit TFEVTAN427(QWidget* parent = nullptr);
};

} // namespace ortavi

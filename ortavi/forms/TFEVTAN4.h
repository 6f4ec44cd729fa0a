#pragma once

#include "ortavi/forms/GuestCardForm.h"

class QGroupBox;

namespace ortavi {

// The full guest card: contact data, notes, deposit and the identity card
// on its own panel. A template number of 27 hides the notes, the deposit,
// the religion, the blood group and the issue data of the identity card.
class TFEVTAN4 : public GuestCardForm {
    Q_OBJECT
public:
    explicit TFEVTAN4(QWidget* parent = nullptr);

    QGroupBox* identityCard;
    int FIRFATN1 = 0;

    void FormShow() override;
    void KAPAT27();
};

} // namespace ortavi

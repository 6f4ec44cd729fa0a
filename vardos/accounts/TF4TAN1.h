#pragma once

#include "vardos/accounts/ClassGroupForm.h"

namespace vardos {

// "HESAP  SINIFLARI  TANITIMI": the account classes (MSINIF), the first
// digit of a main code.
class TF4TAN1 : public ClassGroupForm {
    Q_OBJECT
public:
    explicit TF4TAN1(QWidget* parent = nullptr);

    // "Sınıf Oluştur": the classes of "SINIF.TXT" stored over the rows there are.
    void reloadClick() override;

protected:
    void showBoxes() override;
    void writeBoxes() override;
    // The type box follows the row only while a stored row is edited.
    bool scrollShows() const override { return m_known == 1; }
};

} // namespace vardos

#pragma once

#include "vardos/accounts/MasterGridForm.h"

namespace ui { class Navigator; }

namespace vardos {

// "KULLANICI  TANIMLARI": the users of PARKUL with their login key pair
// (captured as key codes), pass words and output type ("Lazer"/"Text",
// toggled by a double click on "L" or "T").
class TF4YAR10 : public MasterGridForm {
    Q_OBJECT
public:
    explicit TF4YAR10(QWidget* parent = nullptr);

    ui::Navigator* NAV = nullptr;

    void DGDblClick();

protected:
    void FormShow() override;
    bool DGKeyDown(int key) override;

private:
    // A number outside 1-20 or one another user has is refused before the post.
    void TbkulBeforePost();
};

} // namespace vardos

#pragma once

#include "vardos/shell/SubMenu.h"

namespace vardos {

class AccessBox;

// The services menu "YARDIMCI  İŞLEMLER": period totals, opening and
// closing vouchers, settings, definitions, users (user 1 only), free
// statements behind an access code, and imports.
class TF4YRD : public SubMenu {
    Q_OBJECT
public:
    explicit TF4YRD(QWidget* parent = nullptr);

    AccessBox* YETKI;

protected:
    void hidePopups() override;

private:
    void KULLANICI_BILGILERI();
    void SQL_KOMUT();
};

} // namespace vardos

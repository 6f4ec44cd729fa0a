#pragma once

#include "vardos/shell/SubMenu.h"

namespace vardos {

// The chart menu "HESAP  PLANI": classes, groups, account card, chart
// lists, opening balances, yearly table and the VAT links.
class TF4HPL : public SubMenu {
    Q_OBJECT
public:
    explicit TF4HPL(QWidget* parent = nullptr);
};

} // namespace vardos

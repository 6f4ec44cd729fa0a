#pragma once

#include "vardos/shell/SubMenu.h"

namespace vardos {

// The lists menu "LİSTELER": lists, statements, the official books and the
// financial statements.
class TF4LIS : public SubMenu {
    Q_OBJECT
public:
    explicit TF4LIS(QWidget* parent = nullptr);

    // Opens the official book variant of PARAM1 and, as long as a book form
    // hands over the next variant in MOD_SECIM, that one.
    void RESMI_DEFTER();
};

// The form class of an official book variant 1-5.
QString officialBookForm(int variant);

} // namespace vardos

#pragma once

#include "vardos/lists/ListForm.h"

#include <functional>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace vardos {

class AccountListPanel;

// The base of the lists over the account list of the user's GECMIZL table:
// the company and the unit combo "Birimi" in the top bar, the account list
// under it.
class AccountListForm : public ListForm {
    Q_OBJECT
public:
    QWidget* LUU = nullptr;
    QLabel* LFIR = nullptr;
    QComboBox* CBR = nullptr;
    AccountListPanel* panel = nullptr;

protected:
    using ListForm::ListForm;

    // Adds the top bar and the account list to the form's layout. The list
    // asks the form to prepare it; Esc on it leaves the form.
    // amountPattern: how the list shows the amounts.
    void addAccountList(QVBoxLayout* layout, const QString& ek, std::function<void()> prepare,
                        const QString& amountPattern);
};

} // namespace vardos

/*
 * Builds the shared upper part of the list forms: a bar with the company label and unit combo, and
 * below it the account list panel, which takes the remaining height.
 */
#include "vardos/lists/AccountListForm.h"

#include "platform/ui/Widgets.h"
#include "vardos/core/TDM.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vardos {

void AccountListForm::addAccountList(QVBoxLayout* layout, const QString& ek, std::function<void()> prepare,
                                     const QString& amountPattern)
{
    LFIR = ui::label(this, "LFIR");
    CBR = ui::combo(this, "CBR", {});
    LUU = listBar(this, "LUU", {LFIR, nullptr, ui::label(this, "LBIRIM", QStringLiteral("Birimi")), CBR});
    layout->addWidget(LUU);

    panel = new AccountListPanel(DM().Mcn3, workTableName(QStringLiteral("GECMIZL"), ek), this, amountPattern);
    // The panel calls these two only after its constructor has returned, so setting them here is
    // early enough.
    panel->onPrepare = std::move(prepare);
    panel->onEscape = [this] { reject(); };
    layout->addWidget(panel, 1);
}

} // namespace vardos

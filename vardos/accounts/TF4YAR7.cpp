/*
 * Shows the FONKTUS rows in a MasterGridForm and keeps the cursor in the one column that can be
 * typed in.
 */
#include "vardos/accounts/TF4YAR7.h"

#include "platform/ui/DataGrid.h"
#include "vardos/core/TDM.h"

namespace vardos {

namespace {
// The place of FONKAD in the column list below, counted from 0.
constexpr int TEXT_COLUMN = 2;
}

TF4YAR7::TF4YAR7(QWidget* parent)
    : MasterGridForm(parent, DM().Mcn1, QStringLiteral("FONKTUS"), QStringLiteral("FONKEY"), QStringLiteral("F4yar7"),
                     QStringLiteral("MAKRO  AÇIKLAMALAR"),
                     {{.field = QStringLiteral("FONKEY"), .title = QStringLiteral("Sıra"), .width = 50, .readOnly = true},
                      {.field = QStringLiteral("FONKX"), .title = QStringLiteral(" FONKSİYON"), .width = 100, .readOnly = true},
                      {.field = QStringLiteral("FONKAD"), .title = QStringLiteral(" MAKRO  AÇIKLAMA"), .width = 420,
                       .maxLength = 40}})
{
    setObjectName(QStringLiteral("F4yar7"));
    m_firstColumn = TEXT_COLUMN;
}

void TF4YAR7::DGColEnter(int column)
{
    // The test keeps the move from calling itself again once the cursor is in the text column.
    if (column != TEXT_COLUMN)
        DG->selectColumn(TEXT_COLUMN);
}

} // namespace vardos

/*
 * Sets up the shared SQL console with one entry, DM1 on MCN1; RBUT1 and DG5 alias that entry's
 * radio button and grid.
 */
#include "ortavi/forms/TFEVBOS.h"

#include "ortavi/core/TDM.h"

namespace ortavi {

TFEVBOS::TFEVBOS(QWidget* parent)
    : ui::SqlConsole(parent, QStringLiteral("FEVBOS"), {{"RBUT1", QStringLiteral("DM1"), &DM().MCN1, "DG5"}}),
      RBUT1(radios[0]), DG5(grids[0])
{
    setWindowState(Qt::WindowMaximized);
}

void TFEVBOS::FormShow()
{
    setWindowTitle(QStringLiteral("Frm : [ FEVBOS ]   ZEVRA /  BOŞ FORM"));
    ui::SqlConsole::FormShow();
}

} // namespace ortavi

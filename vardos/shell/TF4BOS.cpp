/*
 * Sets up an SQL console with two sources, Mcn1 and Mcn2, each with its own radio button and grid.
 * RBUT1 and DG5 take index 0, which has to stay the Mcn1 entry of the list; setDM() must have run
 * before construction.
 */
#include "vardos/shell/TF4BOS.h"

#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

namespace vardos {

TF4BOS::TF4BOS(QWidget* parent)
    : ui::SqlConsole(parent, QStringLiteral("F4BOS"),
                     {{"RBUT1", QStringLiteral("DM1"), &DM().Mcn1, "DG5"}, {"RBUT2", QStringLiteral("DM2"), &DM().Mcn2, "DG52"}}),
      RBUT1(radios[0]), RBUT2(radios[1]), DG5(grids[0]), DG52(grids[1])
{
}

void TF4BOS::FormShow()
{
    setWindowTitle(ui::formCaption(QStringLiteral("F4bos"), QStringLiteral("  "),
                                   state().BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   SQL  SORGU  İŞLEMLERİ ")));
    ui::SqlConsole::FormShow();
}

} // namespace vardos

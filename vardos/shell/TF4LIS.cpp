/*
 * Builds the lists menu and runs the official books from it. Most items just open their form, but
 * item 7 goes through RESMI_DEFTER, a loop in which MOD_SECIM of the program state carries the
 * variant: read from PARAM1 at first, then left there by the book form that has closed. The loop
 * ends when MOD_SECIM is 0.
 */
#include "vardos/shell/TF4LIS.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

namespace vardos {

namespace {
constexpr int lastBookVariant = 5;

// Passed twice by items 3 and 5. GECIS_KODU lives in the program state and outlasts a form, so a
// code set elsewhere has to go back to 0 for these two lists.
void clearHandOver() { state().GECIS_KODU = 0; }
} // namespace

QString officialBookForm(int variant) { return QStringLiteral("TF4LS7%1").arg(variant); }

TF4LIS::TF4LIS(QWidget* parent)
    : SubMenu(QStringLiteral("F4LIS"), QStringLiteral("   -   MUHASEBE PROGRAMI  /   LİSTELER"), parent)
{
    setObjectName(QStringLiteral("F4LIS"));
    setItems({
        {'1', QStringLiteral(" 1- HESAP DURUM            "), opens(QStringLiteral("TF4LS1"))},
        {'2', QStringLiteral(" 2- HESAP EKSTRESİ         "), opens(QStringLiteral("TF4LS2"))},
        {'3', QStringLiteral(" 3- MİZAN LİSTESİ             "), opens(QStringLiteral("TF4LS3"), clearHandOver, clearHandOver)},
        {'4', QStringLiteral(" 4- KASA DEFTERİ              "), opens(QStringLiteral("TF4LS4"))},
        {'5', QStringLiteral(" 5- FİŞ KONTROL                "), opens(QStringLiteral("TF4LS5"), clearHandOver, clearHandOver)},
        {'6', QStringLiteral(" 6- HESAP HAREKET         "), opens(QStringLiteral("TF4LS6"))},
        {'7', QStringLiteral(" 7- RESMİ DEFTER            "), [this] { RESMI_DEFTER(); }},
        {'8', QStringLiteral(" 8- K.D.V. BEYANNAME   "), [] {}},
        {'9', QStringLiteral(" 9- MALİ TABLOLAR        "), opens(QStringLiteral("TF4LS9"))},
        {'A', QStringLiteral(" A- Bs / Ba  LİSTESİ           "), opens(QStringLiteral("TF4LS11"))},
    });
}

void TF4LIS::RESMI_DEFTER()
{
    ProgramState& s = state();
    db::Query& par = DM().Qfirpar;
    par.open(QStringLiteral("Select * from PARAM1 order By PRKEY"));
    par.first();
    s.MOD_SECIM = int(par.integer(QStringLiteral("PRDEFTIP")));
    // A stored 0 means the first variant: 0 becomes 1 and opens TF4LS71, while a stored 3 opens
    // TF4LS73.
    if (s.MOD_SECIM == 0)
        s.MOD_SECIM = 1;
    // Each book form resets MOD_SECIM when shown and sets the next variant
    // when the user switches; a variant without a form, or a stored variant
    // outside 0-5, ends the loop.
    while (s.MOD_SECIM != 0) {
        // Checked in each round, before a name is built, since a book form can also hand over a
        // value; 6 would otherwise ask for TF4LS76.
        if (s.MOD_SECIM < 0 || s.MOD_SECIM > lastBookVariant) {
            ui::Dialogs::message(QStringLiteral("Tanımsız defter tipi : %1  (1 - 5 olmalıdır)").arg(s.MOD_SECIM));
            s.MOD_SECIM = 0;
            break;
        }
        markAllUnused();
        if (!ui::FormRegistry::open(officialBookForm(s.MOD_SECIM)))
            s.MOD_SECIM = 0;
    }
}

} // namespace vardos

/*
 * Builds the chart menu as one table of keys, captions and actions handed to setItems. Keys 4 and
 * 5 open the same form, as do 8 and 9; the 1 or 2 that mode() puts into MOD_SECIM of the program
 * state tells such a pair apart.
 */
#include "vardos/shell/TF4HPL.h"

#include "vardos/core/ProgramState.h"

namespace vardos {

namespace {
// Returns a closure instead of setting the value here: the table is built once, in the
// constructor, and MOD_SECIM is shared, so it may change only when the item runs.
std::function<void()> mode(int value)
{
    return [value] { state().MOD_SECIM = value; };
}
} // namespace

TF4HPL::TF4HPL(QWidget* parent)
    : SubMenu(QStringLiteral("F4hpl"), QStringLiteral("   -   MUHASEBE PROGRAMI   /   HESAP  PLANI"), parent)
{
    setObjectName(QStringLiteral("F4HPL"));
    setItems({
        {'1', QStringLiteral(" 1 - HESAP SINIFLARI          "), opens(QStringLiteral("TF4TAN1"))},
        {'2', QStringLiteral(" 2 - HESAP GRUPLARI          "), opens(QStringLiteral("TF4TAN2"))},
        {'3', QStringLiteral(" 3 - HESAP PLANI TANITIM"), opens(QStringLiteral("TF4TAN3"))},
        {'4', QStringLiteral(" 4 - HESAP PLANI LİSTESİ  "), opens(QStringLiteral("TF4TAN4"), mode(1))},
        {'5', QStringLiteral(" 5 - BS / BA   HESAPLAR     "), opens(QStringLiteral("TF4TAN4"), mode(2))},
        {'6', QStringLiteral(" 6 - DEVİR GİRİŞLERİ        "), opens(QStringLiteral("TF4TAN5"))},
        {'7', QStringLiteral(" 7 - YILLIK TABLO               "), opens(QStringLiteral("TF4TAN6"))},
        {'8', QStringLiteral(" 8 - KDV  Hesapları (Satış)    "), opens(QStringLiteral("TF4TAN7"), mode(1))},
        {'9', QStringLiteral(" 9 - KDV Hesapları (Alış)      "), opens(QStringLiteral("TF4TAN7"), mode(2))},
    });
}

} // namespace vardos

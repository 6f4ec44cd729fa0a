/*
 * Holds the program's one shared ProgramState and composes database names, labels and window
 * captions from it.
 */
#include "vardos/shell/ProgramState.h"

namespace vardos {

ProgramState& state()
{
    // Created on the first call and kept until exit.
    static ProgramState s;
    return s;
}

QString baseDatabase(const QString& prefix) { return prefix + QStringLiteral("MUH"); }

// Pads without cutting: 7 gives "007", 1234 stays "1234".
QString threeDigits(int number) { return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')); }

QString twoDigits(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

QString ProgramState::companyDatabase(int companyNo) const { return DB_KOK + threeDigits(companyNo); }

QString ProgramState::companyLabel(const QString& gap) const { return threeDigits(FIRMA_NO) + gap + FIRMA_ADI; }

QString ProgramState::caption(const QString& shortName, const QString& title) const
{
    return QStringLiteral("Frm : [ %1 ]   %2   -   MUHASEBE PROGRAMI  /   %3").arg(shortName, BASLIK_METNI, title);
}

} // namespace vardos

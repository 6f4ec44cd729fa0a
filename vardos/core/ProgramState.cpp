/*
 * Holds the one shared ProgramState and composes the padded numbers, database names and company
 * labels built from it.
 */
#include "vardos/core/ProgramState.h"

#include "platform/format/NumberFormat.h"

namespace vardos {

ProgramState& state()
{
    static ProgramState s;
    return s;
}

QString baseDatabase(const QString& prefix) { return prefix + QStringLiteral("MUH"); }

QString threeDigits(int number) { return fmt::zeroPadded(number, 3); }

QString twoDigits(int number) { return fmt::zeroPadded(number, 2); }

// With DB_KOK "MUH", company 7 gives "MUH007".
QString ProgramState::companyDatabase(int companyNo) const { return DB_KOK + threeDigits(companyNo); }

QString ProgramState::companyLabel(const QString& gap) const { return threeDigits(FIRMA_NO) + gap + FIRMA_ADI; }

} // namespace vardos

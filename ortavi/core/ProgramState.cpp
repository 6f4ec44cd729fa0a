#include "ortavi/core/ProgramState.h"

namespace ortavi {

ProgramState& state()
{
    static ProgramState s;
    return s;
}

QString userSuffix(int userNo) { return QStringLiteral("%1").arg(userNo, 2, 10, QLatin1Char('0')); }

} // namespace ortavi

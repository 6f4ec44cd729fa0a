/*
 * Keeps the shared state in one function-local static, built on first use, and derives database
 * names and table suffixes.
 */
#include "ortavi/core/ProgramState.h"

#include "platform/format/NumberFormat.h"

namespace ortavi {

ProgramState& state()
{
    static ProgramState s;
    return s;
}

QString mainDatabase(const QString& prefix) { return prefix + QStringLiteral("MISAFIR"); }

QString userSuffix(int userNo) { return fmt::zeroPadded(userNo, 2); }

} // namespace ortavi

/*
 * Adds each row to all levels at once and resets a level when its sums are taken.
 */
#include "vardos/lists/LevelTotals.h"

namespace vardos {

void LevelTotals::add(const fmt::Money& debit, const fmt::Money& credit)
{
    const LevelSums row{debit, credit};
    for (LevelSums& level : m_levels) {
        level.debit += debit;
        level.credit += credit;
        // Rows of debit 100 and credit 40 leave balances of 100 and 40, not a net 60.
        level.debitBalances += row.debitBalance();
        level.creditBalances += row.creditBalance();
    }
}

LevelSums LevelTotals::take(int level)
{
    return std::exchange(m_levels[level], LevelSums());
}

} // namespace vardos

#pragma once

#include "platform/format/Money.h"

#include <QVector>

namespace vardos {

// Debit, credit and the two balance sides of one level of a list.
struct LevelSums {
    fmt::Money debit, credit;
    // The rows' own balance sides added up: a level may hold rows with a
    // debit balance and rows with a credit balance at once.
    fmt::Money debitBalances, creditBalances;
    fmt::Money debitBalance() const { return debit > credit ? debit - credit : fmt::Money(); }
    fmt::Money creditBalance() const { return credit > debit ? credit - debit : fmt::Money(); }
};

// The break accumulator of lists with subtotals: every row adds its debit,
// credit and own balance side to all levels; at a break of a level its sums are taken and it starts again.
class LevelTotals {
public:
    explicit LevelTotals(int levels) : m_levels(levels) {}

    void add(const fmt::Money& debit, const fmt::Money& credit);
    const LevelSums& at(int level) const { return m_levels.at(level); }
    // The level's sums, and the level starts from zero.
    LevelSums take(int level);

private:
    QVector<LevelSums> m_levels;
};

} // namespace vardos

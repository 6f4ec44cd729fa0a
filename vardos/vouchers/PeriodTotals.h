#pragma once

#include "platform/format/Money.h"

#include <QStringList>
#include <map>
#include <utility>

namespace db { class Connection; }

namespace vardos {

// The period totals of MASTER2 compared with what the voucher rows say they
// must be. The rows are summed by the same rule posting uses (period slot,
// sales and purchase sums), so the rebuild of the totals and the check of a
// company's books read the same figures.

struct SlotTotals {
    fmt::Money MBORC, MALCK, MDO1, MDO2;
    bool operator==(const SlotTotals&) const = default;
};

// Keyed by (account reference, period slot).
using PeriodTotals = std::map<std::pair<qint64, int>, SlotTotals>;

// What the MASHAR rows add up to; rows of the closing voucher feed no slot.
PeriodTotals totalsFromRows(db::Connection& company, int startYear);
// What MASTER2 holds.
PeriodTotals storedTotals(db::Connection& company);
// One line per (account, slot) whose figures differ, a missing entry
// counting as zero; empty when the two agree.
QStringList totalsDifferences(const PeriodTotals& expected, const PeriodTotals& stored);

} // namespace vardos

#pragma once

#include "platform/format/Money.h"
#include "vardos/vouchers/PostingRule.h"

#include <QStringList>
#include <functional>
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

// A group of rows of one account or card that the slot rules treat alike:
// the year and month of their date, and their number and date when the
// number is the opening or closing number (else 0 and no date).
struct RowGroup {
    int year = 0;
    int month = 0;
    int number = 0;
    QDate date;
    // The class of its vouchers by the one rule (voucherClass).
    VoucherClass voucherClass(const PostingPeriod& period) const;
};
// The slot a group feeds, or NO_SLOT.
using SlotRule = std::function<int(const RowGroup&)>;

// Hears each group as a pass reads it: the account or card, the group, its
// place among the groups (from 1) and their number.
using GroupSeen = std::function<void(qint64 reference, const RowGroup& group, int done, int total)>;

// Sums of the rows that match `where` (a condition on MASHAR, or empty),
// read grouped on the server and added by the slot rule: debit and credit
// to the row's account (MBORC/MALCK), the sales and purchase sums of
// salesPurchase to its counterparty card (MDO1/MDO2).
void addAccountTotals(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where = {},
                      const GroupSeen& seen = {});
void addCardTotals(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where = {},
                   const GroupSeen& seen = {});

// What the MASHAR rows add up to under posting's rule, the opening and
// closing vouchers told by their number and date in the period of
// `workingYear` (slotYear); rows of the closing voucher feed no slot.
PeriodTotals totalsFromRows(db::Connection& company, int workingYear);
// What MASTER2 holds.
PeriodTotals storedTotals(db::Connection& company);
// One line per (account, slot) whose figures differ, a missing entry
// counting as zero; empty when the two agree.
QStringList totalsDifferences(const PeriodTotals& expected, const PeriodTotals& stored);

} // namespace vardos

#pragma once

#include "platform/format/Money.h"

#include <QStringList>
#include <QVector>
#include <array>
#include <utility>

namespace db { class Connection; }

namespace vardos {

// The level a month table sums at: one posting account, the posting
// accounts of a sub-ledger, or those of a ledger account.
enum class MonthLevel { Ledger = 1, SubLedger = 2, Posting = 30 };

// The table of one account by period slot (0 opening, 1-12 the months of
// the working year, 13-20 January to August of the next): the slot's debit
// and credit, the running sums after it, and the last slot with movement.
// The yearly account form and the side panels of the voucher forms show it;
// its counterparty variant carries sales (MDO1) and purchases (MDO2) in
// place of debit and credit.
class MonthTable {
public:
    static constexpr int SLOTS = 21;
    // Grid rows: 0 headings, 1-21 the slots, 23 the totals.
    static constexpr int GRID_ROWS = 28;
    static constexpr int TOTAL_ROW = 23;

    struct Slot {
        fmt::Money debit, credit, runningDebit, runningCredit;
    };

    // Level 30: the account's own period rows, slot 0 as stored.
    static MonthTable ofAccount(db::Connection& company, qint64 accountRef);
    // Levels 1 and 2: over the "TL" posting accounts under the main code
    // (and, for a sub-ledger, the first sub-code): slot 0 sums their opening
    // amounts, the months sum their ordinary voucher rows (opening and
    // closing vouchers left out) by the dates of each slot's month.
    static MonthTable ofLedger(db::Connection& company, MonthLevel level, int m11, int m12, int workingYear);
    // Any level: level 30 by the reference, 1 and 2 by the codes.
    static MonthTable of(db::Connection& company, MonthLevel level, qint64 accountRef, int m11, int m12,
                         int workingYear);
    // The sales and purchase sums of a counterparty card.
    static MonthTable ofCounterparty(db::Connection& company, qint64 cardRef);

    const Slot& slot(int s) const { return m_slots.at(std::size_t(s)); }
    // The last slot with a debit or credit; 0 when none has.
    int lastMovement() const { return m_last; }
    fmt::Money totalDebit() const { return m_running.first; }
    fmt::Money totalCredit() const { return m_running.second; }

    // The texts of grid rows 1 to TOTAL_ROW (index 0 is row 1), as the
    // forms show them: the slot number, the label ("Dev/09", "Ock/10"),
    // debit and credit, the running sums and balance up to the last slot
    // with movement, and "Toplam :" with the totals. `balance` adds the
    // balance column (7 columns, else 6). Zero amounts are empty.
    QVector<QStringList> rows(int workingYear, bool balance = true) const;

private:
    // The period rows of one account, two of their amount columns.
    static MonthTable ofSlotRows(db::Connection& company, qint64 ref, const QString& debit, const QString& credit);
    // Adds one slot's amounts in slot order.
    void add(int slot, const fmt::Money& debit, const fmt::Money& credit);

    std::array<Slot, 31> m_slots{};
    std::pair<fmt::Money, fmt::Money> m_running;
    int m_last = 0;
};

// The code of an account as its level shows it: "320.00005.000001" at
// level 30, "320.00005" for the sub-ledger, "320" for the ledger account.
QString levelCode(MonthLevel level, int m11, int m12, int m13);
// The name of the "TL" sub-ledger (level 2) or ledger account (level 1)
// the codes stand under; empty when there is none.
QString levelName(db::Connection& company, MonthLevel level, int m11, int m12);

} // namespace vardos

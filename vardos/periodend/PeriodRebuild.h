#pragma once

#include "platform/sys/Progress.h"
#include "vardos/vouchers/PeriodTotals.h"

#include <QDate>

namespace db { class Connection; }

namespace vardos {

// Rebuilds the period totals of slots firstSlot-lastSlot (1-20) of one
// company from its voucher rows, by the voucher engine's rule as the
// rebuild reads it (rebuildSlot, salesPurchase): the debit and credit sums
// of each account into MBORC/MALCK, the sales and purchase sums of each
// counterparty card into MDO1/MDO2. The months are those of the company's
// own working year. It reads the rows grouped on the server, one statement
// per pass, and writes every period row of the slots in one statement.
class PeriodRebuild {
public:
    PeriodRebuild(db::Connection& company, int workingYear, int firstSlot, int lastSlot);

    // The passes in the order run() takes them; a form shows each one.
    // Zero pass: every posting account gets the rows of the slots it
    // lacks. False when the company has no posting account: then nothing
    // of it is touched. `progress` hears the key of each account.
    bool zeroPass(const sys::Progress& progress = {});
    // Account pass and BA/BS pass: the sums of the slots' months.
    // `progress` hears a line per group of rows summed, "  3 / 2026   Hes
    // Ref : 17" ("Hes Ref bs" for the cards): the month and year and the
    // account or card of the group.
    void MIZ_ISLE(const sys::Progress& progress = {});
    void MIZ_ISLE_BS(const sys::Progress& progress = {});
    // Writes the sums: every period row of the slots takes its sums, zero
    // where none. An account or card that a row names and that lacks its
    // period row gets it; one missing from the chart refuses the company
    // (RangeRefusal naming the voucher), as its amounts would be lost.
    void HESKIR();

    // All of it; false when the company has no posting account.
    bool run();

    const PeriodTotals& totals() const { return m_totals; }

private:
    // Which slot a group of rows feeds: the month slots of the working year
    // and the next, the opening and closing vouchers by the one rule left out.
    SlotRule slotRule() const;
    void addRowsForNamedAccounts();
    QString rowRange() const;

    db::Connection& m_company;
    int m_year;
    int m_first;
    int m_last;
    PeriodTotals m_totals;
};

} // namespace vardos

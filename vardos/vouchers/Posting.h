#pragma once

#include "vardos/vouchers/PeriodTotals.h"
#include "vardos/vouchers/PostingRule.h"

#include <map>

namespace db { class Connection; }

namespace vardos {

struct VoucherRow;

// Keeps the totals in step with the stored rows: every insert of a row is
// followed by its posting, every update by a reversal of the stored values
// and a posting of the new ones, every delete by a reversal. Posting and
// reversal are exact opposites: the period totals MBORC/MALCK of the
// account, the sales and purchase sums MDO1/MDO2 of the counterparty card,
// and for the opening voucher DEVB/DEVA, for the closing voucher
// DEVKAPB/DEVKAPA (which alone it touches). The next year's opening
// voucher posts nothing.
//
// The amounts of one voucher are gathered per account and slot and written
// by write() inside the voucher's transaction: one statement for all its
// period rows instead of one per row, and a row rewritten unchanged costs
// nothing.
class Posting {
public:
    // Slots count from `workingYear`, the period's slot year (slotYear).
    Posting(db::Connection& company, int workingYear);

    void MAS2KAYIT(const VoucherRow& row);
    void MAS2IPTAL(const VoucherRow& row);

    // Writes what was gathered. An account that lacks its period rows gets
    // them first; an account that does not exist refuses the voucher.
    void write();

private:
    struct AccountAmounts {
        fmt::Money DEVB, DEVA, DEVKAPB, DEVKAPA;
    };

    void apply(const VoucherRow& row, int sign);
    void writePeriods();

    db::Connection& m_company;
    int m_workingYear;
    PeriodTotals m_periods;                    // deltas by (account, slot)
    std::map<qint64, AccountAmounts> m_accounts; // deltas of MASTER1 amounts
};

} // namespace vardos

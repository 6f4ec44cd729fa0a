#pragma once

#include "vardos/vouchers/PostingRule.h"

namespace db { class Connection; }

namespace vardos {

struct VoucherRow;

// Keeps the totals in step with the stored rows: every insert of a row is
// followed by its posting, every update by a reversal of the stored values
// and a posting of the new ones, every delete by a reversal. Posting and
// reversal are exact opposites: the period totals MBORC/MALCK of the
// account, the sales and purchase sums MDO1/MDO2 of the counterparty card,
// and for the opening voucher DEVB/DEVA, for the closing voucher
// DEVKAPB/DEVKAPA (which alone it touches).
class Posting {
public:
    Posting(db::Connection& company, int startYear);

    void MAS2KAYIT(const VoucherRow& row);
    void MAS2IPTAL(const VoucherRow& row);

private:
    void apply(const VoucherRow& row, QChar sign);
    // Adds to the (account, slot) row of MASTER2; an account that lacks its
    // period rows gets them first, an account that does not exist refuses.
    void addToPeriod(qint64 account, int slot, const QString& assignments, const QString& label);
    void addToAccount(qint64 account, const QString& assignments, const QString& label);

    db::Connection& m_company;
    int m_startYear;
};

} // namespace vardos

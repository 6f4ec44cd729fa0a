/*
 * Splits a saved voucher's rows in one pass into at most one cash line and the typed lines; kind()
 * then derives the voucher kind from the side found.
 */
#include "vardos/vouchers/StoredVoucher.h"

#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/PostingRule.h"

#include <algorithm>

namespace vardos {

int StoredVoucher::kind() const { return cashSide != 0 ? cashSide : Mahsup; }

StoredVoucher StoredVoucher::recognise(QVector<VoucherRow> rows, const CashAccount& cash)
{
    StoredVoucher v;
    v.rows = std::move(rows);
    for (int i = 0; i < v.rows.size(); ++i) {
        const VoucherRow& r = v.rows[i];
        // A cash line without an amount is read as a typed line.
        if (v.cashIndex < 0 && cash.exists() && r.HSIR == CASH_LINE && r.HESKOD == cash.PKHESKOD
            && !(r.HBORC.isZero() && r.HALCK.isZero())) {
            v.cashIndex = i;
            // A credit of 250 gives Tediye; a debit of 250 with no credit gives Tahsil.
            v.cashSide = r.HALCK.isZero() ? Tahsil : Tediye;
            continue;
        }
        v.largestLine = std::max(v.largestLine, r.HSIR);
    }
    return v;
}

} // namespace vardos

#pragma once

#include "vardos/vouchers/VoucherRow.h"

#include <QVector>

namespace vardos {

struct CashAccount;

// The rows of a saved voucher as the update form and the correction see
// them: the generated cash line (HSIR 1 on the cash account's key, with an
// amount) is told apart from the typed lines, and its side gives the kind.
struct StoredVoucher {
    QVector<VoucherRow> rows;
    int cashIndex = -1;     // the cash line among `rows`, -1 when none
    int cashSide = 0;       // 1 receipt, 2 payment, 0 journal
    int largestLine = 0;    // the largest HSIR of the typed lines

    bool isCashLine(int index) const { return index == cashIndex; }
    // The voucher kind: the cash side, else a journal voucher.
    int kind() const;

    static StoredVoucher recognise(QVector<VoucherRow> rows, const CashAccount& cash);
};

} // namespace vardos

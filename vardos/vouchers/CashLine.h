#pragma once

#include "platform/format/Money.h"

#include <QString>

namespace db { class Connection; }

namespace vardos {

struct VoucherRow;

// The generated cash line (HSIR 1) of receipt and payment vouchers: it
// debits (receipt) or credits (payment) the cash account of the first unit
// with the "TL" total of the other side.

struct CashAccount {
    QString PKHESKOD;
    qint64 PKHESREF = 0;

    bool exists() const { return !PKHESKOD.trimmed().isEmpty(); }
    // The cash account of the first unit row of PKASA (non-empty PKHTL).
    static CashAccount read(db::Connection& company);
};

constexpr int CASH_LINE = 1;

// The cash side of a voucher: its kind for a receipt or a payment when a
// cash account exists, else 0 (no cash line).
int cashSide(int kind, const CashAccount& cash);

// The cash line of a voucher whose other rows are `voucher`'s: account, code
// parts cut from the key, "Muhtelif Tahsilatlar" / "Muhtelif Ödemeler", the
// amount on the side the cash side names.
VoucherRow cashLine(const VoucherRow& voucher, const CashAccount& cash, int side, fmt::Money amount);

// The amount of the cash line from the "TL" totals of the typed rows.
fmt::Money cashAmount(int side, fmt::Money debitTL, fmt::Money creditTL);

} // namespace vardos

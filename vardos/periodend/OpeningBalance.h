#pragma once

#include "platform/format/Money.h"

#include <QtGlobal>

namespace db { class Connection; }

namespace vardos {

// A one-sided opening balance: at most one side is not zero.
struct OpeningBalance {
    fmt::Money debit, credit;
    bool isZero() const { return debit.isZero() && credit.isZero(); }
};

// The net of a debit and a credit sum: the larger side minus the smaller
// on that side, the other side 0; equal sums give 0/0.
OpeningBalance netBalance(fmt::Money debit, fmt::Money credit);

// Writes an account's opening amounts DEVB/DEVA and its period slot 0.
void writeOpeningBalance(db::Connection& company, qint64 mref, const OpeningBalance& balance);

} // namespace vardos

#pragma once

#include "platform/db/LockedTransaction.h"

namespace ortavi {

// The records whose writers take turns, each kind under a lock of its own
// (a receipt does not wait for a check-in): every writer of them runs in a
// db::LockedTransaction on the kind's row of KILIT, made on first use, and
// through db::retryingWrite, so a conflict with another terminal, on any
// node of a cluster, runs the write again.
enum class HouseRecords { Stays, Receipts, InvoiceNumbers };

db::LockRow houseLock(HouseRecords records);

} // namespace ortavi

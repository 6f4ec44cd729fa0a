#pragma once

#include "platform/sys/Progress.h"

namespace db { class Connection; }

namespace vardos {

// The manual previous and current amounts (MALB, MALA) of the ledger
// accounts of unit "TL", typed in the user's GECMIZL table: debit-minus-credit
// balances that the financial statements read with the manual source.

// The ledger accounts with their stored amounts into the work table, one
// row each in key order. `progress` hears " Kebir  :     " and the main
// code of each. Returns the rows written.
int loadManualAmounts(db::Connection& company, db::Connection& lists, const QString& table,
                      const sys::Progress& progress = {});

// The typed amounts back into MASTER1, all accounts in one locked write; a
// row without its ledger account is passed over.
void storeManualAmounts(db::Connection& company, db::Connection& lists, const QString& table);

} // namespace vardos

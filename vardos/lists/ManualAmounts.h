#pragma once

#include "platform/format/Money.h"
#include "platform/sys/Progress.h"

#include <QVector>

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

// One row of the work table as the store reads it.
struct ManualRow {
    qint64 KM11 = 0, KM12 = 0, KM13 = 0;
    fmt::Money KDB1, KDB2;
};
QVector<ManualRow> readManualAmounts(db::Connection& lists, const QString& table);

// The typed amounts back into MASTER1 in one locked write: only the rows
// that differ from `loaded` (the rows as loaded; empty: every row), so an
// amount another terminal stored meanwhile on a row left alone stays. A
// row without its ledger account is passed over.
void storeManualAmounts(db::Connection& company, db::Connection& lists, const QString& table,
                        const QVector<ManualRow>& loaded);

} // namespace vardos

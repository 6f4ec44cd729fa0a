#pragma once

#include "platform/sys/Progress.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// The zero pass that the reset and the rebuild of the period totals share,
// and the reset itself. Both work with a few grouped statements per
// company, however large its chart.

// The references of the accounts matching `accounts` (a condition on
// MASTER1), in key order, after giving each the period rows of slots
// firstSlot-lastSlot it lacks. `progress` hears the key (M1KEY) of each.
QVector<qint64> addMissingSlots(db::Connection& company, const QString& accounts, int firstSlot, int lastSlot,
                                const sys::Progress& progress = {});

// Sets the debit and credit totals of slots firstSlot-lastSlot to zero for
// every posting account with a main code above 50, creating the rows it
// lacks; slot 0 also clears the account's opening amounts DEVB/DEVA. The
// sales and purchase sums stay. Returns the number of accounts; with none,
// nothing is written. `progress` hears the key of each account.
int MIZ_SIFIR(db::Connection& company, int firstSlot, int lastSlot, const sys::Progress& progress = {});

} // namespace vardos

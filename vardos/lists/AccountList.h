#pragma once

#include "platform/sys/Progress.h"
#include "vardos/lists/AccountSource.h"

namespace vardos {

// The account list of the list forms: every posting account of a unit with
// its opening amounts plus the period's ordinary sums, those the balance
// filter lets through, written into the user's GECMIZL table.
struct AccountListOptions {
    QString unit;
    AccountOrder order = AccountOrder::Code;
    BalanceFilter filter = BalanceFilter::All;
    QDate from, to;
    // The account movement list: every voucher class counts, the opening
    // amounts are not added, and zero amounts are written too.
    bool allMovements = false;
};

// All or nothing: a refused row leaves the table with the previous list.
// progress is told each account's key as it is reached.
void prepareAccountList(db::Connection& company, db::Connection& lists, const QString& table,
                        const AccountListOptions& options, const sys::Progress& progress = {});

} // namespace vardos

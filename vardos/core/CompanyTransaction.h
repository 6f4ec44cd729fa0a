#pragma once

#include "platform/db/LockedTransaction.h"
#include "platform/db/ResultSet.h"

#include <optional>

namespace vardos {

// The writers of a company's books take turns: saving, correcting and
// deleting vouchers, every run that writes period totals, and every write
// that takes account keys as the largest plus one or checks a row before
// it changes it. Each runs in one transaction that first raises the lock
// counter of the company's parameter row (PARAM1, PRKEY 1): a write, so it
// holds between the nodes of a cluster too. Each such write runs through
// db::retryingWrite, so a conflict with another terminal runs it again.
class CompanyTransaction {
public:
    // Begins the transaction and waits for the lock; a lock not had within
    // the server's wait throws DbError with a message the user can act on.
    explicit CompanyTransaction(db::Connection& company);

    void commit() { m_transaction->commit(); }
    void commit(const db::Transaction::Landed& landed) { m_transaction->commit(landed); }
    void commitChecked() { m_transaction->commitChecked(); }

    // The locked row itself: the period start year (PRBYIL) and the working
    // month (PRSYIL, PRSAY, PRBAY) as they stand until the commit. A
    // year-end that another terminal finished while this one waited has
    // moved them.
    const db::ResultSet& parameters() const { return m_parameters; }

private:
    std::optional<db::LockedTransaction> m_transaction;
    db::ResultSet m_parameters;
};

} // namespace vardos

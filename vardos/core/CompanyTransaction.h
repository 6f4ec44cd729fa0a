#pragma once

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

#include <utility>

namespace vardos {

// The writers of a company's books take turns: saving, correcting and
// deleting vouchers, every run that writes period totals, and every write
// that takes account keys as the largest plus one. Each runs in one
// transaction that first locks the company's parameter row (PARAM1, PRKEY
// 1). The lock ends with its transaction, commit or rollback, so no writer
// can let another in before its work is committed, and a writer that
// waited reads everything the one before it committed. Being a row lock,
// it holds on a replicated server too, and the server sees any deadlock.
class CompanyTransaction {
public:
    // Begins the transaction and waits for the lock; a lock not had within
    // the server's wait throws DbError with a message the user can act on.
    explicit CompanyTransaction(db::Connection& company);
    CompanyTransaction(const CompanyTransaction&) = delete;
    CompanyTransaction& operator=(const CompanyTransaction&) = delete;

    void commit() { m_transaction.commit(); }
    void commit(const db::Transaction::Landed& landed) { m_transaction.commit(landed); }

    // The locked row itself: the period start year (PRBYIL) and the working
    // month (PRSYIL, PRSAY, PRBAY) as they stand until the commit. A
    // year-end that another terminal finished while this one waited has
    // moved them.
    const db::ResultSet& parameters() const { return m_parameters; }

private:
    db::Transaction m_transaction;
    db::ResultSet m_parameters;
};

// A transaction the server ended as a deadlock: nothing of it was stored,
// and running it again whole may well succeed.
bool isDeadlock(const db::DbError& e);

// Runs `write` (which opens its own CompanyTransaction) again when the
// server ended it as a deadlock, a few times, before the error reaches the
// user.
template <class Write>
auto retryingWrite(Write&& write)
{
    constexpr int TRIES = 3;
    for (int tried = 1;; ++tried) {
        try {
            return write();
        } catch (const db::DbError& e) {
            if (tried == TRIES || !isDeadlock(e))
                throw;
        }
    }
}

} // namespace vardos

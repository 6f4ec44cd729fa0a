#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace db {

// The row whose write is the lock: the row of `table` whose `keyColumn`
// holds `keyValue` (an SQL literal), and the BIGINT column `counter` that
// every lock raises. A row that may be missing is made by the first lock
// when `createMissing` says so; otherwise its absence is refused.
struct LockRow {
    QString table;
    QString keyColumn;
    QString keyValue;
    QString counter;
    bool createMissing = false;
};

// Writers that must take turns (those taking a key as the largest plus
// one, moving a counter, or checking a row before changing it) share one
// lock row. Each runs in one transaction whose first statement writes that
// row, so the lock ends with the transaction, commit or rollback, and a
// writer that waited reads everything the one before it committed.
//
// A write, unlike a locking read or a named lock, is seen by every node of
// a replicated cluster: two writers on two nodes conflict wherever they
// run. On a cluster the lock statement alone is replicated at once, so the
// row is held on every node from then on and the others wait for it as on
// one server instead of failing at their commit.
class LockedTransaction {
public:
    // Begins the transaction and writes the lock row. A lock not had within
    // the server's wait, or a row that is not there, throws DbError (in
    // Turkish, as every DbError); a conflict with another writer throws the
    // server's deadlock.
    LockedTransaction(Connection& connection, const LockRow& row);
    ~LockedTransaction();
    LockedTransaction(const LockedTransaction&) = delete;
    LockedTransaction& operator=(const LockedTransaction&) = delete;

    // Commits; a commit whose connection dropped is told by the lock row,
    // which holds a value of this transaction's own once it landed (see
    // Transaction::commit(landed)). The row is read once the old
    // transaction lets it go: a commit the server still carries out is
    // never told "not stored", and one that outlasts the server's lock wait
    // is told unknown (CommitUnknown). Every locked write commits so.
    void commit() { commit(landedByLock()); }
    void commitChecked() { commit(); }
    // The same, asking `landed` too when the lock row cannot tell.
    void commit(const Transaction::Landed& landed);
    Transaction::Landed landedByLock() const;

    // How many locked transactions this thread holds open: while one is,
    // nothing may wait on a person or a device (ui::checkNoLockHeld), or
    // every other terminal waits with it.
    static int heldHere();

private:
    void release();

    Transaction m_transaction;
    LockRow m_row;
    qint64 m_written = 0;
    bool m_held = false;
};

} // namespace db

#include "platform/db/LockedTransaction.h"

#include "platform/db/Aside.h"
#include "platform/db/DbError.h"
#include "platform/db/LongRun.h"
#include "platform/db/ResultSet.h"

#include <QRandomGenerator>
#include <QScopeGuard>

namespace db {

namespace {

// The counter's value is the number of locks taken, shifted, with a random
// mark of the transaction in its low bits: the value a transaction wrote
// tells whether it was that one which committed. The mark's top bit tells
// a long run's (see LongRun).
constexpr int MARK_BITS = 20;
constexpr qint64 LONG_RUN_BIT = qint64(1) << (MARK_BITS - 1);

qint64 newMark(const Connection& connection)
{
    const qint64 random = QRandomGenerator::global()->bounded(LONG_RUN_BIT);
    return LongRun::on(connection) ? random | LONG_RUN_BIT : random;
}

// The value written is also handed back as the session's last insert id,
// so the transaction knows it without reading the row again.
QString lockStatement(const LockRow& row, qint64 mark)
{
    const QString next = QStringLiteral("LAST_INSERT_ID((((%1 >> %2) + 1) << %2) | %3)").arg(row.counter).arg(MARK_BITS).arg(mark);
    if (row.createMissing)
        return QStringLiteral("Insert into %1 (%2,%3) values (%4,LAST_INSERT_ID((1 << %5) | %6)) on duplicate key update %3=%7")
            .arg(row.table, row.keyColumn, row.counter, row.keyValue)
            .arg(MARK_BITS)
            .arg(mark)
            .arg(next);
    return QStringLiteral("Update %1 set %2=%3 where %4=%5").arg(row.table, row.counter, next, row.keyColumn, row.keyValue);
}

thread_local int t_held = 0;

// The lock row's counter.
QString counterStatement(const LockRow& row)
{
    return QStringLiteral("Select %1 from %2 where %3=%4").arg(row.counter, row.table, row.keyColumn, row.keyValue);
}

// The lock row as the check after a lost connection reads it: a locking
// read, so it waits while the old transaction still holds the row (a commit
// the server has not finished: a stalled disk, a cluster's flow control, a
// backup's commit lock) instead of reading the row as it was before it. A
// wait the server ends first throws, and the outcome is not told.
QString readStatement(const LockRow& row) { return counterStatement(row) + QStringLiteral(" LOCK IN SHARE MODE"); }

// Whether the lock row's holder, as its uncommitted value shows, is a long
// run. Read on a spare connection, since this one's transaction sees only
// committed rows, and without waiting for a table's lock: behind a table
// locked whole the writer's own wait was all it had. A read that fails
// tells no.
bool heldByLongRun(Connection& connection, const LockRow& row)
{
    try {
        return onSpare(connection, [&row](Connection& own) {
            own.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
            const ResultSet now = own.select(QStringLiteral("SET STATEMENT lock_wait_timeout=0 FOR ") + counterStatement(row));
            return now.rowCount() == 1 && (now.integer(0, 0) & LONG_RUN_BIT) != 0;
        });
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

LockedTransaction::LockedTransaction(Connection& connection, const LockRow& row) : m_transaction(connection), m_row(row)
{
    const QString lock = lockStatement(row, newMark(connection));
    const bool replicated = connection.replicated();
    if (replicated)
        connection.exec(QStringLiteral("SET SESSION wsrep_trx_fragment_unit='statements', wsrep_trx_fragment_size=1"));
    // The rest of the transaction goes to the other nodes at its commit.
    const auto wholeAfterwards = qScopeGuard([&] {
        if (!replicated)
            return;
        try {
            connection.exec(QStringLiteral("SET SESSION wsrep_trx_fragment_size=0"));
        } catch (const DbError&) {
            // The connection is gone, and its session settings with it.
        }
    });
    // Behind a long run the writer waits on rather than give up.
    LongRun::lock(connection, lock, [&connection, &row] { return heldByLongRun(connection, row); });
    // Without the row two writers would not wait for each other.
    if (connection.affectedRows() == 0)
        throw DbError(QStringLiteral("%1 tablosunda kilit kaydı bulunamadı; hiçbir değişiklik kaydedilmedi.").arg(row.table),
                      0, lock);
    m_written = qint64(connection.lastInsertId());
    m_held = true;
    ++t_held;
}

LockedTransaction::~LockedTransaction() { release(); }

void LockedTransaction::release()
{
    if (m_held)
        --t_held;
    m_held = false;
}

int LockedTransaction::heldHere() { return t_held; }

void LockedTransaction::commit(const Transaction::Landed& landed)
{
    // Committed or not, the lock is let go with the attempt.
    const auto released = qScopeGuard([this] { release(); });
    // The lock row's mark tells first; the caller's own check only when
    // it cannot, and then after the old transaction is over: the lock row
    // was read once it was let go.
    m_transaction.commit([byLock = landedByLock(), landed](Connection& connection) -> std::optional<bool> {
        const std::optional<bool> told = byLock(connection);
        return told || !landed ? told : landed(connection);
    });
}

Transaction::Landed LockedTransaction::landedByLock() const
{
    return [row = m_row, written = m_written](Connection& connection) -> std::optional<bool> {
        // This transaction's own value committed is certain at once; the
        // locking read would wait behind a writer that locked after it,
        // and find a later count, which tells nothing.
        const ResultSet committed = connection.select(counterStatement(row));
        if (committed.rowCount() == 1 && committed.integer(0, 0) == written)
            return true;
        const ResultSet now = connection.select(readStatement(row));
        // A row this transaction would have made is not there: it never
        // landed. A row that must be there tells nothing by its absence.
        if (now.rowCount() == 0)
            return row.createMissing ? std::optional(false) : std::nullopt;
        const qint64 value = now.integer(0, 0);
        if (value == written)
            return true;
        // No lock since this one's, or another transaction's mark on this
        // one's count (it locked after this one was let go unstored): this
        // one never landed. A later count tells nothing.
        if ((value >> MARK_BITS) <= (written >> MARK_BITS))
            return false;
        return std::nullopt;
    };
}

} // namespace db

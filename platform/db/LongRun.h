#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace db {

// What a writer does while it waits behind a long run, supplied by the
// programs: they show a line, keep their windows alive and let the user
// give up. Without one the writer only waits.
class LongRunWait {
public:
    virtual ~LongRunWait() = default;
    // The wait began; ended() follows, had or given up.
    virtual void began() = 0;
    // Lets about `milliseconds` pass; false once the user gave up.
    virtual bool stillWaiting(int milliseconds) = 0;
    virtual void ended() = 0;
};

// A run over a whole year that must hold its database's lock row longer
// than a writer waits for a lock: an import stores a year in one
// transaction, all or nothing. While it lasts, the locked transactions of
// its connection mark the value they write into the lock row as a long
// run's. A writer whose wait for the lock row runs out reads that value as
// it stands, uncommitted, and waits on while the holder is a long run, and
// the program says so, instead of refusing the save. The mark is the row's
// own: it is seen on every node of a cluster, and it goes with the holder's
// transaction, however that ends.
class LongRun {
public:
    explicit LongRun(Connection& connection);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // Whether a long run is announced on `connection`.
    static bool on(const Connection& connection);

    // Runs `lockStatement`, the write of the lock row, waiting on while
    // `heldByLongRun` says the row's holder is a long run. That wait goes
    // in short tries with the programs' LongRunWait between them, and ends
    // in a DbError, nothing stored, when the user gives up. Behind any
    // other holder the session's lock wait counts from the start or from
    // the end of a long run's wait, and its end throws the server's
    // refusal, as any other refusal does at once.
    static void lock(Connection& connection, const QString& lockStatement, const std::function<bool()>& heldByLongRun);

    // The programs' wait, none for the plain wait; gives the one before.
    static LongRunWait* setWait(LongRunWait* wait);

    // How long this thread has waited behind long runs, in milliseconds,
    // all told: no part of a write's patience for conflicts.
    static qint64 waitedHere();

private:
    const Connection& m_connection;
};

} // namespace db

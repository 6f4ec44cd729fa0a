#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace db {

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
    // `heldByLongRun` says the row's holder is a long run; any other
    // refusal, and a wait behind anything else that runs out, throws as
    // before.
    static void lock(Connection& connection, const QString& lockStatement, const std::function<bool()>& heldByLongRun);

    // Told true when a writer goes on waiting for a long run, false when
    // that wait ended, had or not. The programs show a line meanwhile.
    using WaitNotice = std::function<void(bool waiting)>;
    static void setWaitNotice(WaitNotice notice);

private:
    const Connection& m_connection;
};

} // namespace db

#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace db {

// A run over a whole year that must hold its database's lock row longer
// than a writer waits for a lock: an import stores a year in one
// transaction, all or nothing. While it lasts it is announced by a named
// lock of its connection, which any connection may look at without rights
// of its own and which ends with the run or with its connection. A writer
// whose wait for the lock row runs out waits on while the announcement
// stands, and the program says so, instead of refusing the save. A
// cluster's node refuses named locks (and would keep one to itself): there
// nothing is announced, and a writer gives up after its wait as before.
class LongRun {
public:
    explicit LongRun(Connection& connection);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // Runs `lockStatement`, the write of the lock row, waiting on while a
    // long run of the connection's database holds it; any other refusal,
    // and a wait for anything else that runs out, throws as before.
    static void lock(Connection& connection, const QString& lockStatement);

    // Told true when a writer goes on waiting for a long run, false when
    // that wait ended, had or not. The programs show a line meanwhile.
    using WaitNotice = std::function<void(bool waiting)>;
    static void setWaitNotice(WaitNotice notice);

private:
    Connection& m_connection;
    bool m_announced = false;
};

} // namespace db

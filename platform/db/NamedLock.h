#pragma once

#include <QString>

namespace db {

class Connection;

// A server lock by name (GET_LOCK), held by one connection from construction
// to destruction: work that no two connections may do at once, such as
// taking the next key as the largest plus one, waits for it. Taken before a
// transaction begins and released after it ends, it also lets the
// transaction read everything the previous holder committed.
class NamedLock {
public:
    // Waits up to `waitSeconds` for the lock; when another connection holds
    // it longer, or the server refuses, throws DbError saying so.
    NamedLock(Connection& connection, const QString& name, int waitSeconds = 30);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    Connection& m_connection;
    QString m_name; // as a quoted literal
};

} // namespace db

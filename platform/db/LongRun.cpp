#include "platform/db/LongRun.h"

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QScopeGuard>
#include <mysqld_error.h>
#include <utility>

namespace db {

namespace {

// Named locks are the server's, not the database's: the name carries it.
QString announcement(const Connection& connection)
{
    return sqlText(QStringLiteral("long run ") + connection.database());
}

// Whether another connection announces a long run of this one's database.
bool underway(Connection& connection)
{
    const QString name = announcement(connection);
    return connection.select(QStringLiteral("Select Coalesce(IS_USED_LOCK(%1) <> CONNECTION_ID(), 0)").arg(name)).integer(0, 0) != 0;
}

LongRun::WaitNotice& notice()
{
    static LongRun::WaitNotice n;
    return n;
}

} // namespace

// A second run of the same database announced elsewhere waits for the lock
// row anyway; the first one's announcement stands for both.
LongRun::LongRun(Connection& connection) : m_connection(connection)
{
    if (connection.replicated())
        return;
    m_announced = connection.select(QStringLiteral("Select GET_LOCK(%1, 0)").arg(announcement(connection))).integer(0, 0) == 1;
}

LongRun::~LongRun()
{
    if (!m_announced)
        return;
    try {
        m_connection.select(QStringLiteral("Select RELEASE_LOCK(%1)").arg(announcement(m_connection)));
    } catch (const DbError&) {
        // The connection is gone, and the announcement with it.
    }
}

void LongRun::lock(Connection& connection, const QString& lockStatement)
{
    bool waiting = false;
    const auto told = qScopeGuard([&waiting] {
        if (waiting && notice())
            notice()(false);
    });
    for (;;) {
        try {
            connection.exec(lockStatement);
            return;
        } catch (const DbError& e) {
            if (e.code() != ER_LOCK_WAIT_TIMEOUT || connection.replicated() || !underway(connection))
                throw;
        }
        if (!std::exchange(waiting, true) && notice())
            notice()(true);
    }
}

void LongRun::setWaitNotice(WaitNotice n) { notice() = std::move(n); }

} // namespace db

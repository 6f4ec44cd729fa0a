#include "platform/db/LongRun.h"

#include "platform/db/DbError.h"

#include <QScopeGuard>
#include <QSet>
#include <mutex>
#include <mysqld_error.h>
#include <utility>

namespace db {

namespace {

LongRun::WaitNotice& notice()
{
    static LongRun::WaitNotice n;
    return n;
}

// The connections a long run is announced on, of every thread.
std::mutex& guard()
{
    static std::mutex m;
    return m;
}
QSet<const Connection*>& announced()
{
    static QSet<const Connection*> s;
    return s;
}

} // namespace

LongRun::LongRun(Connection& connection) : m_connection(connection)
{
    const std::lock_guard lock(guard());
    announced().insert(&m_connection);
}

LongRun::~LongRun()
{
    const std::lock_guard lock(guard());
    announced().remove(&m_connection);
}

bool LongRun::on(const Connection& connection)
{
    const std::lock_guard lock(guard());
    return announced().contains(&connection);
}

void LongRun::lock(Connection& connection, const QString& lockStatement, const std::function<bool()>& heldByLongRun)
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
            if (e.code() != ER_LOCK_WAIT_TIMEOUT || !heldByLongRun())
                throw;
        }
        if (!std::exchange(waiting, true) && notice())
            notice()(true);
    }
}

void LongRun::setWaitNotice(WaitNotice n) { notice() = std::move(n); }

} // namespace db

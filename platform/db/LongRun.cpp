#include "platform/db/LongRun.h"

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <atomic>
#include <mutex>
#include <mysqld_error.h>
#include <utility>

namespace db {

namespace {

// The first try waits this long before the holder is asked about, so a
// wait behind a long run is told and can be given up within a moment.
constexpr int FIRST_TRY_SECONDS = 1;
// Behind a long run the lock is tried without waiting this often.
constexpr int RETRY_MILLISECONDS = 250;

std::atomic<LongRunWait*> g_wait{nullptr};
thread_local qint64 t_waited = 0;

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

// `statement` waiting at most `seconds` for a row's or a table's lock.
QString waitingAtMost(const QString& statement, int seconds)
{
    return QStringLiteral("SET STATEMENT innodb_lock_wait_timeout=%1, lock_wait_timeout=%1 FOR %2").arg(seconds).arg(statement);
}

// One wait behind a long run: told to the programs' wait, if any, and
// counted in the thread's time waited from the try that found it.
class BehindLongRun {
public:
    BehindLongRun() { m_clock.start(); }
    ~BehindLongRun() { leave(); }
    void enter()
    {
        if (m_in)
            return;
        m_in = true;
        if (LongRunWait* w = g_wait.load())
            w->began();
    }
    // Whether the writer waits on.
    bool pause() const
    {
        if (LongRunWait* w = g_wait.load())
            return w->stillWaiting(RETRY_MILLISECONDS);
        QThread::msleep(RETRY_MILLISECONDS);
        return true;
    }
    // Whether it was in one.
    bool leave()
    {
        if (!std::exchange(m_in, false))
            return false;
        t_waited += m_clock.restart();
        if (LongRunWait* w = g_wait.load())
            w->ended();
        return true;
    }

private:
    bool m_in = false;
    QElapsedTimer m_clock;
};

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
    BehindLongRun behind;
    QElapsedTimer sinceRun;
    sinceRun.start();
    qint64 patience = -1;
    int seconds = FIRST_TRY_SECONDS;
    for (;;) {
        try {
            connection.exec(waitingAtMost(lockStatement, seconds));
            return;
        } catch (const DbError& e) {
            if (e.code() != ER_LOCK_WAIT_TIMEOUT)
                throw;
            if (heldByLongRun()) {
                behind.enter();
                if (!behind.pause())
                    throw DbError(QStringLiteral("Başka bir terminaldeki uzun süren işlemin bitmesi beklenmeden "
                                                 "vazgeçildi; hiçbir değişiklik kaydedilmedi."),
                                  0, lockStatement);
                seconds = 0;
                continue;
            }
            if (behind.leave())
                sinceRun.restart();
            if (patience < 0)
                patience = 1000 * connection.select(QStringLiteral("Select @@session.innodb_lock_wait_timeout")).integer(0, 0);
            const qint64 left = patience - sinceRun.elapsed();
            if (left <= 0)
                throw;
            seconds = int((left + 999) / 1000);
        }
    }
}

LongRunWait* LongRun::setWait(LongRunWait* wait) { return g_wait.exchange(wait); }

qint64 LongRun::waitedHere() { return t_waited; }

} // namespace db

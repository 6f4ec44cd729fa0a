#include "platform/db/Connection.h"

#include "platform/db/Fingerprint.h"
#include "platform/db/LoadRows.h"
#include "platform/db/ResultSet.h"

#include <mysql.h>
#include <errmsg.h>
#include <ma_pvio.h>
#include <mysqld_error.h>
#include <poll.h>
#include <sys/socket.h>

#include <QScopeGuard>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace db {

namespace {

// Where a connection's statement went, for the message of its error.
ErrorPlace placeOf(const Connection& c, MYSQL* h, bool connecting)
{
    ErrorPlace place = c.login().place(c.database());
    if (c.port() != 0)
        place.port = c.port();
    place.connecting = connecting;
    unsigned status = 0;
    if (!connecting && mariadb_get_infov(h, MARIADB_CONNECTION_SERVER_STATUS, &status) == 0)
        place.inTransaction = (status & SERVER_STATUS_IN_TRANS) != 0;
    return place;
}

// The rows a load stored, by the server's report of it ("Records: 3
// Deleted: 0  Skipped: 0  Warnings: 0"): the affected rows count a
// replaced row twice.
std::optional<qint64> storedRows(MYSQL* h)
{
    const char* info = mysql_info(h);
    long long records = 0, deleted = 0, skipped = 0;
    if (!info || std::sscanf(info, "Records: %lld Deleted: %lld Skipped: %lld", &records, &deleted, &skipped) != 3)
        return std::nullopt;
    return records - skipped;
}

// How long a watched statement may wait should its watch fail: a day.
constexpr unsigned UNWATCHED_SECONDS = 24 * 3600;

} // namespace

// The rows of a load on their way to the server: the caller formats them
// and queues them a few thousand at a time; the client library's callback
// takes them on the thread that runs the statement.
struct LoadFeed {
    static constexpr int DEPTH = 4; // chunks queued ahead of the server

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> queued;
    bool asked = false;    // the server asked for the rows
    bool ended = false;    // nothing more will be queued
    bool finished = false; // the statement is done
    QByteArray sending;    // read by the statement's thread only
    qsizetype sent = 0;
};

// The client library's callbacks for a local load. They serve only the rows
// of a load this connection runs: a server asking for a file at any other
// time is refused, so no file of this computer is ever sent.
struct LoadCallbacks {
    static int init(void** handle, const char*, void* connection)
    {
        auto* c = static_cast<Connection*>(connection);
        *handle = c->m_feed;
        if (!c->m_feed)
            return 1;
        const std::lock_guard lock(c->m_feed->mutex);
        c->m_feed->asked = true;
        c->m_feed->changed.notify_all();
        return 0;
    }
    static int read(void* handle, char* buffer, unsigned int length)
    {
        auto* feed = static_cast<LoadFeed*>(handle);
        if (feed->sent == feed->sending.size()) {
            std::unique_lock lock(feed->mutex);
            feed->changed.wait(lock, [feed] { return !feed->queued.empty() || feed->ended; });
            if (feed->queued.empty())
                return 0;
            feed->sending = std::move(feed->queued.front());
            feed->queued.pop_front();
            feed->sent = 0;
            feed->changed.notify_all();
        }
        const qsizetype n = std::min<qsizetype>(length, feed->sending.size() - feed->sent);
        std::memcpy(buffer, feed->sending.constData() + feed->sent, size_t(n));
        feed->sent += n;
        return int(n);
    }
    static void end(void*) {}
    static int error(void*, char* message, unsigned int length)
    {
        std::strncpy(message, "No rows are being loaded", length);
        message[length - 1] = 0;
        return CR_UNKNOWN_ERROR;
    }
};

// The statement waiting for the server's answer, as the watch of its
// silence sees it, and the thread that watches.
struct Connection::Watch {
    using Clock = std::chrono::steady_clock;
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    quint64 sent = 0; // statements sent so far
    bool waiting = false;
    Clock::time_point heard; // sent, or the server last said it is at work on it
    std::chrono::seconds silence{SILENT_SECONDS};
    int socket = -1;
    unsigned long serverId = 0;
    std::thread thread;
};

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection()
{
    disconnect();
    if (m_watch) {
        {
            const std::lock_guard lock(m_watch->mutex);
            m_watch->stop = true;
            m_watch->changed.notify_all();
        }
        m_watch->thread.join();
    }
}

template <typename Call>
auto Connection::awaited(st_mysql* h, Call call)
{
    if (!m_watched)
        return call();
    if (!m_watch) {
        m_watch = std::make_unique<Watch>();
        m_watch->thread = std::thread([this] { watch(); });
    }
    {
        const std::lock_guard lock(m_watch->mutex);
        ++m_watch->sent;
        m_watch->waiting = true;
        m_watch->heard = Watch::Clock::now();
        m_watch->silence = std::chrono::seconds(m_silentSeconds);
        m_watch->socket = int(mysql_get_socket(h));
        m_watch->serverId = mysql_thread_id(h);
    }
    const auto answered = qScopeGuard([this] {
        const std::lock_guard lock(m_watch->mutex);
        m_watch->waiting = false;
    });
    return call();
}

// Once a second, whether the statement waiting has gone unanswered too
// long; then the server is asked, and the connection cut under it when the
// server cannot be reached or is not at work on it: the wait ends as the
// connection lost. A later statement sent while the server was being
// asked, and unanswered as long, is cut too when the server could not be
// reached: asking again would only add another connect's wait.
void Connection::watch()
{
    Watch& w = *m_watch;
    std::unique_lock lock(w.mutex);
    while (!w.stop) {
        w.changed.wait_for(lock, std::chrono::seconds(1));
        if (w.stop || !w.waiting || Watch::Clock::now() - w.heard < w.silence)
            continue;
        const quint64 statement = w.sent;
        const unsigned long serverId = w.serverId;
        lock.unlock();
        const std::optional<bool> working = atWork(serverId);
        lock.lock();
        if (!w.waiting)
            continue;
        if (w.sent != statement) {
            if (!working && Watch::Clock::now() - w.heard >= w.silence)
                ::shutdown(w.socket, SHUT_RDWR);
            continue;
        }
        if (working.value_or(false))
            w.heard = Watch::Clock::now();
        else
            ::shutdown(w.socket, SHUT_RDWR);
    }
}

std::optional<bool> Connection::atWork(unsigned long id) const
{
    Connection asking(m_name);
    asking.m_watched = false;
    asking.m_silentSeconds = m_silentSeconds;
    asking.pointAt({}, login());
    asking.setPort(m_port);
    try {
        const ResultSet rs =
            asking.select(QStringLiteral("Select COMMAND from information_schema.PROCESSLIST where ID=") + QString::number(id));
        return rs.rowCount() == 1 && rs.text(0, 0) == QLatin1String("Query");
    } catch (const DbError&) {
        return std::nullopt;
    }
}

void Connection::connect()
{
    if (m_handle)
        return;
    if (m_beforeConnect)
        m_beforeConnect(*this);
    const bool otherComputer = !ServerLogin::isThisComputer(m_host);
    if (otherComputer && m_fingerprint.isEmpty())
        throw DbError(fingerprintMissingText(placeOf(*this, nullptr, true)));
    MYSQL* h = mysql_init(nullptr);
    if (!h)
        throw DbError(QStringLiteral("Bağlantı kurulamadı (bellek yetersiz)."));
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &CONNECT_SECONDS);
    mysql_options(h, MYSQL_OPT_READ_TIMEOUT, &m_silentSeconds);
    mysql_options(h, MYSQL_OPT_WRITE_TIMEOUT, &m_silentSeconds);
    const QByteArray fingerprint = fingerprintHex(m_fingerprint);
    if (otherComputer) {
        const my_bool enforce = 1;
        mysql_options(h, MYSQL_OPT_SSL_ENFORCE, &enforce);
        mysql_options(h, MARIADB_OPT_TLS_PEER_FP, fingerprint.constData());
    }
    const unsigned int localLoads = 1;
    mysql_options(h, MYSQL_OPT_LOCAL_INFILE, &localLoads);
    mysql_set_local_infile_handler(h, LoadCallbacks::init, LoadCallbacks::read, LoadCallbacks::end, LoadCallbacks::error,
                                   this);
    // The local address to leave from, when given: tests stand for a
    // terminal on another computer by leaving from another loopback address.
    const QByteArray bind = qgetenv("ZEVRA_DB_BIND");
    if (!bind.isEmpty())
        mysql_options(h, MYSQL_OPT_BIND, bind.constData());
    const QByteArray host = m_host.toUtf8(), user = m_user.toUtf8(), pass = m_password.toUtf8(),
                     dbName = m_database.toUtf8();
    if (!mysql_real_connect(h, host.constData(), user.constData(), pass.constData(),
                            dbName.isEmpty() ? nullptr : dbName.constData(), m_port ? m_port : ServerLogin::port(), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        const DbError error = DbError::fromServer(mysql_errno(h), QString::fromUtf8(mysql_error(h)), placeOf(*this, h, true));
        mysql_close(h);
        throw error;
    }
    // The library is asked for TLS, and checked: a connection it let
    // through in clear is not used.
    const char* cipher = nullptr;
    if (otherComputer && (mariadb_get_infov(h, MARIADB_CONNECTION_SSL_CIPHER, &cipher) != 0 || !cipher || !*cipher)) {
        mysql_close(h);
        throw DbError::fromServer(CR_SSL_CONNECTION_ERROR, QStringLiteral("SSL is required, but the server does not support it"),
                                  placeOf(*this, nullptr, true));
    }
    // Past the login, a watched connection's waits for an answer are ended
    // by its watch (the client library takes its own limit only at connect);
    // the one that watches gives up on its own.
    if (m_watched && h->net.pvio)
        h->net.pvio->methods->set_timeout(h->net.pvio, PVIO_READ_TIMEOUT, int(UNWATCHED_SECONDS));
    m_handle = h;
    // A wait for another connection's lock (a row's, or a table's for a
    // schema change) is the server's to end, with an error of its own,
    // before the client takes the server's silence for a dead network.
    // One statement: each is a round trip of the network.
    static_assert(LOCK_WAIT_SECONDS < SILENT_SECONDS);
    exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_turkish_ci, SESSION sql_mode='', "
                        "SESSION innodb_lock_wait_timeout=%1, SESSION lock_wait_timeout=%1")
             .arg(LOCK_WAIT_SECONDS));
}

void Connection::disconnect()
{
    if (m_handle) {
        mysql_close(m_handle);
        m_handle = nullptr;
    }
    m_replicated.reset();
    m_transactionOpen = false;
}

void Connection::pointAt(const QString& database, const ServerLogin& login)
{
    disconnect();
    m_database = database;
    m_host = login.host;
    m_user = login.user;
    m_password = login.password;
    m_fingerprint = login.fingerprint;
}

void Connection::reconnect(const QString& database)
{
    disconnect();
    m_database = database;
    connect();
}

st_mysql* Connection::ensure()
{
    connect();
    return m_handle;
}

unsigned Connection::errorCode() const
{
    // Over TLS a connection that fails under a statement (the server ended
    // it, or a network gone silent) is told as a TLS error: it is a lost
    // connection all the same.
    const unsigned code = mysql_errno(m_handle);
    return code == CR_SSL_CONNECTION_ERROR ? CR_SERVER_LOST : code;
}

namespace {

// A statement that neither stores anything nor leans on the session: sent
// again on a new connection when the old one was found closed (the server
// ended it while idle, or restarted).
bool safeToSendAgain(const QString& sql)
{
    const QString head = sql.trimmed().left(18).toUpper();
    return head.startsWith(QLatin1String("START TRANSACTION")) || head.startsWith(QLatin1String("SELECT"))
           || head.startsWith(QLatin1String("SHOW"));
}

// Whether the server ended the connection while it was idle (its restart,
// its idle limit, a KILL): between statements it sends nothing unasked, so
// anything to read, or the socket's end, says it has gone.
bool endedWhileIdle(MYSQL* h)
{
    pollfd p{int(mysql_get_socket(h)), POLLIN | POLLRDHUP, 0};
    return p.fd < 0 || ::poll(&p, 1, 0) != 0;
}

} // namespace

st_mysql* Connection::send(const QString& sql)
{
    MYSQL* h = ensure();
    // A connection ended while idle has seen nothing of this statement: it
    // goes on a new one, unless a transaction (or a load) died with the old
    // and the statement is part of it, its COMMIT included.
    if (!m_transactionOpen && !m_committing && !m_feed && endedWhileIdle(h)) {
        disconnect();
        h = ensure();
    }
    const QByteArray text = sql.toUtf8();
    const auto query = [&text](MYSQL* on) { return mysql_real_query(on, text.constData(), text.size()); };
    if (awaited(h, [&] { return query(h); }) == 0)
        return h;
    if (!m_transactionOpen && !m_feed && safeToSendAgain(sql) && lostConnectionCode(errorCode())) {
        disconnect();
        h = ensure();
        if (awaited(h, [&] { return query(h); }) == 0)
            return h;
    }
    fail(sql);
}

void Connection::fail(const QString& sql)
{
    ErrorPlace place = placeOf(*this, m_handle, false);
    const unsigned code = errorCode();
    // A connection lost inside an open transaction stored nothing: the
    // server rolls it back. COMMIT itself is sent outside (see commit()).
    if (lostConnectionCode(code)) {
        place.inTransaction = m_transactionOpen;
        place.onlyReads = safeToSendAgain(sql);
    }
    const DbError error = DbError::fromServer(code, QString::fromUtf8(mysql_error(m_handle)), place, sql);
    if (error.connectionLost())
        disconnect();
    throw error;
}

void Connection::exec(const QString& sql)
{
    MYSQL* h = send(sql);
    // A statement may still return rows (SHOW, a SELECT run as a command).
    if (MYSQL_RES* res = awaited(h, [h] { return mysql_store_result(h); }))
        mysql_free_result(res);
    m_affected = mysql_affected_rows(h);
}

void Connection::execTogether(const QStringList& statements)
{
    if (statements.isEmpty())
        return;
    if (statements.size() == 1) {
        exec(statements.first());
        return;
    }
    exec(QStringLiteral("BEGIN NOT ATOMIC ") + statements.join(QStringLiteral("; ")) + QStringLiteral("; END"));
}

bool Connection::replicated()
{
    if (!m_replicated) {
        try {
            m_replicated = select(QStringLiteral("Select @@wsrep_on")).integer(0, 0) == 1;
        } catch (const DbError& e) {
            // A server built without replication has no such variable.
            if (e.connectionLost())
                throw;
            m_replicated = false;
        }
    }
    return *m_replicated;
}

ResultSet Connection::select(const QString& sql)
{
    MYSQL* h = send(sql);
    MYSQL_RES* res = awaited(h, [h] { return mysql_store_result(h); });
    if (!res && mysql_field_count(h) != 0)
        fail(sql);
    m_affected = mysql_affected_rows(h);
    return ResultSet::fromResult(res);
}

void Connection::load(const QString& table, LoadRows& rows, const MoreRows& more, OnDuplicate duplicate)
{
    if (rows.data().isEmpty() && !(more && more(rows)))
        return;
    if (m_localLoadRefused) {
        insertInstead(table, rows, more, duplicate);
        return;
    }
    const QStringList once = rows.onceAssignments();
    const QString sql = QStringLiteral("LOAD DATA LOCAL INFILE 'rows' ")
                        + (duplicate == OnDuplicate::Replace ? QStringLiteral("REPLACE ") : QString())
                        + QStringLiteral("INTO TABLE ") + table
                        + QStringLiteral(" CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' "
                                         "LINES TERMINATED BY '\\n' (")
                        + rows.rowColumns().join(QLatin1Char(',')) + QLatin1Char(')')
                        + (once.isEmpty() ? QString() : QStringLiteral(" SET ") + once.join(QLatin1Char(',')));
    // Without these checks the server builds the indexes of an empty table
    // once, after the last row, instead of row by row.
    exec(QStringLiteral("SET unique_checks=0, foreign_key_checks=0"));
    LoadFeed feed;
    m_feed = &feed;
    std::exception_ptr sourceFailure;
    try {
        auto statement = std::async(std::launch::async, [this, &sql, &feed] {
            const auto done = qScopeGuard([&feed] {
                const std::lock_guard lock(feed.mutex);
                feed.finished = true;
                feed.changed.notify_all();
            });
            exec(sql);
        });
        // The rows are queued once the server asks for them: a server that
        // refuses the load leaves them all to be sent otherwise. A source
        // that fails ends the rows; load() throws once the statement is done.
        try {
            std::unique_lock lock(feed.mutex);
            feed.changed.wait(lock, [&feed] { return feed.asked || feed.finished; });
            while (!feed.finished && feed.asked) {
                if (!rows.data().isEmpty())
                    feed.queued.push_back(rows.takeData());
                feed.changed.notify_all();
                lock.unlock();
                const bool added = more && more(rows);
                lock.lock();
                if (!added)
                    break;
                feed.changed.wait(lock, [&feed] { return int(feed.queued.size()) < LoadFeed::DEPTH || feed.finished; });
            }
        } catch (...) {
            sourceFailure = std::current_exception();
        }
        {
            const std::lock_guard lock(feed.mutex);
            feed.ended = true;
            feed.changed.notify_all();
        }
        statement.get();
        if (sourceFailure)
            std::rethrow_exception(sourceFailure);
        // A local load skips a duplicate key instead of refusing it; a row
        // not stored must not pass as stored.
        const qint64 stored = storedRows(m_handle).value_or(qint64(m_affected));
        if (stored != rows.rowCount())
            throw DbError(QStringLiteral("%1 tablosuna %2 satırdan %3 satır yazılabildi (yinelenen anahtar).")
                              .arg(table, QString::number(rows.rowCount()), QString::number(stored)),
                          ER_DUP_ENTRY, sql);
    } catch (const DbError& e) {
        endLoad();
        if (e.code() != ER_NOT_ALLOWED_COMMAND && e.code() != ER_LOAD_INFILE_CAPABILITY_DISABLED)
            throw;
        // Refused before a row was read: every row is still to be sent.
        m_localLoadRefused = true;
        insertInstead(table, rows, more, duplicate);
        return;
    } catch (...) {
        endLoad();
        throw;
    }
    endLoad();
}

void Connection::endLoad()
{
    m_feed = nullptr;
    if (m_handle)
        exec(QStringLiteral("SET unique_checks=1, foreign_key_checks=1"));
}

// The rows of a load as multi-row inserts, for a server that allows no
// local loading.
void Connection::insertInstead(const QString& table, LoadRows& rows, const MoreRows& more, OnDuplicate duplicate)
{
    constexpr int batch = 1000;
    const QString head = (duplicate == OnDuplicate::Replace ? QStringLiteral("Replace Into ") : QStringLiteral("Insert Into "))
                         + table + QStringLiteral(" (")
                         + rows.columns().join(QLatin1Char(',')) + QStringLiteral(") values ");
    do {
        const QStringList tuples = rows.takeSqlTuples();
        for (qsizetype i = 0; i < tuples.size(); i += batch)
            exec(head + tuples.mid(i, batch).join(QLatin1Char(',')));
    } while (more && more(rows));
}

quint64 Connection::lastInsertId() const { return m_handle ? mysql_insert_id(m_handle) : 0; }

QStringList Connection::tables()
{
    QStringList names;
    ResultSet rs = select(QStringLiteral("SHOW TABLES"));
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.text(r, 0);
    return names;
}

QStringList Connection::columns(const QString& table)
{
    QStringList names;
    ResultSet rs = select(QStringLiteral("SHOW COLUMNS FROM `%1`").arg(QString(table).remove('`')));
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.text(r, 0);
    return names;
}

bool Connection::hasTable(const QString& table)
{
    return tables().contains(table, Qt::CaseInsensitive);
}

void Connection::begin()
{
    exec(QStringLiteral("START TRANSACTION"));
    m_transactionOpen = true;
}

void Connection::commit()
{
    if (m_commitFault)
        m_commitFault(*this, CommitMoment::Before);
    // From here on a lost connection may have stored the work.
    m_transactionOpen = false;
    m_committing = true;
    const auto sent = qScopeGuard([this] { m_committing = false; });
    exec(QStringLiteral("COMMIT"));
    if (m_commitFault)
        m_commitFault(*this, CommitMoment::After);
}

void Connection::rollback()
{
    m_transactionOpen = false;
    // A transaction whose connection was lost was rolled back by the server.
    if (m_handle)
        exec(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(Connection& connection) : m_connection(connection) { m_connection.begin(); }

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_connection.rollback();
    } catch (const DbError&) {
        // The connection is gone; the server has dropped the open work already.
    }
}

void Transaction::commit()
{
    m_connection.commit();
    m_done = true;
}

void Transaction::commit(const Landed& landed)
{
    try {
        commit();
    } catch (const DbError& e) {
        if (!e.connectionLost())
            throw;
        // The server ends the transaction with the connection either way.
        m_done = true;
        std::optional<bool> stored;
        try {
            m_connection.disconnect();
            m_connection.connect();
            stored = landed(m_connection);
        } catch (const DbError&) {
        }
        if (!stored)
            throw CommitUnknown(e);
        if (!*stored)
            throw DbError(QStringLiteral("Veritabanı sunucusuyla bağlantı kayıt sırasında koptu; sunucu işlemi "
                                         "kaydetmedi: işlemden hiçbir şey kaydedilmedi. Yeniden deneyiniz."),
                          0, e.statement());
    }
}

} // namespace db

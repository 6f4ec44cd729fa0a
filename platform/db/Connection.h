#pragma once

#include "platform/db/DbError.h"
#include "platform/db/ServerLogin.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct st_mysql;

namespace db {

class LoadRows;
class ResultSet;
struct LoadFeed;

// One connection to the server: host, user, password and database, connected
// on first use. Every connect sets utf8mb4 and an empty sql_mode, so long
// texts are cut to their column and double-quoted strings are strings.
class Connection {
public:
    explicit Connection(QString name = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Settings; they take effect at the next connect.
    void setHost(const QString& host) { m_host = host; }
    void setUser(const QString& user) { m_user = user; }
    void setPassword(const QString& password) { m_password = password; }
    void setDatabase(const QString& database) { m_database = database; }
    void setFingerprint(const QString& fingerprint) { m_fingerprint = fingerprint; }
    // 0, the default, is the port in MYSQL_TCP_PORT, else the client's own.
    void setPort(unsigned port) { m_port = port; }
    const QString& host() const { return m_host; }
    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }
    const QString& database() const { return m_database; }
    const QString& fingerprint() const { return m_fingerprint; }
    ServerLogin login() const { return {m_host, m_user, m_password, m_fingerprint}; }
    unsigned port() const { return m_port; }
    const QString& name() const { return m_name; }

    // Disconnects and points the connection at a database with a login;
    // it connects again on first use.
    void pointAt(const QString& database, const ServerLogin& login);

    // Runs right before every connect, and may change the settings.
    void setBeforeConnect(std::function<void(Connection&)> hook) { m_beforeConnect = std::move(hook); }

    // Opening and closing. A connect gives up after CONNECT_SECONDS. A
    // statement the server has not answered for SILENT_SECONDS is looked
    // after on a second connection: while the server says it is still at
    // work on it (a long statement over a whole year, a bulk load's index
    // build) it is waited for; when the server cannot be reached or is not
    // at work on it (a dead network), it is given up. So a dead network ends
    // in an error instead of a hang, and the server's end of it, with its
    // locks, soon goes too, while a slow statement is never cut. A server
    // on another computer is reached only through TLS, and only when its
    // certificate has the login's fingerprint: a connect without one throws.
    static constexpr unsigned CONNECT_SECONDS = 5;
    static constexpr unsigned SILENT_SECONDS = 20;
    // How long a statement waits for another connection's lock.
    static constexpr unsigned LOCK_WAIT_SECONDS = 15;
    // Tests only: a shorter SILENT_SECONDS.
    void setSilentSeconds(unsigned seconds) { m_silentSeconds = seconds; }
    void connect();
    void disconnect();
    bool isConnected() const { return m_handle != nullptr; }
    void reconnect(const QString& database);

    // Statements. Each connects first when needed and throws DbError when
    // the server refuses. Outside a transaction, a connection the server
    // ended while it was idle (its restart, its idle limit) is opened again
    // before a statement goes; one lost under a statement is opened again
    // and the statement sent again when that cannot store anything twice: a
    // transaction's begin, or a read. Every way a connection is lost (TLS's
    // error under a statement too) counts alike.
    void exec(const QString& sql);
    ResultSet select(const QString& sql);
    // Runs the statements in order in one round trip, as one compound
    // statement of the server: inside the open transaction as each alone
    // would be; the first the server refuses stops the rest and throws.
    void execTogether(const QStringList& statements);
    quint64 affectedRows() const { return m_affected; }
    quint64 lastInsertId() const;

    // Whether this session's writes are replicated by a cluster (Galera),
    // asked once a connect.
    bool replicated();

    // Writes rows into a table in one statement through the server's bulk
    // loader, inside the open transaction; a load into an empty table lets
    // the server build its indexes once, at the end. `more`, when given,
    // adds the next rows each time the loader has taken what `rows` holds
    // and says false when there are none left; it runs on the caller's
    // thread while the statement runs on one of its own, so rows are
    // formatted while the server stores the ones before. The columns
    // `rows` holds the same in every row are named once, with their value.
    // A server that refuses local loading gets multi-row inserts instead.
    // A row whose key is taken is refused (DbError), or with Replace takes
    // the place of the stored row: the same as deleting it and storing the
    // new one, but a row stored again unchanged costs the server no write.
    using MoreRows = std::function<bool(LoadRows&)>;
    enum class OnDuplicate { Refuse, Replace };
    void load(const QString& table, LoadRows& rows, const MoreRows& more = {}, OnDuplicate duplicate = OnDuplicate::Refuse);

    // What the database holds.
    QStringList tables();
    QStringList columns(const QString& table);
    // Table names compare without regard to letter case.
    bool hasTable(const QString& table);

    // Transactions; see db::Transaction for the scoped form.
    void begin();
    void commit();
    void rollback();

    // Tests only: runs right before COMMIT is sent and right after it was
    // carried out, so a test can cut the connection at either moment.
    enum class CommitMoment { Before, After };
    using CommitFault = std::function<void(Connection&, CommitMoment)>;
    void setCommitFault(CommitFault fault) { m_commitFault = std::move(fault); }

private:
    struct Watch;
    st_mysql* ensure();
    [[noreturn]] void fail(const QString& sql);
    unsigned errorCode() const;
    // Sends one statement on the open connection; a refusal throws.
    st_mysql* send(const QString& sql);
    void insertInstead(const QString& table, LoadRows& rows, const MoreRows& more, OnDuplicate duplicate);
    void endLoad();
    // Runs `call`, a wait for the server's answer on `h`, under the watch
    // of SILENT_SECONDS.
    template <typename Call>
    auto awaited(st_mysql* h, Call call);
    void watch();
    // Whether the server is at work on a statement of its connection `id`,
    // asked on a connection of its own; none when it could not be asked.
    std::optional<bool> atWork(unsigned long id) const;

    QString m_name;
    QString m_host = QStringLiteral("127.0.0.1");
    QString m_user = QStringLiteral("root");
    QString m_password;
    QString m_database;
    QString m_fingerprint;
    unsigned m_port = 0;
    unsigned m_silentSeconds = SILENT_SECONDS;
    // The watch of the statements' silence; none on the connection that
    // does the looking.
    bool m_watched = true;
    std::unique_ptr<Watch> m_watch;
    std::function<void(Connection&)> m_beforeConnect;
    CommitFault m_commitFault;
    st_mysql* m_handle = nullptr;
    quint64 m_affected = 0;
    // The rows the loader is sending, read by the client library's
    // callbacks; nothing else can be sent.
    LoadFeed* m_feed = nullptr;
    bool m_localLoadRefused = false;
    std::optional<bool> m_replicated;
    // begin() was answered and neither COMMIT nor ROLLBACK sent since.
    bool m_transactionOpen = false;
    // COMMIT is on its way: it belongs to the session it ends.
    bool m_committing = false;
    friend struct LoadCallbacks;
};

// All statements of a group, or none: commits when commit() is called,
// rolls back when it goes out of scope without.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

    // Asked on a new connection when the old one dropped during COMMIT:
    // whether the group's work is in the database, or nothing when that
    // cannot be told.
    using Landed = std::function<std::optional<bool>(Connection&)>;
    // A commit whose connection drops may still have been carried out, and
    // a user told "not saved" would type the work again. So the connection
    // is made again and `landed` decides: true returns as a commit; false
    // throws a DbError saying nothing was stored; when the server cannot be
    // asked or `landed` cannot tell, CommitUnknown is thrown. `landed` must
    // ask what belongs to this transaction alone (a lock row's mark), never
    // a key or number another terminal may have stored meanwhile.
    void commit(const Landed& landed);

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace db

#include "platform/db/Connection.h"

#include "platform/db/ResultSet.h"

#include <mysql.h>
#include <errmsg.h>

namespace db {

namespace {

unsigned serverPort()
{
    // The client library honours MYSQL_TCP_PORT too; read it here as well so
    // that tests can point every connection at their own server.
    bool ok = false;
    const unsigned port = qEnvironmentVariable("MYSQL_TCP_PORT").toUInt(&ok);
    return ok ? port : 0;
}

} // namespace

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection() { disconnect(); }

void Connection::connect()
{
    if (m_handle)
        return;
    if (m_beforeConnect)
        m_beforeConnect(*this);
    MYSQL* h = mysql_init(nullptr);
    if (!h)
        throw DbError(QStringLiteral("Bağlantı kurulamadı (bellek yetersiz)."));
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray host = m_host.toUtf8(), user = m_user.toUtf8(), pass = m_password.toUtf8(),
                     dbName = m_database.toUtf8();
    if (!mysql_real_connect(h, host.constData(), user.constData(), pass.constData(),
                            dbName.isEmpty() ? nullptr : dbName.constData(), serverPort(), nullptr,
                            CLIENT_MULTI_RESULTS)) {
        const QString message = QString::fromUtf8(mysql_error(h));
        const unsigned code = mysql_errno(h);
        mysql_close(h);
        throw DbError(message, code);
    }
    m_handle = h;
    exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_turkish_ci"));
    exec(QStringLiteral("SET SESSION sql_mode=''"));
}

void Connection::disconnect()
{
    if (m_handle) {
        mysql_close(m_handle);
        m_handle = nullptr;
    }
}

void Connection::pointAt(const QString& database, const ServerLogin& login)
{
    disconnect();
    m_database = database;
    m_host = login.host;
    m_user = login.user;
    m_password = login.password;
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

void Connection::fail(const QString& sql)
{
    const QString message = QString::fromUtf8(mysql_error(m_handle));
    const unsigned code = mysql_errno(m_handle);
    if (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST)
        disconnect();
    throw DbError(message, code, sql);
}

st_mysql* Connection::send(const QString& sql)
{
    MYSQL* h = ensure();
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(h, text.constData(), text.size()) != 0)
        fail(sql);
    return h;
}

void Connection::exec(const QString& sql)
{
    MYSQL* h = send(sql);
    // A statement may still return rows (SHOW, a SELECT run as a command).
    if (MYSQL_RES* res = mysql_store_result(h))
        mysql_free_result(res);
    m_affected = mysql_affected_rows(h);
}

ResultSet Connection::select(const QString& sql)
{
    MYSQL* h = send(sql);
    MYSQL_RES* res = mysql_store_result(h);
    if (!res && mysql_field_count(h) != 0)
        fail(sql);
    m_affected = mysql_affected_rows(h);
    return ResultSet::fromResult(res);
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

void Connection::begin() { exec(QStringLiteral("START TRANSACTION")); }
void Connection::commit() { exec(QStringLiteral("COMMIT")); }
void Connection::rollback() { exec(QStringLiteral("ROLLBACK")); }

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

} // namespace db

#include "platform/db/Connection.h"
#include "platform/db/DatabaseDump.h"
#include "platform/db/DatabaseLoad.h"
#include "platform/db/ResultSet.h"
#include "platform/sys/ConfigFiles.h"
#include "tests/support/OwnServer.h"
#include "tests/support/TcpProxy.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A terminal on another computer (it leaves from 127.0.0.2) and two server
// computers at 127.0.0.2: one with a certificate, whose terminal account
// requires TLS, and one without. The terminal's program folder holds
// PATH.TXT and, where a case gives one, TLS.TXT; the login is read from
// them as the programs read it.
// A file for the restore to load, in `dir`.
QString loadFile(const QTemporaryDir& dir, const QByteArray& statements)
{
    QFile file(dir.filePath(QStringLiteral("yukle.sql")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(statements);
    return file.fileName();
}

class SecureConnection : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        secure = new OwnServer({QStringLiteral("127.0.0.2"), true});
        plain = new OwnServer({QStringLiteral("127.0.0.2"), false});
        secure->asRoot(QStringLiteral("CREATE USER terminal@'%' IDENTIFIED BY 'gizli' REQUIRE SSL; "
                                      "GRANT ALL ON *.* TO terminal@'%'"));
        plain->asRoot(QStringLiteral("CREATE USER terminal@'%' IDENTIFIED BY 'gizli'; GRANT ALL ON *.* TO terminal@'%'"));
    }
    static void TearDownTestSuite()
    {
        delete secure;
        delete plain;
    }
    void SetUp() override
    {
        ASSERT_TRUE(secure->failure().isEmpty()) << secure->failure().toStdString();
        ASSERT_TRUE(plain->failure().isEmpty()) << plain->failure().toStdString();
        m_savedBind = qgetenv("ZEVRA_DB_BIND");
        qputenv("ZEVRA_DB_BIND", "127.0.0.2");
    }
    void TearDown() override { qputenv("ZEVRA_DB_BIND", m_savedBind); }

    void writeFile(const QString& name, const QString& content)
    {
        QFile f(m_folder.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    // Points `c` at `server` as a terminal whose TLS.TXT holds `fingerprint`
    // (none when null).
    void pointAt(db::Connection& c, const OwnServer& server, const QString& fingerprint)
    {
        writeFile(QStringLiteral("PATH.TXT"), QStringLiteral("127.0.0.2\r\nterminal\r\ngizli\r\n"));
        if (!fingerprint.isNull())
            writeFile(QStringLiteral("TLS.TXT"), fingerprint + QStringLiteral("\r\n"));
        c.pointAt({}, db::ServerLogin::fromConfig(sys::ConfigFiles::read(m_folder.path())));
        c.setPort(server.port());
    }
    QString where(const OwnServer& server) const
    {
        return QStringLiteral("sunucu 127.0.0.2, port ") + QString::number(server.port());
    }

    static inline OwnServer* secure = nullptr;
    static inline OwnServer* plain = nullptr;
    QTemporaryDir m_folder;
    QByteArray m_savedBind;
};

TEST_F(SecureConnection, TerminalConnectsOnlyEncryptedToTheServerItWasSetUpWith)
{
    const QString fingerprint = secure->fingerprint();
    ASSERT_EQ(fingerprint.size(), 59) << fingerprint.toStdString();
    QString other = fingerprint;
    other[0] = other[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    struct Case {
        const char* what;
        OwnServer* server;
        QString tlsFile; // null: no TLS.TXT
        QStringList refusal; // empty: it connects
    };
    const QList<Case> cases{
        {"the fingerprint as terminal-user prints it", secure, fingerprint, {}},
        // The client library wants it without colons; typed so by hand it does too.
        {"the fingerprint without colons, in small letters", secure, QString(fingerprint).remove(':').toLower(), {}},
        // Another server answering at the address: a replaced server, or
        // a computer in between.
        {"another certificate", secure, other,
         {QStringLiteral("Veritabanı sunucusunun (") + where(*secure)
              + QStringLiteral(") sertifikası bu bilgisayarda kayıtlı olanla (TLS.TXT) aynı değil; bağlantı kurulmadı."),
          QStringLiteral("Hiçbir şey kaydedilmedi.")}},
        {"no TLS.TXT", secure, QString(),
         {QStringLiteral("Program klasöründe TLS.TXT dosyası yok"), where(*secure),
          QStringLiteral("'db-server terminal-user'"), QStringLiteral("TLS.TXT dosyasının 1. satırına")}},
        // A server that offers no TLS is not talked to in clear.
        {"a server without TLS", plain, fingerprint,
         {QStringLiteral("Veritabanı sunucusuyla (") + where(*plain) + QStringLiteral(") şifreli bağlantı kurulamadı"),
          QStringLiteral("sunucu ise şifreli bağlantı sunmuyor")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(m_folder.path() + QStringLiteral("/TLS.TXT"));
        db::Connection terminal;
        pointAt(terminal, *c.server, c.tlsFile);
        try {
            const QString cipher = terminal.select(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")).text(0, 1);
            EXPECT_TRUE(c.refusal.isEmpty()) << "connected, cipher '" << cipher.toStdString() << "'";
            EXPECT_FALSE(cipher.isEmpty());
        } catch (const db::DbError& e) {
            EXPECT_FALSE(c.refusal.isEmpty()) << e.message().toStdString();
            for (const QString& said : c.refusal)
                EXPECT_TRUE(e.message().contains(said)) << e.message().toStdString() << "\nlacks: " << said.toStdString();
        }
    }
}

// Over TLS the client library tells a connection that failed under a
// statement as a TLS error; the user reads that the connection dropped,
// and the commit check that follows such a drop sees it so. (Inside a
// transaction: outside one, a connection found ended is opened again.)
TEST_F(SecureConnection, EncryptedConnectionEndedByTheServerIsALostConnection)
{
    db::Connection terminal;
    pointAt(terminal, *secure, secure->fingerprint());
    terminal.begin();
    const QString id = terminal.select(QStringLiteral("Select connection_id()")).text(0, 0);
    secure->asRoot(QStringLiteral("KILL CONNECTION ") + id);
    try {
        terminal.select(QStringLiteral("Select 1"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.code() << " " << e.serverText().toStdString();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu (") + where(*secure)))
            << e.message().toStdString();
    }
}

// Backups and restores from a terminal run the server's own client tools,
// which take no fingerprint: they too reach only the server whose
// certificate TLS.TXT names. Another server answering at the address, with
// a certificate of its own or with none, gets no password: the copy and the
// load are refused with the same words as the programs' own connection.
TEST_F(SecureConnection, BackupAndRestoreReachOnlyTheServerTlsTxtNames)
{
    for (OwnServer* server : {secure, plain})
        server->asRoot(QStringLiteral("CREATE DATABASE IF NOT EXISTS yedek; CREATE TABLE IF NOT EXISTS yedek.T (V INT)"));
    QTemporaryDir work;
    const QString load = loadFile(work, "DROP TABLE IF EXISTS R; CREATE TABLE R (V INT); INSERT INTO R VALUES (7);\n");
    QString other = secure->fingerprint();
    other[0] = other[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    struct Case {
        const char* what;
        OwnServer* server;
        QString fingerprint;
        QString refusal; // empty: copied and loaded
    };
    const QList<Case> cases{
        {"the server TLS.TXT names", secure, secure->fingerprint(), {}},
        {"another certificate", secure, other,
         QStringLiteral("sertifikası bu bilgisayarda kayıtlı olanla (TLS.TXT) aynı değil; bağlantı kurulmadı.")},
        {"a server without TLS", plain, secure->fingerprint(), QStringLiteral("şifreli bağlantı kurulamadı")},
    };
    const QByteArray savedPort = qgetenv("MYSQL_TCP_PORT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("MYSQL_TCP_PORT", QByteArray::number(c.server->port()));
        c.server->asRoot(QStringLiteral("DROP TABLE IF EXISTS yedek.R"));
        const db::ServerLogin login{QStringLiteral("127.0.0.2"), QStringLiteral("terminal"), QStringLiteral("gizli"),
                                    c.fingerprint};
        db::DatabaseDump::Request request;
        request.login = login;
        request.databases = {QStringLiteral("yedek")};
        request.folder = work.filePath(QStringLiteral("kopya"));
        request.fileName = QStringLiteral("yedek.sql");
        request.replace = true;
        const QString copied = db::DatabaseDump::runAndWait(request);
        const QString loaded = db::loadDump(login, QStringLiteral("yedek"), load);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(copied, QString());
            EXPECT_EQ(loaded, QString());
            EXPECT_EQ(c.server->asRoot(QStringLiteral("SELECT V FROM yedek.R")), QStringLiteral("7"));
        } else {
            EXPECT_TRUE(copied.contains(c.refusal)) << copied.toStdString();
            EXPECT_TRUE(loaded.contains(c.refusal)) << loaded.toStdString();
            EXPECT_EQ(c.server->asRoot(QStringLiteral("SHOW TABLES FROM yedek LIKE 'R'")), QString());
        }
    }
    qputenv("MYSQL_TCP_PORT", savedPort);
}

// The tools check the server themselves as they log in: a server that
// took the address after its certificate was fetched, with a certificate
// of its own or with none, is refused as the programs' own connection
// refuses it, not as a connection that dropped after some work.
TEST_F(SecureConnection, BackupAndRestoreToAReplacedServerSayWhy)
{
    OwnServer other({QStringLiteral("127.0.0.2"), true});
    ASSERT_TRUE(other.failure().isEmpty()) << other.failure().toStdString();
    secure->asRoot(QStringLiteral("CREATE DATABASE IF NOT EXISTS yedek"));
    QTemporaryDir work;
    const QString load = loadFile(work, "CREATE TABLE R (V INT);\n");
    const db::ServerLogin login{QStringLiteral("127.0.0.2"), QStringLiteral("terminal"), QStringLiteral("gizli"),
                                secure->fingerprint()};
    db::DatabaseDump::Request request;
    request.login = login;
    request.databases = {QStringLiteral("yedek")};
    request.folder = work.filePath(QStringLiteral("kopya"));
    request.fileName = QStringLiteral("yedek.sql");
    struct Case {
        const char* what;
        OwnServer* server;
        QString refusal;
    };
    const QList<Case> cases{
        {"another certificate", &other,
         QStringLiteral("sertifikası bu bilgisayarda kayıtlı olanla (TLS.TXT) aynı değil; bağlantı kurulmadı.")},
        {"a server without TLS", plain, QStringLiteral("şifreli bağlantı kurulamadı")},
    };
    const QByteArray savedPort = qgetenv("MYSQL_TCP_PORT");
    const QList<std::pair<const char*, std::function<QString()>>> runs{
        {"backup", [&] { return db::DatabaseDump::runAndWait(request); }},
        {"restore", [&] { return db::loadDump(login, QStringLiteral("yedek"), load); }},
    };
    for (const Case& c : cases) {
        for (const auto& [name, run] : runs) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            TcpProxy link(QStringLiteral("127.0.0.2"), secure->port());
            link.thenTo(c.server->port());
            qputenv("MYSQL_TCP_PORT", QByteArray::number(link.port()));
            const QString said = run();
            qputenv("MYSQL_TCP_PORT", savedPort);
            EXPECT_TRUE(said.contains(c.refusal)) << said.toStdString();
            EXPECT_TRUE(said.endsWith(QStringLiteral("Hiçbir şey kaydedilmedi."))) << said.toStdString();
        }
    }
    EXPECT_EQ(secure->asRoot(QStringLiteral("SHOW TABLES FROM yedek LIKE 'R'")), QString());
}

// A terminal whose server restarted (an update, a power cut) goes on with
// its next statement, whatever it is, on a new connection: nothing is
// refused, nothing is stored twice, and no read says it may have stored
// something.
TEST_F(SecureConnection, TerminalGoesOnAfterTheServerRestarts)
{
    const QString books = QStringLiteral("restartbooks");
    secure->asRoot(QStringLiteral("CREATE DATABASE ") + books + QStringLiteral("; CREATE TABLE ") + books
                   + QStringLiteral(".T (K INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20)); INSERT INTO ") + books
                   + QStringLiteral(".T VALUES (1, 'bir')"));
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> next;
    };
    const QList<Case> cases{
        {"a read", [](db::Connection& c) { EXPECT_EQ(c.select(QStringLiteral("Select AD from T where K=1")).text(0, 0), "bir"); }},
        {"a write on its own", [](db::Connection& c) { c.exec(QStringLiteral("INSERT INTO T VALUES (2, 'iki')")); }},
        {"a transaction",
         [](db::Connection& c) {
             db::Transaction t(c);
             c.exec(QStringLiteral("INSERT INTO T VALUES (3, 'üç')"));
             t.commit();
         }},
    };
    // One terminal's connection for each case, all open across the restart.
    std::vector<std::unique_ptr<db::Connection>> terminals;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        terminals.push_back(std::make_unique<db::Connection>());
        pointAt(*terminals.back(), *secure, secure->fingerprint());
        terminals.back()->setDatabase(books);
        terminals.back()->connect();
    }
    ASSERT_TRUE(secure->restart()) << secure->failure().toStdString();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        try {
            cases[i].next(*terminals[i]);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    EXPECT_EQ(secure->asRoot(QStringLiteral("Select group_concat(K order by K) from ") + books + QStringLiteral(".T")), "1,2,3");
    secure->asRoot(QStringLiteral("DROP DATABASE ") + books);
}

// A read that meets a dead network says nothing may have been stored:
// over TLS as over a plain connection, it stores nothing and is told so.
TEST_F(SecureConnection, ReadOnADeadNetworkSaysNothingWasStored)
{
    TcpProxy network(QStringLiteral("127.0.0.2"), secure->port());
    db::Connection terminal;
    pointAt(terminal, *secure, secure->fingerprint());
    terminal.setPort(network.port());
    terminal.setSilentSeconds(1);
    terminal.connect();
    network.drop();
    try {
        terminal.select(QStringLiteral("Select 1"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("kaydedilmiş de olabilir"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("hiçbir şey kaydedilmedi"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
}

} // namespace

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "ortavi/core/ServiceReceipt.h"
#include "ortavi/core/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseDump.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/sys/ConfigFiles.h"
#include "tests/ortavi/StayRows.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/CompanySelection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <memory>
#include <mysql.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP port nothing listens on now.
unsigned freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(s);
    return ntohs(a.sin_port);
}

// A server computer and a terminal on one machine. The server is started
// by `scripts/db-server share 127.0.0.2` in a data folder and on a port of
// the test's own, from a data folder that a hand-opened server left with
// anonymous accounts and root open to every address; it listens on
// 127.0.0.1 for this computer's programs and on 127.0.0.2, which stands for
// its office-network address. The test stands for the terminal: its
// program folder names the server in PATH.TXT and the prefix in
// DBGRUP.TXT, and every connection it makes leaves from 127.0.0.2, as one
// from another computer would. The server's own root is reached only
// through its socket, as the script reaches it. A watcher stops the server
// however the test process ends.
class SharedServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_port = freePort();
        m_savedPort = qgetenv("MYSQL_TCP_PORT");
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_program.path());
        prefix = QStringLiteral("t");
        for (int i = 0; i < 7; ++i)
            prefix += QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
        writeFile(QStringLiteral("DBGRUP.TXT"), prefix);
        watchServer();

        ASSERT_EQ(dbServer({QStringLiteral("start")}), 0) << m_output.toStdString();
        asRoot(QStringLiteral("CREATE USER ''@'localhost'; CREATE USER ''@'%'; CREATE USER root@'%'; "
                              "GRANT ALL ON *.* TO root@'%'"));
        ASSERT_EQ(dbServer({QStringLiteral("share"), QStringLiteral("127.0.0.2")}), 0) << m_output.toStdString();
        qputenv("MYSQL_TCP_PORT", QByteArray::number(m_port));
        qputenv("ZEVRA_DB_BIND", "127.0.0.2");
    }

    void TearDown() override
    {
        qunsetenv("ZEVRA_DB_BIND");
        qputenv("MYSQL_TCP_PORT", m_savedPort);
        QDir::setCurrent(m_previousDir);
        dbServer({QStringLiteral("stop")});
    }

    // Runs scripts/db-server on this test's server, `input` on its standard
    // input; its exit code, the output kept in m_output. `workdir` is the
    // program folder it looks at, the test's own when empty.
    int dbServer(const QStringList& args, const QByteArray& input = {}, const QString& workdir = {})
    {
        QProcess script;
        QProcessEnvironment env = serverEnvironment();
        if (!workdir.isEmpty())
            env.insert(QStringLiteral("ZEVRA_WORKDIR"), workdir);
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral(ZEVRA_SOURCE_DIR "/scripts/db-server"), args);
        script.write(input);
        script.closeWriteChannel();
        script.waitForFinished(120000);
        m_output = QString::fromLocal8Bit(script.readAll());
        return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    }

    // Runs statements as the server's root through its socket; the rows
    // as the client prints them, a tab between columns.
    QString asRoot(const QString& sql)
    {
        const Said said = mariadb({QStringLiteral("--protocol=socket"),
                                   QStringLiteral("--socket=") + m_data.path() + QStringLiteral("/mysqld.sock"),
                                   QStringLiteral("-u"), QStringLiteral("root")},
                                  sql);
        EXPECT_EQ(said.code, 0) << said.text.toStdString();
        return said.text;
    }

    // What the command-line client said and its exit code.
    struct Said {
        int code;
        QString text;
    };

    // Runs statements as `user` over TCP: from 127.0.0.2 to 127.0.0.2 as a
    // terminal does, encrypted or not (`tls`), or on this computer to
    // 127.0.0.1 (`fromTerminal` false). The client library's own calls, as
    // the command-line client cannot leave from a given address; the rows
    // of the last result, or the server's error, and its code (0 when
    // every statement ran).
    Said asAccount(const QString& user, const QString& password, const QString& sql, bool fromTerminal = true,
                   bool tls = true)
    {
        MYSQL* h = mysql_init(nullptr);
        const std::unique_ptr<MYSQL, decltype(&mysql_close)> closing(h, &mysql_close);
        const QByteArray host = fromTerminal ? "127.0.0.2" : "127.0.0.1";
        if (fromTerminal)
            mysql_options(h, MYSQL_OPT_BIND, host.constData());
        if (tls) {
            const my_bool enforce = 1;
            mysql_options(h, MYSQL_OPT_SSL_ENFORCE, &enforce);
        }
        const QByteArray u = user.toUtf8(), p = password.toUtf8(), statements = sql.toUtf8();
        if (!mysql_real_connect(h, host.constData(), u.constData(), p.constData(), nullptr, m_port, nullptr,
                                CLIENT_MULTI_STATEMENTS))
            return {int(mysql_errno(h)), QString::fromUtf8(mysql_error(h))};
        mysql_set_character_set(h, "utf8mb4");
        Said said{0, {}};
        int next = mysql_real_query(h, statements.constData(), statements.size());
        while (next == 0) {
            if (MYSQL_RES* rs = mysql_store_result(h)) {
                said.text.clear();
                while (MYSQL_ROW row = mysql_fetch_row(rs)) {
                    QStringList fields;
                    for (unsigned i = 0; i < mysql_num_fields(rs); ++i)
                        fields << QString::fromUtf8(row[i] ? row[i] : "");
                    said.text += (said.text.isEmpty() ? QString() : QStringLiteral("\n")) + fields.join('\t');
                }
                mysql_free_result(rs);
            }
            next = mysql_next_result(h);
        }
        if (next > 0)
            return {int(mysql_errno(h)), QString::fromUtf8(mysql_error(h))};
        return said;
    }

    // Makes a terminal account with `terminal-user`; the password it printed.
    QString terminalUser(const QString& name)
    {
        EXPECT_EQ(dbServer({QStringLiteral("terminal-user"), name}), 0) << m_output.toStdString();
        return printed(QStringLiteral("password"));
    }

    // A line "what: value" the script printed.
    QString printed(const QString& what) const
    {
        const QRegularExpression line(QStringLiteral("^%1: (.*)$").arg(what), QRegularExpression::MultilineOption);
        return line.match(m_output).captured(1);
    }

    // Makes a terminal account and writes the terminal's PATH.TXT and
    // TLS.TXT as the README says: the server's address, the account, its
    // password; the server certificate's fingerprint.
    void setUpTerminal(const QString& account)
    {
        const QString password = terminalUser(account);
        writeFile(QStringLiteral("PATH.TXT"), QStringLiteral("127.0.0.2\r\n") + account + QStringLiteral("\r\n") + password);
        writeFile(QStringLiteral("TLS.TXT"), printed(QStringLiteral("fingerprint")));
    }

    // The terminal's login as its program folder gives it (the server
    // certificate's fingerprint in TLS.TXT), with this account.
    db::ServerLogin login(const QString& user, const QString& password) const
    {
        db::ServerLogin terminal = db::ServerLogin::fromConfig(sys::ConfigFiles::read(m_program.path()));
        terminal.host = QStringLiteral("127.0.0.2");
        terminal.user = user;
        terminal.password = password;
        return terminal;
    }

    // The Turkish refusal of a connection from the terminal.
    static db::DbError refusal(const db::ServerLogin& login, const QString& database = {})
    {
        db::Connection c;
        c.pointAt(database, login);
        try {
            c.connect();
        } catch (const db::DbError& e) {
            return e;
        }
        ADD_FAILURE() << "the server let " << login.user.toStdString() << " in";
        return db::DbError(QString());
    }

    QString where() const { return QStringLiteral("sunucu 127.0.0.2, port ") + QString::number(m_port); }
    unsigned port() const { return m_port; }
    QString programFolder() const { return m_program.path(); }
    QString serverFolder() const { return m_data.path(); }

    void writeFile(const QString& name, const QString& text, const QString& folder = {}) const
    {
        QFile f((folder.isEmpty() ? m_program.path() : folder) + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8() + "\r\n");
    }

    QString prefix;
    QString m_output;

private:
    static Said mariadb(const QStringList& args, const QString& sql)
    {
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral("mariadb"), QStringList{QStringLiteral("--no-defaults"),
                                                            QStringLiteral("--default-character-set=utf8mb4"),
                                                            QStringLiteral("-N")}
                                                    + args + QStringList{QStringLiteral("-e"), sql});
        client.waitForFinished(60000);
        return {client.exitCode(), QString::fromUtf8(client.readAll()).trimmed()};
    }

    QProcessEnvironment serverEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZEVRA_DB_DIR"), m_data.path());
        env.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(m_port));
        env.insert(QStringLiteral("ZEVRA_DB_FLUSH_LOG"), QStringLiteral("2"));
        env.insert(QStringLiteral("ZEVRA_WORKDIR"), m_program.path());
        return env;
    }

    void watchServer()
    {
        QProcess watcher;
        watcher.setProcessEnvironment(serverEnvironment());
        watcher.setStandardInputFile(QProcess::nullDevice());
        watcher.setStandardOutputFile(QProcess::nullDevice());
        watcher.setStandardErrorFile(QProcess::nullDevice());
        watcher.setProgram(QStringLiteral("bash"));
        watcher.setArguments({QStringLiteral("-c"),
                              QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; \"%2\" stop; rm -rf \"%3\"")
                                  .arg(QString::number(QCoreApplication::applicationPid()),
                                       QStringLiteral(ZEVRA_SOURCE_DIR "/scripts/db-server"), m_data.path())});
        ASSERT_TRUE(watcher.startDetached());
    }

    QTemporaryDir m_data{QDir::tempPath() + QStringLiteral("/zevra-share-XXXXXX")};
    QTemporaryDir m_program;
    unsigned m_port = 0;
    QByteArray m_savedPort;
    QString m_previousDir;
};

// After `share` root logs in only through the server's socket, nobody
// without a name, and no account's host is a name to be looked up; the
// server computer's own programs have an account of their own. The
// terminal account logs in from another address, root from there is
// refused, and a wrong password or a stopped server is told in Turkish
// with the server's address and port.
TEST_F(SharedServer, OnlyTheTerminalAccountComesInFromAnotherAddress)
{
    EXPECT_EQ(asRoot(QStringLiteral("Select User, Host from mysql.user order by User, Host")).split('\n'),
              (QStringList{QStringLiteral("mariadb.sys\tlocalhost"), QStringLiteral("root\tlocalhost"),
                           QStringLiteral("zevra\t127.0.0.1"), QStringLiteral("zevra\t::1"),
                           QStringLiteral("zevra\tlocalhost")}));
    EXPECT_EQ(asRoot(QStringLiteral("Select @@skip_name_resolve, @@bind_address")), QStringLiteral("1\t127.0.0.1,127.0.0.2"));

    setUpTerminal(QStringLiteral("kasa1"));
    const QString first = printed(QStringLiteral("password"));
    EXPECT_GE(first.size(), 12);
    db::Connection terminal;
    terminal.pointAt({}, login(QStringLiteral("kasa1"), first));
    EXPECT_EQ(terminal.select(QStringLiteral("Select user()")).text(0, 0), QStringLiteral("kasa1@127.0.0.2"));
    terminal.disconnect();

    const db::DbError root = refusal(login(QStringLiteral("root"), {}));
    // Refused with or without a password given: the same refusal to the user.
    EXPECT_TRUE(root.code() == 1045u || root.code() == 1698u) << root.serverText().toStdString();
    EXPECT_EQ(root.message(), QStringLiteral("Veritabanı sunucusu (") + where()
                                  + QStringLiteral(") girişi reddetti: 'root' hesabı ya da şifresi yanlış (PATH.TXT 2. "
                                                   "ve 3. satır). Hiçbir şey kaydedilmedi."));

    // Given a password, terminal-user sets it: the old one no longer works.
    ASSERT_EQ(dbServer({QStringLiteral("terminal-user"), QStringLiteral("kasa1"), QStringLiteral("-")}, "Yeni şifre 2\n"), 0)
        << m_output.toStdString();
    EXPECT_TRUE(refusal(login(QStringLiteral("kasa1"), first)).message().contains(QStringLiteral("girişi reddetti")));
    terminal.pointAt({}, login(QStringLiteral("kasa1"), QStringLiteral("Yeni şifre 2")));
    EXPECT_NO_THROW(terminal.connect());
    terminal.disconnect();

    // The server's own databases stay closed to it.
    const db::DbError rights = refusal(login(QStringLiteral("kasa1"), QStringLiteral("Yeni şifre 2")), QStringLiteral("mysql"));
    EXPECT_EQ(rights.code(), 1044u);
    EXPECT_TRUE(rights.message().startsWith(QStringLiteral("'kasa1' hesabının mysql üzerinde yetkisi yok (") + where() + ')'))
        << rights.message().toStdString();

    ASSERT_EQ(dbServer({QStringLiteral("stop")}), 0);
    const db::DbError stopped = refusal(login(QStringLiteral("kasa1"), QStringLiteral("Yeni şifre 2")));
    EXPECT_TRUE(stopped.message().startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamadı (") + where() + ')'))
        << stopped.message().toStdString();
}

// The server computer keeps working on its own books while shared: its
// programs log in through the account `share` wrote into their PATH.TXT
// (line 1 left blank, so they stay the server computer), and root with
// no password no longer comes in over the network, not even from this
// computer. A PATH.TXT naming another computer is left as it was.
TEST_F(SharedServer, ServerComputerProgramsLogInWithoutRoot)
{
    QFile path(programFolder() + QStringLiteral("/PATH.TXT"));
    ASSERT_TRUE(path.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(path.readAll()).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0).trimmed(), QString());
    EXPECT_EQ(lines.at(1).trimmed(), QStringLiteral("zevra"));
    EXPECT_EQ(path.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    qunsetenv("ZEVRA_DB_BIND");
    vardos::state() = vardos::ProgramState();
    vardos::TDM module;
    vardos::setDM(&module);
    module.DataModuleCreate();
    EXPECT_FALSE(sys::isTerminalPath(sys::ConfigFiles::read(programFolder()).host.value_or(QString())));
    EXPECT_EQ(module.Mcn2.select(QStringLiteral("Select user()")).text(0, 0), QStringLiteral("zevra@127.0.0.1"));
    const Said root = asAccount(QStringLiteral("root"), {}, QStringLiteral("select 1"), false, false);
    EXPECT_NE(root.code, 0);
    EXPECT_TRUE(root.text.contains(QStringLiteral("Access denied"))) << root.text.toStdString();

    QTemporaryDir terminalFolder;
    writeFile(QStringLiteral("PATH.TXT"), QStringLiteral("192.168.1.10\r\nburo\r\ngizli-şifre"), terminalFolder.path());
    ASSERT_EQ(dbServer({QStringLiteral("share"), QStringLiteral("127.0.0.2")}, {}, terminalFolder.path()), 0)
        << m_output.toStdString();
    QFile kept(terminalFolder.path() + QStringLiteral("/PATH.TXT"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("192.168.1.10\r\nburo\r\ngizli-şifre\r\n"));
}

// The accounts of the terminals and of the server computer's programs
// have only what the programs use. Each of these was a way in: through a
// routine or view run later by a stronger account, by writing a file as
// the server, or by dropping a database every program opens.
TEST_F(SharedServer, AccountsHaveOnlyTheProgramsRights)
{
    const QString password = terminalUser(QStringLiteral("buro"));
    const QString grants = asRoot(QStringLiteral("SHOW GRANTS FOR buro@'%'"));
    for (const char* never : {"ALL PRIVILEGES", "ROUTINE", "VIEW", "TRIGGER", "EVENT", "FILE", "GRANT OPTION", "SUPER"})
        EXPECT_FALSE(grants.contains(QLatin1String(never))) << never << " in " << grants.toStdString();
    QFile pathFile(programFolder() + QStringLiteral("/PATH.TXT"));
    ASSERT_TRUE(pathFile.open(QIODevice::ReadOnly));
    const QString local = QString::fromUtf8(pathFile.readAll()).split('\n').value(2).trimmed();

    const QString muh = prefix + QStringLiteral("MUH");
    struct Case {
        bool terminal;
        QString sql;
        bool allowed;
    };
    const QList<Case> cases{
        // What the programs do: databases, tables, indexes, temporary
        // tables and the locks of a restored dump.
        {true, QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %1_99; DROP DATABASE %1_99").arg(muh), true},
        {true,
         QStringLiteral("CREATE TABLE %1.T (A INT); ALTER TABLE %1.T ADD B INT; CREATE INDEX I ON %1.T (B); "
                        "CREATE TEMPORARY TABLE %1.S (A INT); LOCK TABLES %1.T WRITE; INSERT INTO %1.T VALUES (1, 2); "
                        "UNLOCK TABLES; UPDATE %1.T SET B=3; DELETE FROM %1.T; RENAME TABLE %1.T TO %1.U; DROP TABLE %1.U")
             .arg(muh),
         true},
        {false, QStringLiteral("CREATE TABLE %1.L (A INT); DROP TABLE %1.L").arg(muh), true},
        // A routine or view that a stronger account would run.
        {true, QStringLiteral("CREATE FUNCTION %1.F() RETURNS INT SQL SECURITY INVOKER RETURN 1").arg(muh), false},
        {false, QStringLiteral("CREATE FUNCTION %1.F() RETURNS INT SQL SECURITY INVOKER RETURN 1").arg(muh), false},
        {true, QStringLiteral("CREATE VIEW %1.V AS SELECT 1").arg(muh), false},
        {true, QStringLiteral("CREATE TABLE %1.W (A INT); CREATE TRIGGER %1.R BEFORE INSERT ON %1.W FOR EACH ROW SET @a=1")
                   .arg(muh),
         false},
        {true, QStringLiteral("CREATE EVENT %1.E ON SCHEDULE EVERY 1 DAY DO SELECT 1").arg(muh), false},
        // A file written by the server.
        {true, QStringLiteral("SELECT 1 INTO OUTFILE '/tmp/%1-terminal'").arg(prefix), false},
        {false, QStringLiteral("SELECT 1 INTO OUTFILE '/tmp/%1-local'").arg(prefix), false},
        // The server's own accounts.
        {false, QStringLiteral("UPDATE mysql.global_priv SET Priv='{}' WHERE User='nobody'"), false},
        // Databases every program opens.
        {true, QStringLiteral("DROP DATABASE Test"), false},
        {false, QStringLiteral("DROP DATABASE Test"), false},
        {true, QStringLiteral("DROP DATABASE mysql"), false},
        {true, QStringLiteral("CREATE TABLE Test.T (A INT)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.terminal ? "terminal: " : "server computer: ") + c.sql.toStdString());
        const Said said = c.terminal ? asAccount(QStringLiteral("buro"), password, c.sql)
                                     : asAccount(QStringLiteral("zevra"), local, c.sql, false, false);
        EXPECT_EQ(said.code == 0, c.allowed) << said.text.toStdString();
    }
}

// `share` opens the server on the given address and keeps 127.0.0.1 for
// this computer; what it set lasts through a stop and the start that
// scripts/run does, until `unshare`. An address this computer does not
// have is refused, and the server stays as it was.
TEST_F(SharedServer, ShareLastsUntilUnshare)
{
    const QString bound = QStringLiteral("Select @@bind_address, @@have_ssl, @@secure_file_priv <> ''");
    const QString shared = QStringLiteral("127.0.0.1,127.0.0.2\tYES\t1");
    EXPECT_EQ(asRoot(bound), shared);
    for (const QString& typo : {QStringLiteral("198.51.100.7"), QStringLiteral("192.168.1.1O")}) {
        EXPECT_NE(dbServer({QStringLiteral("share"), typo}), 0) << typo.toStdString();
        EXPECT_TRUE(m_output.contains(QStringLiteral("no address"))) << m_output.toStdString();
    }
    EXPECT_EQ(asRoot(bound), shared);

    ASSERT_EQ(dbServer({QStringLiteral("stop")}), 0);
    ASSERT_EQ(dbServer({QStringLiteral("start")}), 0) << m_output.toStdString();
    EXPECT_EQ(asRoot(bound), shared);
    const QString password = terminalUser(QStringLiteral("buro"));
    EXPECT_EQ(asAccount(QStringLiteral("buro"), password, QStringLiteral("select user()")).text,
              QStringLiteral("buro@127.0.0.2"));

    ASSERT_EQ(dbServer({QStringLiteral("unshare")}), 0) << m_output.toStdString();
    EXPECT_EQ(asRoot(QStringLiteral("Select @@bind_address")), QStringLiteral("127.0.0.1"));
    EXPECT_NE(asAccount(QStringLiteral("buro"), password, QStringLiteral("select 1")).code, 0);
    ASSERT_EQ(dbServer({QStringLiteral("stop")}), 0);
    ASSERT_EQ(dbServer({QStringLiteral("start")}), 0) << m_output.toStdString();
    EXPECT_EQ(asRoot(QStringLiteral("Select @@bind_address")), QStringLiteral("127.0.0.1"));
}

// A server computer whose office-network address changed (DHCP) still
// starts its server, for its own programs on 127.0.0.1, and says in
// Turkish that the terminals wait for a share on the new address; the
// share stays recorded for the address coming back.
TEST_F(SharedServer, ServerStartsForThisComputerWhenItsSharedAddressIsGone)
{
    ASSERT_EQ(dbServer({QStringLiteral("stop")}), 0);
    QFile shared(serverFolder() + QStringLiteral("/shared"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.write("127.0.0.1,198.51.100.7\n");
    shared.close();
    ASSERT_EQ(dbServer({QStringLiteral("start")}), 0) << m_output.toStdString();
    EXPECT_TRUE(m_output.contains(QStringLiteral("198.51.100.7 adresi artık yok"))) << m_output.toStdString();
    EXPECT_TRUE(m_output.contains(QStringLiteral("share YENİ-ADRES"))) << m_output.toStdString();
    EXPECT_EQ(asRoot(QStringLiteral("Select @@bind_address")), QStringLiteral("127.0.0.1"));

    qunsetenv("ZEVRA_DB_BIND");
    vardos::state() = vardos::ProgramState();
    vardos::TDM module;
    vardos::setDM(&module);
    module.DataModuleCreate();
    EXPECT_EQ(module.Mcn2.select(QStringLiteral("Select user()")).text(0, 0), QStringLiteral("zevra@127.0.0.1"));
    EXPECT_TRUE(QFile::exists(serverFolder() + QStringLiteral("/shared")));
}

// A terminal's connection is encrypted with the server's certificate, the
// one whose fingerprint terminal-user prints; one without encryption is
// refused.
TEST_F(SharedServer, TerminalConnectionIsEncrypted)
{
    const QString password = terminalUser(QStringLiteral("buro"));
    const QString fingerprint = printed(QStringLiteral("fingerprint"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){19}[0-9A-F]{2}$")).match(fingerprint).hasMatch())
        << fingerprint.toStdString();

    const Said cipher = asAccount(QStringLiteral("buro"), password, QStringLiteral("SHOW STATUS LIKE 'Ssl_cipher'"));
    EXPECT_EQ(cipher.code, 0) << cipher.text.toStdString();
    EXPECT_GT(cipher.text.section('\t', 1).size(), 0) << cipher.text.toStdString();
    const Said plain = asAccount(QStringLiteral("buro"), password, QStringLiteral("select 1"), true, false);
    EXPECT_NE(plain.code, 0);
    EXPECT_TRUE(plain.text.contains(QStringLiteral("Access denied"))) << plain.text.toStdString();

    // The certificate the server hands out is the one printed.
    QProcess served;
    served.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"),
                  QStringLiteral("openssl s_client -starttls mysql -connect 127.0.0.2:%1 </dev/null 2>/dev/null"
                                 " | openssl x509 -noout -fingerprint -sha1")
                      .arg(port())});
    served.waitForFinished(30000);
    EXPECT_EQ(QString::fromUtf8(served.readAll()).trimmed().section('=', 1), fingerprint);
}

// A terminal set up as the README says backs up a company: the
// certificate `share` made names the address the terminal reaches the
// server by, so the backup tool can check the server as the programs do.
TEST_F(SharedServer, TerminalBacksUpACompany)
{
    setUpTerminal(QStringLiteral("yedekci"));
    const QString books = prefix + QStringLiteral("MUH001");
    asRoot(QStringLiteral("CREATE DATABASE ") + books + QStringLiteral("; CREATE TABLE ") + books
           + QStringLiteral(".T (V INT); INSERT INTO ") + books + QStringLiteral(".T VALUES (5)"));
    QTemporaryDir backups;
    db::DatabaseDump::Request request;
    request.login = db::ServerLogin::fromConfig(sys::ConfigFiles::read(programFolder()));
    request.databases = {books};
    request.folder = backups.filePath(QStringLiteral("kopya"));
    request.fileName = QStringLiteral("kopya.sql");
    EXPECT_EQ(db::DatabaseDump::runAndWait(request), QString());
    QFile copy(request.folder + QStringLiteral("/kopya.sql"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray copied = copy.readAll();
    EXPECT_TRUE(copied.contains("INSERT INTO `t` VALUES\n(5);")) << copied.toStdString();
}

// A chosen password is read from standard input, never from the command
// line (where ps and the shell's history show it), and is at least eight
// characters long.
TEST_F(SharedServer, ChosenPasswordComesFromStandardInput)
{
    struct Case {
        QStringList args;
        QByteArray input;
        bool made;
    };
    const QList<Case> cases{
        {{QStringLiteral("kasa"), QStringLiteral("-")}, "Uzun şifre 9\n", true},
        {{QStringLiteral("kasa"), QStringLiteral("-")}, "kısa7\n", false},
        {{QStringLiteral("kasa"), QStringLiteral("-")}, "", false},
        {{QStringLiteral("kasa"), QStringLiteral("Uzun şifre 10")}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " < " + c.input.toStdString());
        EXPECT_EQ(dbServer(QStringList{QStringLiteral("terminal-user")} + c.args, c.input) == 0, c.made)
            << m_output.toStdString();
        EXPECT_FALSE(m_output.contains(QStringLiteral("şifre"))) << m_output.toStdString();
    }
    EXPECT_TRUE(m_output.contains(QStringLiteral("terminal-user NAME -"))) << m_output.toStdString();
    EXPECT_EQ(asAccount(QStringLiteral("kasa"), QStringLiteral("Uzun şifre 9"), QStringLiteral("select 1")).code, 0);
}

// The bookkeeping program on a terminal: it starts on the shared server,
// adds and opens a company (a database made after the account was) and
// saves a voucher.
TEST_F(SharedServer, TerminalOpensACompanyAndSavesAVoucher)
{
    setUpTerminal(QStringLiteral("muhasebe"));
    vardos::state() = vardos::ProgramState();
    vardos::TDM module;
    vardos::setDM(&module);
    module.DataModuleCreate();
    vardos::ProgramState& s = vardos::state();
    ASSERT_EQ(vardos::addCompany(module.Mcn2, {QStringLiteral("7"), QStringLiteral("Deneme"), {}, QStringLiteral("2026")}),
              QString());
    ASSERT_EQ(vardos::selectCompany(module, s, 7, 0, false).refusal, QString());
    EXPECT_EQ(module.Mcn1.select(QStringLiteral("Select user(), database()")).text(0, 0), QStringLiteral("muhasebe@127.0.0.2"));

    VoucherCompany company(prefix + QStringLiteral("MUH007"), VoucherCompany::YEAR, s.serverLogin());
    const vardos::StoreResult saved = company.store().saveNew(QDate(2026, 3, 5), 1, vardos::Mahsup,
                                                             {company.line(company.bank, 10, 0), company.line(company.customer, 0, 10)});
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(asRoot(QStringLiteral("Select count(*) from ") + prefix + QStringLiteral("MUH007.MASHAR where HFIS=1")),
              QStringLiteral("2"));
}

// The front-desk program on a terminal: it starts on the shared server,
// logs in and stores a service receipt.
TEST_F(SharedServer, TerminalStoresAReceipt)
{
    setUpTerminal(QStringLiteral("resepsiyon"));
    ortavi::state() = ortavi::ProgramState();
    ortavi::TDM module;
    ortavi::setDM(&module);
    module.DataModuleCreate();
    ortavi::Schema schema(module);
    schema.KULKONTROL();
    schema.afterLogin(QStringLiteral("01"));
    EXPECT_EQ(module.MCN1.select(QStringLiteral("Select user()")).text(0, 0), QStringLiteral("resepsiyon@127.0.0.2"));

    rows::insertUnit(module.MCN1, 2, QStringLiteral("KAFETERYA"));
    module.MCN1.exec(QStringLiteral("Insert Into HSINIF (HSINC,HSGRP,HSNO,HSAD,HSTUT1,HSTUT2) values (1,2,1,'Çay',5,6)"));
    const QList<ortavi::ServiceClass> classes = ortavi::ServiceClass::ofUnit(module.MCN1, 2);
    ortavi::ReceiptRequest request;
    request.unit = 2;
    request.name = QStringLiteral("Ayşe");
    request.surname = QStringLiteral("Kaya");
    request.dateText = QStringLiteral("02.01.2009");
    request.lines = ortavi::ReceiptLines::TOPLAMA(classes, {classes.first().HSINC}, 2);
    EXPECT_EQ(ortavi::ReceiptStore(module.MCN1).MAKTABLO(request).number, 1);
    EXPECT_EQ(asRoot(QStringLiteral("Select concat_ws('|', MAKGNO, MAKNO, MAKAD, MAKGTUT) from ") + prefix
                     + QStringLiteral("MISAFIR.MAKBUZ")),
              QStringLiteral("2|1|Ayşe|6"));
}

} // namespace

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "ortavi/core/ServiceReceipt.h"
#include "ortavi/core/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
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
// by `scripts/db-server share` in a data folder and on a port of the
// test's own, from a data folder that a hand-opened server left with
// anonymous accounts and root open to every address. The test stands for
// the terminal: its program folder names the server in PATH.TXT and the
// prefix in DBGRUP.TXT, and every connection it makes leaves from another
// loopback address, 127.0.0.2, as one from another computer would. The
// server's own root is reached only through its socket, as the script
// reaches it. A watcher stops the server however the test process ends.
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
        ASSERT_EQ(dbServer({QStringLiteral("share"), QStringLiteral("127.0.0.1")}), 0) << m_output.toStdString();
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

    // Runs scripts/db-server on this test's server; its exit code, the
    // output kept in m_output.
    int dbServer(const QStringList& args)
    {
        QProcess script;
        script.setProcessEnvironment(serverEnvironment());
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral(ZEVRA_SOURCE_DIR "/scripts/db-server"), args);
        script.waitForFinished(120000);
        m_output = QString::fromLocal8Bit(script.readAll());
        return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    }

    // Runs statements as the server's root through its socket; the rows
    // as the client prints them, a tab between columns.
    QString asRoot(const QString& sql)
    {
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                                                QStringLiteral("--socket=") + m_data.path() + QStringLiteral("/mysqld.sock"),
                                                QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-u"),
                                                QStringLiteral("root"), QStringLiteral("-N"),
                                                QStringLiteral("-e"), sql});
        client.waitForFinished(60000);
        const QString said = QString::fromUtf8(client.readAll()).trimmed();
        EXPECT_EQ(client.exitCode(), 0) << said.toStdString();
        return said;
    }

    // Makes a terminal account with `terminal-user`; the password it printed.
    QString terminalUser(const QString& name, const QString& password = {})
    {
        QStringList args{QStringLiteral("terminal-user"), name};
        if (!password.isEmpty())
            args << password;
        EXPECT_EQ(dbServer(args), 0) << m_output.toStdString();
        static const QRegularExpression printed(QStringLiteral("^password: (.*)$"), QRegularExpression::MultilineOption);
        return printed.match(m_output).captured(1);
    }

    // Makes a terminal account and writes the terminal's PATH.TXT as the
    // README says: the server's address, the account, its password.
    void setUpTerminal(const QString& account)
    {
        const QString password = terminalUser(account);
        writeFile(QStringLiteral("PATH.TXT"), QStringLiteral("127.0.0.1\r\n") + account + QStringLiteral("\r\n") + password);
    }

    static db::ServerLogin login(const QString& user, const QString& password)
    {
        return {QStringLiteral("127.0.0.1"), user, password};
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

    QString where() const { return QStringLiteral("sunucu 127.0.0.1, port ") + QString::number(m_port); }

    QString prefix;
    QString m_output;

private:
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

    void writeFile(const QString& name, const QString& text) const
    {
        QFile f(m_program.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8() + "\r\n");
    }

    QTemporaryDir m_data{QDir::tempPath() + QStringLiteral("/zevra-share-XXXXXX")};
    QTemporaryDir m_program;
    unsigned m_port = 0;
    QByteArray m_savedPort;
    QString m_previousDir;
};

// After `share` only this computer may log in as root, nobody without a
// name, and no account's host is a name to be looked up; the terminal
// account logs in from another address, root from there is refused, and a
// wrong password or a stopped server is told in Turkish with the server's
// address and port.
TEST_F(SharedServer, OnlyTheTerminalAccountComesInFromAnotherAddress)
{
    EXPECT_EQ(asRoot(QStringLiteral("Select User, Host from mysql.user order by User, Host")).split('\n'),
              (QStringList{QStringLiteral("mariadb.sys\tlocalhost"), QStringLiteral("root\t127.0.0.1"),
                           QStringLiteral("root\t::1"), QStringLiteral("root\tlocalhost")}));
    EXPECT_EQ(asRoot(QStringLiteral("Select @@skip_name_resolve, @@bind_address")), QStringLiteral("1\t127.0.0.1"));

    const QString first = terminalUser(QStringLiteral("kasa1"));
    EXPECT_GE(first.size(), 12);
    db::Connection terminal;
    terminal.pointAt({}, login(QStringLiteral("kasa1"), first));
    EXPECT_EQ(terminal.select(QStringLiteral("Select user()")).text(0, 0), QStringLiteral("kasa1@127.0.0.2"));
    terminal.disconnect();

    const db::DbError root = refusal(login(QStringLiteral("root"), {}));
    EXPECT_EQ(root.code(), 1045u) << root.serverText().toStdString();
    EXPECT_EQ(root.message(), QStringLiteral("Veritabanı sunucusu (") + where()
                                  + QStringLiteral(") girişi reddetti: 'root' hesabı ya da şifresi yanlış (PATH.TXT 2. "
                                                   "ve 3. satır). Hiçbir şey kaydedilmedi."));

    // Given a password, terminal-user sets it: the old one no longer works.
    EXPECT_EQ(terminalUser(QStringLiteral("kasa1"), QStringLiteral("Yeni şifre 2")), QStringLiteral("Yeni şifre 2"));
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
    vardos::selectCompany(module, s, 7, QStringLiteral("Deneme"), 2026, 0, false);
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

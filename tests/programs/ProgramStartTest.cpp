#include "tests/support/ServerTest.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program and what its start makes.
struct Expected {
    const char* name;
    QString executable;
    QStringList databases; // after the prefix
    QString tablesDatabase; // after the prefix; where the start-up tables go
    QStringList tables;
};

// A program started as the user starts it: in its program folder (whose
// DBGRUP.TXT names this test's prefix), offscreen, with its own runtime and
// drive C: folders, against the test server. It must create its databases
// and stay running at its login; a start-up that crashes, or that wires its
// parts in the wrong order, ends the process or never creates them.
class ProgramStart : public ServerTest {
protected:
    // True when every database, and every table in its database, exists.
    bool created(const Expected& e)
    {
        for (const QString& name : e.databases)
            if (scalar(QStringLiteral("Test"),
                       QStringLiteral("select count(*) from information_schema.schemata where schema_name='%1'")
                           .arg(prefix + name)) != 1)
                return false;
        for (const QString& table : e.tables)
            if (scalar(QStringLiteral("Test"), QStringLiteral("select count(*) from information_schema.tables "
                                                              "where table_schema='%1' and table_name='%2'")
                                                   .arg(prefix + e.tablesDatabase, table.toLower())) != 1)
                return false;
        return true;
    }

    // Starts the program in the program folder, with runtime and drive C:
    // folders that live as long as the test.
    void start(QProcess& program, const Expected& e)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // MYSQL_TCP_PORT among it
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("ZEVRA_DRIVE_C"), m_driveC.path());
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(e.executable, {});
        ASSERT_TRUE(program.waitForStarted(10000)) << e.name << ": " << program.errorString().toStdString();
    }

    void startAndCheck(const Expected& e)
    {
        QProcess program;
        start(program, e);

        // Up to about 20 s for the databases; the process must live throughout.
        bool done = false;
        bool ended = false;
        for (int i = 0; i < 80 && !done && !ended; ++i) {
            ended = program.waitForFinished(250);
            done = !ended && created(e);
        }
        // Having created them it stays at its login rather than ending.
        if (done)
            ended = program.waitForFinished(1000);
        const std::string output = program.readAll().toStdString();
        EXPECT_FALSE(ended) << e.name << " ended, exit code " << program.exitCode() << "\n" << output;
        EXPECT_TRUE(done) << e.name << " did not create its databases\n" << output;
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_driveC;
};

const Expected bookkeeping{"vardos", QStringLiteral(VARDOS_EXE),
                                         {QStringLiteral("MUH"), QStringLiteral("MUHGEN"), QStringLiteral("MUHLIS")},
                                         QStringLiteral("MUHGEN"),
                                         {QStringLiteral("PARKUL"), QStringLiteral("PARFIR"), QStringLiteral("MSINIF"),
                                          QStringLiteral("MGRUP"), QStringLiteral("GENPAR1")}};
const Expected frontDesk{"ortavi", QStringLiteral(ORTAVI_EXE),
                                       {QStringLiteral("MISAFIR"), QStringLiteral("MISAFIRLIS"), QStringLiteral("MISAFIRGEN")},
                                       QStringLiteral("MISAFIR"), {QStringLiteral("PARKUL")}};

TEST_F(ProgramStart, BookkeepingProgramCreatesItsDatabasesAndWaitsAtLogin) { startAndCheck(bookkeeping); }

TEST_F(ProgramStart, FrontDeskProgramCreatesItsDatabasesAndWaitsAtLogin) { startAndCheck(frontDesk); }

// A terminal whose server (PATH.TXT) cannot be reached, on a computer that
// still runs a server of its own (the test's): each program says so once,
// at once, and goes no further; it never makes or opens books on this
// computer's server instead. The box it shows waits for a person, so the
// message is read where the program also writes it, on its output.
TEST_F(ProgramStart, UnreachableServerStopsTheProgramWithOneMessage)
{
    writeFile(QStringLiteral("PATH.TXT"), "127.0.0.3\r\nroot\r\n");
    writeFile(QStringLiteral("TLS.TXT"), "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33\r\n");
    const QString message = QStringLiteral("Veritabanı sunucusuna ulaşılamadı (sunucu 127.0.0.3, port ")
                            + QString::number(db::ServerLogin::port()) + QLatin1Char(')');
    for (const Expected& e : {bookkeeping, frontDesk}) {
        QProcess program;
        start(program, e);
        QString output;
        for (int i = 0; i < 60 && !output.contains(message) && program.state() != QProcess::NotRunning; ++i) {
            program.waitForReadyRead(250);
            output += QString::fromLocal8Bit(program.readAll());
        }
        // What a program going on would do next, given the time to do it.
        program.waitForFinished(3000);
        output += QString::fromLocal8Bit(program.readAll());
        EXPECT_EQ(output.count(message), 1) << e.name << ":\n" << output.toStdString();
        for (const QString& name : e.databases)
            EXPECT_EQ(scalar(QStringLiteral("Test"), QStringLiteral("select count(*) from information_schema.schemata "
                                                                    "where schema_name='%1'").arg(prefix + name)), 0)
                << e.name << " made " << name.toStdString() << " on this computer's server";
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
}

} // namespace

#include "tests/support/ServerTest.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program started as the user starts it: in its program folder (whose
// DBGRUP.TXT names this test's prefix), offscreen, with its own runtime and
// drive C: folders, against the test server. It must create its databases
// and stay running at its login; a start-up that crashes, or that wires its
// parts in the wrong order, ends the process or never creates them.
class ProgramStart : public ServerTest {
protected:
    struct Expected {
        const char* name;
        QString executable;
        QStringList databases; // after the prefix
        QString tablesDatabase; // after the prefix; where the start-up tables go
        QStringList tables;
    };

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

    void startAndCheck(const Expected& e)
    {
        QTemporaryDir runtime;
        QTemporaryDir driveC;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // MYSQL_TCP_PORT among it
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("ZEVRA_DRIVE_C"), driveC.path());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(e.executable, {});
        ASSERT_TRUE(program.waitForStarted(10000)) << e.name << ": " << program.errorString().toStdString();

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
};

TEST_F(ProgramStart, BookkeepingProgramCreatesItsDatabasesAndWaitsAtLogin)
{
    startAndCheck({"vardos", QStringLiteral(VARDOS_EXE),
                   {QStringLiteral("MUH"), QStringLiteral("MUHGEN"), QStringLiteral("MUHLIS")},
                   QStringLiteral("MUHGEN"),
                   {QStringLiteral("PARKUL"), QStringLiteral("PARFIR"), QStringLiteral("MSINIF"),
                    QStringLiteral("MGRUP"), QStringLiteral("GENPAR1")}});
}

TEST_F(ProgramStart, FrontDeskProgramCreatesItsDatabasesAndWaitsAtLogin)
{
    startAndCheck({"ortavi", QStringLiteral(ORTAVI_EXE),
                   {QStringLiteral("MISAFIR"), QStringLiteral("MISAFIRLIS"), QStringLiteral("MISAFIRGEN")},
                   QStringLiteral("MISAFIR"), {QStringLiteral("PARKUL")}});
}

} // namespace

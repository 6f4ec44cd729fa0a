/*
 * Checks the start of the program: the data module creates and connects its databases, and the
 * main menu fills the program state. Both take their settings from text files, so a test writes
 * these before it calls DataModuleCreate or FormCreate. The program state and the current data
 * module are global; the fixture renews both for each test, and a test that makes a second module
 * has to register it with setDM first.
 */
#include "platform/ui/Dialogs.h"
#include "platform/sys/SingleCopy.h"
#include "tests/support/ServerTest.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/TF4MEN.h"

#include <QLabel>

namespace {

class DataModuleStart : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The state outlives a test, so without this reset values such as ANA_TERMINAL or
        // FONK_DOSYASI could come from the test before.
        vardos::state() = vardos::ProgramState();
        // The module is a member and is destroyed with the fixture, so each test has to register
        // its own.
        vardos::setDM(&module);
    }
    vardos::TDM module;
};

TEST_F(DataModuleStart, CreatesDatabasesAndGeneralTablesOnce)
{
    module.DataModuleCreate();
    const QString root = prefix + QStringLiteral("MUH");
    EXPECT_EQ(vardos::state().DB_KOK, root);
    // The three names share one root: a prefix "x" gives xMUH, xMUHGEN and xMUHLIS.
    for (const QString& db : {root, root + "GEN", root + "LIS"})
        EXPECT_EQ(scalar(QStringLiteral("Test"), QStringLiteral("select count(*) from information_schema.schemata where schema_name='%1'").arg(db)), 1) << db.toStdString();
    const QStringList tables = module.Mcn2.tables();
    for (const char* t : {"parkul", "parfir", "msinif", "mgrup", "genpar1"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    EXPECT_EQ(module.Mcn2.columns(QStringLiteral("PARKUL")).size(), 32);
    EXPECT_EQ(module.Mcn2.columns(QStringLiteral("GENPAR1")).size(), 32);

    // A second start finds everything in place and changes nothing.
    module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD) values (7, 'ABC')"));
    // A separate module object has no connections from the first start and must go through the
    // whole start by itself.
    vardos::TDM again;
    vardos::setDM(&again);
    again.DataModuleCreate();
    // The row entered before the second start is still there, so PARFIR was neither made anew nor
    // emptied.
    EXPECT_EQ(scalar(root + "GEN", QStringLiteral("select count(*) from PARFIR")), 1);
}

// The prefix is taken as read, blanks and all; the names are quoted.
TEST_F(DataModuleStart, PrefixWithABlankNamesItsDatabases)
{
    writeFile(QStringLiteral("DBGRUP.TXT"), (prefix + QStringLiteral(" b")).toUtf8() + "\r\n");
    module.DataModuleCreate();
    // The blank stays in the name, while the line end written after it does not become part of the
    // prefix.
    const QString root = prefix + QStringLiteral(" bMUH");
    for (const QString& db : {root, root + "GEN", root + "LIS"})
        EXPECT_EQ(scalar(QStringLiteral("Test"), QStringLiteral("select count(*) from information_schema.schemata where schema_name='%1'").arg(db)), 1) << db.toStdString();
    EXPECT_TRUE(module.Mcn2.hasTable(QStringLiteral("PARKUL")));
}

// Until a company is chosen, the company connection reaches the base database.
TEST_F(DataModuleStart, CompanyConnectionReachesBaseDatabaseBeforeSelection)
{
    module.DataModuleCreate();
    // The table is made through Qkom and found through Mcn1, so the two must work on the same
    // database.
    module.Qkom.execSql(QStringLiteral("create table PROBE (K integer)"));
    EXPECT_EQ(module.Mcn1.database(), prefix + QStringLiteral("MUH"));
    EXPECT_TRUE(module.Mcn1.hasTable(QStringLiteral("probe")));
}

// A terminal whose server (PATH.TXT) cannot be reached, on a computer that
// still runs a server of its own: the start fails, and no connection is
// left leading to this computer's server, where other books may be.
TEST_F(DataModuleStart, UnreachableServerLeavesNoConnectionOnThisComputer)
{
    // The first line names the server, the second the user. The server named is not the one the
    // tests run on, so a connection that fell back to that one would answer and fail the test.
    writeFile(QStringLiteral("PATH.TXT"), "127.0.0.3\r\nroot\r\n");
    writeFile(QStringLiteral("TLS.TXT"), "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33\r\n");
    EXPECT_THROW(module.DataModuleCreate(), db::DbError);
    // Each connection is tried separately, because a single one left on its default host would be
    // enough to reach the wrong books.
    for (db::Connection* c : {&module.Mcn_GEN, &module.Mcn1, &module.Mcn1a, &module.Mcn12, &module.Mcn2, &module.Mcn3}) {
        EXPECT_THROW(c->select(QStringLiteral("select 1")), db::DbError) << c->name().toStdString();
        EXPECT_EQ(c->host().toStdString(), "127.0.0.3") << c->name().toStdString();
    }
}

TEST_F(DataModuleStart, MainMenuFillsProgramState)
{
    // An empty first line leaves the server at this computer, and ANA_TERMINAL becomes 1; the user
    // is still read from the second line.
    writeFile(QStringLiteral("PATH.TXT"), "\r\nmuhasebe\r\n");
    // The file is empty, so the 1 expected in FONK_DOSYASI cannot come from its contents.
    writeFile(QStringLiteral("Fonk.txt"), "");
    vardos::TF4MEN menu;
    ASSERT_TRUE(menu.FormCreate());
    const vardos::ProgramState& s = vardos::state();
    EXPECT_EQ(s.DB_KOK, prefix + QStringLiteral("MUH"));
    EXPECT_EQ(s.DB_SUNUCU, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.DB_KULLANICI, QStringLiteral("muhasebe"));
    EXPECT_EQ(s.SUNUCU_YOLU, folder());
    EXPECT_EQ(s.ANA_TERMINAL, 1);
    EXPECT_EQ(s.FONK_DOSYASI, 1);
    EXPECT_EQ(s.KULLANICI_EK, QStringLiteral("01"));
    EXPECT_EQ(s.TARIH_AYRACI, QStringLiteral("."));
    EXPECT_EQ(s.BINLIK_AYRACI, QStringLiteral("."));
    EXPECT_EQ(s.companyLabel(), QStringLiteral("000  "));
    // The label depends on the machine's network, so the placeholder is accepted as well.
    EXPECT_TRUE(menu.LIP->text().startsWith(QStringLiteral("Ip: ")) || menu.LIP->text() == QStringLiteral("..."));
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Frm : [ F4MEN ]   ZEVRA BİLGİSAYAR  /  MUHASEBE ANA MENU"));
}

TEST_F(DataModuleStart, ServerAddressInPathFileMakesATerminal)
{
    // Even this computer's own address makes a terminal: what counts is that the line is filled,
    // not where it leads.
    writeFile(QStringLiteral("PATH.TXT"), "127.0.0.1\r\n");
    vardos::TF4MEN menu;
    ASSERT_TRUE(menu.FormCreate());
    EXPECT_EQ(vardos::state().ANA_TERMINAL, 0);
}

TEST_F(DataModuleStart, SecondCopyIsRefused)
{
    // Holds the program's name until the end of the test, so the menu finds it taken.
    sys::SingleCopy running(QStringLiteral("Vardos"));
    ASSERT_TRUE(running.acquired());
    // Has to exist before FormCreate, so that it receives the message the menu shows.
    ui::ScriptedDialogs dialogs;
    vardos::TF4MEN menu;
    EXPECT_FALSE(menu.FormCreate());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Program şu an çalışmakta.")});
}

} // namespace

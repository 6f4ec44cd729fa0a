#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "ortavi/core/TDM.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "tests/support/ServerTest.h"

namespace {

class OrtaviSchema : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        ortavi::state() = ortavi::ProgramState();
        ortavi::setDM(&module);
    }
    QString main() const { return prefix + QStringLiteral("MISAFIR"); }
    QString work() const { return main() + QStringLiteral("LIS"); }
    qint64 count(const QString& db, const QString& table)
    {
        return scalar(db, QStringLiteral("select count(*) from ") + table);
    }
    qint64 columnCount(const QString& db, const QString& table)
    {
        return scalar(QStringLiteral("Test"),
                      QStringLiteral("select count(*) from information_schema.columns where table_schema='%1' and "
                                     "table_name='%2'")
                          .arg(db.toLower(), table.toLower()));
    }
    ortavi::TDM module;
};

TEST_F(OrtaviSchema, DataModuleCreatesThreeDatabasesAndUsersTable)
{
    module.DataModuleCreate();
    EXPECT_EQ(ortavi::state().DB_ONEK, prefix);
    EXPECT_EQ(ortavi::state().DB_KOK, main());
    for (const QString& db : {main(), main() + "LIS", main() + "GEN"})
        EXPECT_EQ(scalar(QStringLiteral("Test"),
                         QStringLiteral("select count(*) from information_schema.schemata where schema_name='%1'")
                             .arg(db.toLower())),
                  1)
            << db.toStdString();
    EXPECT_EQ(module.MCN1.database(), main());
    EXPECT_EQ(module.MCN3.database(), work());
    EXPECT_EQ(module.MCN1.tables(), QStringList{QStringLiteral("parkul")});
    EXPECT_EQ(columnCount(main(), QStringLiteral("PARKUL")), 15);
}

// A prefix is taken with its blanks and quotes; it names the databases
// as data, never as statement text.
// A terminal whose server (PATH.TXT) cannot be reached, on a computer that
// still runs a server of its own: the start fails, and no connection is
// left leading to this computer's server, where another house's books may
// be.
TEST_F(OrtaviSchema, UnreachableServerLeavesNoConnectionOnThisComputer)
{
    writeFile(QStringLiteral("PATH.TXT"), "127.0.0.3\r\nroot\r\n");
    writeFile(QStringLiteral("TLS.TXT"), "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33\r\n");
    EXPECT_THROW(module.DataModuleCreate(), db::DbError);
    for (db::Connection* c : {&module.Mcn_GEN, &module.MCN1, &module.MCN3}) {
        EXPECT_THROW(c->select(QStringLiteral("select 1")), db::DbError) << c->name().toStdString();
        EXPECT_EQ(c->host().toStdString(), "127.0.0.3") << c->name().toStdString();
    }
}

// A blank and a quote inside the prefix are part of the names; the blanks
// around it are not.
TEST_F(OrtaviSchema, PrefixWithBlanksAndQuoteNamesDatabases)
{
    writeFile(QStringLiteral("DBGRUP.TXT"), prefix.toUtf8() + " o'x \r\n");
    module.DataModuleCreate();
    const QString root = prefix + QStringLiteral(" o'xMISAFIR");
    EXPECT_EQ(ortavi::state().DB_KOK, root);
    EXPECT_EQ(scalar(QStringLiteral("Test"),
                     QStringLiteral("select count(*) from information_schema.schemata where schema_name like ")
                         + db::sqlText(prefix + QStringLiteral(" o'xmisafir%"))),
              3);
    EXPECT_TRUE(module.MCN1.hasTable(QStringLiteral("PARKUL")));
}

// The path file's lines count one by one; a blank line keeps its default.
TEST_F(OrtaviSchema, PathFileLinesOverrideDefaultsOneByOne)
{
    writeFile(QStringLiteral("PATH.TXT"), "127.0.0.1\r\n   \r\n");
    module.DataModuleCreate();
    EXPECT_EQ(module.login.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(module.login.user, QStringLiteral("root"));
    EXPECT_EQ(ortavi::state().SUNUCU_YOLU, QStringLiteral("127.0.0.1"));
}

TEST_F(OrtaviSchema, LoginStepsCreateEveryTableAndSeedRow)
{
    module.DataModuleCreate();
    ortavi::Schema schema(module);
    schema.KULKONTROL();
    schema.afterLogin(QStringLiteral("07"));

    const QStringList business = module.MCN1.tables();
    for (const ortavi::TableDef& t : ortavi::Schema::businessTables())
        EXPECT_TRUE(business.contains(t.name, Qt::CaseInsensitive)) << t.name.toStdString();
    EXPECT_EQ(business.size(), 15); // the business tables and PARKUL
    const QStringList workTables = module.MCN3.tables();
    for (const char* t : {"GECODA", "GECODA07", "GECSINIF", "GECSINIF07", "GUNKALAN", "GUNKALAN07"})
        EXPECT_TRUE(workTables.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
    EXPECT_EQ(workTables.size(), 6);

    // Column counts of the tables that share the guest block.
    EXPECT_EQ(columnCount(main(), QStringLiteral("MISKAY")), 66);
    EXPECT_EQ(columnCount(main(), QStringLiteral("KALAN")), 69);
    EXPECT_EQ(columnCount(work(), QStringLiteral("GUNKALAN07")), 67);
    EXPECT_EQ(columnCount(main(), QStringLiteral("FIRMA")), 33);
    EXPECT_EQ(columnCount(main(), QStringLiteral("ODA")), 25);
    EXPECT_EQ(columnCount(main(), QStringLiteral("MAKBUZ")), 40);

    EXPECT_EQ(count(main(), QStringLiteral("FIRMA")), 1);
    EXPECT_EQ(scalar(main(), QStringLiteral("select FIRTESNO from FIRMA where FIRNO=1")), 123);
    EXPECT_EQ(scalar(main(), QStringLiteral("select count(*) from FIRMA where FIRADR1 is null and FIRAD=''")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("MUYRUK")), 50);
    EXPECT_EQ(count(main(), QStringLiteral("ODFIYAT")), 10);
    EXPECT_EQ(count(main(), QStringLiteral("PAR8YEDIZ")), 1200);
    EXPECT_EQ(count(main(), QStringLiteral("PARKUL")), 20);

    const ortavi::FirmaFat fat = ortavi::FirmaFat::read(module.MCN1);
    EXPECT_EQ(fat.FIRFATN1, 1);
    EXPECT_EQ(fat.FIRPRSW, 1);
    EXPECT_EQ(fat.FIRFATNO, 1); // stored 0 reads as 1
    EXPECT_EQ(fat.templateFile(), QStringLiteral("Fat0001.fr3"));

    // The backup folders keep their backslashes, stored once each.
    const db::ResultSet backup = module.MCN1.select(QStringLiteral("select * from PAR8YEDEK"));
    ASSERT_EQ(backup.rowCount(), 1);
    EXPECT_EQ(backup.text(0, backup.column(QStringLiteral("PRDBYER"))), QStringLiteral("C:\\MySql\\data\\"));
    EXPECT_EQ(backup.text(0, backup.column(QStringLiteral("PRYEDYER"))), QStringLiteral("C:\\Yedek\\"));
    EXPECT_EQ(backup.integer(0, backup.column(QStringLiteral("PRYEDTUR"))), 1);

    // The backup calendar holds real dates, one a day from 1 January.
    const db::ResultSet days =
        module.MCN1.select(QStringLiteral("select PRTAR from PAR8YEDIZ where PRINC in (1, 1200) order by PRINC"));
    const QDate first(QDate::currentDate().year(), 1, 1);
    EXPECT_EQ(days.date(0, 0), first);
    EXPECT_EQ(days.date(1, 0), first.addDays(1199));

    // The users and their default key pair.
    const db::ResultSet users = module.MCN1.select(
        QStringLiteral("select KULNO, KULAD, KULBIL, KULF1, KULF2 from PARKUL where KULNO in (1, 20) order by KULNO"));
    EXPECT_EQ(users.text(0, 1), QStringLiteral("ZEVRA1"));
    EXPECT_EQ(users.text(1, 1), QStringLiteral("ZEVRA20"));
    EXPECT_EQ(users.integer(1, 2), 20);
    EXPECT_EQ(users.integer(1, 3), 119);
    EXPECT_EQ(users.integer(1, 4), 119);
}

// A server that holds everything gets no change at the next login: the
// rows a user changed stay, nothing is seeded twice.
TEST_F(OrtaviSchema, RepeatedLoginChangesNothing)
{
    module.DataModuleCreate();
    ortavi::Schema schema(module);
    schema.KULKONTROL();
    schema.afterLogin(QStringLiteral("01"));
    module.MCN1.exec(QStringLiteral("update FIRMA set FIRAD='Deniz Pansiyon' where FIRNO=1"));
    module.MCN1.exec(QStringLiteral("delete from ODFIYAT where OFNO > 3"));

    ortavi::TDM again;
    ortavi::setDM(&again);
    again.DataModuleCreate();
    ortavi::Schema(again).KULKONTROL();
    ortavi::Schema(again).afterLogin(QStringLiteral("01"));
    EXPECT_EQ(count(main(), QStringLiteral("FIRMA")), 1);
    EXPECT_EQ(count(main(), QStringLiteral("ODFIYAT")), 3);
    EXPECT_EQ(count(main(), QStringLiteral("PAR8YEDIZ")), 1200);
    EXPECT_EQ(count(main(), QStringLiteral("PARKUL")), 20);
    EXPECT_EQ(scalar(main(), QStringLiteral("select count(*) from FIRMA where FIRAD='Deniz Pansiyon'")), 1);
}

// A table made by hand under another letter case counts as present.
TEST_F(OrtaviSchema, TableInOtherCaseIsNotCreatedAgain)
{
    module.DataModuleCreate();
    module.MCN1.exec(QStringLiteral("create table gorevli (GORNO integer not null primary key, GORAD varchar(25))"));
    ortavi::Schema(module).ANATablo_Kontrol();
    EXPECT_EQ(columnCount(main(), QStringLiteral("GOREVLI")), 2);
}

// Users other than 1 are kept; only the missing default users are added.
TEST_F(OrtaviSchema, UserSeedAddsOnlyMissingUsers)
{
    module.DataModuleCreate();
    module.MCN1.exec(QStringLiteral("insert into PARKUL (KULNO, KULAD, KULF1, KULF2) values (3, 'Resepsiyon', 0, 0)"));
    ortavi::Schema(module).KULKONTROL();
    EXPECT_EQ(count(main(), QStringLiteral("PARKUL")), 20);
    EXPECT_EQ(scalar(main(), QStringLiteral("select count(*) from PARKUL where KULNO=3 and KULAD='Resepsiyon'")), 1);

    // With user 1 present nothing is added, even when others are missing.
    module.MCN1.exec(QStringLiteral("delete from PARKUL where KULNO > 10"));
    ortavi::Schema(module).KULKONTROL();
    EXPECT_EQ(count(main(), QStringLiteral("PARKUL")), 10);
}

// Older guest-card and stay tables get the added columns, each looked for
// on its own: a table with the first of a pair still gets the second.
TEST_F(OrtaviSchema, AddedColumnsAreCheckedOneByOne)
{
    module.DataModuleCreate();
    module.MCN1.exec(QStringLiteral("create table MISKAY (MISINC integer not null primary key, MKAP integer)"));
    module.MCN1.exec(QStringLiteral("create table KALAN (KINC integer not null primary key)"));
    ortavi::Schema(module).ALTER_KONTROL();
    const QStringList card = module.MCN1.columns(QStringLiteral("MISKAY"));
    const QStringList stay = module.MCN1.columns(QStringLiteral("KALAN"));
    EXPECT_EQ(card, (QStringList{"MISINC", "MKAP", "MODTIP"}));
    EXPECT_EQ(stay, (QStringList{"KINC", "KKAP", "KODTIP"}));
}

// A seed that fails halfway leaves its table empty, so the next login
// seeds it whole instead of never completing it.
TEST_F(OrtaviSchema, FailedSeedLeavesTableEmptyForNextLogin)
{
    module.DataModuleCreate();
    ortavi::Schema schema(module);
    schema.ANATablo_Kontrol();
    module.MCN1.exec(QStringLiteral("alter table ODFIYAT add constraint ONE_PRICE check (OFNO < 5)"));
    EXPECT_THROW(schema.FIRMAKONTROL(), db::DbError);
    EXPECT_EQ(count(main(), QStringLiteral("ODFIYAT")), 0);
    module.MCN1.exec(QStringLiteral("alter table ODFIYAT drop constraint ONE_PRICE"));
    schema.FIRMAKONTROL();
    EXPECT_EQ(count(main(), QStringLiteral("ODFIYAT")), 10);
}

TEST_F(OrtaviSchema, NextKeyIsMaximumPlusOne)
{
    module.DataModuleCreate();
    ortavi::Schema(module).ANATablo_Kontrol();
    EXPECT_EQ(module.SONNO(QStringLiteral("GOREVLI"), QStringLiteral("GORNO")), 1);
    module.MCN1.exec(QStringLiteral("insert into GOREVLI (GORNO) values (4), (9)"));
    EXPECT_EQ(module.SONNO(QStringLiteral("GOREVLI"), QStringLiteral("GORNO")), 10);
    EXPECT_EQ(module.SONNO(QStringLiteral("GOREVLI"), QStringLiteral("GORNO"), QStringLiteral("GORNO < 5")), 5);
    EXPECT_EQ(module.SONREF(QStringLiteral("GOREVLI")), 2);
}

} // namespace

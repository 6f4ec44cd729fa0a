/*
 * Checks, on a real database server, how a company database gets its tables, default rows, missing
 * columns, indexes and period rows. The fixture only creates an empty database, so each test calls
 * createCompanyTables before anything else. The defaults, the upgrade and the period rows then go
 * in through the fixture's connection, and the results are read back mostly as single numbers
 * through count. Several tests edit or delete something and repeat the call, which shows both what
 * a later check completes and what it leaves alone.
 */
#include "platform/db/ResultSet.h"
#include "tests/support/ServerTest.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/ProgramState.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a change to s, such as another company
// name, does not reach the next test.
class CompanySchema : public ServerTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines after it use its prefix and its admin
        // connection.
        ServerTest::SetUp();
        database = prefix + QStringLiteral("MUH007");
        // The database must exist before company is pointed at it. The name goes in unquoted, so
        // the prefix has to be usable as a bare identifier.
        admin().exec(QStringLiteral("Create Database ") + database);
        company.setDatabase(database);
        // Name and year come back in the expected rows: 'ABC' in PRFIR and MUAD, 2009 in PRYIL and
        // BEY_YIL, and 2009-01-01 as the first date of PAR8YEDIZ.
        s.FIRMA_ADI = QStringLiteral("ABC");
        s.CALISMA_YILI = 2009;
    }
    // Goes by the database name through scalar, not through company. The query has to yield one
    // number, which may also be a key such as MREF.
    qint64 count(const QString& sql) { return scalar(database, sql); }

    QString database;
    db::Connection company;
    vardos::ProgramState s;
};

TEST_F(CompanySchema, FreshDatabaseGetsEveryTableOnce)
{
    EXPECT_TRUE(vardos::createCompanyTables(company));
    const QStringList tables = company.tables();
    const QStringList expected = vardos::companyTableNames();
    // The tables of the books and the free-number runs (MASHARNO).
    EXPECT_EQ(expected.size(), 25);
    EXPECT_TRUE(expected.contains(QStringLiteral("MASHARNO")));
    // MySQL may store table names in lower case, depending on the server's settings, so the
    // comparison ignores case.
    for (const QString& t : expected)
        EXPECT_TRUE(tables.contains(t, Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_TRUE(expected.contains(QStringLiteral("RES12")));
    EXPECT_EQ(company.columns(QStringLiteral("MASTER1")).size(), 54);
    EXPECT_EQ(company.columns(QStringLiteral("MASHAR")).size(), 52);
    // The named indexes the lists rely on for speed.
    EXPECT_EQ(count(QStringLiteral("select count(distinct index_name) from information_schema.statistics where table_schema=database() and table_name='mashar' and index_name like 'HIN%'")), 8);
    // The statistics view has one row per indexed column, so an index over two columns would count
    // twice without the distinct.
    EXPECT_EQ(count(QStringLiteral("select count(distinct index_name) from information_schema.statistics where table_schema=database() and table_name='master1' and index_name like 'MIN%'")), 4);
    // A second check finds everything in place.
    EXPECT_FALSE(vardos::createCompanyTables(company));
}

TEST_F(CompanySchema, DefaultRowsOfANewCompany)
{
    vardos::createCompanyTables(company);
    QStringList progress;
    vardos::writeCompanyDefaults(company, s, [&](int done, int total, const QString& k) {
        progress << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(k);
    });

    // All conditions stand in one query, so 1 means that a single row carries all the values
    // together; separate queries could be met by different rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.100.00001.000001' and MAD='Kasa Hesabı' and MTIP9=30 and MTIP='D' and MAE=1")), 1);
    const qint64 cash = count(QStringLiteral("select MREF from MASTER1 where M1KEY='TL.100.00001.000001'"));
    // Counting distinct slots gives 21 only when 0 to 20 are all there. A doubled slot would not
    // show here, but it would raise the row total checked further down.
    EXPECT_EQ(count(QStringLiteral("select count(distinct M2SIR) from MASTER2 where M2REF=%1 and M2SIR between 0 and 20").arg(cash)), 21);
    for (int q = 1; q <= 10; ++q) {
        // The second code is padded to five digits: q = 7 gives TL.001.00007.000000, with MBAKOD
        // 'Z7'.
        const QString k = QStringLiteral("TL.001.%1.000000").arg(q, 5, 10, QLatin1Char('0'));
        // MBAREF=MREF demands that the account refers to itself, so the reference written must be
        // the one the row was given.
        const qint64 ref = count(QStringLiteral("select MREF from MASTER1 where M1KEY='%1' and MBAREF=MREF and MBAKOD='Z%2' and MBATIP1=1").arg(k).arg(q));
        // Stops the test here, because without a valid reference the slot count below would say
        // nothing about this account.
        ASSERT_GT(ref, 0) << k.toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 21);
    }
    // Ten calls are expected although eleven accounts are written: the last one reports 10/10 for
    // the tenth TL.001 account, so the cash account has no step of its own.
    EXPECT_EQ(progress.size(), 10);
    EXPECT_EQ(progress.value(9), QStringLiteral("10/10 TL.001.00010.000000"));
    // The cash account and the ten TL.001 accounts with 21 slots each make 231 rows. The next line
    // asks for as many different M2INC values, so the numbering must run on across accounts and
    // not restart for each.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2")), 11 * 21);
    EXPECT_EQ(count(QStringLiteral("select count(distinct M2INC) from MASTER2")), 11 * 21);

    EXPECT_EQ(count(QStringLiteral("select count(*) from PKASA")), 30);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PKASA where PKSIR=1 and PKHTL='TL' and PKHESREF=%1 and PKHESKOD='TL.100.00001.000001' and PKDOR=1 and PKTIPX='Para'").arg(cash)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PKASA where PKSIR=4 and PKHTL='ST' and PKDOR=26 and PKTIP=1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PKASA where PKSIR=10 and PKHTL='LT' and PKTIPX='Mal' and PKTIP=2")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PKASA where PKSIR>10 and PKHTL='' and PKTIP=0 and PKDOR=0")), 20);

    EXPECT_EQ(count(QStringLiteral("select count(*) from FONKTUS")), 100);
    // Each alternative ties one key to one text, so with every key stored once the count reaches 6
    // only when all six pairs are right.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FONKTUS where (FONKEY=1 and FONKX='f.1') or (FONKEY=24 and FONKX='S.12') or (FONKEY=25 and FONKX='A.1') or (FONKEY=37 and FONKX='A') or (FONKEY=61 and FONKX='Z') or (FONKEY=62 and FONKX='')")), 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FONKTUS where FONKEY=3 and FONKAD='Muhtelif Ödeme'")), 1);

    EXPECT_EQ(count(QStringLiteral("select count(*) from PARAM1 where PRKEY=1 and PRYIL=2009 and PRFIR='ABC' and PRSAY=1 and PRSYIL=2009 and PRDEFTIP=2 and PRHPSIRA=1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MUKELLEF where MUKEY=1 and MUAD='ABC' and MUBASTAR='1899-12-31' and MUDOGTAR='1899-12-31'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEYPARAM where BEYKEY=1 and BEY_TIP='Yıllık' and BEY_YIL=2009 and BEY_ULKE='052' and HSV_SIFAT=1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR8YEDEK where PRKEY=1 and PRYEDVY=0 and PRYEDTUR=1")), 1);
    // The backup settings name this machine's folders, however long.
    const db::ResultSet backup = company.select(QStringLiteral("select PRDBYER, PRYEDYER from PAR8YEDEK"));
    EXPECT_EQ(backup.text(0, 0), vardos::defaultServerDataFolder());
    EXPECT_EQ(backup.text(0, 1), vardos::defaultBackupFolder());
    // Only the end of each path is fixed; what comes before it depends on the machine the test
    // runs on.
    EXPECT_TRUE(vardos::defaultBackupFolder().endsWith(QStringLiteral("/ZEVRA/YEDEK/MUH/")));
    EXPECT_TRUE(vardos::defaultServerDataFolder().endsWith(QStringLiteral("/data/")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
    // One row per day: 2009 to 2011 take 3 * 365 = 1095 rows, so row 1096 is 1 January 2012. Row
    // 1200 lies 104 days later, past a February of 29 days, on 14 April.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR8YEDIZ where (PRINC=1 and PRTAR='2009-01-01') or (PRINC=1200 and PRTAR='2012-04-14')")), 2);
}

// Every unit row of a new company, column by column as tabled: the cash
// and sales screens read the unit code, kind and VAT rate of each row, and
// the two further account links start empty (text '' rather than NULL, which
// CONCAT_WS would skip and so shift the row).
TEST_F(CompanySchema, NewCompanyGetsTheThirtyUnitRowsAsTabled)
{
    vardos::createCompanyTables(company);
    vardos::writeCompanyDefaults(company, s);
    const qint64 cash = count(QStringLiteral("select MREF from MASTER1 where M1KEY='TL.100.00001.000001'"));
    ASSERT_GT(cash, 0);

    // The expected unit columns of one PKASA row: code goes to PKHTL, kind to PKTIP, kindText to
    // PKTIPX and rate to PKDOR.
    struct Unit {
        const char* code;
        int kind;
        const char* kindText;
        int rate;
    };
    // Rows 1-4 money, 5-10 goods, 11-30 blank; the VAT rate of the blank and
    // goods rows is 0 although the column's default is 18.
    const Unit units[30] = {{"TL", 1, "Para", 1}, {"US", 1, "Para", 8}, {"EU", 1, "Para", 18},
                            {"ST", 1, "Para", 26}, {"AD", 2, "Mal", 0}, {"KG", 2, "Mal", 0},
                            {"KL", 2, "Mal", 0}, {"CV", 2, "Mal", 0}, {"MT", 2, "Mal", 0},
                            {"LT", 2, "Mal", 0}}; // the rest zero-initialised: {nullptr, 0, nullptr, 0}
    // The text starts with a bar, so it can be appended directly to the row and to itself. Each
    // copy stands for seven columns.
    const QString emptyLink = QStringLiteral("||0|0|0|0||"); // unit, three codes, reference, key, name
    QStringList expected;
    for (int row = 1; row <= 30; ++row) {
        // In rows 11 to 30 the two pointers are null, which QLatin1String turns into empty text.
        // Row 11 therefore starts "11||0|0|0|0|||0||0", before the two empty links.
        const Unit& u = units[row - 1];
        // Only row 1 is linked to an account. Its reference is read from the database above, as
        // the number is given out when the defaults are written.
        const QString account = row == 1 ? QStringLiteral("100|1|1|%1|TL.100.00001.000001|Kasa Hesabı").arg(cash)
                                         : QStringLiteral("0|0|0|0||");
        expected << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(row).arg(QLatin1String(u.code), account).arg(u.kind)
                            .arg(QLatin1String(u.kindText)).arg(u.rate)
                        + emptyLink + emptyLink;
    }

    // Joining the 25 columns into one text lets a single comparison cover a row and print it whole
    // when it differs. The order by PKSIR is needed because rows are matched to expected by
    // position.
    const db::ResultSet rs = company.select(QStringLiteral(
        "select CONCAT_WS('|',PKSIR,PKHTL,PKH11,PKH12,PKH13,PKHESREF,PKHESKOD,PKHESAD,PKTIP,PKTIPX,PKDOR,"
        "PKDHTL,PKDH11,PKDH12,PKDH13,PKDHESREF,PKDHESKOD,PKDHESAD,"
        "PKEMTL,PKEM11,PKEM12,PKEM13,PKEMHESREF,PKEMHESKOD,PKEMHESAD) from PKASA order by PKSIR"));
    QStringList stored;
    for (int r = 0; r < rs.rowCount(); ++r)
        stored << rs.text(r, 0);
    // An assert, not an expect: the loop below indexes stored up to 29 and would run past the end
    // of a shorter list.
    ASSERT_EQ(stored.size(), 30);
    for (int r = 0; r < 30; ++r)
        EXPECT_EQ(stored[r].toStdString(), expected[r].toStdString()) << "row " << r + 1;
}

// Defaults go only where their table is empty or their marker row is
// missing: a second check changes nothing, and edited rows stay edited.
TEST_F(CompanySchema, SecondCheckAddsNothing)
{
    vardos::createCompanyTables(company);
    vardos::writeCompanyDefaults(company, s);
    company.exec(QStringLiteral("update PARAM1 set PRSAY=5"));
    // With another name in the state, a rewritten PARAM1 row would carry 'XYZ'. The last query
    // looks for the row by 'ABC' and wants the edited 5, so it fails if either value was replaced.
    s.FIRMA_ADI = QStringLiteral("XYZ");
    vardos::writeCompanyDefaults(company, s);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1")), 11);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2")), 11 * 21);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PKASA")), 30);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
    EXPECT_EQ(count(QStringLiteral("select PRSAY from PARAM1 where PRFIR='ABC'")), 5);
}

// A posting account without its period rows would swallow every posting
// (postings only update rows): the check completes the cash account's slots.
TEST_F(CompanySchema, CashAccountFoundWithoutPeriodRowsGetsThem)
{
    vardos::createCompanyTables(company);
    vardos::writeCompanyDefaults(company, s);
    const qint64 cash = count(QStringLiteral("select MREF from MASTER1 where M1KEY='TL.100.00001.000001'"));
    // Takes out the first slot, one in the middle and the last, so filling up only at one end
    // would not be enough.
    company.exec(QStringLiteral("delete from MASTER2 where M2REF=%1 and M2SIR in (0, 7, 20)").arg(cash));
    vardos::writeCompanyDefaults(company, s);
    EXPECT_EQ(count(QStringLiteral("select count(distinct M2SIR) from MASTER2 where M2REF=%1").arg(cash)), 21);
    // The total is back at 231, so the 18 slots left to the cash account and those of the other
    // accounts were not added a second time.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2")), 11 * 21);
}

// An old database lacking the counterparty and document columns gains them.
TEST_F(CompanySchema, UpgradeAddsMissingColumns)
{
    vardos::createCompanyTables(company);
    // Dropping columns from freshly made tables gives them the shape of an older database.
    company.exec(QStringLiteral("alter table MASTER1 drop MBAREF, drop MBATIP1, drop MBAKOD, drop MBAUNV"));
    company.exec(QStringLiteral("alter table MASHAR drop HBELREF, drop HESAD"));
    company.exec(QStringLiteral("alter table PARAM1 drop PRHPSIRA"));
    vardos::upgradeCompanyTables(company);
    // Only the first element names std::pair; the braced ones after it take their type from it.
    // The seven pairs are the seven columns dropped above.
    for (const auto& [table, column] : {std::pair{"MASTER1", "MBAREF"}, {"MASTER1", "MBATIP1"}, {"MASTER1", "MBAKOD"},
                                        {"MASTER1", "MBAUNV"}, {"MASHAR", "HBELREF"}, {"MASHAR", "HESAD"},
                                        {"PARAM1", "PRHPSIRA"}})
        EXPECT_TRUE(company.columns(QString::fromLatin1(table)).contains(QString::fromLatin1(column), Qt::CaseInsensitive)) << column;
    vardos::upgradeCompanyTables(company); // nothing left to add
}

// The new rows are numbered from the largest M2INC plus two (100 gives
// 102 ... 121 for the twenty missing slots), as the account card numbers them.
// A company made before the voucher and posting indexes existed gets each
// missing one at its next check, its rows untouched.
TEST_F(CompanySchema, CheckAddsTheIndexesAnExistingCompanyLacks)
{
    vardos::createCompanyTables(company);
    vardos::writeCompanyDefaults(company, s);
    // Gives the columns of an index in their order within it, joined by commas, and an empty text
    // when the index is missing. The order counts, since MySQL can use an index only from its
    // leading columns on.
    const auto columnsOf = [&](const QString& table, const QString& index) {
        QStringList columns;
        const db::ResultSet rs = company.select(QStringLiteral(
            "select column_name from information_schema.statistics where table_schema=database() and table_name='%1' "
            "and index_name='%2' order by seq_in_index").arg(table, index));
        for (int r = 0; r < rs.rowCount(); ++r)
            columns << rs.text(r, 0);
        return columns.join(',');
    };
    // The four drops cover three tables, and the rest of the schema stays complete, so the check
    // has to notice single missing indexes and not a missing table.
    company.exec(QStringLiteral("alter table MASHAR drop index HIN_5"));
    company.exec(QStringLiteral("alter table MASHAR drop index HIN_8"));
    company.exec(QStringLiteral("alter table MASTER2 drop index M2IN_2"));
    company.exec(QStringLiteral("alter table MASTER1 drop index MIN_3"));
    const qint64 periodRows = count(QStringLiteral("select count(*) from MASTER2"));

    // The result is false although four indexes are added: it speaks of tables, so a caller cannot
    // learn from it that an index was missing.
    EXPECT_FALSE(vardos::createCompanyTables(company));
    EXPECT_EQ(columnsOf("mashar", "HIN_5"), QStringLiteral("HYIL,HAY,HFIS"));
    EXPECT_EQ(columnsOf("mashar", "HIN_8"), QStringLiteral("HTAR,HFIS,HMTL"));
    EXPECT_EQ(columnsOf("master2", "M2IN_2"), QStringLiteral("M2REF,M2SIR"));
    EXPECT_EQ(columnsOf("master1", "MIN_3"), QStringLiteral("MAD"));
    // HIN_4 was not dropped; it shows that an index already in place keeps its columns.
    EXPECT_EQ(columnsOf("mashar", "HIN_4"), QStringLiteral("HESREF,HTAR"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2")), periodRows);
    // A second check adds nothing twice.
    EXPECT_FALSE(vardos::createCompanyTables(company));
    EXPECT_EQ(count(QStringLiteral("select count(distinct index_name) from information_schema.statistics where table_schema=database() and table_name='master2'")), 3);
}

TEST_F(CompanySchema, PeriodRowsAreAddedOnlyForMissingSlots)
{
    vardos::createCompanyTables(company);
    // No account with reference 9 is entered in MASTER1; addPeriodRows works from the reference
    // alone.
    company.exec(QStringLiteral("insert into MASTER2 (M2INC, M2REF, M2SIR) values (100, 9, 3)"));
    // The result is the number of rows added: 21 slots less the one already there. The repeat
    // finds none missing and returns 0.
    EXPECT_EQ(vardos::addPeriodRows(company, 9), 20);
    EXPECT_EQ(vardos::addPeriodRows(company, 9), 0);
    EXPECT_EQ(count(QStringLiteral("select min(M2INC) from MASTER2 where M2SIR<>3")), 102);
    EXPECT_EQ(count(QStringLiteral("select max(M2INC) from MASTER2")), 121);
    // Slot 0 has the lowest new number, so the missing slots are numbered from the first one
    // upwards.
    EXPECT_EQ(count(QStringLiteral("select M2INC from MASTER2 where M2SIR=0")), 102);
    // The second and third codes are padded with zeros to five and six digits, which gives keys
    // one fixed form.
    EXPECT_EQ(vardos::accountKey(QStringLiteral("TL"), 100, 1, 1), QStringLiteral("TL.100.00001.000001"));
    // No defaults are written in this test, so the first free reference is 1; the 9 used in
    // MASTER2 has no influence on it.
    EXPECT_EQ(vardos::nextAccountRef(company), 1);
}

} // namespace

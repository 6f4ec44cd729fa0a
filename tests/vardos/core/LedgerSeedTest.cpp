/*
 * Loads ledger accounts from a text file into a new company database and checks which lines are
 * added, skipped or reported. The fixture prepares the database, its tables and the PARAM1 row
 * before each test. The file is then rewritten between two loads, which shows that accounts are
 * recognised by their key.
 */
#include "platform/sys/TextCodec.h"
#include "tests/support/ServerTest.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/LedgerSeed.h"

namespace {

class LedgerLoad : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        database = prefix + QStringLiteral("MUH001");
        admin().exec(QStringLiteral("Create Database ") + database);
        company.setDatabase(database);
        vardos::createCompanyTables(company);
        // The company lock's row, which the load takes.
        company.exec(QStringLiteral("Insert Into PARAM1 (PRKEY) values (1)"));
    }
    QString database;
    db::Connection company;
};

// A line that cannot be read is reported by number and skipped; the rest
// loads, quotes in names included; a second load adds nothing.
TEST_F(LedgerLoad, BadLinesAreSkippedAndReported)
{
    writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("100 KASA\r\nXX1 BOZUK\r\n\r\n320 SATICI'LAR\r\n120-ŞÜPHELİ\r\n"),
                                                     sys::CodePage::Windows1254));
    const vardos::LedgerLoad load = vardos::loadLedgerAccounts(company, vardos::ledgerAccountsPath());
    EXPECT_EQ(load.added, 3);
    ASSERT_EQ(load.bad.size(), 1);
    EXPECT_EQ(load.bad.first().line, 2);
    EXPECT_EQ(load.messages(), QStringList{vardos::unreadableLinesMessage(load.bad)});
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.320.00000.000000' and MAD='SATICI\\'LAR'")), 1);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.120.00000.000000' and MAD='ŞÜPHELİ' and MAE=2")), 1);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(distinct MREF) from MASTER1")), 3);

    // The file may grow: only the new line is added.
    writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("100 KASA\r\n320 SATICI'LAR\r\n600 SATIŞLAR\r\n"),
                                                     sys::CodePage::Windows1254));
    // 100 and 320 are already there, so only 600 is added. Account 120 is no longer in the file
    // but stays in the table, which makes 4.
    EXPECT_EQ(vardos::loadLedgerAccounts(company, vardos::ledgerAccountsPath()).added, 1);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from MASTER1")), 4);
}

TEST_F(LedgerLoad, MissingFileIsReported)
{
    const vardos::LedgerLoad load = vardos::loadLedgerAccounts(company, folder() + QStringLiteral("/HPL.TXT"));
    // A missing file is told through the result, not by an exception.
    EXPECT_TRUE(load.missing);
    EXPECT_EQ(load.messages(), QStringList{folder() + QStringLiteral("/HPL.TXT Dosyası Bulunumadı")});
}

} // namespace

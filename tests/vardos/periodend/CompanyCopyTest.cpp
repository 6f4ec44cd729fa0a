#include "platform/db/ResultSet.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/CompanyCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vardos;

namespace {

class Copy : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(5);
        selectCompany(5);
        insertRow(companies[5]->db, QDate(2026, 3, 1), 9, companies[5]->bank, 12.34, 0);
        qputenv("ZEVRA_DRIVE_D", QFile::encodeName(drive.path()));
    }
    void TearDown() override
    {
        qunsetenv("ZEVRA_DRIVE_D");
        PeriodEndTest::TearDown();
    }

    CopyPlace place() { return *copyPlace(QStringLiteral("5"), QStringLiteral(" d ")); }
    QString database() const { return state().DB_KOK + QStringLiteral("005"); }
    QString outside() const { return drive.path() + QStringLiteral("/DATA/MUH005"); }
    QString out() { return copyOut(state().serverLogin(), database(), place()); }
    QString in() { return copyIn(module.Mcn2, state().serverLogin(), database(), place()); }
    qint64 rows() { return scalar(database(), QStringLiteral("select count(*) from MASHAR where HFIS=9")); }

    QTemporaryDir drive;
};

// The panel's checks: the drive is upper-cased, so "c" is drive C and
// refused, as are an empty drive and company 000; four digits stay four.
TEST_F(Copy, ChecksRefuseDriveCAndCompanyZero)
{
    EXPECT_FALSE(copyPlace("5", "c"));
    EXPECT_FALSE(copyPlace("5", "  "));
    EXPECT_FALSE(copyPlace("000", "D"));
    EXPECT_FALSE(copyPlace("0", "D"));
    EXPECT_EQ(place().nnn, "005");
    EXPECT_EQ(place().drive, "D");
    EXPECT_EQ(copyPlace("1000", "e")->nnn, "1000");
}

// The copy out writes one file per table, 21 in all, and replaces exactly
// those: another file of the folder stays, an old table file is renewed.
TEST_F(Copy, CopyOutWritesTheTableFilesAndLeavesOthers)
{
    QDir().mkpath(outside());
    QFile other(outside() + "/NOT.TXT");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("kalsın");
    other.close();
    QFile old(outside() + "/mashar.sql");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();

    const QString error = out();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList expected;
    for (const QString& table : copiedTables())
        expected << table + ".sql";
    expected << "NOT.TXT";
    QStringList got = QDir(outside()).entryList(QDir::Files);
    expected.sort();
    got.sort();
    EXPECT_EQ(got, expected);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray mashar = old.readAll().toUpper();
    EXPECT_TRUE(mashar.contains("CREATE TABLE `MASHAR`"));
    EXPECT_FALSE(mashar.contains("CREATE TABLE `MASTER1`"));
    EXPECT_FALSE(QFileInfo::exists(outside() + ".dump"));
}

// A copy in of that folder into a changed company brings its rows back.
TEST_F(Copy, CopyInRestoresTheCompany)
{
    ASSERT_TRUE(out().isEmpty());
    companies[5]->db.exec("delete from MASHAR");
    companies[5]->db.exec("update MASTER1 set MAD='DEĞİŞTİ'");
    const QString error = in();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(scalar(database(), "select count(*) from MASTER1 where MAD='DEĞİŞTİ'"), 0);
    // Tables outside the copy stay; nothing is left aside.
    EXPECT_EQ(scalar(database(), "select count(*) from PAR8YEDEK"), 1);
    EXPECT_EQ(scalar("Test", QStringLiteral("select count(*) from information_schema.SCHEMATA where SCHEMA_NAME like '%1\\_%'")
                                 .arg(database())), 0);
}

// A missing file, or one that does not load, refuses the copy in before the
// company is touched, and names the file.
TEST_F(Copy, BrokenFolderChangesNothing)
{
    ASSERT_TRUE(out().isEmpty());
    companies[5]->db.exec("delete from MASHAR");
    QFile::rename(outside() + "/master2.sql", outside() + "/master2.bak");
    QString error = in();
    EXPECT_TRUE(error.contains("master2.sql")) << error.toStdString();
    EXPECT_EQ(rows(), 0);

    QFile::rename(outside() + "/master2.bak", outside() + "/master2.sql");
    QFile broken(outside() + "/res05.sql");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("CREATE TABLE bozuk (");
    broken.close();
    error = in();
    EXPECT_TRUE(error.startsWith("res05.sql")) << error.toStdString();
    // The client program's refusal is told in Turkish, like the server's.
    EXPECT_TRUE(error.contains(QString::fromUtf8("yüklenemedi : SQL komutunda yazım hatası var"))) << error.toStdString();
    EXPECT_EQ(rows(), 0);

    qputenv("ZEVRA_DRIVE_D", QFile::encodeName(drive.path() + "/yok"));
    EXPECT_TRUE(in().startsWith(QString::fromUtf8("Klasör bulunamadı")));
}

// A company database that is missing is created by the copy in.
TEST_F(Copy, CopyInCreatesAMissingCompany)
{
    ASSERT_TRUE(out().isEmpty());
    module.Mcn1.disconnect();
    companies[5]->db.disconnect();
    admin().exec(QStringLiteral("DROP DATABASE `%1`").arg(database()));
    const QString error = in();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(rows(), 1);
}

} // namespace

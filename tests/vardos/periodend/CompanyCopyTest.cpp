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
    // The books are for the program's user only.
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(outside()).permissions() & others, 0);
    EXPECT_EQ(QFileInfo(old).permissions() & (others | QFileDevice::ReadOwner), QFileDevice::ReadOwner);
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

// A copy folder is written by another computer, an older program or by
// hand: a table file that names another company, or asks the client
// program to run a command on this computer, is refused whole, with the
// file, the line and why; nothing of it ran and the company is untouched.
TEST_F(Copy, TableFileReachingOutsideIsRefused)
{
    addCompany(1);
    insertRow(companies[1]->db, QDate(2026, 3, 1), 9, companies[1]->bank, 5, 0);
    const QString other = state().DB_KOK + QStringLiteral("001");
    const QString marker = drive.path() + QStringLiteral("/ran");
    ASSERT_TRUE(out().isEmpty());
    QFile mashar(outside() + "/mashar.sql");
    ASSERT_TRUE(mashar.open(QIODevice::ReadOnly));
    const QByteArray honest = mashar.readAll();
    mashar.close();
    // The dump program's first line asks the client for its sandbox; a
    // folder from elsewhere need not have it.
    const QByteArray plain = honest.mid(honest.indexOf('\n') + 1);
    struct Case {
        const char* what;
        QByteArray tail;
        QString said; // after "<line>. satır"
    };
    const QList<Case> cases{
        {"a command", "\\! touch " + QFile::encodeName(marker) + "\n", QStringLiteral("\\! touch")},
        {"another database", "USE `" + other.toUtf8() + "`;\nDELETE FROM MASHAR;\n", QStringLiteral("USE `")},
        {"a qualified name", "DELETE FROM `" + other.toUtf8() + "`.MASHAR;\n", QStringLiteral("DELETE FROM")},
        {"a command in a comment the server runs", "/*!40101 system touch " + QFile::encodeName(marker) + " */;\n",
         QStringLiteral("system touch")},
        {"a new database", "CREATE DATABASE zevra_yabanci;\n", QStringLiteral("CREATE DATABASE")},
        {"a global setting", "SET GLOBAL max_connections=1;\n", QStringLiteral("SET GLOBAL")},
        {"a file written", "SELECT * FROM MASHAR INTO OUTFILE '" + QFile::encodeName(marker) + "';\n", QStringLiteral("SELECT")},
        {"a row made by a function", "INSERT INTO MASHAR (HFIS) VALUES (sleep(0));\n", QStringLiteral("INSERT INTO")},
    };
    const int lastLine = int(plain.count('\n')) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QByteArray& start : {honest, plain}) {
            ASSERT_TRUE(mashar.open(QIODevice::WriteOnly | QIODevice::Truncate));
            mashar.write(start + c.tail);
            mashar.close();
            companies[5]->db.exec("delete from MASHAR");
            QFile::remove(marker);
            const QString error = in();
            EXPECT_TRUE(error.startsWith(QString::fromUtf8("mashar.sql yüklenemedi : %1. satır").arg(lastLine + (start == honest))))
                << error.toStdString();
            EXPECT_TRUE(error.contains(c.said)) << error.toStdString();
            EXPECT_FALSE(QFileInfo::exists(marker));
            EXPECT_EQ(scalar(other, "select count(*) from MASHAR where HFIS=9"), 1);
            EXPECT_EQ(rows(), 0);
            EXPECT_EQ(scalar("Test", "select count(*) from information_schema.SCHEMATA where SCHEMA_NAME like 'zevra\\_%'"), 0);
            EXPECT_EQ(scalar("Test", "select @@global.max_connections > 1"), 1);
        }
    }
    EXPECT_EQ(scalar("Test", QStringLiteral("select count(*) from information_schema.SCHEMATA where SCHEMA_NAME like '%1\\_%'")
                                 .arg(database())), 0);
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

/*
 * Runs the daily backup on a live test server and judges it by the start code, the finished signal
 * and the files left on disk. Each fixture test gets a fresh company database whose defaults leave
 * the backup off; switchOn changes the settings row, and run passes the company connection and the
 * dump's login to YEDEK_KONTROL. A Started result only means the copy is under way, so
 * waitForFinished has to come before the signal or the files are looked at. The last test computes
 * folder names alone and needs no server.
 */
#include "platform/db/SqlText.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/core/CompanySchema.h"
#include "platform/db/DailyBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

namespace {

using db::DailyBackup;

// The backup engine on a company database of its own, without the menu.
class DailyBackupCopy : public ShellTest {
protected:
    // The tables must exist before the defaults go in, and switchOn later relies on the row these
    // defaults write. The backup folder is only named here, not created, so its absence later
    // shows that nothing was copied.
    void SetUp() override
    {
        ShellTest::SetUp();
        database = prefix + QStringLiteral("MUH001");
        admin().exec(QStringLiteral("Create Database ") + database);
        company.setDatabase(database);
        vardos::createCompanyTables(company);
        vardos::writeCompanyDefaults(company, vardos::state());
        backupRoot = folder() + QStringLiteral("/Yedek");
    }
    // Kind 1 copies the company database, kind 2 the whole server. The update touches only the row
    // with PRKEY=1; without that row it would change nothing and raise no error.
    void switchOn(int kind)
    {
        company.exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=1, PRYEDTUR=%1, PRYEDYER=%2 where PRKEY=1")
                         .arg(kind)
                         .arg(db::sqlText(backupRoot)));
    }
    // The user goes to the dump's login alone. The company connection stays the same, so an
    // unknown name makes the copy fail while the settings can still be read.
    DailyBackup::Start run(DailyBackup& backup, const QString& user = QStringLiteral("root"))
    {
        return backup.YEDEK_KONTROL(company, {QStringLiteral("127.0.0.1"), user, {}}, today);
    }
    QString target() const { return backupRoot + '/' + database + '_' + today.toString(QStringLiteral("yyyyMMdd")); }

    QString database;
    QString backupRoot;
    db::Connection company;
    // Taken once for each test, so the date given to the backup and the one in the expected folder
    // name agree even when midnight passes in between.
    const QDate today = QDate::currentDate();
};

TEST_F(DailyBackupCopy, SwitchedOffCopiesNothing)
{
    DailyBackup backup;
    EXPECT_EQ(run(backup), DailyBackup::Start::Off);
    EXPECT_FALSE(QFileInfo::exists(backupRoot));
}

// A failed copy is reported and not taken for the day's backup: the next
// selection tries again.
TEST_F(DailyBackupCopy, FailedCopyIsReportedAndTriedAgain)
{
    switchOn(1);
    DailyBackup backup;
    QSignalSpy finished(&backup, &DailyBackup::finished);
    EXPECT_EQ(run(backup, QStringLiteral("nobody_here")), DailyBackup::Start::Started);
    ASSERT_TRUE(backup.waitForFinished());
    ASSERT_EQ(finished.size(), 1);
    // The first argument of the signal tells success, the third carries the message for the user.
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_TRUE(finished[0][2].toString().startsWith(QStringLiteral("Günlük yedek alınamadı : ") + target()));
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral(".part")));

    EXPECT_EQ(run(backup), DailyBackup::Start::Started);
    ASSERT_TRUE(backup.waitForFinished());
    ASSERT_EQ(finished.size(), 2);
    EXPECT_TRUE(finished[1][0].toBool()) << finished[1][2].toString();
    EXPECT_TRUE(QFileInfo(target() + '/' + database + QStringLiteral(".sql")).isFile());
    EXPECT_EQ(run(backup), DailyBackup::Start::DoneToday);
}

// The other kind copies the whole data of the server, as the data folder
// held it: this installation's databases, another prefix's (the front
// desk of another installation) and the server's "Test", from one snapshot.
using WholeServerDailyBackup = DailyBackupCopy;
TEST_F(WholeServerDailyBackup, DataKindDumpsEveryDatabaseOfTheServer)
{
    const QString otherPrefix = prefix + QStringLiteral("BMISAFIR");
    admin().exec(QStringLiteral("Create Database ") + otherPrefix);
    admin().exec(QStringLiteral("Create Table %1.ODA (ODNO INTEGER)").arg(otherPrefix));
    switchOn(2);
    DailyBackup backup;
    QSignalSpy finished(&backup, &DailyBackup::finished);
    EXPECT_EQ(run(backup), DailyBackup::Start::Started);
    ASSERT_TRUE(backup.waitForFinished());
    ASSERT_EQ(finished.size(), 1);
    ASSERT_TRUE(finished[0][0].toBool()) << finished[0][2].toString();
    // The dump of the whole server is not under target(): both folder and file are named after
    // Data, not after the company database.
    QFile dump(backupRoot + QStringLiteral("/Data_") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("/Data.sql"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dump.readAll());
    for (const QString& name : {database, otherPrefix, QStringLiteral("Test")})
        EXPECT_TRUE(text.contains(QStringLiteral("CREATE DATABASE /*!32312 IF NOT EXISTS*/ `%1`").arg(name),
                                  Qt::CaseInsensitive)) << name;
    EXPECT_TRUE(text.contains(QStringLiteral("CREATE TABLE `oda`")));
    // The backquotes limit the search to the schema's name; the bare word may well stand in the
    // dump's header.
    EXPECT_FALSE(text.contains(QStringLiteral("`mysql`")));
}

// Settings written by the old program name Windows folders; they map onto
// the drive folders of this machine.
TEST(DailyBackupFolder, DatedFolderUnderTheMappedBackupFolder)
{
    db::BackupSettings settings;
    settings.backupFolder = QStringLiteral("C:\\Yedek\\");
    const QDate day(2008, 12, 31);
    const QString drive = QDir::cleanPath(qEnvironmentVariable("ZEVRA_DRIVE_C"));
    EXPECT_EQ(DailyBackup::targetFolder(settings, QStringLiteral("MUH001"), day),
              drive + QStringLiteral("/Yedek/MUH001_20081231"));
    settings.kind = 2;
    EXPECT_EQ(DailyBackup::targetFolder(settings, QStringLiteral("MUH001"), day),
              drive + QStringLiteral("/Yedek/Data_20081231"));
}

} // namespace

/*
 * Reads the backup settings from the database and, when backups are on, starts a dump into a
 * folder named for the day. That folder is also the record that the day's backup is done: once it
 * exists, later calls that day start nothing. Running dumps are kept in a list until their
 * finished signal takes them out, and the waiting at shutdown relies on that.
 */
#include "platform/db/DailyBackup.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseDump.h"
#include "platform/db/Query.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace db {

BackupSettings BackupSettings::read(Connection& main)
{
    Query q(main, QStringLiteral("Select * from PAR8YEDEK where PRKEY=1 order by PRKEY "));
    q.open();
    BackupSettings s;
    if (q.isEmpty())
        return s;
    // Only 1 switches backups on; a NULL kind below counts as 1, the dump of a single database.
    s.on = q.integer(QStringLiteral("PRYEDVY")) == 1;
    s.kind = q.isNull(QStringLiteral("PRYEDTUR")) ? 1 : int(q.integer(QStringLiteral("PRYEDTUR")));
    s.dataFolder = q.text(QStringLiteral("PRDBYER")).trimmed();
    s.backupFolder = q.text(QStringLiteral("PRYEDYER")).trimmed();
    return s;
}

DailyBackup::DailyBackup(QObject* parent) : QObject(parent) {}

DailyBackup::~DailyBackup()
{
    blockSignals(true); // nobody is left to tell; the owner waits first to report
    waitForFinished(5 * 60 * 1000);
}

// For a database named shop on 5 March 2024, kind 1 ends in shop_20240305 and every other kind in
// Data_20240305. The date is the caller's, so one day gives one path, which the checks for a
// finished or running backup compare.
QString DailyBackup::targetFolder(const BackupSettings& settings, const QString& database, const QDate& today)
{
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString name = settings.kind == 1 ? database + QLatin1Char('_') + day : QStringLiteral("Data_") + day;
    return QDir::cleanPath(sys::mapWindowsPath(settings.backupFolder)) + QLatin1Char('/') + name;
}

DatabaseDump::Request DailyBackup::dumpRequest(const BackupSettings& settings, const QString& database,
                                               const ServerLogin& login, const QDate& today,
                                               const QStringList& dataDatabases)
{
    DatabaseDump::Request request;
    request.login = login;
    request.folder = targetFolder(settings, database, today);
    if (settings.kind == 1) {
        request.databases = {database};
        request.fileName = database + QStringLiteral(".sql");
    } else {
        // Without a list: the data folder the programs copied held every
        // database of the server, other installations' too.
        request.databases = dataDatabases;
        request.wholeServer = dataDatabases.isEmpty();
        request.fileName = QStringLiteral("Data.sql");
    }
    return request;
}

DailyBackup::Start DailyBackup::YEDEK_KONTROL(Connection& main, const ServerLogin& login, const QDate& today,
                                              const QStringList& dataDatabases)
{
    const BackupSettings settings = BackupSettings::read(main);
    if (!settings.on)
        return Start::Off;
    const QString database = main.database();
    const QString target = targetFolder(settings, database, today);
    // Checked before a folder is made, since target is never empty: it holds at least the slash
    // and the day's name.
    if (settings.backupFolder.isEmpty()) {
        fail(target, QStringLiteral("Yedekleme klasörü tanımlı değil; günlük yedek alınamadı."));
        return Start::Failed;
    }
    // Only the parent is created here; making target itself would let the next check take the
    // backup for done.
    const QString folder = QFileInfo(target).path();
    if (!QDir().mkpath(folder)) {
        fail(target, QStringLiteral("Yedekleme klasörü oluşturulamadı : ") + folder);
        return Start::Failed;
    }
    if (QFileInfo::exists(target))
        return Start::DoneToday;
    for (const DatabaseDump* dump : m_dumps)
        if (dump->request().folder == target)
            return Start::Running;

    const DatabaseDump::Request request = dumpRequest(settings, database, login, today, dataDatabases);
    auto* dump = new DatabaseDump(request, this);
    m_dumps << dump;
    // Connected before start(), so that an early end is heard too. deleteLater, because the dump
    // is still emitting its signal when this runs.
    connect(dump, &DatabaseDump::finished, this, [this, dump, target](bool ok, const QString& message) {
        m_dumps.removeOne(dump);
        dump->deleteLater();
        if (ok)
            emit finished(true, target, {});
        else
            fail(target, message);
    });
    return dump->start() ? Start::Started : Start::Failed;
}

void DailyBackup::fail(const QString& target, const QString& message)
{
    emit finished(false, target, QStringLiteral("Günlük yedek alınamadı : ") + target + QLatin1Char('\n') + message);
}

// msecs is the limit for each dump in turn, not for all together. The finished handler shortens
// the list, which ends the loop; it still runs under the destructor's blockSignals, which silences
// only this object's own signals.
bool DailyBackup::waitForFinished(int msecs)
{
    while (!m_dumps.isEmpty())
        if (!m_dumps.first()->waitForFinished(msecs))
            return false;
    return true;
}

} // namespace db

/*
 * Stores a program's backup settings and takes a backup on demand. The settings and the backup
 * both pass the backup folder through the same backslash clean-up, so the dump goes to the folder
 * the stored row names. YEDEKAL borrows the daily backup's request and changes only how an
 * existing dated folder is treated.
 */
#include "platform/db/ManualBackup.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseDump.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFileInfo>

namespace db {

// Keeps the first backslash of a pair and steps over the second: two become one, three become two,
// and a single one at the end stays.
QString TERSBOLU_KONTROL(const QString& folder)
{
    QString stored;
    for (int i = 0; i < folder.size(); ++i) {
        stored += folder[i];
        if (folder[i] == QLatin1Char('\\') && i + 1 < folder.size() && folder[i + 1] == QLatin1Char('\\'))
            ++i;
    }
    return stored;
}

void YEDEK_YAZ(Connection& main, const BackupRow& row)
{
    // The four texts go in with one arg call, so a folder holding "%5" is not taken for a place
    // marker.
    main.exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=%1, PRYEDTUR=%2,PRDBDRV=%3,PRDBYER=%4,PRYEDDRV=%5,"
                                "PRYEDYER=%6 where PRKEY=1")
                     .arg(row.on ? 1 : 0)
                     .arg(row.kind)
                     .arg(sqlText(row.dataDrive), sqlText(TERSBOLU_KONTROL(row.dataFolder)),
                          sqlText(row.backupDrive), sqlText(TERSBOLU_KONTROL(row.backupFolder))));
}

QString YEDEKAL(const BackupRow& row, const QString& database, const ServerLogin& login, const QDate& today,
                const QStringList& dataDatabases)
{
    if (row.backupFolder.trimmed().isEmpty())
        return QStringLiteral("Yedek klasörü tanımlı değil; yedek alınamadı.");
    BackupSettings settings;
    settings.on = row.on;
    settings.kind = row.kind;
    settings.dataFolder = row.dataFolder;
    settings.backupFolder = TERSBOLU_KONTROL(row.backupFolder);
    DatabaseDump::Request request = DailyBackup::dumpRequest(settings, database, login, today, dataDatabases);
    request.replace = true;
    // Only the parent of the dump's own folder is made here.
    const QString folder = QFileInfo(request.folder).path();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Yedek klasörü oluşturulamadı : ") + folder;

    const QString failure = DatabaseDump::runAndWait(request);
    return failure.isEmpty() ? QString() : QStringLiteral("Yedek alınamadı : ") + request.folder + QLatin1Char('\n') + failure;
}

} // namespace db

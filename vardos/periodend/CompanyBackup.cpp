/*
 * Stores the backup settings in PAR8YEDEK and takes a backup on demand by dumping the database and
 * waiting for the result. Both paths pass the backup folder through the same backslash clean-up,
 * so a folder typed with doubled separators is stored and used alike.
 */
#include "vardos/periodend/CompanyBackup.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseDump.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFileInfo>

namespace vardos {

// Each pair of adjacent backslashes becomes one: two give one, three or four give two.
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

void YEDEK_YAZ(db::Connection& company, const BackupRow& row)
{
    // The four texts go in with one arg call, so a "%5" inside a folder name is not taken for a
    // placeholder.
    company.exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=%1, PRYEDTUR=%2,PRDBDRV=%3,PRDBYER=%4,PRYEDDRV=%5,"
                                "PRYEDYER=%6 where PRKEY=1")
                     .arg(row.on ? 1 : 0)
                     .arg(row.kind)
                     .arg(db::sqlText(row.dataDrive), db::sqlText(TERSBOLU_KONTROL(row.dataFolder)),
                          db::sqlText(row.backupDrive), db::sqlText(TERSBOLU_KONTROL(row.backupFolder))));
}

QString YEDEKAL(const BackupRow& row, const QString& database, const db::ServerLogin& login, const QDate& today)
{
    if (row.backupFolder.trimmed().isEmpty())
        return QStringLiteral("Yedek klasörü tanımlı değil; yedek alınamadı.");
    db::BackupSettings settings;
    settings.on = row.on;
    settings.kind = row.kind;
    settings.dataFolder = row.dataFolder;
    settings.backupFolder = TERSBOLU_KONTROL(row.backupFolder);
    db::DatabaseDump::Request request = db::DailyBackup::dumpRequest(settings, database, login, today);
    request.replace = true;
    // Only the parent of the dump's folder is made here; the last part of the path is left to the
    // dump.
    const QString folder = QFileInfo(request.folder).path();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Yedek klasörü oluşturulamadı : ") + folder;

    const QString failure = db::DatabaseDump::runAndWait(request);
    return failure.isEmpty() ? QString() : QStringLiteral("Yedek alınamadı : ") + request.folder + QLatin1Char('\n') + failure;
}

} // namespace vardos

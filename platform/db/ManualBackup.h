#pragma once

#include "platform/db/DailyBackup.h"

#include <QDate>
#include <QString>

namespace db {

class Connection;

// The backup row of a program (PAR8YEDEK, row 1) as the settings forms of
// both programs write it, and the backup those forms take at once.

struct BackupRow {
    bool on = false;
    int kind = 1;
    QString dataDrive;
    QString dataFolder;
    QString backupDrive;
    QString backupFolder;
};

// A folder text as it is stored: a backslash typed doubled counts once, so
// "C:\MySql\Data\" and "C:\\MySql\\Data\\" are the same folder.
QString TERSBOLU_KONTROL(const QString& folder);

// Writes the row; the folder texts go in through TERSBOLU_KONTROL.
void YEDEK_YAZ(Connection& main, const BackupRow& row);

// The manual backup: a consistent dump of the main database (kind 1) or of
// `dataDatabases` (empty: every database of the server) into the day's
// folder of the backup folder. Unlike the daily copy it replaces a dated
// folder that exists, and only once the new dump is complete. It waits for the dump; the result is
// empty on success, else the message for the user.
QString YEDEKAL(const BackupRow& row, const QString& database, const ServerLogin& login, const QDate& today,
                const QStringList& dataDatabases = {});

} // namespace db

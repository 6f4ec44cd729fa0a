#pragma once

#include "platform/db/DatabaseDump.h"
#include "platform/db/ServerLogin.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The backup settings of a company: row 1 of PAR8YEDEK.
struct BackupSettings {
    bool on = false;
    // PRYEDTUR: 1 the program's main database alone, else every database
    // of the program's data (the data folder the programs copied).
    int kind = 1;
    // PRDBYER names the server's data folder; the copy reads through the
    // server instead, so it is kept but not used.
    QString dataFolder;
    // PRYEDYER, a path of the programs ("C:\Yedek\").
    QString backupFolder;

    static BackupSettings read(Connection& main);
};

// The daily backup after a company selection or a login: a consistent dump
// of the main database (or of every database of the data) into a dated
// folder of the backup folder, "MUH001_20081231" or "Data_20081231". The
// dump runs as a separate process the menu does not wait for; its folder
// takes the dated name only when the dump succeeded, so a failed day is
// tried again at the next selection.
class DailyBackup : public QObject {
    Q_OBJECT
public:
    enum class Start { Off, DoneToday, Running, Started, Failed };

    explicit DailyBackup(QObject* parent = nullptr);
    // Lets a running dump complete, so that it is not left half written;
    // owners that report call waitForFinished() before.
    ~DailyBackup() override;

    // `dataDatabases` are the databases of the "Data_" kind; empty: every
    // database of the server.
    Start YEDEK_KONTROL(Connection& main, const ServerLogin& login, const QDate& today,
                        const QStringList& dataDatabases = {});

    // The dated folder of a day, "<backup folder>/MUH001_yyyymmdd".
    static QString targetFolder(const BackupSettings& settings, const QString& database, const QDate& today);
    // The dump of a day's copy into that folder: the main database alone, or
    // `dataDatabases` (empty: every database of the server) in "Data.sql".
    static DatabaseDump::Request dumpRequest(const BackupSettings& settings, const QString& database,
                                             const ServerLogin& login, const QDate& today,
                                             const QStringList& dataDatabases = {});

    bool isRunning() const { return !m_dumps.isEmpty(); }
    // Waits for the running dumps; false when one is still running.
    bool waitForFinished(int msecs = 60000);

signals:
    // Every copy ends here; a failure carries the message for the user.
    void finished(bool ok, const QString& folder, const QString& message);

private:
    void fail(const QString& target, const QString& message);

    QList<DatabaseDump*> m_dumps;
};

} // namespace db

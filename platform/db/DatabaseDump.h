#pragma once

#include "platform/db/ServerLogin.h"
#include "platform/db/ToolLogin.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

namespace db {

class Connection;

// A consistent copy of a set of databases into a folder: one run of the
// server's dump program writes them all from one snapshot
// (--single-transaction) into one file of "<folder>.part" (a single
// database without its name, so it loads into any database), which takes the
// folder's name only when the dump succeeded, so a failed or cut copy
// never stands under the real name. The program runs as a separate
// process: a caller may go on (the daily backups) or wait for it.
class DatabaseDump : public QObject {
    Q_OBJECT
public:
    struct Request {
        ServerLogin login;
        QStringList databases;
        // Every database of the server instead, listed when the dump starts.
        bool wholeServer = false;
        // Only these tables of the one database (all when empty).
        QStringList tables;
        QString folder;
        QString fileName;
        // An existing folder is replaced by the new copy; otherwise the
        // dump is refused and the folder left alone.
        bool replace = false;
    };

    explicit DatabaseDump(Request request, QObject* parent = nullptr);
    // A dump still running is stopped and its temporary folder removed.
    ~DatabaseDump() override;

    const Request& request() const { return m_request; }

    // Runs a dump to its end. Empty on success, else the message for the user.
    static QString runAndWait(const Request& request);

    // Starts the dump. False when it could not start; finished() has then
    // been emitted with the reason.
    bool start();
    bool isRunning() const { return m_process != nullptr; }
    // Waits for the end (msecs -1: without limit); false while it runs on.
    bool waitForFinished(int msecs = -1);

    // The databases of the server that hold data: its own schemas (the
    // live views information_schema, performance_schema and sys, and the
    // server's accounts in mysql) belong to the server, not to the books.
    static QStringList serverDatabases(Connection& connection);

    // A dump of one database cut into one loadable piece per table, by
    // table name in dump order: each piece carries the dump's opening and
    // closing session settings around its table.
    static QList<QPair<QString, QByteArray>> splitByTable(const QByteArray& dump);

signals:
    // The end of every dump; a failure carries the message for the user.
    void finished(bool ok, const QString& message);

private:
    QString startAttempt();
    void attemptEnded(bool started);
    QString publish();
    void finish(const QString& failure);

    Request m_request;
    ToolLogin m_tool;
    QString m_staging;
    QProcess* m_process = nullptr;
    int m_attempts = 0;
};

} // namespace db

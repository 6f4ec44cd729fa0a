/*
 * Writes a daily database dump into a dated folder by running an external program. YEDEK_KONTROL()
 * reads the settings, rules out the cases that need no dump and starts a Job; the signals of its
 * QProcess, or a call to waitForFinished(), then lead to complete(). The dump goes into a ".part"
 * folder that takes its final name once the program has exited with code 0, so the final folder's
 * presence records that the day is done. m_jobs holds the jobs not yet completed.
 */
#include "vardos/shell/DailyBackup.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vardos {

namespace {
QString dumpTool()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
    return tool.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mysqldump")) : tool;
}
} // namespace

BackupSettings BackupSettings::read(db::Connection& company)
{
    db::Query q(company, QStringLiteral("Select * from PAR8YEDEK where PRKEY=1 order by PRKEY "));
    q.open();
    BackupSettings s;
    if (q.isEmpty())
        return s;
    s.on = q.integer(QStringLiteral("PRYEDVY")) == 1;
    // A null kind counts as 1, the dump of the company's own database; without a PRKEY=1 row the
    // struct's defaults stand.
    s.kind = q.isNull(QStringLiteral("PRYEDTUR")) ? 1 : int(q.integer(QStringLiteral("PRYEDTUR")));
    s.dataFolder = q.text(QStringLiteral("PRDBYER")).trimmed();
    s.backupFolder = q.text(QStringLiteral("PRYEDYER")).trimmed();
    return s;
}

DailyBackup::DailyBackup(QObject* parent) : QObject(parent) {}

DailyBackup::~DailyBackup()
{
    // Blocks this object's own signals only; the processes still emit theirs, so complete() goes
    // on clearing jobs during the wait.
    blockSignals(true); // nobody is left to tell; the owner waits first to report
    waitForFinished(5 * 60 * 1000);
    for (Job* job : m_jobs) {
        job->process->kill();
        job->process->waitForFinished(1000);
    }
    waitForFinished(0);
}

// For database "ABC001", kind 1 ends in "ABC001_" plus the eight-digit day, any other kind in
// "Data_" plus the day. The day in the name is what makes a new backup due tomorrow.
QString DailyBackup::targetFolder(const BackupSettings& settings, const QString& database, const QDate& today)
{
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString name = settings.kind == 1 ? database + QLatin1Char('_') + day : QStringLiteral("Data_") + day;
    return QDir::cleanPath(sys::mapWindowsPath(settings.backupFolder)) + QLatin1Char('/') + name;
}

// A Failed result has already emitted finished() before the return, so receivers must be connected
// beforehand. Off, DoneToday and Running emit nothing; after Started the outcome comes through the
// signal.
DailyBackup::Start DailyBackup::YEDEK_KONTROL(db::Connection& company, const QString& root, const db::ServerLogin& login,
                                              const QDate& today)
{
    const BackupSettings settings = BackupSettings::read(company);
    if (!settings.on)
        return Start::Off;
    const QString database = company.database();
    const QString target = targetFolder(settings, database, today);
    if (settings.backupFolder.isEmpty()) {
        fail(target, QStringLiteral("Yedekleme klasörü tanımlı değil; günlük yedek alınamadı."));
        return Start::Failed;
    }
    const QString folder = QFileInfo(target).path();
    if (!QDir().mkpath(folder)) {
        fail(target, QStringLiteral("Yedekleme klasörü oluşturulamadı : ") + folder);
        return Start::Failed;
    }
    if (QFileInfo::exists(target))
        return Start::DoneToday;
    // Has to precede the staging cleanup below, which would otherwise delete the folder a running
    // dump is writing into.
    for (const Job* job : m_jobs)
        if (job->target == target)
            return Start::Running;

    const QString tool = dumpTool();
    if (tool.isEmpty()) {
        fail(target, QStringLiteral("Yedekleme programı (mariadb-dump) bulunamadı; günlük yedek alınamadı."));
        return Start::Failed;
    }
    const QString staging = target + QStringLiteral(".part");
    QDir(staging).removeRecursively(); // left over by a copy that never finished
    if (!QDir().mkpath(staging)) {
        fail(target, QStringLiteral("Yedekleme klasörü oluşturulamadı : ") + staging);
        return Start::Failed;
    }

    // The dump tools accept --no-defaults only as the first argument. --single-transaction reads
    // InnoDB tables from one snapshot without locking out users.
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--single-transaction"),
                     QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--host=") + login.host,
                     QStringLiteral("--user=") + login.user};
    if (settings.kind == 1) {
        args << QStringLiteral("--result-file=") + staging + QLatin1Char('/') + database + QStringLiteral(".sql")
             << database;
    } else {
        args << QStringLiteral("--result-file=") + staging + QLatin1Char('/') + root + QStringLiteral(".sql")
             << QStringLiteral("--databases") << installationDatabases(company, root);
    }

    auto* job = new Job{new QProcess(this), staging, target};
    m_jobs << job;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!login.password.isEmpty())
        env.insert(QStringLiteral("MYSQL_PWD"), login.password); // kept off the command line
    job->process->setProcessEnvironment(env);
    connect(job->process, &QProcess::finished, this, [this, job] { complete(job, true); });
    // A failed start brings no finished signal from QProcess, so it is caught here; a crash brings
    // both and is left to finished.
    connect(job->process, &QProcess::errorOccurred, this, [this, job](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            complete(job, false);
    });
    job->process->start(tool, args);
    return Start::Started;
}

QStringList DailyBackup::installationDatabases(db::Connection& company, const QString& root)
{
    // With root "ABC" this takes ABC, ABCGEN, ABCLIS and ABC001, but not ABC01 or ABCMUH. Escaping
    // keeps special characters in the root literal.
    const QRegularExpression ours(QStringLiteral("^%1(GEN|LIS|[0-9]{3})?$").arg(QRegularExpression::escape(root)),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const db::ResultSet rs = company.select(QStringLiteral("SHOW DATABASES"));
    for (int r = 0; r < rs.rowCount(); ++r)
        if (ours.match(rs.text(r, 0)).hasMatch())
            names << rs.text(r, 0);
    return names;
}

void DailyBackup::complete(Job* job, bool started)
{
    if (job->done)
        return;
    job->done = true;
    QProcess* p = job->process;
    const bool dumped = started && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    QString message;
    if (!dumped) {
        message = started ? QString::fromLocal8Bit(p->readAllStandardError()).trimmed() : p->errorString();
    } else if (!QDir().rename(job->staging, job->target)) {
        message = QStringLiteral("Yedek klasörü adlandırılamadı : ") + job->target;
    }
    // Leaves the list before finished() is emitted, so a receiver that calls back in no longer
    // finds this job running.
    m_jobs.removeOne(job);
    // This may be running inside a signal of the process itself, so it cannot be deleted on the
    // spot.
    p->deleteLater();
    if (message.isEmpty()) {
        emit finished(true, job->target, {});
    } else {
        QDir(job->staging).removeRecursively();
        fail(job->target, message);
    }
    delete job;
}

void DailyBackup::fail(const QString& target, const QString& message)
{
    emit finished(false, target, QStringLiteral("Günlük yedek alınamadı : ") + target + QLatin1Char('\n') + message);
}

// The limit applies to each process in turn, not to the whole wait; the first one to exceed it
// ends the loop with false.
bool DailyBackup::waitForFinished(int msecs)
{
    while (!m_jobs.isEmpty()) {
        Job* job = m_jobs.first();
        QProcess* p = job->process;
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(msecs))
            return false;
        // The wait above may already have run complete() through the signal and deleted the job;
        // contains() compares just the pointer.
        if (m_jobs.contains(job))
            complete(job, p->error() != QProcess::FailedToStart);
    }
    return true;
}

} // namespace vardos

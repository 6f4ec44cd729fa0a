/*
 * Runs the server's dump program as a child process and turns its result into a finished folder or
 * a message for the user. start() prepares the staging folder and the login, startAttempt()
 * launches one run, and the end of the process leads to attemptEnded(), which publishes the copy,
 * tries again or reports the failure. m_process marks the run in progress and is cleared before
 * its result is handled, so a run is dealt with once. Outcomes leave through finish(), which emits
 * finished(); waitForFinished() drives the same path for callers without an event loop.
 */
#include "platform/db/DatabaseDump.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

namespace db {

namespace {

QString dumpTool()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
    return tool.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mysqldump")) : tool;
}

// A database dropped, or a table made or dropped, by another connection
// while the snapshot was read: a new run copies the server as it is now.
bool changedMeanwhile(const QString& error)
{
    const std::optional<unsigned> code = toolErrorCode(error);
    return code && (*code == 1049 || *code == 1146 || *code == 1412);
}

// What the user reads when the dump program failed: the server's error in
// Turkish; a result file it could not write, by its system error number.
QString dumpFailure(const QString& said, int exitCode, const ServerLogin& login)
{
    // "Got errno 28 on write" gives the message about a full disk, errno 5 the general one with 5
    // in it. Other failures go on to toolErrorText().
    static const QRegularExpression writeError(QStringLiteral("Got errno (\\d+) on write"));
    if (const QRegularExpressionMatch m = writeError.match(said); m.hasMatch())
        return m.captured(1) == QLatin1String("28")
                   ? QStringLiteral("Yedek dosyası yazılamadı: diskte yer kalmadı.")
                   : QStringLiteral("Yedek dosyası yazılamadı (sistem hata kodu %1).").arg(m.captured(1));
    return toolErrorText(said, login.place(), QStringLiteral("Yedekleme programı %1 koduyla bitti.").arg(exitCode));
}

// Counts the first run as well: a server that changes under each dump is tried ten times in all,
// then the error is reported.
constexpr int maxAttempts = 10;

} // namespace

DatabaseDump::DatabaseDump(Request request, QObject* parent)
    : QObject(parent), m_request(std::move(request)), m_tool(m_request.login)
{
}

DatabaseDump::~DatabaseDump()
{
    if (!m_process)
        return;
    // Disconnected first, so that the end of the killed process does not reach attemptEnded() and
    // start a new run in an object being destroyed. The short wait gives the process time to go
    // before its folder is removed.
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished(1000);
    QDir(m_staging).removeRecursively();
}

QStringList DatabaseDump::serverDatabases(Connection& connection)
{
    static const QStringList serverOwn{QStringLiteral("information_schema"), QStringLiteral("performance_schema"),
                                       QStringLiteral("mysql"), QStringLiteral("sys")};
    QStringList names;
    const ResultSet rs = connection.select(QStringLiteral("SHOW DATABASES"));
    for (int r = 0; r < rs.rowCount(); ++r)
        if (!serverOwn.contains(rs.text(r, 0), Qt::CaseInsensitive))
            names << rs.text(r, 0);
    return names;
}

QList<QPair<QString, QByteArray>> DatabaseDump::splitByTable(const QByteArray& dump)
{
    // The marker begins with the line feed that ends the previous line, so the cuts below use at +
    // 1 and leave that byte with the piece before.
    static const QByteArray marker("\n--\n-- Table structure for table `");
    // The closing settings begin where the last table's rows end.
    static const QByteArray closing("\n/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;");
    QList<QPair<QString, QByteArray>> pieces;
    qsizetype at = dump.indexOf(marker);
    const qsizetype end = dump.lastIndexOf(closing);
    if (at < 0 || end < at)
        return pieces;
    const QByteArray head = dump.left(at + 1);
    const QByteArray tail = dump.mid(end + 1);
    while (at >= 0 && at < end) {
        const qsizetype nameFrom = at + marker.size();
        const QString name = QString::fromUtf8(dump.mid(nameFrom, dump.indexOf('`', nameFrom) - nameFrom));
        qsizetype next = dump.indexOf(marker, nameFrom);
        if (next < 0 || next > end)
            next = end;
        // With at = 100 and next = 400 the table is bytes 101 to 400, placed between the shared
        // head and tail.
        pieces << qMakePair(name, head + dump.mid(at + 1, next - at) + tail);
        at = next == end ? -1 : next;
    }
    return pieces;
}

QString DatabaseDump::runAndWait(const Request& request)
{
    DatabaseDump dump(request);
    QString failure;
    // Connected before start(), which emits finished() itself when the dump cannot begin.
    connect(&dump, &DatabaseDump::finished, [&failure](bool ok, const QString& message) {
        if (!ok)
            failure = message.isEmpty() ? QStringLiteral("Kopya alınamadı.") : message;
    });
    if (dump.start())
        dump.waitForFinished();
    return failure;
}

// Starting, and starting again after a change of the server's databases.

bool DatabaseDump::start()
{
    const QString folder = m_request.folder;
    if (QFileInfo::exists(folder) && !m_request.replace) {
        finish(QStringLiteral("Klasör zaten var : ") + folder);
        return false;
    }
    m_staging = folder + QStringLiteral(".part");
    QDir(m_staging).removeRecursively(); // left over by a copy that never finished
    // A copy holds the books: readable by the program's user only.
    if (!QDir().mkpath(m_staging)
        || !QFile::setPermissions(m_staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        finish(QStringLiteral("Klasör oluşturulamadı : ") + m_staging);
        return false;
    }
    m_attempts = 0;
    if (const QString failure = m_tool.prepare(); !failure.isEmpty()) {
        finish(failure);
        return false;
    }
    if (const QString failure = startAttempt(); !failure.isEmpty()) {
        finish(failure);
        return false;
    }
    return true;
}

QString DatabaseDump::startAttempt()
{
    const QString tool = dumpTool();
    if (tool.isEmpty())
        return QStringLiteral("Yedekleme programı (mariadb-dump) bulunamadı.");
    QStringList databases = m_request.databases;
    // Listed anew for each attempt, so a database dropped during the last run is not asked for
    // again.
    if (m_request.wholeServer) {
        try {
            Connection server;
            server.pointAt({}, m_request.login);
            databases = serverDatabases(server);
        } catch (const DbError& e) {
            return e.message();
        }
    }
    ++m_attempts;
    const QStringList args = QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--single-transaction"),
                                         QStringLiteral("--default-character-set=utf8mb4")}
                             + m_tool.arguments()
                             + QStringList{QStringLiteral("--result-file=") + m_staging + QLatin1Char('/') + m_request.fileName};
    m_process = new QProcess(this);
    m_process->setProcessEnvironment(m_tool.environment());
    // Set in the child alone, so the dump file is made for its owner only and the program's own
    // umask stays as it was.
    m_process->setChildProcessModifier([] { ::umask(077); });
    QProcess* process = m_process;
    connect(process, &QProcess::finished, this, [this, process] {
        // A process already dealt with by waitForFinished() is no longer m_process, so a late
        // signal from it is ignored.
        if (m_process == process)
            attemptEnded(true);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && m_process == process)
            attemptEnded(false);
    });
    // One database is dumped without its name, so that it loads into any
    // database; several carry theirs.
    const bool single = databases.size() == 1 && !m_request.wholeServer;
    // The table list goes along only in the single form, since after --databases each name is
    // taken as a database.
    process->start(tool, args + (single ? databases + m_request.tables : QStringList{QStringLiteral("--databases")} + databases));
    return {};
}

void DatabaseDump::attemptEnded(bool started)
{
    QProcess* p = m_process;
    // Cleared before anything is emitted or started: startAttempt() stores the next process here,
    // and isRunning() must be false for a receiver of finished(). deleteLater() keeps p readable
    // for the rest of this method.
    m_process = nullptr;
    p->deleteLater();
    if (started && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0) {
        finish(publish());
        return;
    }
    if (!started) {
        finish(p->errorString());
        return;
    }
    const QString said = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
    if (changedMeanwhile(said) && m_attempts < maxAttempts) {
        if (const QString failure = startAttempt(); !failure.isEmpty())
            finish(failure);
        return;
    }
    finish(dumpFailure(said, p->exitCode(), m_request.login));
}

// The finished copy takes the folder's name; a folder replaced is kept
// until the new one stands in its place.
QString DatabaseDump::publish()
{
    const QString folder = m_request.folder;
    const QString old = folder + QStringLiteral(".old");
    QDir(old).removeRecursively();
    const bool replacing = QFileInfo::exists(folder);
    if (replacing && (!m_request.replace || !QDir().rename(folder, old)))
        return QStringLiteral("Klasör değiştirilemedi : ") + folder;
    if (!QDir().rename(m_staging, folder)) {
        // The former copy goes back to its name; the new one is left for finish() to remove.
        if (replacing)
            QDir().rename(old, folder);
        return QStringLiteral("Klasör adlandırılamadı : ") + folder;
    }
    QDir(old).removeRecursively();
    return {};
}

// After a success the staging folder has already been renamed, so only a failure has something to
// remove. The removal comes before the signal, so receivers run after the clean-up.
void DatabaseDump::finish(const QString& failure)
{
    if (!failure.isEmpty() && !m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
    emit finished(failure.isEmpty(), failure);
}

bool DatabaseDump::waitForFinished(int msecs)
{
    const QDeadlineTimer deadline = msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs);
    // A repeated run replaces m_process, so the loop goes on until no run is left, and one
    // deadline covers them all. Without a limit remainingTime() gives -1, which QProcess also
    // takes as no limit.
    while (QProcess* p = m_process) {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(int(deadline.remainingTime())))
            return false;
        if (m_process == p) // no signal came: a start that failed, or a wait that ended early
            attemptEnded(p->error() != QProcess::FailedToStart);
    }
    return true;
}

} // namespace db

#include "platform/db/DatabaseLoad.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/DumpScript.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/db/ToolLogin.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace db {

namespace {

// The client is waited for as long as the server has its connection on the
// database, a long index build included. Over a network that died the
// client would wait hours for an answer, so each time SILENT_SECONDS pass
// without its end the server is asked on a connection of its own, as about
// a statement of the program's own; when it cannot be reached or no longer
// has the load's connection, the client is ended. Empty when the client
// ended by itself, else why it was ended.
QString waitForLoad(QProcess& process, const ServerLogin& login, const QString& database)
{
    while (!process.waitForFinished(int(Connection::SILENT_SECONDS) * 1000)) {
        if (process.state() == QProcess::NotRunning)
            return {};
        QString lost;
        try {
            Connection watch;
            watch.pointAt(QString(), login);
            const ResultSet sessions = watch.select(
                QStringLiteral("Select count(*) from information_schema.PROCESSLIST where DB=") + sqlText(database));
            if (sessions.integer(0, 0) == 0)
                lost = QStringLiteral("Veritabanı sunucusunda yüklemenin bağlantısı kalmadı; yükleme durduruldu.");
        } catch (const DbError& e) {
            lost = e.message();
        }
        // The client may have ended while the server was asked.
        if (!lost.isEmpty() && !process.waitForFinished(2000) && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
            return lost;
        }
    }
    return {};
}

} // namespace

QString loadDump(const ServerLogin& login, const QString& database, const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("Dosya okunamadı : ") + file;
    const DumpScript script(source.readAll());
    if (!script.refusal().isEmpty())
        return script.refusal();
    // The client reads the statements as checked, not the file, which
    // could change meanwhile.
    QTemporaryFile checked;
    if (!checked.open() || checked.write(script.text()) != script.text().size() || !checked.flush())
        return QStringLiteral("Geçici dosya yazılamadı : ") + checked.fileName();

    QString tool = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (tool.isEmpty())
        tool = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (tool.isEmpty())
        return QStringLiteral("Veritabanı programı (mariadb) bulunamadı.");
    ToolLogin toolLogin(login);
    if (const QString failure = toolLogin.prepare(); !failure.isEmpty())
        return failure;
    QProcess process;
    process.setProcessEnvironment(toolLogin.environment());
    process.setStandardInputFile(checked.fileName());
    // A table another connection holds is waited for as long as a save
    // waits for a lock, not the server's year: the load then ends with the
    // wait's own message. The sandbox keeps the client's own commands (a
    // shell, a file read or written) shut, whatever passed the check.
    process.start(tool, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--sandbox"),
                                    QStringLiteral("--default-character-set=utf8mb4"),
                                    QStringLiteral("--init-command=SET SESSION lock_wait_timeout=%1, "
                                                   "innodb_lock_wait_timeout=%1")
                                        .arg(Connection::LOCK_WAIT_SECONDS)}
                            + toolLogin.arguments() + QStringList{database});
    if (!process.waitForStarted())
        return process.errorString();
    if (const QString lost = waitForLoad(process, login, database); !lost.isEmpty())
        return lost;
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    QString failure = toolErrorText(said, login.place(database), QStringLiteral("Yükleme %1 koduyla bitti.").arg(process.exitCode()));
    static const QRegularExpression atLine(QStringLiteral(" at line (\\d+)"));
    if (const QRegularExpressionMatch m = atLine.match(said); m.hasMatch())
        if (const int line = script.fileLine(m.captured(1).toInt()); line > 0)
            failure += QStringLiteral(" Komut dosyanın %1. satırında.").arg(line);
    return failure;
}

} // namespace db

#include "platform/db/DatabaseLoad.h"

#include "platform/db/Connection.h"
#include "platform/db/DumpScript.h"
#include "platform/db/ToolLogin.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace db {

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
    process.waitForFinished(-1);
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

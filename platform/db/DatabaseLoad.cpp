#include "platform/db/DatabaseLoad.h"

#include "platform/db/Connection.h"
#include "platform/db/ToolLogin.h"

#include <QProcess>
#include <QStandardPaths>

namespace db {

QString loadDump(const ServerLogin& login, const QString& database, const QString& file)
{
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
    process.setStandardInputFile(file);
    // A table another connection holds is waited for as long as a save
    // waits for a lock, not the server's year: the load then ends with the
    // wait's own message.
    process.start(tool, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                                    QStringLiteral("--init-command=SET SESSION lock_wait_timeout=%1, "
                                                   "innodb_lock_wait_timeout=%1")
                                        .arg(Connection::LOCK_WAIT_SECONDS)}
                            + toolLogin.arguments() + QStringList{database});
    if (!process.waitForStarted())
        return process.errorString();
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    return toolErrorText(QString::fromLocal8Bit(process.readAllStandardError()), login.place(database),
                         QStringLiteral("Yükleme %1 koduyla bitti.").arg(process.exitCode()));
}

} // namespace db

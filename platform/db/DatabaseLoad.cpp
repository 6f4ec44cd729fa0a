#include "platform/db/DatabaseLoad.h"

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
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!login.password.isEmpty())
        env.insert(QStringLiteral("MYSQL_PWD"), login.password); // kept off the command line
    process.setProcessEnvironment(env);
    process.setStandardInputFile(file);
    process.start(tool, {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                         QStringLiteral("--host=") + login.host, QStringLiteral("--user=") + login.user, database});
    if (!process.waitForStarted())
        return process.errorString();
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    return toolErrorText(QString::fromLocal8Bit(process.readAllStandardError()), login.place(database),
                         QStringLiteral("Yükleme %1 koduyla bitti.").arg(process.exitCode()));
}

} // namespace db

#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A benchmark runs in a program folder of its own whose DBGRUP.TXT names
// the prefix of the databases it makes, as a program's folder does.
inline void enterProgramFolder(const QTemporaryDir& folder, const QString& prefix)
{
    QDir::setCurrent(folder.path());
    QFile dbgrup(folder.path() + QStringLiteral("/DBGRUP.TXT"));
    dbgrup.open(QIODevice::WriteOnly);
    dbgrup.write(prefix.toUtf8() + "\r\n");
}

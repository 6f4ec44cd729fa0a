/*
 * Keeps the default user number in the names of marker files: write leaves a single marker and
 * preset scans for it, both building the name through markerPath.
 */
#include "ortavi/core/DefaultUser.h"

#include "ortavi/core/ProgramState.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFile>

namespace ortavi::DefaultUser {

QString workFolder() { return sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA")); }

QString markerPath(int userNo)
{
    return workFolder() + QStringLiteral("/TEREV%1.TXT").arg(userSuffix(userNo));
}

QString createWorkFolders()
{
    for (const char* sub : {"", "/TXT", "/YEDEK", "/YEDEK/ODA"}) {
        const QString path = sys::findNoCase(workFolder() + QLatin1String(sub));
        if (!QDir().mkpath(path))
            return path;
    }
    return {};
}

int preset()
{
    int user = 1;
    // Later hits overwrite earlier ones, so markers 3 and 12 give 12.
    for (int n = 1; n <= MarkerCount; ++n)
        if (sys::existsNoCase(markerPath(n)))
            user = n;
    return user;
}

bool write(int userNo)
{
    // Old markers go first because preset takes the highest: a leftover 12 would outrank a new 3.
    for (int n = 1; n <= MarkerCount; ++n) {
        const QString existing = sys::findNoCase(markerPath(n));
        if (QFile::exists(existing))
            QFile::remove(existing);
    }
    return sys::writeFileAtomically(markerPath(userNo), QByteArrayLiteral("1234\r\n"));
}

} // namespace ortavi::DefaultUser

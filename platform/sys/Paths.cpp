/*
 * Turns Windows-style or loosely spelled paths into ones that open here, and titles into usable
 * file names. findNoCase does the folder lookups, and existsNoCase and currentDirFile build on it.
 * mapWindowsPath works only on the text and the environment and does not look whether its result
 * exists, so the letter case is still as the caller wrote it.
 */
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace sys {

QString mapWindowsPath(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        const QChar drive = p[0].toUpper();
        QString root = qEnvironmentVariable(QStringLiteral("ZEVRA_DRIVE_%1").arg(drive).toLatin1().constData());
        // With no variable set, "D:\Yedek\X" becomes "D:/Yedek/X", the root ~/D and the rest
        // "Yedek/X", together "~/D/Yedek/X".
        if (root.isEmpty())
            root = drive == 'C' ? QDir::homePath() : QDir::homePath() + '/' + drive;
        QString rest = p.mid(2);
        while (rest.startsWith('/'))
            rest.remove(0, 1);
        return rest.isEmpty() ? root : root + '/' + rest;
    }
    return p;
}

QString findNoCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QStringList parts = QDir::fromNativeSeparators(path).split('/');
    QString current = path.startsWith('/') ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString found;
        // An exact spelling wins over one that differs only in case. The choice is final: a later
        // component that is missing does not bring the search back to try another folder.
        if (QFileInfo::exists(base + '/' + part)) {
            found = part;
        } else {
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    found = e;
                    break;
                }
        }
        // The whole path goes back unchanged, not half corrected, so the spelling given still
        // holds for a file about to be created.
        if (found.isEmpty())
            return path;
        current = current.isEmpty() ? found : (current.endsWith('/') ? current + found : current + '/' + found);
    }
    return current;
}

bool existsNoCase(const QString& path) { return QFileInfo::exists(findNoCase(path)); }

QString currentDirFile(const QString& name) { return findNoCase(QDir::currentPath() + '/' + name); }

QString shownPath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

QString fileNameFrom(const QString& title)
{
    // Room for ".pdf" in a name of 255 bytes, Turkish letters taking two.
    constexpr int longest = 120;
    QString name;
    // Tabs and line breaks are control characters, so they become "-" here and are not seen as
    // blanks by simplified().
    for (const QChar c : title)
        name += c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c) ? QLatin1Char('-') : c;
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // Trimmed again because the cut may fall just after a blank.
    name = name.left(longest).trimmed();
    return name.isEmpty() ? QStringLiteral("rapor") : name;
}

} // namespace sys

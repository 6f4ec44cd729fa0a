#pragma once

#include <QString>

namespace sys {

// Maps a Windows path of the programs to this machine: drive X: is the
// folder in ZEVRA_DRIVE_X, else C: is the home folder and X: is ~/X;
// backslashes become slashes. "C:\ZEVRA\MUHXLS" -> "~/ZEVRA/MUHXLS".
QString mapWindowsPath(const QString& windowsPath);

// The path of an existing file or folder named without regard to letter case
// (each component looked up in turn); when there is none, the path as given.
QString findNoCase(const QString& path);
bool existsNoCase(const QString& path);

// A file of the current directory (config files, markers, templates).
QString currentDirFile(const QString& name);

} // namespace sys

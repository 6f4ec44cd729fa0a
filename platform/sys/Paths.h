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

// A file's path as a message names it: absolute, with the system's own
// separators, so the user finds the file where it was written.
QString shownPath(const QString& path);

// A file name made from a title (a report's, a window's), one that can be
// written on any system the files may travel to: the characters a name
// cannot hold there ("/", "\", ":", "*", "?", '"', "<", ">", "|", control
// characters) become "-", blanks are made single, leading dots are dropped
// and the name is kept short; an empty result is "rapor".
QString fileNameFrom(const QString& title);

} // namespace sys

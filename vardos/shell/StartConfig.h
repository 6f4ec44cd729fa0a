#pragma once

#include <QString>

namespace vardos {

// What the two configuration files of the program folder say.
// "DBGRUP.TXT" line 1: the database name prefix. "PATH.TXT" lines 1-3:
// server host (also the server path), user and password. Each line counts
// only when it is not blank, and is then taken as read (not trimmed).
struct StartConfig {
    QString prefix;
    QString host = QStringLiteral("127.0.0.1");
    bool hostGiven = false;
    QString user = QStringLiteral("root");
    QString password;

    static StartConfig read(const QString& folder);
    static QString readPrefix(const QString& folder);
};

// A server path naming another computer makes this one a terminal: it
// begins with two backslashes, or its first or second character is a digit.
bool isTerminalPath(const QString& serverPath);

} // namespace vardos

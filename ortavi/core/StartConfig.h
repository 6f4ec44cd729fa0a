#pragma once

#include <QString>
#include <optional>

namespace ortavi {

// What the configuration files of the program folder say. "DBGRUP.TXT"
// line 1 is the database name prefix; "PATH.TXT" lines 1-3 are the server
// host, user and password. A line counts only when it is not blank, and is
// then taken as read, blanks and all.
struct StartConfig {
    QString prefix;
    std::optional<QString> host;
    std::optional<QString> user;
    std::optional<QString> password;

    static StartConfig read(const QString& folder);

    // The main database: the prefix followed by "MISAFIR".
    QString mainDatabase() const { return prefix + QStringLiteral("MISAFIR"); }
};

// A server path that names another computer makes this one a terminal: it
// begins with two backslashes, or its first or second character is a digit.
bool isTerminalPath(const QString& serverPath);

} // namespace ortavi

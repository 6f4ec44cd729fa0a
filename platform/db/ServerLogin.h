#pragma once

#include "platform/db/ServerErrorText.h"

#include <QString>

namespace sys { struct ConfigFiles; }

namespace db {

// The server and the account a connection logs in with.
struct ServerLogin {
    QString host = QStringLiteral("127.0.0.1");
    QString user = QStringLiteral("root");
    QString password;
    // The SHA-1 fingerprint of the server's certificate (TLS.TXT), as
    // openssl prints it: hex pairs, colons between them or not. A server
    // on another computer is reached only encrypted, and only when its
    // certificate has this fingerprint.
    QString fingerprint;

    // The configuration files' lines where given, the defaults for the others.
    static ServerLogin fromConfig(const sys::ConfigFiles& config);

    // Whether a host is this computer by its loopback names; any other
    // (127.0.0.2 too) is taken for another computer.
    static bool isThisComputer(const QString& host);

    // The server's TCP port: MYSQL_TCP_PORT when set, as the client library
    // and its programs read it (so tests point everything at their own
    // server), else 3306.
    static unsigned port();

    // Where this login leads, for the message of an error.
    ErrorPlace place(const QString& database = {}) const;
};

} // namespace db

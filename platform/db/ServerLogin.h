#pragma once

#include <QString>

namespace sys { struct ConfigFiles; }

namespace db {

// The server and the account a connection logs in with.
struct ServerLogin {
    QString host = QStringLiteral("127.0.0.1");
    QString user = QStringLiteral("root");
    QString password;

    // The path file's lines where given, the defaults for the others.
    static ServerLogin fromConfig(const sys::ConfigFiles& config);
};

} // namespace db

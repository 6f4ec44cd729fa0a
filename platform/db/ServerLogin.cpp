#include "platform/db/ServerLogin.h"

#include "platform/sys/ConfigFiles.h"

#include <mysql.h>

namespace db {

ServerLogin ServerLogin::fromConfig(const sys::ConfigFiles& config)
{
    ServerLogin login;
    login.host = config.host.value_or(login.host);
    login.user = config.user.value_or(login.user);
    login.password = config.password.value_or(login.password);
    return login;
}

unsigned ServerLogin::port()
{
    bool ok = false;
    const unsigned port = qEnvironmentVariable("MYSQL_TCP_PORT").toUInt(&ok);
    return ok ? port : MYSQL_PORT;
}

ErrorPlace ServerLogin::place(const QString& database) const { return {host, port(), user, database}; }

} // namespace db

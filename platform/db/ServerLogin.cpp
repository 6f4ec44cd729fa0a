/*
 * Works out which server and account to log in to: values from the configuration files laid over
 * the defaults, the port from the environment, and all of it joined into the place that an error
 * message names.
 */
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
    login.fingerprint = config.fingerprint.value_or(login.fingerprint);
    return login;
}

bool ServerLogin::isThisComputer(const QString& host)
{
    return host.isEmpty() || host == QLatin1String("127.0.0.1") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || host == QLatin1String("::1");
}

unsigned ServerLogin::port()
{
    // An unset variable or one that is no number leaves ok false, and MYSQL_PORT is taken.
    bool ok = false;
    const unsigned port = qEnvironmentVariable("MYSQL_TCP_PORT").toUInt(&ok);
    return ok ? port : MYSQL_PORT;
}

ErrorPlace ServerLogin::place(const QString& database) const { return {host, port(), user, database}; }

} // namespace db

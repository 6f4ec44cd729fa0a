#include "platform/db/ServerLogin.h"

#include "platform/sys/ConfigFiles.h"

namespace db {

ServerLogin ServerLogin::fromConfig(const sys::ConfigFiles& config)
{
    ServerLogin login;
    login.host = config.host.value_or(login.host);
    login.user = config.user.value_or(login.user);
    login.password = config.password.value_or(login.password);
    return login;
}

} // namespace db

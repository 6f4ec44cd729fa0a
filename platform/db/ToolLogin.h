#pragma once

#include "platform/db/ServerLogin.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <memory>

class QTemporaryFile;

namespace db {

// How the server's own client programs (mariadb-dump, mariadb) log in for
// the programs. A server on another computer is reached as the programs
// reach it: only encrypted, and only when its certificate is the one whose
// fingerprint TLS.TXT holds. The tools take no fingerprint, so the
// certificate the server offers is fetched first, without an account or a
// password, and checked against it; the tool is then given that
// certificate as the only one it trusts and checks that the server holds
// its key (and refuses a server that offers no encryption), before the
// password goes out.
class ToolLogin {
public:
    explicit ToolLogin(ServerLogin login);
    ~ToolLogin();
    ToolLogin(const ToolLogin&) = delete;
    ToolLogin& operator=(const ToolLogin&) = delete;

    // Made ready for the tool's runs. Empty when ready, else the message
    // for the user; nothing was sent to the server then.
    QString prepare();

    // The options naming the server, the account and how the server is
    // checked.
    QStringList arguments() const;
    // The tool's environment: the password in it, off the command line.
    QProcessEnvironment environment() const;

private:
    ServerLogin m_login;
    std::unique_ptr<QTemporaryFile> m_certificate;
};

} // namespace db

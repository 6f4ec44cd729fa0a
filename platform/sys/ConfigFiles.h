#pragma once

#include <QString>
#include <optional>

namespace sys {

// What the configuration files of a program folder say. "DBGRUP.TXT"
// line 1 is the database name prefix; "PATH.TXT" lines 1-3 are the server
// host (also the server path), user and password; "TLS.TXT" line 1 is the
// SHA-1 fingerprint of the server's certificate, which a terminal checks
// before it logs in. Blanks around a value (and a byte order mark) are no
// part of it; a line counts only when something is left.
struct ConfigFiles {
    QString prefix;
    std::optional<QString> host;
    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> fingerprint;

    static ConfigFiles read(const QString& folder);

    // Puts the prefix and the server settings the files give into a
    // program's state; a setting they leave out keeps the state's default.
    template <class State>
    void applyTo(State& s) const
    {
        s.DB_ONEK = prefix;
        if (host) {
            s.SUNUCU_YOLU = *host;
            s.DB_SUNUCU = *host;
        }
        if (user)
            s.DB_KULLANICI = *user;
        if (password)
            s.DB_SIFRE = *password;
        if (fingerprint)
            s.DB_PARMAK_IZI = *fingerprint;
    }
};

// A server path that names another computer makes this one a terminal: it
// begins with two backslashes, or its first or second character is a digit.
bool isTerminalPath(const QString& serverPath);

} // namespace sys

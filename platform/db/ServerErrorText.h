#pragma once

#include <QString>
#include <optional>

namespace db {

// Where a statement went and in what state, as a message names them.
struct ErrorPlace {
    QString host;
    unsigned port = 0;
    QString user;
    QString database;
    bool connecting = false;    // the error came while logging in
    bool inTransaction = false; // a transaction was open when the statement went
    bool onlyReads = false;     // the statement stores nothing, whatever became of it
};

// Whether an error code says the connection dropped (server gone, network
// cut, connection killed or shut down), so a statement sent may or may not
// have been carried out. Over TLS a connection that fails under a
// statement is told as a TLS error: Connection counts that as this too.
bool lostConnectionCode(unsigned code);

// What a user reads for an error of the server or of its client library:
// Turkish, chosen by the error code, saying what happened and whether
// anything was stored. Of the server's own text only the names it quotes
// (a database, a table, a key's value, the typed SQL near a syntax error)
// are taken over.
QString serverErrorText(unsigned code, const QString& serverText, const ErrorPlace& place);

// A terminal's refusal to log in to a server on another computer without
// the fingerprint of its certificate (TLS.TXT).
QString fingerprintMissingText(const ErrorPlace& place);

// The error code a client program (mariadb-dump, mariadb) names in what it
// printed, if any: "ERROR 1062 (23000) at line 1", "Got error: 1045: ...",
// "... (1146)".
std::optional<unsigned> toolErrorCode(const QString& toolText);

// The same for what a client program printed: its error code chooses the
// text, told as a failure to log in when the program failed at its login;
// a text naming none gives `otherwise`.
QString toolErrorText(const QString& toolText, const ErrorPlace& place, const QString& otherwise);

} // namespace db

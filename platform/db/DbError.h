#pragma once

#include "platform/db/ServerErrorText.h"

#include <QString>
#include <stdexcept>

namespace db {

// A refusal of the server (or of the client library), or one the program
// words itself. Handlers let it pass to the form's boundary, which shows
// message(): always Turkish, the server's own words never.
class DbError : public std::runtime_error {
public:
    // A refusal in the program's own words.
    DbError(const QString& message, unsigned code = 0, const QString& statement = {});
    // A refusal of the server or the client library: the message is chosen
    // by the code (serverErrorText), the server's words kept aside.
    static DbError fromServer(unsigned code, const QString& serverText, const ErrorPlace& place,
                              const QString& statement = {});

    const QString& message() const { return m_message; }
    unsigned code() const { return m_code; }
    const QString& statement() const { return m_statement; }
    // The server's or client library's own text, for code and tests; empty
    // for a refusal of the program's own.
    const QString& serverText() const { return m_serverText; }
    // The connection dropped (server gone, network cut, connection killed):
    // a statement sent may or may not have been carried out.
    bool connectionLost() const;

private:
    QString m_message;
    unsigned m_code;
    QString m_statement;
    QString m_serverText;
};

// A commit whose outcome could not be found out: the connection dropped
// during it and the server could not be asked afterwards.
class CommitUnknown : public DbError {
public:
    explicit CommitUnknown(const DbError& cause) : DbError(cause) {}
};

} // namespace db

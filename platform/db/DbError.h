#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A refusal of the server (or of the client library), carrying the server's
// own message. Handlers let it pass to the form's boundary, which shows it.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, unsigned code = 0, const QString& statement = {});
    const QString& message() const { return m_message; }
    unsigned code() const { return m_code; }
    const QString& statement() const { return m_statement; }
    // The connection dropped (server gone, network cut, connection killed):
    // a statement sent may or may not have been carried out.
    bool connectionLost() const;

private:
    QString m_message;
    unsigned m_code;
    QString m_statement;
};

// A commit whose outcome could not be found out: the connection dropped
// during it and the server could not be asked afterwards.
class CommitUnknown : public DbError {
public:
    explicit CommitUnknown(const DbError& cause) : DbError(cause.message(), cause.code(), cause.statement()) {}
};

} // namespace db

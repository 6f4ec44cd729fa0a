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

private:
    QString m_message;
    unsigned m_code;
    QString m_statement;
};

} // namespace db

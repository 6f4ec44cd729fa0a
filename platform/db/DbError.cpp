/*
 * Builds the errors of the database layer, either in the program's own words or with a text chosen
 * by the server's code, and tells a lost connection by that code.
 */
#include "platform/db/DbError.h"

namespace db {

DbError::DbError(const QString& message, unsigned code, const QString& statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_statement(statement)
{
}

DbError DbError::fromServer(unsigned code, const QString& serverText, const ErrorPlace& place, const QString& statement)
{
    DbError error(serverErrorText(code, serverText, place), code, statement);
    error.m_serverText = serverText;
    return error;
}

bool DbError::connectionLost() const { return lostConnectionCode(m_code); }

} // namespace db

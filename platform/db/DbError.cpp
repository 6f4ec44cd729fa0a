#include "platform/db/DbError.h"

#include <errmsg.h>
#include <mysqld_error.h>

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

bool DbError::connectionLost() const
{
    return m_code == CR_SERVER_GONE_ERROR || m_code == CR_SERVER_LOST || m_code == CR_SERVER_LOST_EXTENDED
           || m_code == ER_CONNECTION_KILLED || m_code == ER_SERVER_SHUTDOWN;
}

} // namespace db

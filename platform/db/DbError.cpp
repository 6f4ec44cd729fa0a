#include "platform/db/DbError.h"

namespace db {

DbError::DbError(const QString& message, unsigned code, const QString& statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_statement(statement)
{
}

} // namespace db

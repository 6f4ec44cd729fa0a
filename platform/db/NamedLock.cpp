#include "platform/db/NamedLock.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

namespace db {

namespace {

// The server takes lock names of up to 64 characters; a cut name can only
// make two locks one, never one lock two.
constexpr int NAME_LENGTH = 64;

} // namespace

NamedLock::NamedLock(Connection& connection, const QString& name, int waitSeconds)
    : m_connection(connection), m_name(sqlText(name.left(NAME_LENGTH)))
{
    const QString sql = QStringLiteral("Select GET_LOCK(%1,%2)").arg(m_name, QString::number(waitSeconds));
    // NULL (an error on the server) reads as 0, like a wait that ran out.
    if (connection.select(sql).integer(0, 0) != 1)
        throw DbError(QStringLiteral("Başka bir bağlantı aynı kayıtlar üzerinde çalışıyor; "
                                     "biraz sonra yeniden deneyiniz."),
                      0, sql);
}

NamedLock::~NamedLock()
{
    try {
        m_connection.exec(QStringLiteral("Do RELEASE_LOCK(%1)").arg(m_name));
    } catch (const DbError&) {
        // The connection is gone; the server has released its locks already.
    }
}

} // namespace db

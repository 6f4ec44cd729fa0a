#include "vardos/core/CompanyTransaction.h"

#include "platform/db/ResultSet.h"

#include <mysqld_error.h>

namespace vardos {

namespace {

const QString LOCK_SQL = QStringLiteral("Select PRKEY, PRBYIL, PRSYIL, PRSAY, PRBAY from PARAM1 where PRKEY=1 for update");

} // namespace

CompanyTransaction::CompanyTransaction(db::Connection& company) : m_transaction(company)
{
    try {
        m_parameters = company.select(LOCK_SQL);
    } catch (const db::DbError& e) {
        if (e.code() != ER_LOCK_WAIT_TIMEOUT)
            throw;
        throw db::DbError(QStringLiteral("Başka bir bağlantı aynı kayıtlar üzerinde çalışıyor; "
                                         "biraz sonra yeniden deneyiniz."),
                          e.code(), LOCK_SQL);
    }
    // Without the row two writers would only share a gap lock and not wait
    // for each other.
    if (m_parameters.rowCount() == 0)
        throw db::DbError(QStringLiteral("Firma parametre kaydı (PARAM1) bulunamadı; kayıt yapılamadı."), 0, LOCK_SQL);
}

bool isDeadlock(const db::DbError& e) { return e.code() == ER_LOCK_DEADLOCK; }

} // namespace vardos

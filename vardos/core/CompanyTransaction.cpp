#include "vardos/core/CompanyTransaction.h"

#include "vardos/core/CompanySchema.h"

#include <mysqld_error.h>

namespace vardos {

namespace {

const db::LockRow LOCK_ROW{QStringLiteral("PARAM1"), QStringLiteral("PRKEY"), QStringLiteral("1"), QStringLiteral("PRKILIT")};

} // namespace

CompanyTransaction::CompanyTransaction(db::Connection& company)
{
    try {
        m_transaction.emplace(company, LOCK_ROW);
    } catch (const db::DbError& e) {
        if (e.code() != ER_BAD_FIELD_ERROR)
            throw;
        // A company not opened since the counter came (one a range run
        // visits) has none yet; its failed transaction is rolled back.
        upgradeCompanyTables(company);
        m_transaction.emplace(company, LOCK_ROW);
    }
    m_parameters = company.select(QStringLiteral("Select PRKEY, PRBYIL, PRSYIL, PRSAY, PRBAY from PARAM1 where PRKEY=1"));
}

} // namespace vardos

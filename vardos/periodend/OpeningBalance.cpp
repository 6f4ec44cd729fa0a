/*
 * Nets two sums to one side and stores an account's opening amounts in two places, its MASTER1 row
 * and its slot 0 row of MASTER2.
 */
#include "vardos/periodend/OpeningBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace vardos {

OpeningBalance netBalance(fmt::Money debit, fmt::Money credit)
{
    // Debit 100 and credit 130 fall through to the second test and give 0 and 30.
    if (debit > credit)
        return {debit - credit, {}};
    if (credit > debit)
        return {{}, credit - debit};
    return {};
}

void writeOpeningBalance(db::Connection& company, qint64 mref, const OpeningBalance& balance)
{
    const QString d = db::sqlMoney(balance.debit), c = db::sqlMoney(balance.credit);
    company.exec(QStringLiteral("Update MASTER1 set DEVB=%1, DEVA=%2 where MREF=%3").arg(d, c).arg(mref));
    // An update adds no row, so the caller sees to it that slot 0 exists.
    company.exec(QStringLiteral("Update MASTER2 set MBORC=%1, MALCK=%2 where M2REF=%3 and M2SIR=0").arg(d, c).arg(mref));
}

} // namespace vardos

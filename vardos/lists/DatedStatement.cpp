#include "vardos/lists/DatedStatement.h"

#include "vardos/lists/AccountSource.h"
#include "vardos/lists/Statement.h"

namespace vardos {

DatedStatement::Carried DatedStatement::carried(db::Connection& company) const
{
    Carried c{openingDebit, openingCredit};
    // A start on or before the period start carries the opening amounts alone.
    if (from > periodStart) {
        const PeriodSums before = accountSums(company, accountRef, periodStart, from.addDays(-1));
        c.debit += before.debit;
        c.credit += before.credit;
    }
    return c;
}

int DatedStatement::write(db::Connection& company, db::Connection& lists, const QString& table) const
{
    StatementLayout layout;
    layout.table = table;
    layout.shortDate = QStringLiteral("FACX2");
    layout.carriedLabel = QStringLiteral("D e v i r :");
    layout.totalLabel = QStringLiteral("T o p l a m :");
    layout.blankKind = statementSpacerKind;
    layout.totalKind = statementTotalKind;
    layout.carriedKeyZero = false;
    layout.totalWithoutMovements = false;
    const Carried c = carried(company);
    return writeStatement(lists, layout, c.debit, c.credit, accountMovements(company, accountRef, from, to));
}

} // namespace vardos

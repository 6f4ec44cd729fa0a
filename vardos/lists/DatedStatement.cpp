#include "vardos/lists/DatedStatement.h"

#include "vardos/lists/Statement.h"

namespace vardos {

DatedStatement::Carried DatedStatement::carried(db::Connection& company) const
{
    Carried c{openingDebit, openingCredit};
    // A start on or before the period start carries the opening amounts alone.
    if (from > periodStart) {
        const auto [debit, credit] = movementSums(company, accountRef, periodStart, from);
        c.debit += debit;
        c.credit += credit;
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
    layout.totalsNeedMovements = true;
    const Carried c = carried(company);
    return writeStatement(lists, layout, c.debit, c.credit, accountMovements(company, accountRef, from, to));
}

} // namespace vardos

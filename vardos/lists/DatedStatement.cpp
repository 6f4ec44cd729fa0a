#include "vardos/lists/DatedStatement.h"

#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include "platform/db/Aside.h"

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
    // A range of more than a day is read in two halves at once, the later
    // one on a connection of its own. The halves are consecutive dates, so
    // they join in the statement's order.
    // Meanwhile the work table is emptied on a thread of its own.
    const int days = from.daysTo(to);
    const QDate middle = from.addDays((days + 1) / 2);
    std::future<QVector<Movement>> laterHalf;
    if (days > 0)
        laterHalf = db::aside(company, [accountRef = accountRef, middle, to = to](db::Connection& own) {
            return accountMovements(own, accountRef, middle, to);
        });
    WorkTableWriter writer(lists, table, layout.key, 1);
    writer.emptyAhead();
    const Carried c = carried(company);
    QVector<Movement> movements = laterHalf.valid() ? accountMovementsBefore(company, accountRef, from, middle)
                                                    : accountMovements(company, accountRef, from, to);
    if (laterHalf.valid())
        movements += laterHalf.get();
    return writeStatement(writer, layout, c.debit, c.credit, movements);
}

} // namespace vardos

#include "vardos/lists/DatedStatement.h"

#include "vardos/lists/Statement.h"

#include "platform/db/Connection.h"

#include <future>

namespace vardos {

namespace {

// The movements of a date range, read on a thread of its own with a
// connection of its own to the company database: a connection is never
// used by two threads at once.
std::future<QVector<Movement>> movementsAside(db::Connection& company, qint64 accountRef, const QDate& from,
                                              const QDate& to)
{
    // Connected first: the connection's own set-up may still point it at
    // its database.
    company.connect();
    const db::ServerLogin login{company.host(), company.user(), company.password()};
    return std::async(std::launch::async, [database = company.database(), login, accountRef, from, to] {
        db::Connection own;
        own.pointAt(database, login);
        return accountMovements(own, accountRef, from, to);
    });
}

} // namespace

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
    const int days = from.daysTo(to);
    const QDate middle = from.addDays((days + 1) / 2);
    std::future<QVector<Movement>> laterHalf;
    if (days > 0)
        laterHalf = movementsAside(company, accountRef, middle, to);
    const Carried c = carried(company);
    QVector<Movement> movements = laterHalf.valid() ? accountMovementsBefore(company, accountRef, from, middle)
                                                    : accountMovements(company, accountRef, from, to);
    if (laterHalf.valid())
        movements += laterHalf.get();
    return writeStatement(lists, layout, c.debit, c.credit, movements);
}

} // namespace vardos

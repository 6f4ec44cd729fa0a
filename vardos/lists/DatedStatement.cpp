#include "vardos/lists/DatedStatement.h"

#include "platform/db/Aside.h"
#include "vardos/core/DayRuns.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include <vector>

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
    // The range is read a run of days at a time, the later runs each on a
    // connection of its own (kept open for the next list), all at once,
    // while the work table is emptied; the rows are stored as the runs come
    // in. The list is written whole or the previous one stays.
    WorkTableWriter writer(lists, table, layout.key, 1);
    writer.stream(StatementRows::columns(layout), WorkTableWriter::OnFailure::KeepPrevious);
    const QList<DayRun> runs = dayRuns(from, to);
    // The last run ends as every list's range does, at the end date.
    const auto read = [accountRef = accountRef, to = to](db::Connection& c, const DayRun& run) {
        return run.before > to ? accountMovements(c, accountRef, run.from, to)
                               : accountMovementsBefore(c, accountRef, run.from, run.before);
    };
    std::vector<std::future<QVector<Movement>>> later;
    for (qsizetype run = 1; run < runs.size(); ++run)
        later.push_back(db::aside(company, [read, run = runs[run]](db::Connection& own) { return read(own, run); }));
    const Carried c = carried(company);
    StatementRows rows(writer, layout, c.debit, c.credit);
    rows.add(read(company, runs[0]));
    for (std::future<QVector<Movement>>& run : later)
        rows.add(run.get());
    rows.close();
    writer.finish();
    writer.commit();
    return writer.rowCount();
}

} // namespace vardos

/*
 * Cuts a date range into back-to-back runs that start at fixed sixteenths of its length.
 */
#include "vardos/core/DayRuns.h"

#include <algorithm>

namespace vardos {

QList<DayRun> dayRuns(const QDate& from, const QDate& to)
{
    constexpr int SIXTEENTHS[] = {1, 4, 8, 12};
    const QDate after = to.addDays(1);
    const qint64 days = from.daysTo(after);
    // The first day of each run.
    QList<QDate> starts{from};
    // In a 3-day range the offsets come to 1, 1, 1 and 2; the repeats are dropped, leaving three
    // one-day runs.
    for (const int sixteenths : SIXTEENTHS)
        if (const QDate start = from.addDays(std::max<qint64>(1, days * sixteenths / 16));
            start > starts.last() && start < after)
            starts << start;
    QList<DayRun> runs;
    for (qsizetype run = 0; run < starts.size(); ++run)
        runs.append({starts[run], run + 1 < starts.size() ? starts[run + 1] : after});
    return runs;
}

} // namespace vardos

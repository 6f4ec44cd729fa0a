#pragma once

#include <QDate>
#include <QList>

namespace vardos {

// A run of the days of a date range, from `from` to before `before`. A long
// range is read a run at a time, each run on a connection of its own, all
// at once, and its rows are stored as the runs come in: the runs follow
// each other in date order, and the first one is short, so that rows start
// to flow while the larger runs are still being read.
struct DayRun {
    QDate from, before;
};

// The runs of the days from `from` to `to`, both included: the first
// sixteenth of the days, then on to a quarter, a half, three quarters and
// the end. A run without a day is left out; a range without a day is one
// empty run.
QList<DayRun> dayRuns(const QDate& from, const QDate& to);

} // namespace vardos

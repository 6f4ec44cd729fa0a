/*
 * Finds numbers that are free within a month and keeps the numbers already taken as runs of
 * consecutive values in MASHARNO, so a free one is found without walking the voucher rows of
 * MASHAR. A row with NBAS=0 marks a month whose runs are built; numberTaken and numberReleased
 * leave an unmarked month alone, and freeNumber builds it at its next use. A writer asks
 * freeNumber, writes its rows, then reports the number with numberTaken, as moveOffGeneratedNumber
 * does. No function opens a transaction, so the reads and writes belong together only inside the
 * caller's.
 */
#include "vardos/vouchers/VoucherNumber.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/vouchers/PostingRule.h"

#include <QStringList>
#include <mysqld_error.h>

namespace vardos {

NumberRange numberRange(int day, int kind)
{
    // Day 12, kind 2: 12 * 1000 + 2 * 100 = 12200, so the range is 12201 to 12299.
    const int base = day * 1000 + kind * 100;
    return {base + 1, base + 99};
}

QString numberText(int number) { return fmt::zeroPadded(number, 5); }

int proposeNumber(db::Connection& company, const QDate& date, int kind)
{
    const NumberRange range = numberRange(date.day(), kind);
    // MAX over no rows still returns one row, holding NULL, so an unused range is told by the
    // value and not by the row count.
    const qint64 largest = company.select(
        QStringLiteral("Select MAX(HFIS) from MASHAR where  HYIL=%1 and HAY=%2 and HFIS>=%3 and HFIS<=%4")
            .arg(date.year()).arg(date.month()).arg(range.low).arg(range.high)).integer(0, 0);
    // With 5399 in use the proposal is 5400, outside the range that is searched, so the next call
    // proposes 5400 again. This is only a suggestion; freeNumber is what checks a number against
    // the rows.
    return largest > 0 ? int(largest) + 1 : range.low;
}

namespace {

QString monthOf(const char* year, const char* month, int y, int m)
{
    return QStringLiteral("%1=%2 and %3=%4").arg(QLatin1String(year)).arg(y).arg(QLatin1String(month)).arg(m);
}

bool isUsed(db::Connection& company, int year, int month, int number)
{
    return company.select(QStringLiteral("Select 1 from MASHAR where ") + monthOf("HYIL", "HAY", year, month)
                          + QStringLiteral(" and HFIS=%1 limit 1").arg(number)).rowCount() > 0;
}

bool runsKnown(db::Connection& company, int year, int month)
{
    // The marker row exists even for a month with no vouchers, so an empty month counts as built
    // and is not read again at each call.
    return company.select(QStringLiteral("Select 1 from MASHARNO where ") + monthOf("NYIL", "NAY", year, month)
                          + QStringLiteral(" and NBAS=0")).rowCount() > 0;
}

// Reads the month's numbers once, in order, and writes their runs.
void buildRuns(db::Connection& company, int year, int month)
{
    // Old runs and the marker go first, so a rebuild replaces them and leaves no overlapping runs
    // behind.
    company.exec(QStringLiteral("Delete from MASHARNO where ") + monthOf("NYIL", "NAY", year, month));
    const db::ResultSet used = company.select(QStringLiteral("Select distinct HFIS from MASHAR where ")
                                              + monthOf("HYIL", "HAY", year, month)
                                              + QStringLiteral(" and HFIS>0 order by HFIS"));
    // The marker row, with NBAS=0, heads the list. Real runs start above 0 because the query takes
    // only HFIS>0, so the two cannot be confused.
    QStringList runs{QStringLiteral("(%1,%2,0,0)").arg(year).arg(month)};
    for (int r = 0; r < used.rowCount();) {
        const qint64 first = used.integer(r, 0);
        qint64 last = first;
        // Advances r past the whole run, which is why the outer loop has no step of its own.
        // Numbers 1, 2, 3, 7 give the runs 1-3 and 7-7; this relies on the query's distinct and
        // its ascending order.
        while (++r < used.rowCount() && used.integer(r, 0) == last + 1)
            ++last;
        runs << QStringLiteral("(%1,%2,%3,%4)").arg(year).arg(month).arg(first).arg(last);
    }
    // Splits the insert so that one statement does not grow with the number of runs in the month.
    constexpr int BATCH = 1000;
    for (int i = 0; i < runs.size(); i += BATCH)
        company.exec(QStringLiteral("Insert Into MASHARNO (NYIL,NAY,NBAS,NSON) values ") + runs.mid(i, BATCH).join(','));
}

struct Run {
    // The default is an empty run: holds() is false for every number, which lets callers use the
    // result of runFrom without asking whether a row was found.
    qint64 first = 0, last = -1;
    bool holds(qint64 n) const { return first <= n && n <= last; }
};

// The run that starts at or below `number`, if any.
Run runFrom(db::Connection& company, int year, int month, int number)
{
    // Runs do not overlap, so the one with the highest start at or below the number is the only
    // one that can hold it. NBAS>0 keeps the marker row out.
    const db::ResultSet rs = company.select(QStringLiteral("Select NBAS, NSON from MASHARNO where ")
                                            + monthOf("NYIL", "NAY", year, month)
                                            + QStringLiteral(" and NBAS>0 and NBAS<=%1 order by NBAS desc limit 1").arg(number));
    return rs.rowCount() ? Run{rs.integer(0, 0), rs.integer(0, 1)} : Run{};
}

QString runKey(int year, int month, qint64 first)
{
    return QStringLiteral(" where NYIL=%1 and NAY=%2 and NBAS=%3").arg(year).arg(month).arg(first);
}

} // namespace

int freeNumber(db::Connection& company, int year, int month, int typed)
{
    if (!runsKnown(company, year, month))
        buildRuns(company, year, month);
    for (int tries = 0;; ++tries) {
        const Run run = runFrom(company, year, month, typed);
        // Neighbouring runs are kept joined, so the number after a run's end is free by the runs.
        // With 5301-5304 taken, 5302 gives 5305, while 5310 is returned as typed.
        const int candidate = run.holds(typed) ? int(run.last) + 1 : typed;
        // Runs built before rows were written elsewhere may hold a taken
        // number as free; never the other way round for this program's own
        // writes, which keep them or forget them.
        if (!isUsed(company, year, month, candidate) || tries == 1)
            return candidate;
        buildRuns(company, year, month);
    }
}

void numberTaken(db::Connection& company, int year, int month, int number)
{
    if (!runsKnown(company, year, month))
        return;
    const Run below = runFrom(company, year, month, number);
    // The number is already recorded, so a repeated call changes nothing.
    if (below.holds(number))
        return;
    // Looking from number + 1 finds either a run starting exactly there or one that starts lower
    // and does not touch the number from above.
    const Run above = runFrom(company, year, month, number + 1);
    const bool joinsAbove = above.first == number + 1;
    // The number extends the run below. If it also closes the gap to the run above, the two become
    // one: 1-4 and 6-9 with 5 taken become 1-9, and the row of 6-9 is deleted.
    if (below.last == number - 1) {
        company.exec(QStringLiteral("Update MASHARNO set NSON=%1").arg(joinsAbove ? above.last : number)
                     + runKey(year, month, below.first));
        if (joinsAbove)
            company.exec(QStringLiteral("Delete from MASHARNO") + runKey(year, month, above.first));
    } else if (joinsAbove) {
        // Only the run above touches the number, so its start moves down: 6-9 with 5 taken becomes
        // 5-9.
        company.exec(QStringLiteral("Update MASHARNO set NBAS=%1").arg(number) + runKey(year, month, above.first));
    } else {
        company.exec(QStringLiteral("Insert Into MASHARNO (NYIL,NAY,NBAS,NSON) values (%1,%2,%3,%3)").arg(year).arg(month).arg(number));
    }
}

void numberReleased(db::Connection& company, int year, int month, int number)
{
    if (!runsKnown(company, year, month))
        return;
    const Run run = runFrom(company, year, month, number);
    // A number outside the runs is already free by them, so there is nothing to release.
    if (!run.holds(number))
        return;
    const QString key = runKey(year, month, run.first);
    if (run.first == run.last) {
        company.exec(QStringLiteral("Delete from MASHARNO") + key);
        return;
    }
    if (number == run.first) {
        company.exec(QStringLiteral("Update MASHARNO set NBAS=%1").arg(number + 1) + key);
        return;
    }
    // The run is cut below the number, and what lies above it becomes a run of its own: 1-9
    // without 5 leaves 1-4 and 6-9. If the number was the last of the run, the cut alone is
    // enough.
    company.exec(QStringLiteral("Update MASHARNO set NSON=%1").arg(number - 1) + key);
    if (number < run.last)
        company.exec(QStringLiteral("Insert Into MASHARNO (NYIL,NAY,NBAS,NSON) values (%1,%2,%3,%4)")
                         .arg(year).arg(month).arg(number + 1).arg(run.last));
}

void forgetNumberRuns(db::Connection& company)
{
    try {
        // The marker rows go too, which is what makes every month count as not built.
        company.exec(QStringLiteral("Delete from MASHARNO"));
    } catch (const db::DbError& e) {
        // A company not selected since the runs came has none to forget;
        // its selection adds the table.
        if (e.code() != ER_NO_SUCH_TABLE)
            throw;
    }
}

// Moving a voucher off a generated voucher's number.

QString MovedVoucher::text() const
{
    return QStringLiteral("%1 tarihli %2 nolu fiş  %3  nolu oldu  -  %2 nolu fiş %4")
        .arg(date.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(from)
        .arg(to)
        .arg(generatedClass == OpeningVoucher ? QStringLiteral("açılış fişidir") : QStringLiteral("kapanış fişidir"));
}

namespace {

QString dayOf(const QDate& date)
{
    // The half-open range takes in the whole day even if HTAR carries a time.
    return QStringLiteral("HTAR>=%1 and HTAR<%2").arg(db::sqlDate(date), db::sqlDate(date.addDays(1)));
}

// The rows of the month under the generated voucher's number that are not its own.
QString sharingRows(const QDate& date, int number, int generatedClass)
{
    // The negation covers day and class together, so a voucher of the same day under another class
    // counts as sharing, as does one of any other day.
    return monthOf("HYIL", "HAY", date.year(), date.month()) + QStringLiteral(" and HFIS=%1 and not (").arg(number)
        + dayOf(date) + QStringLiteral(" and HTIP2=%1)").arg(generatedClass);
}

// The days of the vouchers that share a generated voucher's number in its
// month, in date order.
QVector<QDate> sharingGeneratedNumber(db::Connection& company, const QDate& date, int number, int generatedClass)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select distinct HTAR from MASHAR where ")
                                            + sharingRows(date, number, generatedClass) + QStringLiteral(" order by HTAR"));
    QVector<QDate> dates;
    for (int r = 0; r < rs.rowCount(); ++r)
        dates << rs.date(r, 0);
    return dates;
}

} // namespace

QVector<MovedVoucher> moveOffGeneratedNumber(db::Connection& company, const QDate& date, int number, int generatedClass)
{
    QVector<MovedVoucher> moved;
    // The days are collected before the loop, because each update takes its rows out of the
    // sharing condition. The old number is not released, as it stays with the generated voucher.
    for (const QDate& other : sharingGeneratedNumber(company, date, number, generatedClass)) {
        const int to = freeNumber(company, date.year(), date.month(), number + 1);
        company.exec(QStringLiteral("Update MASHAR set HFIS=%1 where ").arg(to) + sharingRows(date, number, generatedClass)
                     + QStringLiteral(" and ") + dayOf(other));
        // Recorded before the next day is handled, so that freeNumber passes over the number just
        // given.
        numberTaken(company, date.year(), date.month(), to);
        moved << MovedVoucher{other, number, to, generatedClass};
    }
    return moved;
}

QVector<MovedVoucher> moveOffGeneratedNumbers(db::Connection& company)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select distinct HTAR, HFIS, HTIP2 from MASHAR where HTIP2 in (%1, %2) "
                                                           "order by HTAR")
                                                .arg(OpeningVoucher)
                                                .arg(ClosingVoucher));
    QVector<MovedVoucher> moved;
    for (int r = 0; r < rs.rowCount(); ++r)
        moved << moveOffGeneratedNumber(company, rs.date(r, 0), int(rs.integer(r, 1)), int(rs.integer(r, 2)));
    return moved;
}

} // namespace vardos

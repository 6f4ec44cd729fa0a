#pragma once

#include "platform/format/Money.h"
#include "platform/sys/Progress.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// The cash account of the cash book: the PKASA row 1 and its opening
// amounts (DEVB, DEVA of its MASTER1 row).
struct CashBookAccount {
    qint64 ref = 0;
    QString code; // TL.100.00001.000001
    QString name;
    fmt::Money openingDebit, openingCredit;
};

// The PKASA row 1 with its opening amounts (0 when the code is no posting
// account of unit TL); none when the row is missing.
std::optional<CashBookAccount> readCashAccount(db::Connection& company);

// A counter line of a cash voucher, on the cash side: what the counter
// account receives as credit is cash received.
struct CashLine {
    qint64 voucher = 0;
    QString code; // without the unit: 120.00001.000001
    QString name;
    QString text;
    fmt::Money debit, credit;
};

// One day page: the balance carried from the day before, netted to one
// side, the counter lines of the day's cash vouchers and their sums.
struct CashDay {
    QDate date;
    fmt::Money carriedDebit, carriedCredit;
    QVector<CashLine> lines;
    fmt::Money dayDebit, dayCredit;

    fmt::Money endDebit() const { return carriedDebit + dayDebit; }
    fmt::Money endCredit() const { return carriedCredit + dayCredit; }
    // More cash paid out by the day's end than there was.
    bool negative() const { return endDebit() < endCredit(); }
};

// A day of the day list.
struct CashListDay {
    QDate date;
    bool moved = false;    // the cash account has ordinary rows that day
    bool negative = false; // only when asked for, and only for a moved day
};

// The cash book of a date range, computed from a few reads over the range
// (the cash account's rows, the counter lines of its vouchers, the sums
// carried before the start) instead of queries per day and per voucher.
// The opening voucher enters once, through DEVB/DEVA, and the next year's
// opening voucher never, as the closing voucher; none of their lines are
// listed. They are told by their stored class, never by their number: an
// ordinary voucher 99999 (or 100000 and above) moves the cash like any
// other.
class CashBook {
public:
    CashBook(db::Connection& company, CashBookAccount cash, const QDate& periodStart, const QDate& from,
             const QDate& to);

    // The listed days: every day of the range, or without Saturdays and
    // Sundays; never a day after the end date. Negative days are marked
    // when asked for. progress is told each listed day (dd.mm.yyyy) as it
    // is reached.
    QVector<CashListDay> days(bool weekends, bool markNegative, const sys::Progress& progress = {}) const;
    // The page of one day of the range.
    CashDay day(const QDate& date) const;

    // "Paz" ... "Cmt", and the weekday number 1 (Sunday) to 7 (Saturday).
    static int weekdayNumber(const QDate& date);
    static QString weekdayName(const QDate& date);

private:
    struct DayRows {
        fmt::Money debit, credit; // ordinary vouchers
        bool moved = false;       // an ordinary row
        QVector<qint64> vouchers; // every voucher of the cash account, ascending
        QSet<qint64> generated;   // the vouchers among them stored as an opening or closing voucher
    };

    void readCashRows(db::Connection& company);
    void readCounterLines(db::Connection& company);

    CashBookAccount m_cash;
    QDate m_periodStart, m_from, m_to;
    fmt::Money m_beforeDebit, m_beforeCredit;
    QMap<QDate, DayRows> m_days;
    QHash<QPair<QDate, qint64>, QVector<CashLine>> m_lines;
};

// The row kinds of the day page.
constexpr int cashTitleKind = 10, cashFirstSpacerKind = 11, cashLineKind = 0, cashLinesSpacerKind = 2;

// Writes the day list into GECKAS<nn> (negative days "[-]" and KABORC 1)
// and a day page into GECMIZL<nn>; on screen with the date row and the
// day and day-end totals, on paper without them. All or nothing each.
void writeCashDays(db::Connection& lists, const QString& table, const QVector<CashListDay>& days);
void writeCashDayPage(db::Connection& lists, const QString& table, const CashDay& day, bool screen);

} // namespace vardos

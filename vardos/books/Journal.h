#pragma once

#include <QString>
#include <functional>

namespace db { class Connection; }

namespace vardos {

class AccountNames;
struct BookState;

// The official journal of a month (YEVMIYEHAZIRLIK): one entry per voucher
// with "TL" rows, numbered from the book's running entry number, laid out
// in the book rows of the user's work table with its pages and totals, and
// each entry number written back into the voucher's rows.
//
// The month's rows are read in runs of days at once, each on a connection of
// its own. Each run is prepared as it comes in, its book rows stored and
// its numbers (and variant 1's side marks) written back while the next runs
// are prepared, in two transactions committed together at the end: a
// failure stores none of them, leaves the book table empty and throws. The
// company's is a locked one, taken before the month is read and announced
// as a long run (db::LongRun), so a save elsewhere waits for the month
// rather than give up; a conflict with another terminal prepares the month
// again.
class Journal {
public:
    // Program state the preparation needs besides the book's own.
    struct Period {
        int YAZICI_TIPI = 0;
    };

    Journal(db::Connection& company, db::Connection& lists, QString table, const AccountNames& names, Period period);

    // Prepares the journal of book.RESMI_AY for book.DEFTER_TIPI from
    // book.MADDE_NO; leaves MADDE_NO one past the last entry, the carried
    // and month totals and the last page in the book. The progress text of
    // each voucher is handed to `progress`.
    void YEVMIYEHAZIRLIK(BookState& book, const std::function<void(const QString&)>& progress = {});

private:
    // One try: read, prepare and write back under the lock.
    void prepare(BookState& book, const std::function<void(const QString&)>& progress);

    db::Connection& m_company;
    db::Connection& m_lists;
    QString m_table;
    const AccountNames& m_names;
    Period m_period;
};

} // namespace vardos

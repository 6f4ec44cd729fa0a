#pragma once

#include "platform/format/Money.h"

#include <QString>

namespace vardos {

class WorkTableWriter;

// The journal's numbered pages (YEVSIRA): a printed page holds 51 counted
// lines; the 52nd closes it with a rule, the page total and blank lines and
// opens the next with the carried-forward line and, inside an entry, a
// continuation line. On the screen nothing is counted and the book is page 1.
// It also keeps the carried total, the sum of every line written so far.
class JournalPager {
public:
    static constexpr int LINES_PER_PAGE = 51;

    JournalPager(WorkTableWriter& rows, int variant, bool printed, const fmt::Money& carriedDebit,
                 const fmt::Money& carriedCredit);

    // Range mode 3: whether the entry being written lies in the range. Rows
    // outside it are not written; only variant 1 still counts them.
    void setWriting(bool writing) { m_writing = writing; }
    bool writing() const { return m_writing; }
    // The entry whose lines are being written, for the continuation line.
    void setEntry(int entry) { m_entry = entry; }
    // 1 while an entry's lines are counted, 0 while its header is.
    int MADDE_ICI = 1;

    // Counts one line and makes the page break when the page is full.
    void YEVSIRA();
    // Counts one line without a page check (the carried-in line).
    void countLine();
    // A blank and a rule line, counted on the page, written when writing.
    void YEV_BOSLUK();
    void YEV_CIZGI1();

    int YEV_SAYFA() const { return m_page; }

    // The carried total: the month's carried amounts plus every line written.
    void add(const fmt::Money& debit, const fmt::Money& credit);
    const fmt::Money& YEVMIYE_BORC() const { return m_debit; }
    const fmt::Money& YEVMIYE_ALACAK() const { return m_credit; }

private:
    bool counts() const { return m_printed && (m_writing || m_countsUnwritten); }
    void pageBreak();

    WorkTableWriter& m_rows;
    bool m_printed;
    int m_totalKind;
    int m_blanksAfterTotal;
    QString m_continuation;
    bool m_countsUnwritten;
    bool m_writing = true;
    int m_entry = 0;
    int m_page = 1;
    int m_lines = 0;
    fmt::Money m_debit;
    fmt::Money m_credit;
};

} // namespace vardos

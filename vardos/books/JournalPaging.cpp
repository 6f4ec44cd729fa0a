/*
 * Decides where a printed journal page ends and writes the rows that close it and open the next.
 * YEVSIRA has to run before a line's row is appended and its amounts go to add(): the break then
 * falls ahead of that line, and the totals on both sides leave it out.
 */
#include "vardos/books/JournalPaging.h"

#include "vardos/books/BookRows.h"
#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

JournalPager::JournalPager(WorkTableWriter& rows, int variant, bool printed, const fmt::Money& carriedDebit,
                           const fmt::Money& carriedCredit)
    : m_rows(rows), m_printed(printed),
      m_totalKind(variant == 1 || variant == 5 ? BOOK_ROW_LINE : BOOK_ROW_TOTAL),
      m_blanksAfterTotal(variant == 2 ? 3 : 4),
      m_continuation(variant == 4 ? QStringLiteral(" nolu maddenin devamı") : QStringLiteral(" Nolu Maddenin Devamı")),
      m_countsUnwritten(variant == 1), m_debit(carriedDebit), m_credit(carriedCredit)
{
}

void JournalPager::YEVSIRA()
{
    if (!counts())
        return;
    if (++m_lines > LINES_PER_PAGE)
        pageBreak();
}

void JournalPager::countLine() { ++m_lines; }

// The break's rows are written only for an entry in the range; its counting
// and the page number go on regardless.
void JournalPager::pageBreak()
{
    YEV_CIZGI1();
    if (m_writing)
        bookAmountRow(m_rows, m_totalKind, m_page, QStringLiteral("T O P L A M :"), m_debit, m_credit);
    for (int i = 0; i < m_blanksAfterTotal; ++i)
        YEV_BOSLUK();
    ++m_page;
    // The carried-forward line and the line that set off the break, replacing the count raised by
    // the rule and blanks above; a continuation line makes it 3, leaving 48 before the next break.
    m_lines = 2;
    if (m_writing)
        bookAmountRow(m_rows, m_totalKind, m_page, QStringLiteral("NAKLİ  YEKUN :"), m_debit, m_credit);
    if (MADDE_ICI == 1) {
        ++m_lines;
        if (m_writing)
            bookAmountRow(m_rows, BOOK_ROW_LINE, m_page, QString::number(m_entry) + m_continuation, {}, {});
    }
}

void JournalPager::YEV_BOSLUK()
{
    // No page check here, so the count can pass 51: from 50, a blank and a rule give 52, and the
    // next YEVSIRA breaks.
    ++m_lines;
    if (m_writing)
        vardos::YEV_BOSLUK(m_rows, m_page);
}

void JournalPager::YEV_CIZGI1()
{
    ++m_lines;
    if (m_writing)
        vardos::YEV_CIZGI1(m_rows, m_page);
}

void JournalPager::add(const fmt::Money& debit, const fmt::Money& credit)
{
    m_debit += debit;
    m_credit += credit;
}

} // namespace vardos

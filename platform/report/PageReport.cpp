/*
 * Turns a banded report description into pages of positioned texts, lines and boxes. A Layout
 * first fixes the printable area and formats the detail texts, then places rows from the top down,
 * opening a page when one is full or the break value changes. One vertical position serves all
 * placing, and each band or row put down moves it on. Footers and the last page's number follow in
 * later passes, since they depend on rows and pages not known earlier.
 */
#include "platform/report/PageReport.h"

#include "platform/report/ReportError.h"
#include "platform/sys/Parallel.h"

#include <algorithm>
#include <iterator>

namespace report {

namespace {

// Places bands and rows on pages in one run; the page texts that print the
// last page's number ("{pages}") are written once the pages are counted.
class Layout {
public:
    explicit Layout(const PageReport& report) : m_report(report)
    {
        m_model.paper = report.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        m_left = report.margins.left();
        m_right = m_model.paper.width() - report.margins.right();
        // The footer's height stays free on every page, even where its printIf leaves it out:
        // portrait with a 10 mm bottom margin and an 8 mm footer gives 297 - 10 - 8 = 279.
        m_bottom = m_model.paper.height() - report.margins.bottom() - report.pageFooter.height;
        for (const DetailColumn& c : report.detail.columns)
            m_detailColumns.append(report.rows.column(c.field));
        m_detailTexts = detailTexts();
    }

    PageModel run()
    {
        const Dataset& rows = m_report.rows;
        const int last = rows.rowCount() - 1;
        const int breakAt = m_report.breakColumn.isEmpty() ? -1 : rows.column(m_report.breakColumn);
        startPage(0);
        for (int r = 0; r <= last; ++r) {
            // With m_bottom at 279 and rows of 4.5, a row at 274.5 still fits, ending exactly at
            // 279; one at 275 does not.
            const bool full = m_y + m_report.detail.height > m_bottom;
            // Only neighbouring rows are compared, so the values A, B, A open three pages; one
            // group per value needs ordered rows.
            const bool changed = breakAt >= 0 && r > 0 && rows.value(r, breakAt) != rows.value(r - 1, breakAt);
            // A page without rows is never left, so a row too tall for any page is placed anyway
            // and no page carries headers alone.
            if (m_rowsOnPage > 0 && (full || changed))
                startPage(r);
            placeRow(r);
        }
        if (!m_report.summary.isEmpty()) {
            if (m_y + m_report.summary.height > m_bottom && m_rowsOnPage > 0)
                startPage(last);
            placeBand(m_report.summary, last);
        }
        // Footers wait until here because m_lastRow is final only when all rows are placed; they
        // must come before the replacement below, as a footer may itself hold "{pages}".
        for (int p = 0; p < m_model.pages.size(); ++p) {
            m_y = m_bottom;
            placeBand(m_report.pageFooter, m_lastRow[p], p);
        }
        // The last page's printed number, not the count of pages: three pages starting at 5 give
        // 7.
        const QString pages = QString::number(m_report.firstPageNumber + m_model.pages.size() - 1);
        for (const PageCount& c : m_pageCounts)
            m_model.pages[c.page].texts[c.text].text.replace(QLatin1String("{pages}"), pages);
        return m_model;
    }

private:
    // Rows a formatter takes at the least.
    static constexpr int ROWS_PER_PART = 2000;

    // The texts of the detail rows, row by row: formatted side by side
    // before the rows are placed one after the other, since formatting the
    // figures of a long list takes longer than placing them.
    std::vector<QString> detailTexts() const
    {
        const int rows = m_report.rows.rowCount();
        const qsizetype columns = m_detailColumns.size();
        const auto format = [&](qsizetype from, qsizetype to) {
            std::vector<QString> texts;
            for (int r = int(from); r < to; ++r)
                for (qsizetype i = 0; i < columns; ++i)
                    texts.push_back(valueText(m_report.rows.value(r, m_detailColumns[i]),
                                              m_report.detail.columns[i].format));
            // Empty texts are kept too, because placeRow() finds a text by position: with 4
            // columns, row 2 and column 1 is text 2 * 4 + 1 = 9.
            return texts;
        };
        std::vector<std::vector<QString>> formatted = sys::inParts(rows, ROWS_PER_PART, format);
        std::vector<QString> texts;
        texts.reserve(size_t(rows * columns));
        for (std::vector<QString>& part : formatted)
            std::move(part.begin(), part.end(), std::back_inserter(texts));
        return texts;
    }

    // The page opened by a row: its headers read that row.
    void startPage(int row)
    {
        const qsizetype texts = m_model.pages.isEmpty() ? 0 : m_model.pages.last().texts.size();
        m_model.pages.append(Page());
        // A page holds about as many texts as the one before.
        m_model.pages.last().texts.reserve(texts);
        // Provisional: placeRow() overwrites it with each row it places, so it stays only on a
        // page that gets no row.
        m_lastRow.append(row);
        m_y = m_report.margins.top();
        m_rowsOnPage = 0;
        placeBand(m_report.pageHeader, row);
        if (m_model.pages.size() == 1)
            placeBand(m_report.title, row);
        placeBand(m_report.columnHeader, row);
    }

    // Writes the band's parts at m_y, then moves m_y past it. The page is an index from 0; -1
    // takes the page opened last, so only the footer pass has to name one.
    void placeBand(const Band& band, int row, int page = -1)
    {
        if (band.isEmpty())
            return;
        if (page < 0)
            page = int(m_model.pages.size()) - 1;
        // printIf is given the printed number, not the index: with firstPageNumber 5 the first
        // page asks for 5.
        if (band.printIf && !band.printIf(m_report.firstPageNumber + page))
            return;
        Page& target = m_model.pages[page];
        for (const BandBox& b : band.boxes)
            target.boxes.append({QRectF(m_left + b.x, m_y + b.y, b.width, b.height), b.shaded});
        for (const BandLine& l : band.lines)
            target.lines.append({QLineF(m_left + l.x1, m_y + l.y1, m_left + l.x2, m_y + l.y2), l.width});
        const auto place = [&](const BandText& t, const QString& text) {
            // A text without a height, at y 4 in a band of 10, gets the remaining 6.
            const double height = t.height > 0 ? t.height : band.height - t.y;
            target.texts.append(
                {QRectF(m_left + t.x, m_y + t.y, t.width, height), text, t.align, t.bold, t.size, false});
        };
        for (const BandText& t : band.texts)
            place(t, t.text);
        for (const BandText& t : band.pageTexts) {
            QString text = t.text;
            // This leaves "{pages}" untouched, since the closing brace is part of what is searched
            // for.
            text.replace(QLatin1String("{page}"), QString::number(m_report.firstPageNumber + page));
            // Noted before place() appends, so the current size is the index this text will get;
            // texts are only appended, so the index stays valid.
            if (text.contains(QLatin1String("{pages}")))
                m_pageCounts.append({page, int(target.texts.size())});
            place(t, text);
        }
        for (const BandField& f : band.fields) {
            const QString text = valueText(m_report.rows.value(row, f.field), f.format);
            if (!text.isEmpty())
                target.texts.append(
                    {QRectF(m_left + f.x, m_y + f.y, f.width, band.height - f.y), text, f.align, f.bold, f.size, false});
        }
        m_y += band.height;
    }

    void placeRow(int row)
    {
        const DetailBand& band = m_report.detail;
        const RowStyle style = m_report.rowStyle ? m_report.rowStyle(m_report.rows, row) : RowStyle();
        Page& target = m_model.pages.last();
        for (int i = 0; i < band.columns.size(); ++i) {
            const DetailColumn& c = band.columns[i];
            const QString& text = m_detailTexts[size_t(row) * band.columns.size() + i];
            if (!text.isEmpty())
                target.texts.append({QRectF(m_left + c.x, m_y, c.width, band.height), text, c.align, style.bold,
                                     band.size, false});
        }
        if (style.ruleAbove)
            target.lines.append({QLineF(m_left, m_y, m_right, m_y)});
        if (style.ruleBelow)
            target.lines.append({QLineF(m_left, m_y + band.height, m_right, m_y + band.height)});
        m_y += band.height;
        ++m_rowsOnPage;
        m_lastRow.last() = row;
    }

    // A text of a page still to be given the last page's number.
    struct PageCount {
        int page, text;
    };

    const PageReport& m_report;
    PageModel m_model;
    QList<int> m_detailColumns; // by detail column: its column of the rows
    std::vector<QString> m_detailTexts;
    QList<int> m_lastRow;       // by page: the row its footer reads
    QList<PageCount> m_pageCounts;
    double m_left = 0, m_right = 0, m_bottom = 0, m_y = 0;
    int m_rowsOnPage = 0;
};

} // namespace

PageModel PageReport::paginate() const
{
    // run() takes a negative column for "no breaks", so without this check an unknown name would
    // print unbroken instead of being reported.
    if (!breakColumn.isEmpty() && rows.column(breakColumn) < 0)
        throw ReportError(QStringLiteral("Rapor alanı bulunamadı : ") + breakColumn);
    PageModel model = Layout(*this).run();
    model.name = name;
    return model;
}

} // namespace report

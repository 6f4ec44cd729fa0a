#include "platform/report/PageReport.h"

#include "platform/report/ReportError.h"

namespace report {

namespace {

// Places bands and rows on pages; run once to count the pages and once more
// to write "{pages}" with the count.
class Layout {
public:
    Layout(const PageReport& report, int pageCount) : m_report(report), m_pageCount(pageCount)
    {
        m_model.paper = report.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        m_left = report.margins.left();
        m_right = m_model.paper.width() - report.margins.right();
        m_bottom = m_model.paper.height() - report.margins.bottom() - report.pageFooter.height;
    }

    PageModel run()
    {
        const Dataset& rows = m_report.rows;
        const int last = rows.rowCount() - 1;
        const int breakAt = m_report.breakColumn.isEmpty() ? -1 : rows.column(m_report.breakColumn);
        startPage(0);
        for (int r = 0; r <= last; ++r) {
            const bool full = m_y + m_report.detail.height > m_bottom;
            const bool changed = breakAt >= 0 && r > 0 && rows.value(r, breakAt) != rows.value(r - 1, breakAt);
            if (m_rowsOnPage > 0 && (full || changed))
                startPage(r);
            placeRow(r);
        }
        if (!m_report.summary.isEmpty()) {
            if (m_y + m_report.summary.height > m_bottom && m_rowsOnPage > 0)
                startPage(last);
            placeBand(m_report.summary, last);
        }
        for (int p = 0; p < m_model.pages.size(); ++p) {
            m_y = m_bottom;
            placeBand(m_report.pageFooter, m_lastRow[p], p);
        }
        return m_model;
    }

private:
    // The page opened by a row: its headers read that row.
    void startPage(int row)
    {
        m_model.pages.append(Page());
        m_lastRow.append(row);
        m_y = m_report.margins.top();
        m_rowsOnPage = 0;
        placeBand(m_report.pageHeader, row);
        if (m_model.pages.size() == 1)
            placeBand(m_report.title, row);
        placeBand(m_report.columnHeader, row);
    }

    QString pageText(QString text, int page) const
    {
        const int first = m_report.firstPageNumber;
        text.replace(QLatin1String("{page}"), QString::number(first + page));
        text.replace(QLatin1String("{pages}"), QString::number(first + m_pageCount - 1));
        return text;
    }

    void placeBand(const Band& band, int row, int page = -1)
    {
        if (band.isEmpty())
            return;
        if (page < 0)
            page = int(m_model.pages.size()) - 1;
        if (band.printIf && !band.printIf(m_report.firstPageNumber + page))
            return;
        Page& target = m_model.pages[page];
        for (const BandBox& b : band.boxes)
            target.boxes.append({QRectF(m_left + b.x, m_y + b.y, b.width, b.height), b.shaded});
        for (const BandLine& l : band.lines)
            target.lines.append({QLineF(m_left + l.x1, m_y + l.y1, m_left + l.x2, m_y + l.y2), l.width});
        for (const BandText& t : band.texts) {
            const double height = t.height > 0 ? t.height : band.height - t.y;
            target.texts.append({QRectF(m_left + t.x, m_y + t.y, t.width, height), pageText(t.text, page), t.align,
                                 t.bold, t.size, false});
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
        for (const DetailColumn& c : band.columns) {
            const QString text = valueText(m_report.rows.value(row, c.field), c.format);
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

    const PageReport& m_report;
    const int m_pageCount;
    PageModel m_model;
    QList<int> m_lastRow; // by page: the row its footer reads
    double m_left = 0, m_right = 0, m_bottom = 0, m_y = 0;
    int m_rowsOnPage = 0;
};

} // namespace

PageModel PageReport::paginate() const
{
    if (!breakColumn.isEmpty() && rows.column(breakColumn) < 0)
        throw ReportError(QStringLiteral("Rapor alanı bulunamadı : ") + breakColumn);
    const int count = int(Layout(*this, 0).run().pages.size());
    return Layout(*this, count).run();
}

} // namespace report

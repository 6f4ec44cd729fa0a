/*
 * Turns a list's description and its rows into a page report, and joins finished reports into one
 * preview. Positions are fixed, so the header grows with the number of lines.
 */
#include "vardos/lists/ListReport.h"

#include "platform/report/PagePreview.h"

namespace vardos {

report::PageReport ListReport::build(const report::Dataset& rows, const QDate& today) const
{
    using report::Align;
    constexpr double width = 190;
    report::PageReport r;
    r.name = title;
    // The lines start at 13 and take 5 each: three lines stand at 13, 18 and 23 and give a height
    // of 28.
    r.pageHeader.height = 13 + 5 * lines.size();
    r.pageHeader.texts = {{0, 0, 130, company, Align::Left, true, 10, 5}};
    if (dated) {
        const QString date = dateText.isEmpty() ? today.toString(QStringLiteral("dd.MM.yyyy")) : dateText;
        r.pageHeader.texts.append({140, 0, 50, QStringLiteral("Tarih : ") + date, Align::Right, false, 9, 5});
    }
    r.pageHeader.texts.append({0, 6, width, title, Align::Center, true, 12, 6});
    r.pageHeader.pageTexts = {{140, 6, 50, pageLabel + QStringLiteral("{page}"), Align::Right, false, 9, 5}};
    for (int i = 0; i < lines.size(); ++i)
        r.pageHeader.texts.append({0, 13.0 + 5 * i, width, lines.at(i), Align::Left, false, 9, 5});

    r.columnHeader.height = 6;
    for (const ListColumn& c : columns) {
        r.columnHeader.boxes.append({c.x, 0, c.width, 6, true});
        // Heading and detail cell share the same inset of 1 on each side, which keeps them aligned
        // inside the box.
        r.columnHeader.texts.append({c.x + 1, 0.5, c.width - 2, c.heading, c.align, true, 8, 5});
        r.detail.columns.append({c.field, c.x + 1, c.width - 2, c.align, c.format});
    }
    r.detail.size = detailSize;
    r.rows = rows;
    if (!kindField.isEmpty()) {
        // The style function is called after build() has returned, so it captures copies and not
        // this object.
        const RowKinds looks = kinds;
        const QString field = kindField;
        r.rowStyle = [looks, field](const report::Dataset& d, int row) { return looks.paperStyle(d.value(row, field)); };
    }
    return r;
}

void previewReports(const QList<report::PageModel>& reports, QWidget* parent)
{
    report::PageModel document;
    if (!reports.isEmpty())
        document.name = reports.first().name;
    for (const report::PageModel& model : reports) {
        // The joined document has one paper, that of the last report.
        document.paper = model.paper;
        document.pages += model.pages;
    }
    report::showPreview(document, parent);
}

} // namespace vardos

#pragma once

#include "platform/report/PageReport.h"
#include "vardos/lists/RowKinds.h"

#include <QDate>
#include <QStringList>

class QWidget;

namespace vardos {

// A column of a printed list: its boxed heading and the detail cell under it.
struct ListColumn {
    QString heading;
    QString field;
    double x = 0, width = 0;
    report::Align align = report::Align::Left;
    QString format; // "###,##0.00" for amounts
};

// The page report every list prints: on each page the company label,
// "Tarih : " with the date and "Sayfa : " with the page number, the title,
// the list's own lines under it, the shaded column headings; one detail line
// per row, styled by its kind.
struct ListReport {
    QString company;
    QString title;
    bool dated = true; // false: the header has no "Tarih : "
    QString dateText;  // what follows "Tarih : "; empty: the day given to build()
    QString pageLabel = QStringLiteral("Sayfa : "); // before the page number; the program's own text
    QStringList lines;
    QList<ListColumn> columns;
    double detailSize = 8;
    QString kindField; // empty: every row plain
    RowKinds kinds;

    report::PageReport build(const report::Dataset& rows, const QDate& today = QDate::currentDate()) const;
};

// The reports of a range of items (the days of the cash book) as one
// document under the first one's name: their pages one after another, each
// numbered as its own report, previewed once; from there it prints or is
// saved as PDF.
void previewReports(const QList<report::PageModel>& reports, QWidget* parent);

} // namespace vardos

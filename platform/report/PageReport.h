#pragma once

#include "platform/report/Dataset.h"
#include "platform/report/PageModel.h"

#include <QMarginsF>
#include <functional>

namespace report {

// A banded page report on A4, as the lists, vouchers, books and receipts
// describe their laser output. Sizes in millimetres; positions inside a band
// are taken from the band's top and from the left margin.

// A fixed text of a band.
struct BandText {
    double x = 0, y = 0, width = 0;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    double size = 9;
    double height = 0; // 0: down to the band's bottom
};

// A value of a band: a column of the band's row (see PageReport), down to
// the band's bottom; an empty value prints nothing.
struct BandField {
    QString field;
    double x = 0, y = 0, width = 0;
    Align align = Align::Left;
    QString format; // number pattern, as in the detail band
    bool bold = false;
    double size = 9;
};

struct BandLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2;
};

struct BandBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool shaded = false;
};

struct Band {
    double height = 0;
    // Printed as written: names, titles and other user text go here.
    QList<BandText> texts;
    // The report's own texts in which "{page}" and "{pages}" stand for the
    // page's number and the last page's number ("Sayfa : {page}"); never
    // user text, whose braces would be taken for them.
    QList<BandText> pageTexts;
    QList<BandLine> lines;
    QList<BandBox> boxes;
    QList<BandField> fields;
    // Whether the band prints on the page of this number (unset: it always
    // does); a band left out takes no room.
    std::function<bool(int page)> printIf;

    bool isEmpty() const { return height <= 0; }
};

// A cell of the detail band: the value of one column of the rows.
struct DetailColumn {
    QString field;
    double x = 0, width = 0;
    Align align = Align::Left;
    QString format; // number pattern for amounts ("###,##0.00"); empty prints the value as it is
};

// How one detail row is drawn, decided row by row.
struct RowStyle {
    bool bold = false;
    bool ruleAbove = false;
    bool ruleBelow = false;
};

struct DetailBand {
    double height = 4.5;
    double size = 8;
    QList<DetailColumn> columns;
};

class PageReport {
public:
    using StyleRule = std::function<RowStyle(const Dataset& rows, int row)>;

    // The paper: A4, portrait unless asked otherwise.
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};

    // On top of every page the page header, on the first page then the title,
    // then on every page the column header; the page footer at the bottom of
    // every page; the summary once after the last row, so on the last page
    // only. A band's fields read the first row for the title, the row that
    // opens the page for the headers (the last row on a page that holds only
    // the summary), the last row on the page for the footer and the last row
    // for the summary.
    Band pageHeader;
    Band title;
    Band columnHeader;
    DetailBand detail;
    Band summary;
    Band pageFooter;

    Dataset rows;
    StyleRule rowStyle;

    // The report's own title, as the pages print it: the pages' name
    // (PageModel::name).
    QString name;

    // A new page starts at each row whose value in this column differs from
    // the row before (empty: none), so its headers show the new value.
    QString breakColumn;
    // The number the first page prints; books continue their numbering.
    int firstPageNumber = 1;

    // Lays the report out into pages; an empty report still has one page.
    // A break column the rows lack throws ReportError.
    PageModel paginate() const;
};

} // namespace report

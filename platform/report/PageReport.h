#pragma once

#include "platform/report/Dataset.h"
#include "platform/report/PageModel.h"

#include <QMarginsF>
#include <functional>

namespace report {

// A banded page report on A4, as the lists, vouchers, books and receipts
// describe their laser output. Sizes in millimetres; positions inside a band
// are taken from the band's top and from the left margin.

// A fixed text of a band. "{page}" and "{pages}" in it stand for the page
// number and the page count.
struct BandText {
    double x = 0, y = 0, width = 0;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    double size = 9;
    double height = 0; // 0: down to the band's bottom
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
    QList<BandText> texts;
    QList<BandLine> lines;
    QList<BandBox> boxes;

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

    // Page header and column header on top of every page, the page footer at
    // the bottom of every page, the summary once after the last row.
    Band pageHeader;
    Band columnHeader;
    DetailBand detail;
    Band summary;
    Band pageFooter;

    Dataset rows;
    StyleRule rowStyle;

    // Lays the report out into pages; an empty report still has one page.
    PageModel paginate() const;
};

} // namespace report

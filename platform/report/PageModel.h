#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace report {

enum class Align { Left, Center, Right };

// Laid-out pages, in millimetres from the paper's top-left corner: what a
// preview, a printer and a PDF file all draw, and what tests read.
struct PageText {
    QRectF rect;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    double size = 9; // points
    bool monospace = false;
};

struct PageLine {
    QLineF line;
    double width = 0.2;
};

struct PageBox {
    QRectF rect;
    bool shaded = false;
};

struct Page {
    QList<PageText> texts;
    QList<PageLine> lines;
    QList<PageBox> boxes;

    // The first text item equal to the text; nullptr when there is none.
    const PageText* find(const QString& text) const;
};

struct PageModel {
    QSizeF paper{210, 297};
    QList<Page> pages;
    // The report's own title: the preview's caption and the name a PDF of
    // it is offered under.
    QString name;
};

} // namespace report

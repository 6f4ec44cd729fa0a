#pragma once

#include "platform/report/PageModel.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace report {

// The output of a text template: pages of fixed-width lines for a
// dot-matrix printer. With a page length every page has exactly that many
// lines; without one (continuous paper) a page is as long as its lines.
class TextPages {
public:
    TextPages() = default;
    TextPages(QList<QStringList> pages, int pageLength) : m_pages(std::move(pages)), m_pageLength(pageLength) {}

    const QList<QStringList>& pages() const { return m_pages; }
    int pageLength() const { return m_pageLength; }
    bool isEmpty() const { return m_pages.isEmpty(); }

    // Every line followed by "\n".
    QString text() const;
    // The text as a file: Windows-1254 with CR LF line ends.
    QByteArray fileBytes() const;
    // The lines on A4 sheets in a fixed-pitch font, for printing through a
    // page printer, under the report's name; an endless page is cut into
    // sheets of 66 lines.
    PageModel pageModel(const QString& name = {}) const;

private:
    QList<QStringList> m_pages;
    int m_pageLength = 0;
};

} // namespace report

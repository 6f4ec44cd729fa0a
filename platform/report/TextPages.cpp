/*
 * Turns the finished lines of a report into plain text, file bytes or a page model. The bytes are
 * made from the text, while the page model is laid out from the lines themselves, at one font size
 * that suits the widest line and the longest sheet of the whole report. The stored pages stay
 * unchanged.
 */
#include "platform/report/TextPages.h"

#include "platform/sys/TextCodec.h"

#include <algorithm>

namespace report {

namespace {
constexpr int SheetLines = 66;
// The sheet's writing area in millimetres.
constexpr double Left = 10, Top = 10, Width = 190, Height = 277;
// DejaVu Sans Mono: a character is 0.602 em wide; one point is 0.3528 mm.
// A little room is left, as devices round the font to whole pixels.
constexpr double CharEm = 0.602 * 1.04, PointMm = 0.3528;
} // namespace

QString TextPages::text() const
{
    QString out;
    for (const QStringList& page : m_pages)
        for (const QString& line : page)
            out += line + '\n';
    return out;
}

QByteArray TextPages::fileBytes() const
{
    QString out = text();
    out.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return sys::encode(out, sys::CodePage::Windows1254);
}

PageModel TextPages::pageModel(const QString& name) const
{
    QList<QStringList> sheets;
    for (const QStringList& page : m_pages) {
        if (m_pageLength > 0) {
            sheets << page;
            continue;
        }
        // A page of 150 lines gives sheets of 66, 66 and 18; a page without lines gives no sheet.
        for (int i = 0; i < page.size(); i += SheetLines)
            sheets << page.mid(i, SheetLines);
    }
    qsizetype columns = 80;
    int lines = SheetLines;
    for (const QStringList& sheet : sheets) {
        lines = std::max(lines, int(sheet.size()));
        for (const QString& line : sheet)
            columns = std::max(columns, line.size());
    }
    const double lineHeight = Height / lines;
    // 80 columns and 66 lines would allow about 10.8 and 11.9 points, so the 10 point cap decides;
    // 136 columns bring the size down to about 6.3.
    const double size = std::min({10.0, Width / (columns * CharEm * PointMm), lineHeight / PointMm});

    PageModel model;
    model.name = name;
    // A report without lines still gives a model with one blank page.
    if (sheets.isEmpty())
        sheets << QStringList();
    for (const QStringList& sheet : sheets) {
        Page page;
        // Blank lines add no text but keep their height, because the position comes from i.
        for (int i = 0; i < sheet.size(); ++i)
            if (!sheet[i].isEmpty())
                page.texts.append({QRectF(Left, Top + i * lineHeight, Width, lineHeight), sheet[i], Align::Left, false,
                                   size, true});
        model.pages << page;
    }
    return model;
}

} // namespace report

#pragma once

#include "platform/report/Dataset.h"
#include "platform/report/PageModel.h"
#include "platform/report/TextPages.h"

#include <QList>
#include <QString>
#include <optional>

namespace report {

// A text template for dot-matrix output in our own plain-text syntax
// (templates/TEMPLATES.md): bands of lines with literal text and fields
// "{Dataset.Column:width:align:format}".
class TextTemplate {
public:
    struct Field {
        QString dataset; // empty for the page number
        QString column;
        int width = 0;   // 0: as long as the value
        Align align = Align::Left;
        QString format;  // number pattern
    };
    struct Piece {
        QString literal;
        std::optional<Field> field;
    };
    using Line = QList<Piece>;

    // Reads a template's text; a syntax fault throws ReportError naming the
    // source (the file name) and the line.
    static TextTemplate parse(const QString& text, const QString& source = {});
    // Loads a template file: UTF-8, or Windows-1254 when the bytes are not
    // UTF-8. A missing file throws ReportError.
    static TextTemplate load(const QString& path);
    // The text of a template file, decoded as load() reads it.
    static QString readSource(const QString& path);

    // Fills the template. Every dataset and column it names must be given,
    // or ReportError is thrown before any line is made.
    TextPages render(const QList<NamedDataset>& data) const;

    int pageLength() const { return m_pageLength; }
    const QString& detailDataset() const { return m_detailDataset; }
    // The detail column whose change starts a new page; empty for none.
    const QString& breakColumn() const { return m_breakColumn; }

private:
    // The lines a detail row prints instead of the detail lines when its
    // column holds the value (as text).
    struct RowBand {
        QString column;
        QString value;
        QList<Line> lines;
    };
    const QList<Line>& rowLines(const Dataset& rows, int row) const;

    QString m_source;
    int m_pageLength = 0;
    QString m_detailDataset;
    QString m_breakColumn;
    QList<Line> m_header, m_title, m_detail, m_summary, m_footer;
    QList<RowBand> m_rowBands;
};

} // namespace report

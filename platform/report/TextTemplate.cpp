/*
 * Parses a text template into bands of literal and field pieces, then fills the bands from
 * datasets and lays them out as pages. Parser handles what stands within a line;
 * TextTemplate::parse handles the "@" commands and the rules that tie them together. render() has
 * Filler check the names against the data, then walks the detail rows while Filler holds the
 * current row and page number that the fields read. render() relies on what parse() has enforced,
 * such as room for at least one line between header and footer.
 */
#include "platform/report/TextTemplate.h"

#include "platform/report/ReportError.h"
#include "platform/sys/TextCodec.h"

#include <QFile>
#include <QStringDecoder>

namespace report {

namespace {

// A template is a file anyone can edit: far above any form a printer takes
// (66 lines, 136 columns), low enough that filling a page or a field never
// takes minutes or all the memory.
constexpr int MaxPageLength = 1000;
constexpr int MaxFieldWidth = 1000;

// Reading a template, line by line.
class Parser {
public:
    explicit Parser(const QString& source) : m_source(source) {}

    // Never returns, which is why callers go on without a return or else after it. The line number
    // counts from 1, and "Şablon" stands in when no source name was given.
    [[noreturn]] void fail(int line, const QString& what) const
    {
        const QString where = m_source.isEmpty() ? QStringLiteral("Şablon") : m_source;
        throw ReportError(QStringLiteral("%1, satır %2: %3").arg(where, QString::number(line), what));
    }

    // Splits a line into pieces, gathering literal text until a field begins. "No {Fis.No:6} {{x}"
    // becomes the literal "No ", the field Fis.No of width 6 and the literal " {x}": a doubled "{"
    // prints one, and a "}" outside a field is plain text.
    TextTemplate::Line parseLine(const QString& text, int number) const
    {
        TextTemplate::Line line;
        QString literal;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] != '{') {
                literal += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '{') {
                literal += '{';
                ++i;
                continue;
            }
            // The first "}" ends the field, so a format cannot contain one.
            const int close = text.indexOf('}', i + 1);
            if (close < 0)
                fail(number, QStringLiteral("alanın kapanış parantezi \"}\" yok."));
            if (!literal.isEmpty())
                line.append({literal, std::nullopt});
            literal.clear();
            line.append({QString(), parseField(text.mid(i + 1, close - i - 1), number)});
            i = close;
        }
        if (!literal.isEmpty())
            line.append({literal, std::nullopt});
        return line;
    }

private:
    // Reads the inside of the braces, name:width:align:format, where all but the name may be left
    // out or blank. "Fis.Tutar:12::0.00" gives width 12 and format "0.00", and is right-aligned
    // because it has a format and no alignment of its own.
    TextTemplate::Field parseField(const QString& written, int number) const
    {
        const QStringList parts = written.split(':');
        TextTemplate::Field field;
        const QString name = parts[0].trimmed();
        // PAGE leaves the dataset empty, which is how check() and fieldText() recognise the page
        // number.
        if (name.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) != 0) {
            // The first dot divides the name, so "A.B.C" is column "B.C" of dataset "A".
            const int dot = name.indexOf('.');
            if (dot <= 0 || dot == name.size() - 1)
                fail(number, QStringLiteral("\"%1\" alanı Veri.Kolon biçiminde yazılmalı.").arg(name));
            field.dataset = name.left(dot);
            field.column = name.mid(dot + 1);
        }
        // Splitting at ":" also cuts a format that contains colons, so the remaining parts are
        // joined again. This comes before the alignment, whose default depends on the format.
        if (parts.size() > 3)
            field.format = parts.mid(3).join(':').trimmed();
        if (parts.size() > 1 && !parts[1].trimmed().isEmpty()) {
            bool ok = false;
            field.width = parts[1].trimmed().toInt(&ok);
            if (!ok || field.width < 1)
                fail(number, QStringLiteral("\"%1\" alanının genişliği geçersiz.").arg(name));
            if (field.width > MaxFieldWidth)
                fail(number, QStringLiteral("\"%1\" alanının genişliği en çok %2 karakter olabilir.")
                                 .arg(name, QString::number(MaxFieldWidth)));
        }
        const QString align = parts.size() > 2 ? parts[2].trimmed().toUpper() : QString();
        if (align.isEmpty())
            field.align = field.format.isEmpty() ? Align::Left : Align::Right;
        else if (align == QLatin1String("L"))
            field.align = Align::Left;
        else if (align == QLatin1String("R"))
            field.align = Align::Right;
        else if (align == QLatin1String("C"))
            field.align = Align::Center;
        else
            fail(number, QStringLiteral("\"%1\" alanının hizası L, R ya da C olmalı.").arg(name));
        return field;
    }

    QString m_source;
};

// Ignores letter case and takes the first match. The pointer leads into the caller's list and is
// good only while that list lives unchanged.
const NamedDataset* findData(const QList<NamedDataset>& data, const QString& name)
{
    for (const NamedDataset& d : data)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Filling the bands: each dataset has a current row (the detail dataset the
// row printed last, the others their first row).
class Filler {
public:
    // Keeps a reference to the list, which must therefore outlive the filler.
    Filler(const QList<NamedDataset>& data) : m_data(data) {}

    // Must pass for a band before fill() is called on it, because fieldText() uses the dataset it
    // looks up without testing for null.
    void check(const QList<TextTemplate::Line>& band) const
    {
        for (const TextTemplate::Line& line : band)
            for (const TextTemplate::Piece& piece : line) {
                if (!piece.field || piece.field->dataset.isEmpty())
                    continue;
                const NamedDataset* d = findData(m_data, piece.field->dataset);
                if (!d)
                    throw ReportError(QStringLiteral("Rapor verisi bulunamadı : ") + piece.field->dataset);
                if (d->rows.column(piece.field->column) < 0)
                    throw ReportError(QStringLiteral("Rapor alanı bulunamadı : ") + piece.field->dataset + '.' +
                                      piece.field->column);
            }
    }

    // The key is in lower case so that a field finds its row however the template spells the
    // dataset. A dataset with no row set is read at row 0.
    void setRow(const QString& dataset, int row) { m_rows[dataset.toLower()] = row; }
    void setPage(int page) { m_page = page; }

    // Gives exactly one output line for each template line, even a blank one. render() counts on
    // this when it uses a band's size to decide whether its block fits. Blanks at the end,
    // including the padding of a last field, are cut off.
    QStringList fill(const QList<TextTemplate::Line>& band) const
    {
        QStringList out;
        for (const TextTemplate::Line& line : band) {
            QString text;
            for (const TextTemplate::Piece& piece : line)
                text += piece.field ? fieldText(*piece.field) : piece.literal;
            while (text.endsWith(' '))
                text.chop(1);
            out << text;
        }
        return out;
    }

private:
    QString fieldText(const TextTemplate::Field& f) const
    {
        QString value;
        bool numeric = false;
        if (f.dataset.isEmpty()) {
            value = QString::number(m_page);
        } else {
            const NamedDataset* d = findData(m_data, f.dataset);
            const QVariant v = d->rows.value(m_rows.value(f.dataset.toLower(), 0), f.column);
            value = valueText(v, f.format);
            // Only a number printed through a format counts as a figure; other values may be cut
            // short.
            numeric = !f.format.isEmpty() && isNumber(v);
        }
        if (f.width <= 0)
            return value;
        // At width 5, the text "Ankara" prints as "Ankar", but a formatted 1234.50 prints as
        // "*****".
        if (value.size() > f.width)
            // A figure cut short would print a wrong amount: show it cannot fit.
            return numeric ? QString(f.width, '*') : value.left(f.width);
        const int space = f.width - int(value.size());
        switch (f.align) {
        case Align::Left: return value + QString(space, ' ');
        case Align::Right: return QString(space, ' ') + value;
        // An odd blank goes to the right: "ABC" in width 10 gets 3 blanks before it and 4 after.
        case Align::Center: return QString(space / 2, ' ') + value + QString(space - space / 2, ' ');
        }
        return value;
    }

    const QList<NamedDataset>& m_data;
    QHash<QString, int> m_rows;
    int m_page = 1;
};

} // namespace

// Goes through the lines once, adding each text line to the band opened by the latest band
// command. Rules that involve two commands are checked after the loop, so those commands can stand
// in either order.
TextTemplate TextTemplate::parse(const QString& text, const QString& source)
{
    Parser parser(source);
    TextTemplate t;
    t.m_source = source;
    // Points into t at the band being filled, and is null until the first band command.
    QList<Line>* band = nullptr;
    QSet<QString> seen;
    QString newPageDataset;
    QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
    // The end of the file's last line does not start another line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Line numbers kept for the checks after the loop. They start at 1, so a newPageAt of 0 means
    // there was no @NEWPAGE.
    int linesAt = 0, newPageAt = 0;
    QList<std::pair<int, QString>> rowBandDatasets; // line and dataset of each @WHEN
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // "@#" starts a remark and "@@" a text line that begins with "@"; any other "@" line is a
        // command.
        if (line.startsWith('@') && !line.startsWith(QLatin1String("@@"))) {
            if (line.startsWith(QLatin1String("@#")))
                continue;
            const QStringList words = line.mid(1).split(' ', Qt::SkipEmptyParts);
            const QString word = words.value(0).toUpper();
            // @WHEN once for each column and value, the others once.
            const QString once = word == QLatin1String("WHEN") ? line.trimmed().mid(1) : word;
            if (seen.contains(once))
                parser.fail(number, QStringLiteral("@%1 bir kez yazılabilir.").arg(once));
            seen.insert(once);
            // 0 is accepted and means continuous paper, the same as leaving @LINES out.
            if (word == QLatin1String("LINES")) {
                bool ok = false;
                t.m_pageLength = words.value(1).toInt(&ok);
                linesAt = number;
                if (!ok || t.m_pageLength < 0 || words.size() != 2)
                    parser.fail(number, QStringLiteral("@LINES ardından sayfa boyu (satır sayısı) yazılmalı."));
                if (t.m_pageLength > MaxPageLength)
                    parser.fail(number, QStringLiteral("Sayfa boyu (@LINES) en çok %1 satır olabilir.")
                                            .arg(QString::number(MaxPageLength)));
            } else if (word == QLatin1String("HEADER")) {
                band = &t.m_header;
            } else if (word == QLatin1String("TITLE")) {
                band = &t.m_title;
            } else if (word == QLatin1String("NEWPAGE")) {
                const QString name = words.value(1);
                const int dot = name.indexOf('.');
                if (words.size() != 2 || dot <= 0 || dot == name.size() - 1)
                    parser.fail(number, QStringLiteral("@NEWPAGE ardından Veri.Kolon yazılmalı."));
                newPageDataset = name.left(dot);
                t.m_breakColumn = name.mid(dot + 1);
                newPageAt = number;
            } else if (word == QLatin1String("DETAIL")) {
                if (words.size() != 2)
                    parser.fail(number, QStringLiteral("@DETAIL ardından veri adı yazılmalı."));
                t.m_detailDataset = words[1];
                band = &t.m_detail;
            } else if (word == QLatin1String("WHEN")) {
                const QString condition = words.value(1);
                const int dot = condition.indexOf('.');
                const int equals = condition.indexOf('=');
                // In "Stok.Tip=A" the dot is at 4 and the equals sign at 8, giving column "Tip"
                // and value "A". The first "=" divides, so the value may contain others, but not a
                // blank, as that would make a third word.
                if (words.size() != 2 || dot <= 0 || equals <= dot + 1 || equals == condition.size() - 1)
                    parser.fail(number, QStringLiteral("@WHEN ardından Veri.Kolon=değer yazılmalı."));
                rowBandDatasets.append({number, condition.left(dot)});
                t.m_rowBands.append({condition.mid(dot + 1, equals - dot - 1), condition.mid(equals + 1), {}});
                // Taken after the append, which may move the list's elements. The next append
                // comes only with another @WHEN, which sets the pointer anew.
                band = &t.m_rowBands.last().lines;
            } else if (word == QLatin1String("SUMMARY")) {
                band = &t.m_summary;
            } else if (word == QLatin1String("FOOTER")) {
                band = &t.m_footer;
            } else {
                parser.fail(number, QStringLiteral("Bilinmeyen komut : ") + line.trimmed());
            }
            continue;
        }
        if (!band)
            continue; // text before the first band describes the template
        if (line.startsWith(QLatin1String("@@")))
            line.remove(0, 1);
        band->append(parser.parseLine(line, number));
    }
    // Only the column name is kept in the template, so the dataset has to be the detail one. As
    // the name before the dot is never empty, this also means that a break column implies a detail
    // dataset.
    if (newPageAt > 0 && newPageDataset.compare(t.m_detailDataset, Qt::CaseInsensitive) != 0)
        parser.fail(newPageAt, QStringLiteral("@NEWPAGE alanı @DETAIL verisinin bir kolonu olmalı."));
    for (const auto& [at, dataset] : rowBandDatasets)
        if (dataset.compare(t.m_detailDataset, Qt::CaseInsensitive) != 0)
            parser.fail(at, QStringLiteral("@WHEN alanı @DETAIL verisinin bir kolonu olmalı."));
    // At least one line must remain between header and footer, or place() would find every new
    // page already full.
    if (t.m_pageLength > 0 && t.m_header.size() + t.m_footer.size() >= t.m_pageLength)
        parser.fail(linesAt, QStringLiteral("Sayfa boyu (@LINES) başlık ve dip satırlarına yetmiyor."));
    return t;
}

QString TextTemplate::readSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Rapor şablonu bulunamadı : ") + path);
    const QByteArray bytes = file.readAll();
    // UTF-8 is tried first because wrong bytes show up in it: "ş" in Windows-1254 is the byte FE,
    // which never occurs in UTF-8. The error state can be asked for only after decoding.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? sys::decode(bytes, sys::CodePage::Windows1254) : text;
}

TextTemplate TextTemplate::load(const QString& path)
{
    // Faults are reported under the bare file name, the part after the last "/".
    return parse(readSource(path), path.section('/', -1));
}

// The first @WHEN band in template order whose value equals the column's text wins, letter case
// included. The result refers to a band of this template, so it must not outlive it.
const QList<TextTemplate::Line>& TextTemplate::rowLines(const Dataset& rows, int row) const
{
    for (const RowBand& b : m_rowBands)
        if (rows.value(row, b.column).toString() == b.value)
            return b.lines;
    return m_detail;
}

// Lays out the pages from top to bottom: header, title on the first page, a block for each detail
// row, summary, footer. Names are checked before the first line is made, so a wrong one throws
// without a partial result.
TextPages TextTemplate::render(const QList<NamedDataset>& data) const
{
    Filler filler(data);
    const NamedDataset* detail = nullptr;
    if (!m_detailDataset.isEmpty()) {
        detail = findData(data, m_detailDataset);
        if (!detail)
            throw ReportError(QStringLiteral("Rapor verisi bulunamadı : ") + m_detailDataset);
    }
    for (const QList<Line>* band : {&m_header, &m_title, &m_detail, &m_summary, &m_footer})
        filler.check(*band);
    for (const RowBand& b : m_rowBands) {
        filler.check(b.lines);
        // detail cannot be null here, since parse() accepts a @WHEN only on the @DETAIL dataset.
        if (detail->rows.column(b.column) < 0)
            throw ReportError(QStringLiteral("Rapor alanı bulunamadı : ") + m_detailDataset + '.' + b.column);
    }
    const int breakAt = m_breakColumn.isEmpty() ? -1 : detail->rows.column(m_breakColumn);
    if (!m_breakColumn.isEmpty() && breakAt < 0)
        throw ReportError(QStringLiteral("Rapor alanı bulunamadı : ") + m_detailDataset + '.' + m_breakColumn);

    // The detail dataset's current row is the row printed last, so a footer
    // reads the last row of its page; a page is opened after the row that
    // opens it is made current, so its header reads that row.
    QList<QStringList> pages;
    QStringList page;
    int top = 0; // lines of the page above its first row
    const int room = m_pageLength > 0 ? m_pageLength - int(m_footer.size()) : -1;
    auto finishPage = [&] {
        if (m_pageLength > 0)
            while (page.size() < room)
                page << QString();
        page << filler.fill(m_footer);
        pages << page;
        page.clear();
    };
    auto startPage = [&] {
        // The number comes from the pages already finished, so finishPage() must have run for the
        // previous page. It is set before the header is filled, as the header may print it.
        filler.setPage(int(pages.size()) + 1);
        page = filler.fill(m_header);
        top = int(page.size());
    };
    auto turnPage = [&] {
        finishPage();
        startPage();
    };
    auto fits = [&](qsizetype lines) { return room < 0 || page.size() + lines <= room; };
    // A block longer than the rest of a page runs over onto the next.
    auto place = [&](const QStringList& block) {
        for (const QString& line : block) {
            // Tested before each line and not after the last, so a block that exactly fills the
            // page does not open an empty one.
            if (room >= 0 && page.size() >= room)
                turnPage();
            page << line;
        }
    };

    startPage();
    if (!m_title.isEmpty()) {
        place(filler.fill(m_title));
        // The title counts as part of the page's top, so a first page with only header and title
        // still holds no row.
        top = int(page.size());
    }
    // A row's block that does not fit, or whose break column changes, opens
    // a new page (unless the page holds no row yet).
    const int rows = detail ? detail->rows.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        const QList<Line>& lines = rowLines(detail->rows, r);
        // Compares with the row just before only, so the rows must come grouped by the break
        // column; a value that returns later starts another page.
        const bool changed = breakAt >= 0 && r > 0 && detail->rows.value(r, breakAt) != detail->rows.value(r - 1, breakAt);
        // With room 63 and 61 lines used, a block of 3 opens a new page. If the page holds no row
        // yet the block starts here anyway, and place() splits it when it is too long.
        const bool opens = page.size() > top && (changed || !fits(lines.size()));
        if (opens)
            finishPage();
        filler.setRow(m_detailDataset, r);
        if (opens)
            startPage();
        place(filler.fill(lines));
    }
    if (!m_summary.isEmpty()) {
        // No row is set for the summary, so its fields, and the header of a page opened for it,
        // read the last detail row.
        if (page.size() > top && !fits(m_summary.size()))
            turnPage();
        place(filler.fill(m_summary));
    }
    // Runs even without detail rows, so the result has at least one page, with its header and
    // footer.
    finishPage();
    return TextPages(pages, m_pageLength);
}

} // namespace report

#include "platform/report/TextTemplate.h"

#include "platform/report/ReportError.h"
#include "platform/sys/TextCodec.h"

#include <QFile>
#include <QStringDecoder>

namespace report {

namespace {

// Reading a template, line by line.
class Parser {
public:
    explicit Parser(const QString& source) : m_source(source) {}

    [[noreturn]] void fail(int line, const QString& what) const
    {
        const QString where = m_source.isEmpty() ? QStringLiteral("Şablon") : m_source;
        throw ReportError(QStringLiteral("%1, satır %2: %3").arg(where).arg(line).arg(what));
    }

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
    TextTemplate::Field parseField(const QString& written, int number) const
    {
        const QStringList parts = written.split(':');
        TextTemplate::Field field;
        const QString name = parts[0].trimmed();
        if (name.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) != 0) {
            const int dot = name.indexOf('.');
            if (dot <= 0 || dot == name.size() - 1)
                fail(number, QStringLiteral("\"%1\" alanı Veri.Kolon biçiminde yazılmalı.").arg(name));
            field.dataset = name.left(dot);
            field.column = name.mid(dot + 1);
        }
        if (parts.size() > 3)
            field.format = parts.mid(3).join(':').trimmed();
        if (parts.size() > 1 && !parts[1].trimmed().isEmpty()) {
            bool ok = false;
            field.width = parts[1].trimmed().toInt(&ok);
            if (!ok || field.width < 1)
                fail(number, QStringLiteral("\"%1\" alanının genişliği geçersiz.").arg(name));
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
    Filler(const QList<NamedDataset>& data) : m_data(data) {}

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

    void setRow(const QString& dataset, int row) { m_rows[dataset.toLower()] = row; }
    void setPage(int page) { m_page = page; }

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
            numeric = !f.format.isEmpty() && isNumber(v);
        }
        if (f.width <= 0)
            return value;
        if (value.size() > f.width)
            // A figure cut short would print a wrong amount: show it cannot fit.
            return numeric ? QString(f.width, '*') : value.left(f.width);
        const int space = f.width - int(value.size());
        switch (f.align) {
        case Align::Left: return value + QString(space, ' ');
        case Align::Right: return QString(space, ' ') + value;
        case Align::Center: return QString(space / 2, ' ') + value + QString(space - space / 2, ' ');
        }
        return value;
    }

    const QList<NamedDataset>& m_data;
    QHash<QString, int> m_rows;
    int m_page = 1;
};

} // namespace

TextTemplate TextTemplate::parse(const QString& text, const QString& source)
{
    Parser parser(source);
    TextTemplate t;
    t.m_source = source;
    QList<Line>* band = nullptr;
    QSet<QString> seen;
    QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
    // The end of the file's last line does not start another line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    int linesAt = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('@') && !line.startsWith(QLatin1String("@@"))) {
            if (line.startsWith(QLatin1String("@#")))
                continue;
            const QStringList words = line.mid(1).split(' ', Qt::SkipEmptyParts);
            const QString word = words.value(0).toUpper();
            if (seen.contains(word))
                parser.fail(number, QStringLiteral("@%1 bir kez yazılabilir.").arg(word));
            seen.insert(word);
            if (word == QLatin1String("LINES")) {
                bool ok = false;
                t.m_pageLength = words.value(1).toInt(&ok);
                linesAt = number;
                if (!ok || t.m_pageLength < 0 || words.size() != 2)
                    parser.fail(number, QStringLiteral("@LINES ardından sayfa boyu (satır sayısı) yazılmalı."));
            } else if (word == QLatin1String("HEADER")) {
                band = &t.m_header;
            } else if (word == QLatin1String("DETAIL")) {
                if (words.size() != 2)
                    parser.fail(number, QStringLiteral("@DETAIL ardından veri adı yazılmalı."));
                t.m_detailDataset = words[1];
                band = &t.m_detail;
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
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? sys::decode(bytes, sys::CodePage::Windows1254) : text;
}

TextTemplate TextTemplate::load(const QString& path)
{
    return parse(readSource(path), path.section('/', -1));
}

TextPages TextTemplate::render(const QList<NamedDataset>& data) const
{
    Filler filler(data);
    const NamedDataset* detail = nullptr;
    if (!m_detailDataset.isEmpty()) {
        detail = findData(data, m_detailDataset);
        if (!detail)
            throw ReportError(QStringLiteral("Rapor verisi bulunamadı : ") + m_detailDataset);
    }
    for (const QList<Line>* band : {&m_header, &m_detail, &m_summary, &m_footer})
        filler.check(*band);

    QList<QStringList> pages;
    QStringList page;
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
        filler.setPage(int(pages.size()) + 1);
        page = filler.fill(m_header);
    };
    // A block that does not fit goes to the next page, whole; a block longer
    // than a page starts on a fresh page and runs over it.
    auto place = [&](const QStringList& block) {
        if (room >= 0 && page.size() + block.size() > room && page.size() > m_header.size()) {
            finishPage();
            startPage();
        }
        for (const QString& line : block) {
            if (room >= 0 && page.size() >= room) {
                finishPage();
                startPage();
            }
            page << line;
        }
    };

    startPage();
    const int rows = detail ? detail->rows.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        filler.setRow(m_detailDataset, r);
        place(filler.fill(m_detail));
    }
    if (!m_summary.isEmpty())
        place(filler.fill(m_summary));
    finishPage();
    return TextPages(pages, m_pageLength);
}

} // namespace report

#include "platform/report/PdfJoin.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace report {

namespace {

// A PDF file taken apart into its numbered objects.
struct PdfFile {
    // Views into the file's bytes, which outlive them.
    QByteArrayView header;             // what comes before the first object
    QMap<int, QByteArrayView> objects; // by number: from "N 0 obj" to the next object
    int root = 0, info = 0, pages = 0;
    QList<int> kids; // the pages, in order

    // Whether an object goes into the joined file under a number of its
    // own: all but the part's information, catalogue and page tree.
    bool numberedAnew(int number) const { return number != pages && number != root && number != info; }
};

// The number of the object a key of the text refers to ("/Root 2 0 R"); 0
// when there is none.
int reference(QByteArrayView text, const QString& key)
{
    const QRegularExpression re(QRegularExpression::escape(key) + QStringLiteral("\\s+(\\d+) 0 R"));
    return re.match(QString::fromLatin1(text)).captured(1).toInt();
}

std::optional<PdfFile> readPdf(const QByteArray& pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return {};
    bool ok = false;
    const qsizetype xref = pdf.mid(startxref + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref"))
        return {};
    const QList<QByteArray> lines = pdf.mid(xref, startxref - xref).split('\n');
    const QList<QByteArray> section = lines.value(1).trimmed().split(' ');
    const int first = section.value(0).toInt();
    const int count = section.value(1).toInt();
    if (section.size() != 2 || count <= 0 || lines.size() < count + 2)
        return {};
    QMap<qsizetype, int> byOffset; // the objects in the order they are written
    for (int i = 0; i < count; ++i) {
        const QList<QByteArray> entry = lines[2 + i].trimmed().split(' ');
        if (entry.size() != 3)
            return {};
        if (entry[2] == "n")
            byOffset.insert(entry[0].toLongLong(), first + i);
    }
    if (byOffset.isEmpty())
        return {};
    PdfFile file;
    file.header = QByteArrayView(pdf).first(byOffset.firstKey());
    for (auto it = byOffset.cbegin(); it != byOffset.cend(); ++it) {
        const auto next = std::next(it);
        const qsizetype end = next == byOffset.cend() ? xref : next.key();
        const QByteArrayView object = QByteArrayView(pdf).sliced(it.key(), end - it.key());
        if (!object.startsWith(QByteArray::number(it.value()) + " 0 obj"))
            return {};
        file.objects.insert(it.value(), object);
    }
    const QByteArray trailer = pdf.mid(pdf.indexOf("trailer", xref), startxref);
    file.root = reference(trailer, QStringLiteral("/Root"));
    file.info = reference(trailer, QStringLiteral("/Info"));
    file.pages = reference(file.objects.value(file.root), QStringLiteral("/Pages"));
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    const QString list = kids.match(QString::fromLatin1(file.objects.value(file.pages))).captured(1);
    for (const QRegularExpressionMatch& m : ref.globalMatch(list))
        file.kids.append(m.captured(1).toInt());
    if (!file.root || !file.info || !file.pages || file.kids.isEmpty())
        return {};
    return file;
}

// Appends to `out` the object under the numbers given: its own number, the
// objects it refers to ("N 0 obj", "N 0 R"), and, for a font subset, a name
// made from its new number (the writer names subsets by their numbers, and
// two parts' subsets must not share a name). A stream's bytes stay as they
// are.
void appendRenumbered(QByteArray& out, QByteArrayView object, const QHash<int, int>& numbers)
{
    const qsizetype stream = object.indexOf(">>\nstream\n");
    const QByteArrayView head(object.constData(), stream < 0 ? object.size() : stream + 2);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isWord = [&](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const qsizetype begin = out.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (!isDigit(head[i]) || (i > 0 && isWord(head[i - 1])))
            continue;
        qsizetype end = i;
        while (end < head.size() && isDigit(head[end]))
            ++end;
        const QByteArrayView rest = head.sliced(end);
        const qsizetype kind = rest.startsWith(" 0 obj") ? 6 : rest.startsWith(" 0 R") ? 4 : 0;
        if (kind == 0 || (end + kind < head.size() && isWord(head[end + kind]))) {
            i = end - 1;
            continue;
        }
        out += head.sliced(copied, i - copied);
        out += QByteArray::number(numbers.value(head.sliced(i, end - i).toInt()));
        copied = end;
        i = end + kind - 1;
    }
    out += head.sliced(copied);
    static constexpr QByteArrayView SUBSET("/FontName /");
    if (const qsizetype name = out.indexOf(SUBSET, begin); name >= 0) {
        const qsizetype at = name + SUBSET.size();
        const bool tagged = out.size() > at + 6 && out[at + 6] == '+'
                            && std::all_of(out.cbegin() + at, out.cbegin() + at + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
        if (tagged)
            for (int n = numbers.value(object.first(object.indexOf(' ')).toInt()), k = 0; k < 6; ++k, n /= 26)
                out[at + k] = char('A' + n % 26);
    }
    out += object.sliced(head.size());
}

} // namespace

QByteArray joinPdfs(const std::vector<QByteArray>& parts)
{
    std::vector<PdfFile> files;
    for (const QByteArray& part : parts) {
        std::optional<PdfFile> file = readPdf(part);
        if (!file)
            return {};
        files.push_back(std::move(*file));
    }
    if (files.empty())
        return {};
    // The first part's information and catalogue, one page tree for all;
    // the other parts' own are left out. The objects keep their order, so
    // they are numbered in the order they are written.
    constexpr int INFO = 1, ROOT = 2, PAGES = 3;
    int next = PAGES + 1;
    std::vector<QHash<int, int>> numbering(files.size());
    QStringList kids;
    for (size_t p = 0; p < files.size(); ++p) {
        const PdfFile& file = files[p];
        QHash<int, int>& numbers = numbering[p];
        numbers.insert(file.pages, PAGES);
        if (p == 0) {
            numbers.insert(file.root, ROOT);
            numbers.insert(file.info, INFO);
        }
        for (auto it = file.objects.cbegin(); it != file.objects.cend(); ++it)
            if (file.numberedAnew(it.key()))
                numbers.insert(it.key(), next++);
        for (int kid : file.kids)
            kids << QStringLiteral("%1 0 R").arg(numbers.value(kid));
    }
    static const QRegularExpression kidList(QStringLiteral("/Kids\\s*\\[[^\\]]*\\]"));
    static const QRegularExpression count(QStringLiteral("/Count \\d+"));
    const PdfFile& first = files.front();
    QByteArray pagesObject;
    appendRenumbered(pagesObject, first.objects.value(first.pages), numbering[0]);
    QString pages = QString::fromLatin1(pagesObject);
    pages.replace(kidList, QStringLiteral("/Kids \n[\n") + kids.join(QLatin1Char('\n')) + QStringLiteral("\n]"));
    pages.replace(count, QStringLiteral("/Count ") + QString::number(kids.size()));

    QByteArray pdf = first.header.toByteArray();
    qsizetype size = 0;
    for (const QByteArray& part : parts)
        size += part.size();
    pdf.reserve(size + 64 * next);
    QByteArray xref = "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    const auto startObject = [&] { xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n"; };
    const auto write = [&](QByteArrayView object, const QHash<int, int>& numbers) {
        startObject();
        appendRenumbered(pdf, object, numbers);
    };
    write(first.objects.value(first.info), numbering[0]);
    write(first.objects.value(first.root), numbering[0]);
    startObject();
    pdf += pages.toLatin1();
    for (size_t p = 0; p < files.size(); ++p) {
        const PdfFile& file = files[p];
        for (auto it = file.objects.cbegin(); it != file.objects.cend(); ++it)
            if (file.numberedAnew(it.key()))
                write(it.value(), numbering[p]);
    }
    const qsizetype start = pdf.size();
    pdf += xref;
    pdf += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n"
           + QByteArray::number(start) + "\n%%EOF\n";
    return pdf;
}

} // namespace report

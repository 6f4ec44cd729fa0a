#include "platform/report/PdfJoin.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <optional>

namespace report {

namespace {

// A PDF file taken apart into its numbered objects.
struct PdfFile {
    QByteArray header;             // what comes before the first object
    QMap<int, QByteArray> objects; // by number: from "N 0 obj" to the next object
    int root = 0, info = 0, pages = 0;
    QList<int> kids; // the pages, in order
};

// The number of the object a key of the text refers to ("/Root 2 0 R"); 0
// when there is none.
int reference(const QByteArray& text, const QString& key)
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
    file.header = pdf.left(byOffset.firstKey());
    for (auto it = byOffset.cbegin(); it != byOffset.cend(); ++it) {
        const auto next = std::next(it);
        const qsizetype end = next == byOffset.cend() ? xref : next.key();
        const QByteArray object = pdf.mid(it.key(), end - it.key());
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

// The object under the numbers given: its own number, the objects it refers
// to, and, for a font subset, a name made from its new number (the writer
// names subsets by their numbers, and two parts' subsets must not share a
// name). A stream's bytes stay as they are.
QByteArray renumbered(const QByteArray& object, const QHash<int, int>& numbers)
{
    const qsizetype stream = object.indexOf(">>\nstream\n");
    const qsizetype end = stream < 0 ? object.size() : stream + 2;
    const QString text = QString::fromLatin1(object.left(end));
    static const QRegularExpression number(QStringLiteral("\\b(\\d+) 0 (obj|R)\\b"));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : number.globalMatch(text)) {
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QString::number(numbers.value(m.captured(1).toInt())) + QStringLiteral(" 0 ") + m.captured(2);
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    static const QRegularExpression subset(QStringLiteral("/FontName /[A-Z]{6}\\+"));
    const QRegularExpressionMatch m = subset.match(out);
    if (m.hasMatch()) {
        QString tag;
        for (int n = numbers.value(object.left(object.indexOf(' ')).toInt()), i = 0; i < 6; ++i, n /= 26)
            tag += QChar(u'A' + n % 26);
        out.replace(m.capturedStart() + 11, 6, tag);
    }
    return out.toLatin1() + object.mid(end);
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
    // the other parts' own are left out.
    constexpr int INFO = 1, ROOT = 2, PAGES = 3;
    int next = PAGES + 1;
    QMap<int, QByteArray> objects;
    QStringList kids;
    for (size_t p = 0; p < files.size(); ++p) {
        const PdfFile& file = files[p];
        QHash<int, int> numbers;
        numbers.insert(file.pages, PAGES);
        if (p == 0) {
            numbers.insert(file.root, ROOT);
            numbers.insert(file.info, INFO);
        }
        for (auto it = file.objects.cbegin(); it != file.objects.cend(); ++it)
            if (it.key() != file.pages && it.key() != file.root && it.key() != file.info)
                numbers.insert(it.key(), next++);
        for (auto it = file.objects.cbegin(); it != file.objects.cend(); ++it)
            if (numbers.contains(it.key()) && (p == 0 || it.key() != file.pages))
                objects.insert(numbers.value(it.key()), renumbered(it.value(), numbers));
        for (int kid : file.kids)
            kids << QStringLiteral("%1 0 R").arg(numbers.value(kid));
    }
    static const QRegularExpression kidList(QStringLiteral("/Kids\\s*\\[[^\\]]*\\]"));
    static const QRegularExpression count(QStringLiteral("/Count \\d+"));
    QString pages = QString::fromLatin1(objects.value(PAGES));
    pages.replace(kidList, QStringLiteral("/Kids \n[\n") + kids.join(QLatin1Char('\n')) + QStringLiteral("\n]"));
    pages.replace(count, QStringLiteral("/Count ") + QString::number(kids.size()));
    objects.insert(PAGES, pages.toLatin1());

    QByteArray pdf = files.front().header;
    qsizetype size = 0;
    for (const QByteArray& part : parts)
        size += part.size();
    pdf.reserve(size + 64 * next);
    QByteArray xref = "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += it.value();
    }
    const qsizetype start = pdf.size();
    pdf += xref;
    pdf += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n"
           + QByteArray::number(start) + "\n%%EOF\n";
    return pdf;
}

} // namespace report

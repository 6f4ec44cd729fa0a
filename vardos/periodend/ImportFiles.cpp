#include "vardos/periodend/ImportFiles.h"

#include "platform/format/NumberFormat.h"
#include "platform/office/WorkbookReader.h"
#include "platform/sys/Parallel.h"
#include "platform/sys/TextCodec.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <vector>

namespace vardos {

namespace {

bool isBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

QByteArrayView trimmedBytes(QByteArrayView field)
{
    while (!field.isEmpty() && isBlankByte(field.front()))
        field = field.sliced(1);
    while (!field.isEmpty() && isBlankByte(field.back()))
        field.chop(1);
    return field;
}

QString dotted(const QString& unit, const QString& a, const QString& b, const QString& c)
{
    return unit + QLatin1Char('.') + a + QLatin1Char('.') + b + QLatin1Char('.') + c;
}

// The value of a field of digits only; nothing for anything else.
std::optional<qint64> digitsValue(QByteArrayView field)
{
    if (field.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The fields of one raw line by 1-based byte positions; a field past the
// end of a short line is shorter or empty. What cannot be read is noted.
// A year of rows is read here: fields are views of the line, converted
// only once they are cut.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView line) : m_line(line) {}

    // The line ends inside the field: some of its characters are missing.
    bool cut(int from, int to) const { return m_line.size() >= from && m_line.size() < to; }

    QByteArrayView raw(int from, int to) const
    {
        const qsizetype start = std::min<qsizetype>(from - 1, m_line.size());
        return m_line.sliced(start, std::min<qsizetype>(to, m_line.size()) - start);
    }
    QString text(int from, int to) const { return TURKCE(raw(from, to)); }
    QString plain(int from, int to) const { return QString::fromLatin1(trimmedBytes(raw(from, to))); }

    // Digits only; anything else, or a field the line ends inside, is a
    // problem.
    QString code(int from, int to, const QString& what)
    {
        const QByteArrayView value = trimmedBytes(raw(from, to));
        if (cut(from, to))
            m_problems << what + QStringLiteral(" eksik ('") + QString::fromLatin1(value) + QStringLiteral("')");
        else if (!digitsValue(value))
            m_problems << what + QStringLiteral(" sayı değil ('") + QString::fromLatin1(value) + QStringLiteral("')");
        return QString::fromLatin1(value);
    }
    int number(int from, int to, const QString& what) { return code(from, to, what).toInt(); }
    // A number that must lie in [lowest, highest].
    int number(int from, int to, const QString& what, int lowest, int highest)
    {
        const qsizetype known = m_problems.size();
        const QString digits = code(from, to, what);
        const int value = digits.toInt();
        if (m_problems.size() == known && (value < lowest || value > highest))
            m_problems << what + ' ' + QString::number(lowest) + '-' + QString::number(highest)
                    + QStringLiteral(" arasında değil ('") + digits + QStringLiteral("')");
        return value;
    }

    // 13 digits of whole units and 2 of hundredths, nothing else: a cut
    // amount would be read as a smaller one. Only a field wholly past the
    // end of a short line reads 0.
    fmt::Money amount(int from, const QString& what)
    {
        constexpr int WIDTH = 15;
        if (m_line.size() < from)
            return {};
        const int to = from + WIDTH - 1;
        const std::optional<qint64> cents = cut(from, to) ? std::nullopt : digitsValue(raw(from, to));
        if (!cents) {
            m_problems << what + (cut(from, to) ? QStringLiteral(" eksik ('") : QStringLiteral(" tutar değil ('"))
                    + plain(from, to) + QStringLiteral("')");
            return {};
        }
        return fmt::Money::fromCents(*cents);
    }

    QDate date(int from, const QString& what)
    {
        const QByteArrayView value = trimmedBytes(raw(from, from + 7));
        QDate d;
        if (value.size() == 8 && digitsValue(value))
            d = QDate(int(*digitsValue(value.first(4))), int(*digitsValue(value.sliced(4, 2))),
                      int(*digitsValue(value.sliced(6, 2))));
        if (!d.isValid())
            m_problems << what + QStringLiteral(" geçersiz ('") + QString::fromLatin1(value) + QStringLiteral("')");
        return d;
    }

    const QStringList& problems() const { return m_problems; }

private:
    QByteArrayView m_line;
    QStringList m_problems;
};

// A file without a record is refused: importing it would store nothing
// and look done.
template<typename Line>
void refuseIfEmpty(ImportFile<Line>& file, const QString& fileName)
{
    if (file.lines.isEmpty() && file.problems.isEmpty())
        file.problems << fileName + QStringLiteral(": dosyada okunacak satır yok");
}

// A file holding a byte above 0x7F and written in UTF-8 (valid UTF-8
// holding letters of more than one byte) is brought to code page 857, one
// byte a character, so that its fields stand at the positions of the other
// files and its letters are converted alike; `lacking` gets the numbers of
// the lines holding a letter that code page lacks. Any other file is
// returned as it is. The file goes a piece of whole lines at a time, so a
// year of rows is never held decoded whole beside its bytes.
QByteArray asCodePage857(const QByteArray& bytes, QSet<int>& lacking)
{
    constexpr qsizetype PIECE_BYTES = 1 << 20;
    QStringDecoder utf8(QStringDecoder::Utf8); // drops a byte order mark
    QByteArray converted;
    converted.reserve(bytes.size());
    int firstLine = 1;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', std::min(start + PIECE_BYTES, bytes.size()));
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView piece(bytes.constData() + start, end - start);
        const QString text = utf8.decode(piece);
        if (utf8.hasError())
            return bytes;
        const QByteArray cp857 = sys::encode(text, sys::CodePage::Dos857);
        const QString back = sys::decode(cp857, sys::CodePage::Dos857);
        if (back != text) {
            const QStringList was = text.split(QLatin1Char('\n')), now = back.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < was.size(); ++i)
                if (was[i] != now.value(i))
                    lacking.insert(firstLine + int(i));
        }
        converted += cp857;
        firstLine += int(std::count(piece.begin(), piece.end(), '\n'));
        start = end;
    }
    return converted;
}

// Qt's own count fails on an empty view.
int newlines(QByteArrayView bytes) { return int(std::count(bytes.begin(), bytes.end(), '\n')); }

// Reads whole lines, `newlineCount` newlines of them, the first numbered
// `number`: each non-blank line; a line holding only blanks or control
// bytes (a DOS end-of-file mark) is no record.
template<typename Line>
struct FilePart {
    QVector<Line> lines;
    sys::ProblemList problems;
};

template<typename Line, typename Read>
FilePart<Line> readPart(const QString& fileName, QByteArrayView bytes, int number, int newlineCount,
                        const QSet<int>& lacking, Read read)
{
    FilePart<Line> part;
    part.lines.reserve(newlineCount + 1);
    for (qsizetype start = 0; start < bytes.size(); ++number) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView row = bytes.sliced(start, end - start);
        start = end + 1;
        if (row.endsWith('\r'))
            row.chop(1);
        if (std::all_of(row.begin(), row.end(), isBlankByte))
            continue;
        if (lacking.contains(number)) {
            part.problems << lineProblem(fileName, QString::number(number), QStringLiteral("857 kod sayfasında olmayan harf"));
            continue;
        }
        FieldReader fields(row);
        Line line = read(fields);
        line.line = number;
        if (fields.problems().isEmpty())
            part.lines << line;
        else
            part.problems << lineProblem(fileName, QString::number(number), fields.problems().join(QStringLiteral("; ")));
    }
    return part;
}

// The file in parts of whole lines: one for a small file, as many as there
// are threads for a year of rows.
QVector<QByteArrayView> partsOfWholeLines(QByteArrayView bytes)
{
    constexpr qsizetype PART_BYTES = 4 << 20;
    const int count = sys::partCount(bytes.size(), PART_BYTES);
    QVector<QByteArrayView> parts;
    qsizetype start = 0;
    for (int p = 0; p < count; ++p) {
        qsizetype end = bytes.size();
        if (p + 1 < count) {
            const qsizetype newline = bytes.indexOf('\n', bytes.size() / count * (p + 1));
            end = newline < 0 ? bytes.size() : std::max(newline + 1, start);
        }
        parts << bytes.sliced(start, end - start);
        start = end;
    }
    return parts;
}

// `work(part, index)` for each part, each on a thread of its own, the first
// on the caller's; the results in the order of the parts.
template<typename Work>
auto onThreads(const QVector<QByteArrayView>& parts, Work work)
{
    return sys::inParallel(int(parts.size()), [&](int p) { return work(parts[p], p); });
}

// What a first look at a part tells: whether it is plain ASCII, the same in
// every code page, and how many newlines it holds.
struct PartLook {
    bool ascii = true;
    int newlines = 0;
};

std::vector<PartLook> lookAt(const QVector<QByteArrayView>& parts)
{
    return onThreads(parts, [](QByteArrayView part, qsizetype) {
        // Without a stop at each byte the compiler takes many at once.
        unsigned char any = 0;
        for (const char c : part)
            any |= static_cast<unsigned char>(c);
        return PartLook{any < 0x80, newlines(part)};
    });
}

// Splits the file into lines (LF or CR LF) and reads them. A year of rows
// is looked at and read in parts of whole lines, each on a thread of its
// own, kept in the order of the file. A file without a record is a problem
// too.
template<typename Line, typename Read>
ImportFile<Line> readLines(const QString& fileName, const QByteArray& content, Read readLine)
{
    QByteArray bytes = content;
    QVector<QByteArrayView> parts = partsOfWholeLines(bytes);
    std::vector<PartLook> looks = lookAt(parts);
    QSet<int> lacking;
    if (!std::all_of(looks.begin(), looks.end(), [](const PartLook& l) { return l.ascii; })) {
        bytes = asCodePage857(content, lacking);
        parts = partsOfWholeLines(bytes);
        looks = lookAt(parts);
    }
    QVector<int> firstNumber{1};
    for (const PartLook& l : looks)
        firstNumber << firstNumber.last() + l.newlines;
    std::vector<FilePart<Line>> read = onThreads(parts, [&](QByteArrayView part, qsizetype p) {
        return readPart<Line>(fileName, part, firstNumber[p], looks[p].newlines, lacking, readLine);
    });
    ImportFile<Line> file;
    for (FilePart<Line>& part : read) {
        file.lines.append(std::move(part.lines));
        file.problems.append(part.problems);
    }
    refuseIfEmpty(file, fileName);
    return file;
}

// A voucher is a run of lines with one number, as its rows are numbered;
// its "TL" debit and credit are equal to the cent.
sys::ProblemList unbalancedVouchers(const QString& fileName, const FileLines<VoucherFileLine>& lines)
{
    const auto shown = [](fmt::Money m) { return fmt::formatMoney(QStringLiteral("###,###,##0.00"), m); };
    sys::ProblemList problems;
    for (qsizetype first = 0, end = 0; first < lines.size(); first = end) {
        fmt::Money debit, credit;
        for (end = first; end < lines.size() && lines[end].HFIS == lines[first].HFIS; ++end)
            if (lines[end].HMTL == QLatin1String("TL")) {
                debit += lines[end].HBORC;
                credit += lines[end].HALCK;
            }
        if (debit == credit)
            continue;
        const int from = lines[first].line, to = lines[end - 1].line;
        problems << lineProblem(fileName, from == to ? QString::number(from) : QString::number(from) + '-' + QString::number(to),
                                QStringLiteral("fiş ") + QString::number(lines[first].HFIS)
                                    + QStringLiteral(" borç, alacak eşit değil (borç ") + shown(debit)
                                    + QStringLiteral(" alacak ") + shown(credit) + ')');
    }
    return problems;
}

// The account key's fields, alike in the chart and the voucher file.
void readKey(FieldReader& f, QString& unit, QString& main, QString& sub1, QString& sub2)
{
    unit = f.text(1, 2);
    main = f.code(3, 5, QStringLiteral("ana kod"));
    sub1 = f.code(6, 10, QStringLiteral("1. alt kod"));
    sub2 = f.code(11, 16, QStringLiteral("2. alt kod"));
}

QString padded(const QString& code, int width)
{
    return code.size() >= width ? code : QString(width - code.size(), QLatin1Char('0')) + code;
}

} // namespace

QString TURKCE(QByteArrayView field)
{
    field = trimmedBytes(field);
    // Most fields are plain ASCII without control bytes, the same in every
    // code page: a year of rows is read without a conversion per field.
    if (std::all_of(field.begin(), field.end(), [](char c) { return c >= ' ' && static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(field);
    QByteArray bytes;
    bool plain = true;
    for (char c : field) {
        plain = plain && static_cast<unsigned char>(c) < 0x80;
        switch (static_cast<unsigned char>(c)) {
        case 0x0A: case 0x0F: case 0x12: case 0x1B: break;
        case 0xCD: bytes += '='; break;
        case 0xC4: bytes += '-'; break;
        default: bytes += c;
        }
    }
    return plain ? QString::fromLatin1(bytes) : sys::decode(bytes, sys::CodePage::Dos857);
}

QString lineProblem(const QString& fileName, const QString& lines, const QString& what)
{
    return fileName + QStringLiteral(" satır ") + lines + QStringLiteral(": ") + what;
}

QString ChartFileLine::key() const { return dotted(MTL, M11, M12, M13); }
QString SheetAccount::key() const { return dotted(QStringLiteral("TL"), M11, M12, M13); }

// The file tables: positions as the outside programs write them.

ImportFile<ChartFileLine> readChartFile(const QString& fileName, const QByteArray& bytes)
{
    return readLines<ChartFileLine>(fileName, bytes, [](FieldReader& f) {
        ChartFileLine a;
        readKey(f, a.MTL, a.M11, a.M12, a.M13);
        a.MAE = f.number(17, 17, QStringLiteral("17. sütun"));
        a.MTIP = QString::fromLatin1(f.raw(18, 18)).trimmed();
        static const QString levels = QStringLiteral("KMND");
        const int level = levels.indexOf(a.MTIP);
        a.MTIPX = level < 0 ? QStringLiteral("D") : a.MTIP;
        a.MTIP9 = level < 0 ? 30 : QVector<int>{1, 2, 3, 30}.at(level);
        a.MZIN = f.number(19, 23, QStringLiteral("19-23. sütun"));
        a.MAD = f.text(24, 63);
        a.DEVB = f.amount(64, QStringLiteral("açılış borcu"));
        a.DEVA = f.amount(79, QStringLiteral("açılış alacağı"));
        return a;
    });
}

ImportFile<VoucherFileLine> readVoucherFile(const QString& fileName, const QByteArray& bytes)
{
    ImportFile<VoucherFileLine> file = readLines<VoucherFileLine>(fileName, bytes, [](FieldReader& f) {
        VoucherFileLine v;
        readKey(f, v.HMTL, v.HM11, v.HM12, v.HM13);
        v.HFIS = f.number(17, 21, QStringLiteral("fiş no"));
        v.HTAR = f.date(27, QStringLiteral("tarih"));
        v.HAC = f.text(35, 74);
        v.HBORC = f.amount(75, QStringLiteral("borç"));
        v.HALCK = f.amount(90, QStringLiteral("alacak"));
        v.HKDVT = f.amount(105, QStringLiteral("KDV tutarı"));
        v.HMAT = f.amount(120, QStringLiteral("KDV matrahı"));
        const QString mark = f.plain(144, 144);
        v.cashLine = mark == QLatin1String("t") || mark == QLatin1String("o");
        v.HESKOD = dotted(v.HMTL, v.HM11, v.HM12, v.HM13);
        return v;
    });
    // The totals of a voucher with a line that could not be read are unknown.
    if (file.ok())
        file.problems = unbalancedVouchers(fileName, file.lines);
    return file;
}

ImportFile<CompanyFileLine> readCompanyFile(const QString& fileName, const QByteArray& bytes)
{
    return readLines<CompanyFileLine>(fileName, bytes, [](FieldReader& f) {
        CompanyFileLine c;
        // The books hold companies 1-999 and four-digit years.
        c.PFNO = f.number(1, 3, QStringLiteral("firma no"), 1, 999);
        c.PFAD = f.text(4, 33);
        c.PFGAD = f.text(34, 78);
        c.PFYIL = f.number(79, 82, QStringLiteral("yıl"), 1000, 9999);
        return c;
    });
}

ImportFile<SheetAccount> readSheetAccounts(const QString& fileName, const office::SheetCells& sheet, const QString& E11,
                                           const QString& E12)
{
    ImportFile<SheetAccount> file;
    const QString main = padded(E11.trimmed(), 3);
    const QString sub1 = padded(E12.trimmed(), 5);
    // The run ends at the 11th nameless row of the sheet (counted over the
    // whole sheet) and before row 10001: however far down a cell of the file
    // claims to stand, no more rows are looked at.
    constexpr int LAST_ROW = 10000, BLANK_ROWS = 10;
    int counter = 0, blanks = 0;
    for (int r = 1; r <= LAST_ROW; ++r) {
        SheetAccount a;
        a.row = r;
        a.MAD = sheet.cell(r, 4).trimmed();
        if (a.MAD.isEmpty()) {
            if (++blanks > BLANK_ROWS)
                break;
            continue;
        }
        const auto code = [&](int column, const QString& fallback) {
            const QString cell = sheet.cell(r, column).trimmed();
            return cell.isEmpty() || cell == QLatin1String("0") ? fallback : cell;
        };
        a.M11 = padded(code(1, main), 3);
        a.M12 = padded(code(2, sub1), 5);
        const QString third = sheet.cell(r, 3).trimmed();
        a.M13 = padded(third.isEmpty() || third == QLatin1String("0") ? QString::number(++counter) : third, 6);
        QStringList problems;
        for (const QString& c : {a.M11, a.M12, a.M13}) {
            bool fits = false;
            c.toInt(&fits);
            if (!fmt::allDigits(c))
                problems << QStringLiteral("kod sayı değil ('") + c + QStringLiteral("')");
            else if (!fits) // the code columns are INT: the server would store another code
                problems << QStringLiteral("kod çok büyük ('") + c + QStringLiteral("')");
        }
        if (problems.isEmpty())
            file.lines << a;
        else
            file.problems << lineProblem(fileName, QString::number(r), problems.join(QStringLiteral("; ")));
    }
    refuseIfEmpty(file, fileName);
    return file;
}

} // namespace vardos

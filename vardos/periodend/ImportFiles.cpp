#include "vardos/periodend/ImportFiles.h"

#include "platform/format/NumberFormat.h"
#include "platform/office/WorkbookReader.h"
#include "platform/sys/TextCodec.h"

namespace vardos {

namespace {

bool isBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

QByteArray trimmedBytes(const QByteArray& field)
{
    qsizetype from = 0, to = field.size();
    while (from < to && isBlankByte(field[from]))
        ++from;
    while (to > from && isBlankByte(field[to - 1]))
        --to;
    return field.mid(from, to - from);
}

QString dotted(const QString& unit, const QString& a, const QString& b, const QString& c)
{
    return unit + QLatin1Char('.') + a + QLatin1Char('.') + b + QLatin1Char('.') + c;
}

// The fields of one raw line by 1-based byte positions; a field past the
// end of a short line is shorter or empty. What cannot be read is noted.
class FieldReader {
public:
    explicit FieldReader(QByteArray line) : m_line(std::move(line)) {}

    QByteArray raw(int from, int to) const { return m_line.mid(from - 1, to - from + 1); }
    QString text(int from, int to) const { return TURKCE(raw(from, to)); }
    QString plain(int from, int to) const { return QString::fromLatin1(trimmedBytes(raw(from, to))); }

    // Digits only; anything else is a problem.
    QString code(int from, int to, const QString& what)
    {
        const QString value = plain(from, to);
        if (!fmt::allDigits(value))
            m_problems << what + QStringLiteral(" sayı değil ('") + value + QStringLiteral("')");
        return value;
    }
    int number(int from, int to, const QString& what) { return code(from, to, what).toInt(); }

    // 13 digits of whole units and 2 of hundredths; blank reads 0.
    fmt::Money amount(int from, const QString& what)
    {
        const QString whole = QString::fromLatin1(trimmedBytes(raw(from, from + 12)));
        const QString cents = QString::fromLatin1(trimmedBytes(raw(from + 13, from + 14)));
        if ((!whole.isEmpty() && !fmt::allDigits(whole)) || (!cents.isEmpty() && !fmt::allDigits(cents))) {
            m_problems << what + QStringLiteral(" tutar değil ('") + plain(from, from + 14) + QStringLiteral("')");
            return {};
        }
        const qint64 hundredths = cents.size() == 1 ? cents.toLongLong() * 10 : cents.toLongLong();
        return fmt::Money::fromCents(whole.toLongLong() * 100 + hundredths);
    }

    QDate date(int from, const QString& what)
    {
        const QString value = plain(from, from + 7);
        const QDate d = QDate::fromString(value, QStringLiteral("yyyyMMdd"));
        if (value.size() != 8 || !fmt::allDigits(value) || !d.isValid())
            m_problems << what + QStringLiteral(" geçersiz ('") + value + QStringLiteral("')");
        return d;
    }

    void problem(const QString& what) { m_problems << what; }
    const QStringList& problems() const { return m_problems; }

private:
    QByteArray m_line;
    QStringList m_problems;
};

// Splits the file into lines (LF or CR LF) and reads each non-blank line;
// a line holding only blanks or control bytes (a DOS end-of-file mark) is
// no record.
template<typename Line, typename Read>
ImportFile<Line> readLines(const QString& fileName, const QByteArray& bytes, Read read)
{
    ImportFile<Line> file;
    const QList<QByteArray> rows = bytes.split('\n');
    for (int i = 0; i < rows.size(); ++i) {
        QByteArray row = rows[i];
        if (row.endsWith('\r'))
            row.chop(1);
        if (trimmedBytes(row).replace('\x1a', QByteArray()).isEmpty())
            continue;
        FieldReader fields(row);
        Line line = read(fields);
        line.line = i + 1;
        if (fields.problems().isEmpty())
            file.lines << line;
        else
            file.problems << fileName + QStringLiteral(" satır ") + QString::number(i + 1) + QStringLiteral(": ")
                    + fields.problems().join(QStringLiteral("; "));
    }
    return file;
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

QString TURKCE(const QByteArray& field)
{
    QByteArray bytes;
    bool plain = true;
    for (char c : trimmedBytes(field)) {
        plain = plain && static_cast<unsigned char>(c) < 0x80;
        switch (static_cast<unsigned char>(c)) {
        case 0x0A: case 0x0F: case 0x12: case 0x1B: break;
        case 0xCD: bytes += '='; break;
        case 0xC4: bytes += '-'; break;
        default: bytes += c;
        }
    }
    // Most fields are plain ASCII, the same in every code page: a year of
    // rows is read without a code page conversion per field.
    return plain ? QString::fromLatin1(bytes) : sys::decode(bytes, sys::CodePage::Dos857);
}

QString ChartFileLine::key() const { return dotted(MTL, M11, M12, M13); }
QString VoucherFileLine::key() const { return dotted(HMTL, HM11, HM12, HM13); }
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
    return readLines<VoucherFileLine>(fileName, bytes, [](FieldReader& f) {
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
        return v;
    });
}

ImportFile<CompanyFileLine> readCompanyFile(const QString& fileName, const QByteArray& bytes)
{
    return readLines<CompanyFileLine>(fileName, bytes, [](FieldReader& f) {
        CompanyFileLine c;
        c.PFNO = f.number(1, 3, QStringLiteral("firma no"));
        c.PFAD = f.text(4, 33);
        c.PFGAD = f.text(34, 78);
        const QString year = f.text(79, 82);
        if (!fmt::allDigits(year))
            f.problem(QStringLiteral("yıl sayı değil ('") + year + QStringLiteral("')"));
        c.PFYIL = year.toInt();
        return c;
    });
}

ImportFile<SheetAccount> readSheetAccounts(const QString& fileName, const office::SheetCells& sheet, const QString& E11,
                                           const QString& E12)
{
    ImportFile<SheetAccount> file;
    const QString main = padded(E11.trimmed(), 3);
    const QString sub1 = padded(E12.trimmed(), 5);
    int counter = 0;
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        SheetAccount a;
        a.row = r;
        a.MAD = sheet.cell(r, 4).trimmed();
        if (a.MAD.isEmpty())
            continue;
        const auto code = [&](int column, const QString& fallback) {
            const QString cell = sheet.cell(r, column).trimmed();
            return cell.isEmpty() || cell == QLatin1String("0") ? fallback : cell;
        };
        a.M11 = padded(code(1, main), 3);
        a.M12 = padded(code(2, sub1), 5);
        const QString third = sheet.cell(r, 3).trimmed();
        a.M13 = padded(third.isEmpty() || third == QLatin1String("0") ? QString::number(++counter) : third, 6);
        QStringList problems;
        for (const QString& c : {a.M11, a.M12, a.M13})
            if (!fmt::allDigits(c))
                problems << QStringLiteral("kod sayı değil ('") + c + QStringLiteral("')");
        if (problems.isEmpty())
            file.lines << a;
        else
            file.problems << fileName + QStringLiteral(" satır ") + QString::number(r) + QStringLiteral(": ")
                    + problems.join(QStringLiteral("; "));
    }
    return file;
}

} // namespace vardos

#include "vardos/core/SeedFiles.h"

#include "platform/sys/Paths.h"
#include "platform/sys/ProblemList.h"
#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace vardos {

namespace {

// Columns count characters from 1; a field is taken exactly as found.
QString cols(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }
QString col(const QString& line, int at) { return line.mid(at - 1, 1); }

// A number column: digits after leading blanks. A column of blanks only
// (or past the end of the line) reads as `blank` when that is allowed.
std::optional<int> number(const QString& field, std::optional<int> blank = std::nullopt)
{
    int i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    if (i == field.size())
        return blank;
    int value = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Lines of the statement layouts' names are indented by their level.
QString indented(const QString& name, int level)
{
    return QString(level == 2 ? 3 : level == 3 ? 5 : 0, QLatin1Char(' ')) + name;
}

// How many content rows a line of this kind has.
int contentRows(const QString& kind)
{
    if (kind == QLatin1String("E"))
        return 10;
    if (kind == QLatin1String("H"))
        return 1;
    return 20;
}

// The content rows of a line, by its kind: "E" reads main-account ranges
// from pairs of codes, "T" the code of a line whose total is taken ("000"
// for none). `code(k)` is the k-th code field; `letter(k)`, given for the
// income statement, its side letter. False when a range is not a number.
bool readContents(LayoutLine& l, const std::function<QString(int)>& code,
                  const std::function<QString(int)>& letter = {})
{
    for (int k = 1; k <= contentRows(l.kind); ++k) {
        LayoutContent c;
        c.SIRA = k;
        if (l.kind == QLatin1String("E")) {
            const auto from = number(code(2 * k - 1), 0), to = number(code(2 * k), 0);
            if (!from || !to)
                return false;
            c.BKOD = *from;
            c.EKOD = *to;
            if (letter) {
                c.BW = letter(2 * k - 1);
                c.EW = letter(2 * k);
            }
        } else if (l.kind == QLatin1String("T") && code(k) != QLatin1String("000")) {
            c.TOPK = code(k);
            if (letter)
                c.TW = letter(k);
        }
        l.contents << c;
    }
    return true;
}

template <class Record, class Parse>
SeedFile<Record> readSeed(const QString& path, Parse parse)
{
    SeedFile<Record> file;
    file.path = path;
    const auto lines = sys::readLines(path, sys::CodePage::Windows1254);
    if (!lines)
        return file;
    file.found = true;
    const QString name = QFileInfo(path).fileName();
    for (int i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (line.trimmed().isEmpty())
            continue;
        if (std::optional<Record> record = parse(line))
            file.records << *record;
        else
            file.bad << SeedLine{name, i + 1};
    }
    return file;
}

std::optional<AccountClass> parseClass(const QString& line)
{
    const auto digit = number(col(line, 1));
    if (!digit)
        return std::nullopt;
    AccountClass c;
    c.S2NO = *digit;
    c.S1NO = *digit == 0 ? 1 : 0;
    const QString type = col(line, 2);
    c.S2TP = type == QLatin1String("A") ? 1 : type == QLatin1String("P") ? 2 : type == QLatin1String("X") ? 3
           : type == QLatin1String("-") ? 4 : 0;
    c.S2AD = cols(line, 4, 38);
    return c;
}

std::optional<AccountGroup> parseGroup(const QString& line)
{
    const auto no = number(cols(line, 1, 2), 0);
    if (!no)
        return std::nullopt;
    AccountGroup g;
    g.GUNO = *no;
    const QString type = col(line, 4);
    g.GUTP = type == QLatin1String("A") ? 1 : type == QLatin1String("P") ? 2 : type == QLatin1String("T") ? 3 : 0;
    g.GUAD = cols(line, 6, 50);
    g.GUAE = QList<int>{61, 62, 63, 65, 66, 68}.contains(g.GUNO) ? 2 : 1;
    return g;
}

std::optional<LedgerAccount> parseLedgerAccount(const QString& line)
{
    // The three characters become part of the account key: all three must be digits.
    const QString main = cols(line, 1, 3);
    const auto no = number(main);
    if (main.size() != 3 || main.contains(QLatin1Char(' ')) || !no)
        return std::nullopt;
    LedgerAccount a;
    a.M11Text = main;
    a.M11 = *no;
    a.M1KEY = QStringLiteral("TL.") + main + QStringLiteral(".00000.000000");
    a.MAE = col(line, 4) == QLatin1String("-") ? 2 : 1;
    a.MAD = cols(line, 5, 54);
    return a;
}

std::optional<LayoutLine> parseBalanceLine(const QString& line)
{
    const auto side = number(col(line, 6));
    const auto level = number(col(line, 56));
    if (!side || (*side != 1 && *side != 2) || !level)
        return std::nullopt;
    LayoutLine l;
    l.code = cols(line, 1, 5);
    l.side = *side;
    l.level = *level;
    l.name = indented(cols(line, 8, 52), l.level);
    l.kind = col(line, 54);
    l.sign = col(line, 58);
    const QString fields = cols(line, 60, 119).trimmed();
    if (!readContents(l, [&](int k) { return fields.mid(3 * (k - 1), 3); }))
        return std::nullopt;
    return l;
}

std::optional<LayoutLine> parseIncomeLine(const QString& line)
{
    const auto level = number(col(line, 60));
    if (!level)
        return std::nullopt;
    LayoutLine l;
    l.code = cols(line, 1, 5);
    l.level = *level;
    l.name = indented(cols(line, 6, 40), l.level);
    l.KZ = col(line, 42);
    l.K = cols(line, 44, 49);
    l.Z = cols(line, 51, 56);
    l.kind = col(line, 58);
    l.sign = col(line, 62);
    // Twenty groups of a three-digit code and its side letter, not trimmed.
    if (!readContents(l, [&](int k) { return line.mid(63 + 4 * (k - 1), 3); },
                      [&](int k) { return line.mid(63 + 4 * (k - 1) + 3, 1); }))
        return std::nullopt;
    return l;
}

} // namespace

SeedFile<AccountClass> readClasses(const QString& path) { return readSeed<AccountClass>(path, parseClass); }
SeedFile<AccountGroup> readGroups(const QString& path) { return readSeed<AccountGroup>(path, parseGroup); }
SeedFile<LedgerAccount> readLedgerAccounts(const QString& path)
{
    return readSeed<LedgerAccount>(path, parseLedgerAccount);
}
SeedFile<LayoutLine> readBalanceLayout(const QString& path) { return readSeed<LayoutLine>(path, parseBalanceLine); }
SeedFile<LayoutLine> readIncomeLayout(const QString& path) { return readSeed<LayoutLine>(path, parseIncomeLine); }

QString seedFilePath(const QString& programFolder, const QString& name)
{
    return sys::findNoCase(programFolder + QLatin1Char('/') + name);
}

QString ledgerAccountsPath() { return sys::currentDirFile(QStringLiteral("HPL.TXT")); }

QString seedFolder(const QString& serverPath)
{
    const QString folder = sys::findNoCase(sys::mapWindowsPath(serverPath));
    return !serverPath.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

QString missingSeedFileMessage(const QString& path) { return path + QStringLiteral("  Dosyası Bulunumadı"); }

QString missingLedgerFileMessage(const QString& path) { return path + QStringLiteral(" Dosyası Bulunumadı"); }

QString unreadableLinesMessage(const QList<SeedLine>& lines)
{
    sys::ProblemList named;
    for (const SeedLine& l : lines)
        named << l.file + QStringLiteral("  ") + QString::number(l.line) + QStringLiteral(". satır");
    return QStringLiteral("Şu satırlar okunamadı, yüklenmedi :\n") + named.text();
}

} // namespace vardos

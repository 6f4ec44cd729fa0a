#include "vardos/core/SeedLoad.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

#include <QFile>
#include <QSet>
#include <optional>

namespace vardos {

using db::sqlText;

namespace {

QString trimmedRight(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString num(qint64 value) { return QString::number(value); }

// Values enter by concatenation, so a "%1" inside a name stays text.
void insert(db::Connection& general, const QString& table, const QString& columns, const QStringList& values)
{
    general.exec(QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + columns +
                 QStringLiteral(") values (") + values.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// Keys of existing rows and the next free number of one table, read
// before a layout loads into it.
struct TableRows {
    QSet<QString> keys;
    qint64 next = 1;
};

TableRows readRows(db::Connection& general, const QString& table, const QString& number,
                   const std::function<QString(db::Query&)>& key)
{
    db::Query q(general, QStringLiteral("Select * from ") + table);
    q.open();
    TableRows rows;
    for (q.first(); !q.eof(); q.next()) {
        rows.keys.insert(key(q));
        rows.next = std::max(rows.next, q.integer(number) + 1);
    }
    return rows;
}

// Rows of one layout are told apart by side (balance sheet only), line
// code with its trailing blanks dropped as stored, and row within the line.
QString rowKey(int side, const QString& code, int sira = 0)
{
    return num(side) + QLatin1Char('|') + trimmedRight(code) + QLatin1Char('|') + num(sira);
}

// How one kind of statement layout is stored.
struct LayoutKind {
    QString lineTable, contentTable, fileStem;
    QString firstLine;                                   // condition that finds a loaded layout
    QString lineNo, lineSide, lineCode;                  // no side column: the income statement
    QString contentNo, contentSide, contentCode, contentSira;
    SeedFile<LayoutLine> (*read)(const QString&);
    QString (*progress)(const LayoutLine&);
    QString lineColumns;
    QStringList (*lineValues)(const LayoutLine&);
    QString contentColumns;
    QStringList (*contentValues)(const LayoutLine&, const LayoutContent&);
};

QString sideText(int side) { return side == 1 ? QStringLiteral("AKTİF") : QStringLiteral("PASİF"); }

const LayoutKind balanceSheet = {
    QStringLiteral("BILSAB0"), QStringLiteral("BILSAB20"), QStringLiteral("BILAN"), QStringLiteral("BT1INC=1"),
    QStringLiteral("BT1INC"), QStringLiteral("BTAKPAS"), QStringLiteral("BTKOD"),
    QStringLiteral("BT2INC"), QStringLiteral("BT2AKPAS"), QStringLiteral("BT2KOD"), QStringLiteral("BT2SIRA"),
    readBalanceLayout,
    [](const LayoutLine& l) {
        return QStringLiteral("  Bilanço :   ") + sideText(l.side) + QStringLiteral("   ") + l.code;
    },
    QStringLiteral("BTAKPAS,BTKOD,BT1AD,BT1D,BT1TAB,BT1AE,BTUT1,BTUT2,BTUT3,BTUT4,BTAE1,BTAE2,BTAKPASX"),
    [](const LayoutLine& l) -> QStringList {
        return {num(l.side), sqlText(l.code), sqlText(l.name), sqlText(l.kind), num(l.level), sqlText(l.sign),
                "0", "0", "0", "0", "'+'", "'+'", sqlText(sideText(l.side))};
    },
    QStringLiteral("BT2AKPAS,BT2KOD,BT2SIRA,BT2BKOD,BT2EKOD,BT2TOPK"),
    [](const LayoutLine& l, const LayoutContent& c) -> QStringList {
        return {num(l.side), sqlText(l.code), num(c.SIRA), num(c.BKOD), num(c.EKOD), sqlText(c.TOPK)};
    },
};

const LayoutKind incomeStatement = {
    QStringLiteral("GELSAB0"), QStringLiteral("GELSAB20"), QStringLiteral("GELIR"), QStringLiteral("GLKOD='001'"),
    QStringLiteral("GL1INC"), QString(), QStringLiteral("GLKOD"),
    QStringLiteral("GL2INC"), QString(), QStringLiteral("GL2KOD"), QStringLiteral("GL2SIRA"),
    readIncomeLayout,
    [](const LayoutLine& l) { return QStringLiteral("  GELİR  TABLOSU :   ") + l.code; },
    QStringLiteral("GLKOD,GLAD,GLT1D,GLT1TAB,GLT1KZ,GLT1K,GLT1Z,GLT1AE,GLTUT1,GLTUT2,GLTUT3,GLTUT4"),
    [](const LayoutLine& l) -> QStringList {
        return {sqlText(l.code), sqlText(l.name), sqlText(l.kind), num(l.level), sqlText(l.KZ), sqlText(l.K),
                sqlText(l.Z), sqlText(l.sign), "0", "0", "0", "0"};
    },
    QStringLiteral("GL2KOD,GL2SIRA,GL2BKOD,GL2BW,GL2EKOD,GL2EW,GL2TOPK,GL2TW"),
    [](const LayoutLine& l, const LayoutContent& c) -> QStringList {
        return {sqlText(l.code), num(c.SIRA), num(c.BKOD), sqlText(c.BW), num(c.EKOD), sqlText(c.EW),
                sqlText(c.TOPK), sqlText(c.TW)};
    },
};

// Loads layout n ("1" or "2") of a kind when its first line is missing and
// its file exists. Lines and rows already stored are passed over.
void loadLayout(db::Connection& general, const QString& programFolder, const LayoutKind& kind, const QString& n,
                SeedReport& report, const sys::Progress& progress)
{
    const QString lines = kind.lineTable + n, contents = kind.contentTable + n;
    db::Query first(general, QStringLiteral("Select * from ") + lines + QStringLiteral(" where ") + kind.firstLine);
    first.open();
    const QString path = seedFilePath(programFolder, kind.fileStem + n + QStringLiteral(".TXT"));
    if (!first.isEmpty() || !QFile::exists(path))
        return;
    const SeedFile<LayoutLine> file = kind.read(path);
    report.bad << file.bad;

    const auto side = [](db::Query& q, const QString& column) {
        return column.isEmpty() ? 0 : int(q.integer(column));
    };
    // Numbers go on from the largest present, so rows left in the table
    // never collide with the new ones.
    TableRows lineRows = readRows(general, lines, kind.lineNo, [&](db::Query& q) {
        return rowKey(side(q, kind.lineSide), q.text(kind.lineCode));
    });
    TableRows contentRows = readRows(general, contents, kind.contentNo, [&](db::Query& q) {
        return rowKey(side(q, kind.contentSide), q.text(kind.contentCode), int(q.integer(kind.contentSira)));
    });

    db::Transaction all(general);
    int done = 0;
    for (const LayoutLine& l : file.records) {
        progress(++done, int(file.records.size()), kind.progress(l));
        const QString lineKey = rowKey(l.side, l.code);
        if (!lineRows.keys.contains(lineKey)) {
            insert(general, lines, kind.lineNo + QLatin1Char(',') + kind.lineColumns,
                   QStringList{num(lineRows.next++)} + kind.lineValues(l));
            lineRows.keys.insert(lineKey);
        }
        for (const LayoutContent& c : l.contents) {
            const QString key = rowKey(l.side, l.code, c.SIRA);
            if (contentRows.keys.contains(key))
                continue;
            insert(general, contents, kind.contentNo + QLatin1Char(',') + kind.contentColumns,
                   QStringList{num(contentRows.next++)} + kind.contentValues(l, c));
            contentRows.keys.insert(key);
        }
    }
    all.commit();
}

// Loads a numbered seed file into its empty table, each number once: a
// record whose number was loaded already, or has none, is passed over. A
// table holding rows is left as it is.
template <class Record, class Number, class Values>
void loadNumbered(db::Connection& general, const QString& programFolder, const QString& fileName,
                  SeedFile<Record> (*read)(const QString&), SeedReport& report, const QString& table,
                  const QString& columns, Number number, Values values)
{
    if (general.select(QStringLiteral("Select * from ") + table).rowCount() > 0)
        return;
    const SeedFile<Record> file = read(seedFilePath(programFolder, fileName));
    if (!file.found) {
        report.missing << missingSeedFileMessage(file.path);
        return;
    }
    report.bad << file.bad;
    QSet<int> loaded;
    db::Transaction all(general);
    for (const Record& r : file.records) {
        const std::optional<int> no = number(r);
        if (!no || loaded.contains(*no))
            continue;
        insert(general, table, columns, values(r));
        loaded.insert(*no);
    }
    all.commit();
}

} // namespace

void loadClasses(db::Connection& general, const QString& programFolder, SeedReport& report)
{
    // A class written twice in the file is taken once.
    loadNumbered(
        general, programFolder, QStringLiteral("SINIF.TXT"), readClasses, report, QStringLiteral("MSINIF"),
        QStringLiteral("S1NO,S2NO,S2AD,S2TP"), [](const AccountClass& c) { return std::optional<int>(c.S2NO); },
        [](const AccountClass& c) -> QStringList { return {num(c.S1NO), num(c.S2NO), sqlText(c.S2AD), num(c.S2TP)}; });
}

void loadGroups(db::Connection& general, const QString& programFolder, SeedReport& report)
{
    // A group with a blank number is not loaded.
    loadNumbered(
        general, programFolder, QStringLiteral("GRUP.TXT"), readGroups, report, QStringLiteral("MGRUP"),
        QStringLiteral("GUNO,GUAD,GUAE,GUTP"),
        [](const AccountGroup& g) { return g.GUNO > 0 ? std::optional<int>(g.GUNO) : std::nullopt; },
        [](const AccountGroup& g) -> QStringList { return {num(g.GUNO), sqlText(g.GUAD), num(g.GUAE), num(g.GUTP)}; });
}

void loadLayouts(db::Connection& general, const QString& programFolder, SeedReport& report,
                 const sys::Progress& progress)
{
    for (const LayoutKind* kind : {&balanceSheet, &incomeStatement})
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")})
            loadLayout(general, programFolder, *kind, n, report, progress);
}

} // namespace vardos

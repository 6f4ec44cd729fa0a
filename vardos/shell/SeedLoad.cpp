/*
 * Fills the general database's class, group and statement layout tables from text files. A public
 * loader first checks whether its table needs the data, then reads the file and inserts the
 * records inside one db::Transaction per table or layout. Unreadable lines are gathered in the
 * SeedReport while the good ones still load. The helpers share the query DM().Qkom2, so a result
 * on it has to be used up before the next helper runs.
 */
#include "vardos/shell/SeedLoad.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "vardos/shell/TDM.h"

#include <QFile>
#include <QSet>

namespace vardos {

using db::sqlText;

namespace {

// Strips blanks on the right only, so "01 " and "01" give the same key while leading blanks still
// count.
QString trimmedRight(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString num(qint64 value) { return QString::number(value); }

// Values enter by concatenation, so a "%1" inside a name stays text.
void insert(const QString& table, const QString& columns, const QStringList& values)
{
    // The values are pasted in as finished SQL, so callers must pass texts through sqlText() and
    // numbers through num(), in the order of the column list.
    DM().Qkom2.execSql(QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + columns +
                       QStringLiteral(") values (") + values.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// Keys of existing rows and the next free number of one table, read
// before a layout loads into it.
struct TableRows {
    QSet<QString> keys;
    // Starts at 1 for an empty table; otherwise it is the largest number plus one, so rows 3 and 7
    // give 8 and gaps are not refilled.
    qint64 next = 1;
};

// Scans the whole table once, which spares the loaders a query per record. The key callback is
// called with the query on the current row and must build its key just as the loader does, through
// lineKey() or contentKey().
TableRows readRows(const QString& table, const QString& number, const std::function<QString(db::Query&)>& key)
{
    db::Query& q = DM().Qkom2;
    q.open(QStringLiteral("Select * from ") + table);
    TableRows rows;
    for (q.first(); !q.eof(); q.next()) {
        rows.keys.insert(key(q));
        rows.next = std::max(rows.next, q.integer(number) + 1);
    }
    q.close();
    return rows;
}

// Side 1 with code "A1 " gives "1|A1", and its content number 3 gives "1|A1|3". The separators
// keep neighboring parts from running together.
QString lineKey(int side, const QString& code) { return QString::number(side) + QLatin1Char('|') + trimmedRight(code); }
QString contentKey(int side, const QString& code, int sira)
{
    return lineKey(side, code) + QLatin1Char('|') + QString::number(sira);
}

// Layout "01" loads BILAN1.TXT into BILSAB01 and BILSAB201. An absent file is passed over without
// an entry in report.missing, unlike in loadClasses().
void loadBalanceLayout(const QString& layout, SeedReport& report, const std::function<void(const QString&)>& progress)
{
    TDM& dm = DM();
    const QString lines = QStringLiteral("BILSAB") + layout, contents = QStringLiteral("BILSAB2") + layout;
    // Only the row numbered 1 marks the layout as loaded. Other rows may be present without it,
    // which is why existing keys are read below.
    dm.Qkom2.open(QStringLiteral("Select BT1INC from ") + lines + QStringLiteral(" where BT1INC=1"));
    const QString path = seedFilePath(QStringLiteral("BILAN%1.TXT").arg(layout.right(1)));
    if (!dm.Qkom2.isEmpty() || !QFile::exists(path))
        return;
    const SeedFile<LayoutLine> file = readBalanceLayout(path);
    report.bad << file.bad;

    // Numbers go on from the largest present, so rows left in the table
    // never collide with the new ones.
    TableRows lineRows = readRows(lines, QStringLiteral("BT1INC"), [](db::Query& q) {
        return lineKey(int(q.integer(QStringLiteral("BTAKPAS"))), q.text(QStringLiteral("BTKOD")));
    });
    TableRows contentRows = readRows(contents, QStringLiteral("BT2INC"), [](db::Query& q) {
        return contentKey(int(q.integer(QStringLiteral("BT2AKPAS"))), q.text(QStringLiteral("BT2KOD")),
                          int(q.integer(QStringLiteral("BT2SIRA"))));
    });

    db::Transaction all(dm.Mcn2);
    for (const LayoutLine& l : file.records) {
        const QString sideText = l.side == 1 ? QStringLiteral("AKTİF") : QStringLiteral("PASİF");
        progress(QStringLiteral("  Bilanço :   ") + sideText + QStringLiteral("   ") + l.code);
        // A line already in the table keeps its values, but its contents are still gone through,
        // so missing content rows get added to it.
        if (!lineRows.keys.contains(lineKey(l.side, l.code))) {
            insert(lines, QStringLiteral("BT1INC,BTAKPAS,BTKOD,BT1AD,BT1D,BT1TAB,BT1AE,BTUT1,BTUT2,BTUT3,BTUT4,BTAE1,BTAE2,BTAKPASX"),
                   {num(lineRows.next++), num(l.side), sqlText(l.code), sqlText(l.name), sqlText(l.kind), num(l.level),
                    sqlText(l.sign), "0", "0", "0", "0", "'+'", "'+'", sqlText(sideText)});
            // Recording the new key also catches a line repeated later in the same file.
            lineRows.keys.insert(lineKey(l.side, l.code));
        }
        for (const LayoutContent& c : l.contents) {
            const QString key = contentKey(l.side, l.code, c.SIRA);
            if (contentRows.keys.contains(key))
                continue;
            insert(contents, QStringLiteral("BT2INC,BT2AKPAS,BT2KOD,BT2SIRA,BT2BKOD,BT2EKOD,BT2TOPK"),
                   {num(contentRows.next++), num(l.side), sqlText(l.code), num(c.SIRA), num(c.BKOD), num(c.EKOD),
                    sqlText(c.TOPK)});
            contentRows.keys.insert(key);
        }
    }
    all.commit();
}

// Works like loadBalanceLayout() on GELIR1.TXT or GELIR2.TXT, with 0 as the side in every key
// because income lines have none.
void loadIncomeLayout(const QString& layout, SeedReport& report, const std::function<void(const QString&)>& progress)
{
    TDM& dm = DM();
    const QString lines = QStringLiteral("GELSAB") + layout, contents = QStringLiteral("GELSAB2") + layout;
    // Here the mark of a loaded layout is the line with code '001', whatever its running number.
    dm.Qkom2.open(QStringLiteral("Select GL1INC from ") + lines + QStringLiteral(" where GLKOD='001'"));
    const QString path = seedFilePath(QStringLiteral("GELIR%1.TXT").arg(layout.right(1)));
    if (!dm.Qkom2.isEmpty() || !QFile::exists(path))
        return;
    const SeedFile<LayoutLine> file = readIncomeLayout(path);
    report.bad << file.bad;

    TableRows lineRows = readRows(lines, QStringLiteral("GL1INC"),
                                  [](db::Query& q) { return lineKey(0, q.text(QStringLiteral("GLKOD"))); });
    TableRows contentRows = readRows(contents, QStringLiteral("GL2INC"), [](db::Query& q) {
        return contentKey(0, q.text(QStringLiteral("GL2KOD")), int(q.integer(QStringLiteral("GL2SIRA"))));
    });

    db::Transaction all(dm.Mcn2);
    for (const LayoutLine& l : file.records) {
        progress(QStringLiteral("  GELİR  TABLOSU :   ") + l.code);
        if (!lineRows.keys.contains(lineKey(0, l.code))) {
            insert(lines, QStringLiteral("GL1INC,GLKOD,GLAD,GLT1D,GLT1TAB,GLT1KZ,GLT1K,GLT1Z,GLT1AE,GLTUT1,GLTUT2,GLTUT3,GLTUT4"),
                   {num(lineRows.next++), sqlText(l.code), sqlText(l.name), sqlText(l.kind), num(l.level),
                    sqlText(l.KZ), sqlText(l.K), sqlText(l.Z), sqlText(l.sign), "0", "0", "0", "0"});
            lineRows.keys.insert(lineKey(0, l.code));
        }
        for (const LayoutContent& c : l.contents) {
            const QString key = contentKey(0, l.code, c.SIRA);
            if (contentRows.keys.contains(key))
                continue;
            insert(contents, QStringLiteral("GL2INC,GL2KOD,GL2SIRA,GL2BKOD,GL2BW,GL2EKOD,GL2EW,GL2TOPK,GL2TW"),
                   {num(contentRows.next++), sqlText(l.code), num(c.SIRA), num(c.BKOD), sqlText(c.BW), num(c.EKOD),
                    sqlText(c.EW), sqlText(c.TOPK), sqlText(c.TW)});
            contentRows.keys.insert(key);
        }
    }
    all.commit();
}

} // namespace

// Loads only into an empty table, so classes a user has changed or deleted are not brought back
// while at least one row remains. A missing file is reported and leaves the table empty.
void loadClasses(SeedReport& report)
{
    TDM& dm = DM();
    dm.Qsinif.open();
    if (!dm.Qsinif.isEmpty())
        return;
    const SeedFile<AccountClass> file = readClasses(seedFilePath(QStringLiteral("SINIF.TXT")));
    if (!file.found) {
        report.missing << missingSeedFileMessage(file.path);
        return;
    }
    // Reported before the inserts; bad lines do not keep the readable records from loading.
    report.bad << file.bad;
    QSet<int> loaded;
    db::Transaction all(dm.Mcn2);
    for (const AccountClass& c : file.records) {
        // A class written twice in the file is taken once.
        if (loaded.contains(c.S2NO))
            continue;
        insert(QStringLiteral("MSINIF"), QStringLiteral("S1NO,S2NO,S2AD,S2TP"),
               {num(c.S1NO), num(c.S2NO), sqlText(c.S2AD), num(c.S2TP)});
        loaded.insert(c.S2NO);
    }
    all.commit();
}

void loadGroups(SeedReport& report)
{
    TDM& dm = DM();
    dm.Qgrup.open();
    if (!dm.Qgrup.isEmpty())
        return;
    const SeedFile<AccountGroup> file = readGroups(seedFilePath(QStringLiteral("GRUP.TXT")));
    if (!file.found) {
        report.missing << missingSeedFileMessage(file.path);
        return;
    }
    report.bad << file.bad;
    QSet<int> loaded;
    db::Transaction all(dm.Mcn2);
    for (const AccountGroup& g : file.records) {
        // Besides repeats, group numbers of zero or below are dropped, with no entry in the
        // report.
        if (loaded.contains(g.GUNO) || g.GUNO <= 0)
            continue;
        insert(QStringLiteral("MGRUP"), QStringLiteral("GUNO,GUAD,GUAE,GUTP"),
               {num(g.GUNO), sqlText(g.GUAD), num(g.GUAE), num(g.GUTP)});
        loaded.insert(g.GUNO);
    }
    all.commit();
}

// Each layout commits by itself, so those already loaded remain if a later one fails. progress is
// called for every line read and must hold a callable, since invoking an empty std::function
// throws.
void loadLayouts(SeedReport& report, const std::function<void(const QString&)>& progress)
{
    for (const QString& layout : {QStringLiteral("01"), QStringLiteral("02")})
        loadBalanceLayout(layout, report, progress);
    for (const QString& layout : {QStringLiteral("01"), QStringLiteral("02")})
        loadIncomeLayout(layout, report, progress);
}

} // namespace vardos

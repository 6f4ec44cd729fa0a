/*
 * Builds the balance sheet and the income statement from layout rows in the general database and
 * sums per main code in the company database. Each run first reads the layout contents and the
 * sums into maps; "E" lines then add up their ranges of main codes, and "T" lines add up other
 * lines by code. The balance sheet needs two passes, because its profit or loss is known only once
 * both sides are summed. The income statement makes one pass in code order, where totals look back
 * at earlier lines. Both collect their rows in a WorkTableWriter and write it last.
 */
#include "vardos/lists/FinancialStatement.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/format/Money.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>
#include <QMap>
#include <QVector>
#include <algorithm>
#include <tuple>

namespace vardos {

namespace {

using fmt::Money;

// The first content row from this main code on marks the balance-sheet
// line that shows the period's profit or loss.
constexpr int profitMark = 590;

// The previous and the current column of a line, kept as a pair so that adding and changing sign
// treat both alike.
struct Amounts {
    Money previous, current;
    Amounts& operator+=(const Amounts& o)
    {
        previous += o.previous;
        current += o.current;
        return *this;
    }
    Amounts operator-() const { return {-previous, -current}; }
};

struct StatementLine {
    QString code, name, kind, sign; // code and kind trimmed, kind in upper case
    int level = 0;
    int side = 0;
};

// One content row of a layout line: a range of main codes, which "E" lines read, or the code of
// another line, which "T" lines read.
struct Content {
    int begin = 0, end = 0;
    QString reference; // trimmed
    // Both bounds must be positive: begin 0 with end 100 is no range and does not take in the
    // codes up to 100.
    bool isRange() const { return begin > 0 && end > 0; }
};

using LineContents = QHash<QString, QVector<Content>>;

QString suffix(FinancialLayout layout) { return layout == FinancialLayout::Detailed ? "02" : "01"; }

// The separator keeps side and code apart: side 1 with code "10" gives "1|10". The income
// statement has no sides and uses 0 throughout.
QString contentKey(int side, const QString& code) { return QString::number(side) + QLatin1Char('|') + code; }

// Columns are read by position, so each query must select code, name, kind, sign, level and side
// in this order. Kind is upper-cased because the statements compare it with "E" and "T".
QVector<StatementLine> readLines(db::Connection& general, const QString& sql)
{
    const db::ResultSet rows = general.select(sql);
    QVector<StatementLine> lines;
    lines.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        lines.append({rows.text(r, 0).trimmed(), rows.text(r, 1), rows.text(r, 2).trimmed().toUpper(), rows.text(r, 3),
                      int(rows.integer(r, 4)), int(rows.integer(r, 5))});
    return lines;
}

// LineContents of every line of a layout by side and trimmed code, in order.
LineContents readContents(db::Connection& general, const QString& sql)
{
    const db::ResultSet rows = general.select(sql);
    LineContents contents;
    for (int r = 0; r < rows.rowCount(); ++r)
        contents[contentKey(int(rows.integer(r, 0)), rows.text(r, 1).trimmed())].append(
            {int(rows.integer(r, 2)), int(rows.integer(r, 3)), rows.text(r, 4).trimmed()});
    return contents;
}

// Sums per main code, read in one grouped query: the first column the main
// code, the others amounts.
using MainSums = QMap<int, QVector<Money>>;
// A query that selects the main code alone gives empty vectors, and such a map serves only as a
// sorted set of codes. With amounts, a main code may come back once only: a second row would
// append behind the first, where the column numbers of at() do not reach.
MainSums mainSums(db::Connection& company, const QString& sql)
{
    const db::ResultSet rows = company.select(sql);
    MainSums sums;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVector<Money>& values = sums[int(rows.integer(r, 0))];
        for (int c = 1; c < rows.columnCount(); ++c)
            values.append(rows.money(r, c));
    }
    return sums;
}

// The main codes begin … end of `codes`, with their sums.
template <class Visit>
void eachMainCode(const MainSums& codes, const Content& range, Visit visit)
{
    // Relies on the key order of QMap: with codes 100, 102 and 120 the range 100 to 110 visits 100
    // and 102, then stops at 120. A range whose begin lies above its end visits nothing.
    for (auto it = codes.lowerBound(range.begin); it != codes.constEnd() && it.key() <= range.end; ++it)
        visit(it.key(), it.value());
}

// A main code without a row counts as zero, so callers need not check for it. For a code that is
// present, the column must be one the query selected.
Money at(const MainSums& sums, int mainCode, int column)
{
    const auto it = sums.constFind(mainCode);
    return it == sums.constEnd() ? Money() : it->at(column);
}

// Starts with " where", so a query puts it straight after its tables and adds further conditions
// with " and".
const QString chartConditions = QStringLiteral(" where MTL='TL' and M11>50");

void reportProgress(const sys::Progress& progress, int done, int total, const QString& label, const QString& code)
{
    if (progress)
        progress(done, total, label + code);
}

} // namespace

// The company's sums a statement reads, once per run.

struct FinancialStatement::Sums {
    // Main codes with posting accounts (balance sheet), every main code (income).
    MainSums postingCodes, allCodes;
    // Balance sheet: opening debit, opening credit, debit and credit to date.
    MainSums balance;
    // Income: debit and credit of months 1 … m.
    MainSums movement;
    // Manual amounts MALB, MALA of the ledger rows (MTIP "K"; MTIP9 1).
    MainSums ledgersK, ledgers1;
};

// Balance sheet.

struct FinancialStatement::Balance {
    const FinancialStatement& self;
    Sums sums;
    LineContents contents;
    QString profitCode;

    // The aktif-sense amounts of one "E" line (debit minus credit); pasif
    // negates. LineContents from the profit mark on add nothing and mark the line.
    Amounts line(const StatementLine& l, bool& marked)
    {
        Amounts sum;
        marked = false;
        // Contents come in layout order, which matters because the profit mark ends the loop; a
        // line without contents gets an empty list and stays zero.
        for (const Content& c : contents.value(contentKey(l.side, l.code))) {
            // Tested before isRange(), so a row that begins at 590 marks the line even without an
            // end. Ranges read before it stay in the sum.
            if (c.begin >= profitMark) {
                marked = true;
                profitCode = l.code;
                break;
            }
            if (!c.isRange())
                continue;
            // Walks the chart's posting codes and not the sums, so a code without totals is
            // visited too and adds zero.
            eachMainCode(sums.postingCodes, c, [&](int n, const QVector<Money>&) {
                if (self.m_options.source == AmountSource::Manual) {
                    sum += {at(sums.ledgersK, n, 0), at(sums.ledgersK, n, 1)};
                } else {
                    // Columns 0 and 1 are the opening debit and credit, 2 and 3 those to date, as
                    // the query in balanceSheet() selects them.
                    sum += {at(sums.balance, n, 0) - at(sums.balance, n, 1),
                            at(sums.balance, n, 2) - at(sums.balance, n, 3)};
                }
            });
        }
        // Debit 100 and credit 400 give -300; on the pasif side this becomes 300, so a credit
        // balance shows as positive there.
        return l.side == 2 ? -sum : sum;
    }

    // The amounts of a "T" line: the sum of the lines of its side it names.
    // On the pasif side (`differenceAdded` given) the first reference to the
    // profit-or-loss line adds the difference once.
    Amounts total(const StatementLine& t, const QVector<StatementLine>& lines, const QVector<Amounts>& amounts,
                  const Amounts& difference, bool* differenceAdded) const
    {
        Amounts sum;
        for (const Content& c : contents.value(contentKey(t.side, t.code))) {
            if (c.reference.isEmpty())
                continue;
            // Adds every line of the side with this code, wherever it stands, unlike the income
            // statement, which takes one earlier line.
            for (int i = 0; i < lines.size(); ++i)
                if (lines.at(i).code == c.reference)
                    sum += amounts.at(i);
            // The stored amount of the profit-or-loss line does not hold the difference, so it is
            // added here. The flag belongs to the caller and spans all totals: once one total has
            // taken the difference, later ones do not.
            if (differenceAdded && !*differenceAdded && !profitCode.isEmpty() && c.reference == profitCode) {
                sum += difference;
                *differenceAdded = true;
            }
        }
        return sum;
    }
};

// Income statement.

struct FinancialStatement::Income {
    const FinancialStatement& self;
    Sums sums;
    LineContents contents;

    // The previous column is the ledgers' MALB under either source and keeps its stored sign. Only
    // the current column depends on the source.
    Amounts line(const StatementLine& l) const
    {
        // A line with sign "-" reads the debits and shows them negative, other lines read the
        // credits as positive: credits of 500 and debits of 200 give 500 and -200, which a total
        // can simply add to 300.
        const bool debits = l.sign.trimmed() == QLatin1String("-");
        const bool manual = self.m_options.source == AmountSource::Manual;
        Amounts sum;
        Money moved;
        for (const Content& c : contents.value(contentKey(0, l.code))) {
            if (!c.isRange())
                continue;
            eachMainCode(sums.allCodes, c, [&](int n, const QVector<Money>&) {
                sum.previous += at(sums.ledgers1, n, 0);
                if (manual)
                    sum.current += at(sums.ledgers1, n, 1);
                else
                    moved += at(sums.movement, n, debits ? 0 : 1);
            });
        }
        // The sign is applied once to the whole movement; manual amounts were already added as
        // stored.
        if (!manual)
            sum.current += debits ? -moved : moved;
        return sum;
    }
};

// The search is case-sensitive, and a name with neither phrase comes back unchanged.
QString profitOrLossName(const QString& name, bool profit)
{
    const QString padded = name + QString(32, QLatin1Char(' '));
    for (const auto& [phrase, gain, loss] : {std::tuple{"KARI VEYA ZARARI", "KARI", "ZARARI"},
                                            std::tuple{"KAR VEYA ZARAR", "KAR", "ZARAR"}}) {
        const int found = int(padded.indexOf(QLatin1String(phrase)));
        if (found >= 0)
            return padded.left(found) + QLatin1String(profit ? gain : loss);
    }
    return name;
}

// "15.07.yyyy" gives 7. The size check refuses a text that ends after one month digit, which
// toInt() alone would accept; the day and the year are not looked at.
std::optional<int> statementMonth(const QString& date)
{
    bool ok = false;
    const int month = date.mid(3, 2).toInt(&ok);
    if (!ok || date.mid(3, 2).size() != 2 || month < 1 || month > 12)
        return std::nullopt;
    return month;
}

FinancialStatement::FinancialStatement(db::Connection& company, db::Connection& general, QString table,
                                       FinancialOptions options)
    : m_company(company), m_general(general), m_table(std::move(table)), m_options(options)
{
}

int FinancialStatement::balanceSheet(const sys::Progress& progress)
{
    const QString layout = suffix(m_options.layout);
    Balance b{*this, {}, {}, {}};
    // Sorted by BT2SIRA within a line, because the position of the profit mark and the first
    // reference to its line both depend on that order.
    b.contents = readContents(m_general, QStringLiteral("Select BT2AKPAS, BT2KOD, BT2BKOD, BT2EKOD, BT2TOPK from BILSAB2")
                                             + layout + QStringLiteral(" order by BT2AKPAS, BT2KOD, BT2SIRA"));
    // Only the presence of a code counts here: these are the codes that line() walks.
    b.sums.postingCodes = mainSums(m_company, QStringLiteral("Select DISTINCT M11 from MASTER1") + chartConditions
                                                  + QStringLiteral(" and MTIP9=30"));
    // Only the map of the chosen source is filled, the one line() reads for that source.
    if (m_options.source == AmountSource::Manual)
        b.sums.ledgersK = mainSums(m_company, QStringLiteral("Select M11, Sum(MALB), Sum(MALA) from MASTER1") + chartConditions
                                                  + QStringLiteral(" and MTIP='K' group by M11"));
    else
        b.sums.balance = mainSums(m_company,
                                  QStringLiteral("Select M11, Sum(if(M2SIR=0,MBORC,0)), Sum(if(M2SIR=0,MALCK,0)), Sum(MBORC), "
                                                 "Sum(MALCK) from MASTER1 join MASTER2 on MREF=M2REF")
                                      + chartConditions
                                      + QStringLiteral(" and MTIP9=30 and M2SIR>=0 and M2SIR<=%1 group by M11").arg(m_options.month));

    // Both passes: the lines of a side with their amounts, level-2 totals.
    struct Side {
        QVector<StatementLine> lines;
        QVector<Amounts> amounts;
        Amounts totals;
        int profitRow = -1;
    };
    // First pass: amounts of the "E" lines and the totals of both sides. "T" lines stay zero here,
    // as they may need the difference, which does not exist yet.
    Side sides[2];
    for (int s = 1; s <= 2; ++s) {
        Side& side = sides[s - 1];
        side.lines = readLines(m_general, QStringLiteral("Select BTKOD, BT1AD, BT1D, BT1AE, BT1TAB, BTAKPAS from BILSAB")
                                              + layout + QStringLiteral(" where BTAKPAS=%1 order by BTAKPAS, BTKOD").arg(s));
        const QString label = s == 1 ? QStringLiteral("  AKTİF  :   ") : QStringLiteral("  PASİF  :   ");
        for (int i = 0; i < side.lines.size(); ++i) {
            const StatementLine& l = side.lines.at(i);
            reportProgress(progress, i + 1, int(side.lines.size()), label, l.code);
            bool marked = false;
            const Amounts a = l.kind == QLatin1String("E") ? b.line(l, marked) : Amounts();
            // The row is kept for the pasif side alone, since the difference is shown there; if
            // several lines are marked, the last one counts.
            if (marked && s == 2)
                side.profitRow = i;
            // Only level 2 enters the side's total, so amounts on other levels are not counted in
            // it.
            if (l.level == 2)
                side.totals += a;
            // Appended for every line, whatever its kind, so that index i means the same line in
            // both vectors.
            side.amounts.append(a);
        }
    }
    Side& aktif = sides[0];
    Side& pasif = sides[1];

    // The profit or loss balances the two sides on the marked pasif line.
    Amounts difference;
    // Aktif 1000 against pasif 900 gives 100, a profit; 900 against 1000 gives -100, a loss.
    // Without a marked line the difference stays zero and the totals row shows both sides as
    // summed.
    if (pasif.profitRow >= 0)
        difference = {aktif.totals.previous - pasif.totals.previous, aktif.totals.current - pasif.totals.current};

    // The rows: aktif line i and pasif line i share row i.
    const int rowCount = int(std::max(aktif.lines.size(), pasif.lines.size()));
    // The shorter side leaves its fields unset in the rows beyond its end.
    QVector<ListRow> rows(rowCount);
    bool differenceAdded = false;
    // Second pass, which needs the difference and the amounts of the whole side, as a total may
    // name lines below it.
    for (int s = 0; s < 2; ++s) {
        const Side& side = sides[s];
        const QString n = QString::number(s + 1);
        for (int i = 0; i < side.lines.size(); ++i) {
            const StatementLine& l = side.lines.at(i);
            Amounts a = side.amounts.at(i);
            QString name = l.name;
            if (l.kind == QLatin1String("T"))
                a = b.total(l, side.lines, side.amounts, difference, s == 1 ? &differenceAdded : nullptr);
            // The current column alone decides between profit and loss in the name. A column whose
            // difference is zero keeps the amount the line already has.
            if (s == 1 && i == pasif.profitRow) {
                if (difference.current > Money())
                    name = QStringLiteral("   F-Dönem Net KARI");
                else if (difference.current < Money())
                    name = QStringLiteral("   F-Dönem Net ZARARI");
                if (!difference.previous.isZero())
                    a.previous = difference.previous;
                if (!difference.current.isZero())
                    a.current = difference.current;
            }
            ListRow& row = rows[i];
            row.text("KKOD" + n, l.code).text("KAD" + n, name).text("KDEG" + n, l.kind).text("KAE" + n, l.sign);
            // The first digit of the field is the side, the second the column: KTUT21 is the pasif
            // side's previous amount.
            row.amount("KTUT" + n + "1", a.previous).amount("KTUT" + n + "2", a.current);
            if (s == 1)
                row.text(QStringLiteral("KACX2"), QStringLiteral(" |"));
        }
    }
    WorkTableWriter writer(m_general, m_table, QStringLiteral("KSIR"));
    for (int i = 0; i < rowCount; ++i) {
        // The pasif line's level where the row has one.
        const Side& levelSide = i < pasif.lines.size() ? pasif : aktif;
        writer.append(rows[i].number(QStringLiteral("KIN1"), levelSide.lines.at(i).level));
    }
    // With a marked line both sides end equal: aktif 1000 against pasif 900 plus the difference of
    // 100.
    ListRow totals;
    totals.text(QStringLiteral("KAD1"), QStringLiteral(" AKTİF  (Varlıklar)  TOPLAMI :"))
        .text(QStringLiteral("KDEG1"), QStringLiteral("H"))
        .text(QStringLiteral("KAE1"), QStringLiteral("+"))
        .amount(QStringLiteral("KTUT11"), aktif.totals.previous)
        .amount(QStringLiteral("KTUT12"), aktif.totals.current)
        .number(QStringLiteral("KIN1"), statementTotalsRow)
        .text(QStringLiteral("KAD2"), QStringLiteral(" PASİF  (Kaynaklar)  TOPLAMI :"))
        .text(QStringLiteral("KDEG2"), QStringLiteral("H"))
        .text(QStringLiteral("KAE2"), QStringLiteral("+"))
        .amount(QStringLiteral("KTUT21"), pasif.totals.previous + difference.previous)
        .amount(QStringLiteral("KTUT22"), pasif.totals.current + difference.current)
        .number(QStringLiteral("KIN2"), statementTotalsRow);
    writer.append(totals);
    writer.write();
    return writer.rowCount();
}

int FinancialStatement::incomeStatement(const sys::Progress& progress)
{
    const QString layout = suffix(m_options.layout);
    Income in{*this, {}, {}};
    in.contents = readContents(m_general, QStringLiteral("Select 0, GL2KOD, GL2BKOD, GL2EKOD, GL2TOPK from GELSAB2") + layout
                                              + QStringLiteral(" order by GL2KOD, GL2SIRA"));
    // Takes every main code of the chart, without the MTIP9=30 condition that the balance sheet
    // sets.
    in.sums.allCodes = mainSums(m_company, QStringLiteral("Select DISTINCT M11 from MASTER1") + chartConditions);
    in.sums.ledgers1 = mainSums(m_company, QStringLiteral("Select M11, Sum(MALB), Sum(MALA) from MASTER1") + chartConditions
                                               + QStringLiteral(" and MTIP9=1 group by M11"));
    // Starts at M2SIR 1, where the balance sheet starts at 0: for month 3 it sums 1 to 3 and
    // leaves the opening row out.
    if (m_options.source == AmountSource::Normal)
        in.sums.movement = mainSums(m_company,
                                    QStringLiteral("Select M11, Sum(MBORC), Sum(MALCK) from MASTER1 join MASTER2 on MREF=M2REF")
                                        + chartConditions
                                        + QStringLiteral(" and MTIP9=30 and M2SIR>=1 and M2SIR<=%1 group by M11")
                                              .arg(m_options.month));

    const QVector<StatementLine> lines = readLines(
        m_general, QStringLiteral("Select GLKOD, GLAD, GLT1D, GLT1AE, GLT1TAB, 0 from GELSAB") + layout
                       + QStringLiteral(" order by GLKOD"));
    QVector<Amounts> amounts;
    amounts.reserve(lines.size());
    WorkTableWriter writer(m_general, m_table, QStringLiteral("KSIR"));
    for (int i = 0; i < lines.size(); ++i) {
        const StatementLine& l = lines.at(i);
        const bool total = l.kind == QLatin1String("T");
        Amounts a;
        QString name = l.name;
        if (l.kind == QLatin1String("E"))
            a = in.line(l);
        if (total) {
            // The last earlier line of each named code; totals carry their signs.
            for (const Content& c : in.contents.value(contentKey(0, l.code))) {
                if (c.reference.isEmpty())
                    continue;
                // Searching backwards finds the nearest earlier line when a code occurs twice. A
                // code that stands only further down adds nothing, so the order by GLKOD decides
                // what a total can see.
                for (int j = i - 1; j >= 0; --j)
                    if (lines.at(j).code == c.reference) {
                        a += amounts.at(j);
                        break;
                    }
            }
            // A total of exactly zero is named as a profit.
            name = profitOrLossName(name, a.current >= Money());
        }
        // Totals are stored as well, so a later total can build on an earlier one.
        amounts.append(a);
        ListRow row;
        row.text(QStringLiteral("KKOD1"), l.code)
            .text(QStringLiteral("KAD1"), name)
            .text(QStringLiteral("KDEG1"), l.kind)
            .text(QStringLiteral("KAE1"), l.sign)
            .amount(QStringLiteral("KTUT11"), a.previous)
            .amount(QStringLiteral("KTUT12"), a.current)
            .number(QStringLiteral("KIN1"), l.level)
            .number(QStringLiteral("KIN2"), i + 1)
            .number(QStringLiteral("KIN5"), total ? statementTotalLine : 0);
        writer.append(row);
        reportProgress(progress, i + 1, int(lines.size()), QStringLiteral("  İŞLEM  :   "), l.code);
    }
    writer.append(ListRow().number(QStringLiteral("KIN2"), 0).number(QStringLiteral("KIN5"), statementClosingRow));
    writer.write();
    return writer.rowCount();
}

} // namespace vardos

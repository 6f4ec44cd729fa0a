/*
 * Turns voucher rows of the company database into a BA/BS list in a work table, and the stored
 * list into a workbook. prepareBaBsList runs one select, groups its rows in memory by
 * counterparty, drops counterparties outside the amount range and hands the rest to the summary or
 * the detailed writer. Both writers fill a WorkTableWriter, and nothing reaches the table before
 * its write call. The kind in KIN5 tells counterparty and document rows from subtotals, totals and
 * blank rows. baBsWorkbook expects the rows as baBsListSql reads them, in KSIR order.
 */
#include "vardos/lists/BaBsList.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>
#include <QSet>

namespace vardos {

namespace {

// One voucher row of the range with what its counterparty shows.
struct DocumentRow {
    // MREF of the card for row source 1, HESREF of the voucher row for row source 2.
    qint64 ref = 0;
    QString code, name, taxNumber, number;
    QDate date;
    qint64 voucher = 0;
    fmt::Money amount, vat, rate;
};

// The rows of one counterparty, in the order of the selection.
struct Counterparty {
    // Rows with a zero amount are kept here too; only the detailed writer skips them.
    QList<DocumentRow> rows;
    fmt::Money amount, vat;
    // Normalised document numbers, so the size of the set is the document count: "a1", "A1 " and
    // "B2" make 2.
    QSet<QString> numbers;
};

struct Sums {
    fmt::Money amount, vat;
    void add(const fmt::Money& a, const fmt::Money& v)
    {
        amount += a;
        vat += v;
    }
};

// The voucher rows of the side, range and source, each with its
// counterparty's code, name and tax number: the card's (row source 1) or
// the row's own name (row source 2). Ordered by counterparty, then by date,
// voucher and document number.
QString selection(const BaBsOptions& o)
{
    // The chosen date column serves as filter, as sort key and as DOCDATE, so the list shows the
    // same date it was selected by.
    const QString date = o.dateBasis == 2 ? QStringLiteral("H.HBELTAR") : QStringLiteral("H.HTAR");
    // Shared tail of both column lists. It ends with the alias H and a blank, so that a join or
    // the where clause can follow directly.
    const QString common = QStringLiteral(" H.HBELNO, ") + date
                           + QStringLiteral(" as DOCDATE, H.HFIS, H.HBORC, H.HALCK, H.HTUT, H.HKDVT, H.HKOR from MASHAR H ");
    // The first arg call fills %1; the second fills %2 to %4 in one pass, with the date column
    // taking both places of %2. Both end dates belong to the range.
    const QString where = QStringLiteral(" where H.HBELTIP=%1 and %2>=%3 and %2<=%4")
                              .arg(documentClassOfSide(o.side))
                              .arg(date, db::sqlDate(o.from), db::sqlDate(o.to));
    const QString order = QStringLiteral(", ") + date + QStringLiteral(", H.HFIS, H.HBELNO");
    // Without a card the row's name stands in for the code as well, so grouping goes by name. The
    // start and end code are not applied here.
    if (o.rowSource == 2)
        return QStringLiteral("Select H.HESREF as REF, H.HESAD as CODE, H.HESAD as NAME, H.HBELVNO as TAXNO,") + common
               + where + QStringLiteral(" order by H.HESAD") + order;
    // The inner join drops voucher rows that have no card. Both queries return the same column
    // names, which lets counterparties() read either one.
    return QStringLiteral("Select M.MREF as REF, M.MBAKOD as CODE, M.MAD as NAME, M.MVERNO as TAXNO,") + common
           + QStringLiteral(" join MASTER1 M on H.HBELREF=M.MREF ") + where + QStringLiteral(" and H.HBELREF>0")
           + QStringLiteral(" and M.MBAKOD>=") + db::sqlText(o.startCode) + QStringLiteral(" and M.MBAKOD<=")
           + db::sqlText(o.endCode) + QStringLiteral(" order by M.MBAKOD") + order;
}

// A tax number of a single "." is no tax number.
QString taxNumberOf(const QString& stored)
{
    // Trimming comes first, so " . " also counts as no tax number.
    const QString trimmed = stored.trimmed();
    return trimmed == QLatin1String(".") ? QString() : trimmed;
}

// The numbers of a counterparty compare as the server compares them:
// without regard to case and trailing blanks; rows without a number are
// one document.
QString numberKey(const QString& number) { return fmt::turkishUpper(number.trimmed()); }

// The counterparties in the order they first appear; codes (or names) that
// differ in letter case only are one counterparty, as the server groups them.
QList<Counterparty> counterparties(const db::ResultSet& rows, const BaBsOptions& o)
{
    // Columns are looked up by name once, before the loop, which keeps the reading independent of
    // their order in the select.
    const auto col = [&rows](const char* name) { return rows.requireColumn(QString::fromLatin1(name)); };
    const int ref = col("REF"), code = col("CODE"), name = col("NAME"), tax = col("TAXNO"), number = col("HBELNO"),
              date = col("DOCDATE"), voucher = col("HFIS"), debit = col("HBORC"), credit = col("HALCK"),
              base = col("HTUT"), vat = col("HKDVT"), rate = col("HKOR");
    QList<Counterparty> result;
    // Maps the upper-case code to a position in result. The hash has no order of its own, so the
    // list keeps the order of the selection.
    QHash<QString, int> index;
    for (int r = 0; r < rows.rowCount(); ++r) {
        DocumentRow d;
        d.ref = rows.integer(r, ref);
        d.code = rows.text(r, code).trimmed();
        d.name = rows.text(r, name).trimmed();
        d.taxNumber = taxNumberOf(rows.text(r, tax));
        d.number = rows.text(r, number);
        d.date = rows.date(r, date);
        d.voucher = rows.integer(r, voucher);
        // Source 2 takes the net base and its VAT. Otherwise debit and credit are added, so the
        // amount counts whichever side it was posted on, and the VAT stays zero.
        if (o.amountSource == 2) {
            d.amount = rows.money(r, base);
            d.vat = rows.money(r, vat);
        } else {
            d.amount = rows.money(r, debit) + rows.money(r, credit);
        }
        d.rate = rows.money(r, rate);
        const QString key = fmt::turkishUpper(d.code);
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            // The size before the append is the position of the new entry: the first counterparty
            // gets 0, the second 1. Appending first would make the index point one too far.
            found = index.insert(key, int(result.size()));
            result.append(Counterparty{});
        }
        // The reference is taken after the append, because growing the list may move its elements.
        Counterparty& c = result[*found];
        c.amount += d.amount;
        c.vat += d.vat;
        // A row without a number adds the empty key, so several such rows raise the count by one
        // in total.
        c.numbers.insert(numberKey(d.number));
        c.rows.append(d);
    }
    return result;
}

// Compares the counterparty's whole amount, not single rows. With limits 5000 and 10000, two rows
// of 3000 qualify together as 6000.
bool qualifies(const Counterparty& c, const BaBsOptions& o) { return o.lower <= c.amount && c.amount <= o.upper; }

// The one place where the gross total KDB3 is formed from amount and VAT. Returns the row so that
// a caller can chain further columns, as the detailed list does with KDB4.
ListRow& amounts(ListRow& row, const Sums& sums)
{
    return row.amount(QStringLiteral("KDB1"), sums.amount)
        .amount(QStringLiteral("KDB2"), sums.vat)
        .amount(QStringLiteral("KDB3"), sums.amount + sums.vat);
}

void blank(WorkTableWriter& writer) { writer.append(ListRow().number(QStringLiteral("KIN5"), baBsBlankKind)); }

// A total row of the list: its count, label, kind and sums.
void totalRow(WorkTableWriter& writer, ListRow row, const QString& label, int kind, const Sums& sums)
{
    // The caller passes the row with its count already set, since the summary counts in KIN1 and
    // the detailed list in KACX3.
    row.text(QStringLiteral("KHESAD"), label).number(QStringLiteral("KIN5"), kind);
    writer.append(amounts(row, sums));
}

// "Özet": one row per qualifying counterparty with its document count, a
// blank row, the total and another blank row.
bool writeSummary(WorkTableWriter& writer, const QList<Counterparty>& list, const BaBsOptions& o)
{
    Sums total;
    qint64 documents = 0;
    for (const Counterparty& c : list) {
        if (!qualifies(c, o))
            continue;
        // There is at least one row, because a counterparty is created only when a row is about to
        // be added to it. When spellings differ in letter case, the first one is shown.
        const DocumentRow& first = c.rows.constFirst();
        const Sums sums{c.amount, c.vat};
        ListRow row;
        row.number(QStringLiteral("KHESREF"), first.ref)
            .text(QStringLiteral("KHESKOD"), first.code)
            .text(QStringLiteral("KHESAD"), first.name)
            .text(QStringLiteral("KACX4"), first.taxNumber)
            .number(QStringLiteral("KIN1"), c.numbers.size())
            .number(QStringLiteral("KIN5"), 0);
        writer.append(amounts(row, sums));
        // Adds up the counts per counterparty, so the same number used by two counterparties
        // counts twice.
        documents += c.numbers.size();
        total.add(sums.amount, sums.vat);
    }
    // Must be tested before the first blank row is appended; afterwards the row count would no
    // longer tell whether a counterparty qualified.
    if (writer.rowCount() == 0)
        return false;
    blank(writer);
    totalRow(writer, ListRow().number(QStringLiteral("KIN1"), documents), QStringLiteral("T O P L A M :"), baBsTotalKind,
             total);
    blank(writer);
    return true;
}

// "Detaylı": the document rows with an amount of each qualifying
// counterparty, code, name and tax number on its first row only, its
// subtotal and a blank row; then the grand total and a blank row.
bool writeDetailed(WorkTableWriter& writer, const QList<Counterparty>& list, const BaBsOptions& o)
{
    Sums grand;
    int all = 0;
    for (const Counterparty& c : list) {
        if (!qualifies(c, o))
            continue;
        // The subtotal is summed from the rows written below, so it matches what stands above it.
        Sums sums;
        int count = 0;
        for (const DocumentRow& d : c.rows) {
            if (d.amount.isZero())
                continue;
            // Goes by the rows written so far, not by the position in c.rows. If the first row has
            // a zero amount and is skipped, the next one still carries code, name and tax number.
            const bool first = count == 0;
            ListRow row;
            row.number(QStringLiteral("KHESREF"), d.ref)
                .text(QStringLiteral("KHESKOD"), first ? d.code : QString())
                .text(QStringLiteral("KHESAD"), first ? d.name : QString())
                .text(QStringLiteral("KACX2"), d.date.toString(QStringLiteral("dd.MM.yy")))
                .text(QStringLiteral("KACX3"), d.number)
                .text(QStringLiteral("KACX4"), first ? d.taxNumber : QString())
                .number(QStringLiteral("KIN1"), d.voucher)
                .number(QStringLiteral("KIN5"), 0);
            amounts(row, {d.amount, d.vat}).amount(QStringLiteral("KDB4"), d.rate);
            writer.append(row);
            sums.add(d.amount, d.vat);
            ++count;
        }
        // Possible when the range includes zero and the counterparty has only zero rows; it then
        // gets neither subtotal nor blank row.
        if (count == 0)
            continue;
        // Counts written rows, unlike the summary: three rows of one document number count 3 here
        // and 1 there.
        totalRow(writer, ListRow().text(QStringLiteral("KACX3"), QString::number(count)), QStringLiteral("Toplam  :"),
                 baBsSubtotalKind, sums);
        blank(writer);
        grand.add(sums.amount, sums.vat);
        all += count;
    }
    // Nothing was written, so the grand total is left out and the caller learns that there is no
    // list.
    if (all == 0)
        return false;
    totalRow(writer, ListRow().text(QStringLiteral("KACX3"), QString::number(all)), QStringLiteral("GENEL  TOPLAM  :"),
             baBsTotalKind, grand);
    blank(writer);
    return true;
}

} // namespace

// Any side other than 2 is treated as sales, here and in baBsFormName, so class and form name stay
// in step.
int documentClassOfSide(int side) { return side == 2 ? 1 : 101; }

QString baBsFormName(int side) { return side == 2 ? QStringLiteral("BA") : QStringLiteral("BS"); }

// Preparing

bool prepareBaBsList(db::Connection& company, db::Connection& lists, const QString& table, const BaBsOptions& options)
{
    // The company rows are read and grouped completely before the writer is set up.
    const QList<Counterparty> list = counterparties(company.select(selection(options)), options);
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    const bool ready = options.detailed ? writeDetailed(writer, list, options) : writeSummary(writer, list, options);
    // Called even when no row was appended, so that an earlier list does not remain in the table.
    writer.write();
    return ready;
}

// The table name goes into the statement as it is and must be a valid table name.
QString baBsListSql(const QString& table) { return QStringLiteral("Select * from ") + table + QStringLiteral(" order by KSIR"); }

// The workbook

ListWorkbook baBsWorkbook(const db::ResultSet& rows, int side, bool detailed, const QString& companyLabel,
                          const QString& period)
{
    ListWorkbook book{(detailed ? QStringLiteral("Det") : QString()) + baBsFormName(side), 15, {}, {}};
    // The label and the title stand in column 4 of the summary, 3 of the detailed list.
    const QStringList gap(detailed ? 2 : 3);
    // Ten columns for the detailed list, nine for the summary. The order must match the cells
    // appended in the loop below.
    const QStringList headings = detailed
        ? QStringList{QStringLiteral(" kodu"), QStringLiteral(" Vergi no"), QStringLiteral(" Hesap adı"),
                      QStringLiteral(" Tarih"), QStringLiteral(" Belge No"), QStringLiteral(" Fiş No"),
                      QStringLiteral(" Kdv %"), QStringLiteral(" Matrah"), QStringLiteral(" Kdv.Tutar"),
                      QStringLiteral(" Toplam")}
        : QStringList{QStringLiteral("."), QStringLiteral(" Bs/Ba kodu"), QStringLiteral(" Vergi no"),
                      QStringLiteral(" Hesap adı"), QStringLiteral("."), QStringLiteral(" Belge adet"),
                      QStringLiteral(" Matrah"), QStringLiteral(" Kdv.Tutar"), QStringLiteral(" Toplam")};
    // Six heading rows, the empty ones included, put the first list row on row 7.
    book.headings = {{},
                     gap + QStringList{companyLabel},
                     gap + QStringList{QStringLiteral("BS / BA  Listesi   [ ") + period + QStringLiteral(" ]")},
                     {},
                     headings,
                     {}};
    const auto col = [&rows](const char* name) { return rows.requireColumn(QString::fromLatin1(name)); };
    const int code = col("KHESKOD"), name = col("KHESAD"), tax = col("KACX4"), date = col("KACX2"),
              number = col("KACX3"), count = col("KIN1"), amount = col("KDB1"), vat = col("KDB2"), total = col("KDB3"),
              rate = col("KDB4");
    for (int r = 0; r < rows.rowCount(); ++r) {
        // KIN1 holds the voucher number in the detailed list and the document count in the
        // summary. A zero becomes an empty cell.
        const qint64 n = rows.integer(r, count);
        const QString countText = n == 0 ? QString() : fmt::formatFloat(QStringLiteral("###,##0"), double(n));
        // The detailed list takes the stored KDB3, the summary adds KDB1 and KDB2 again; amounts()
        // stored the same sum, so both show the gross total.
        if (detailed)
            book.rows << QStringList{rows.text(r, code), rows.text(r, tax), rows.text(r, name), rows.text(r, date),
                                     rows.text(r, number), countText, workbookAmount(rows.money(r, rate)),
                                     workbookAmount(rows.money(r, amount)), workbookAmount(rows.money(r, vat)),
                                     workbookAmount(rows.money(r, total))};
        else
            book.rows << QStringList{QString(), rows.text(r, code), rows.text(r, tax), rows.text(r, name), QString(),
                                     countText, workbookAmount(rows.money(r, amount)), workbookAmount(rows.money(r, vat)),
                                     workbookAmount(rows.money(r, amount) + rows.money(r, vat))};
    }
    return book;
}

} // namespace vardos

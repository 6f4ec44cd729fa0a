/*
 * Checks vouchers over a range of dates and numbers and writes the result to a work table, either
 * as one row per voucher or as the lines of each voucher with a total. Typed limits are first
 * turned into options, which both lists use to select the same vouchers in order of date and
 * number. That order carries the rest: month subtotals, the check for gaps in the numbering and
 * the matching of lines to vouchers depend on it. For each voucher the month is entered first,
 * then rows and sums are added; the grand total and the storing of the rows come last.
 */
#include "vardos/lists/VoucherControl.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"
#include "vardos/lists/LevelTotals.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>
#include <array>

namespace vardos {

namespace {

// Row kinds of TLIS.
constexpr int lineKind = 0, voucherTotalKind = 20, monthKind = 40, grandKind = 60;
// Level indexes into the totals of MonthBreaks, which has two levels.
constexpr int grand = 0, month = 1;

const QString imbalanceMark = QStringLiteral("??");

// Parses the completed text but reports the typed one, so the message shows what the user entered.
QDate readDate(const QString& completed, const QString& typed)
{
    const QDate date = fmt::parseDateText(completed);
    if (!date.isValid())
        throw fmt::ConversionError::notADate(typed.trimmed());
    return date;
}

// Blank input yields the default. Text such as "12a", a negative number or one too large for 64
// bits raises an error that names the field.
qint64 readNumber(const QString& typed, qint64 whenEmpty, const QString& field)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return whenEmpty;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < 0)
        throw fmt::ConversionError::inField(text, field);
    return number;
}

// The part of a statement that selects the rows of the options' dates,
// numbers and filter, of every unit.
QString rowSelection(const VoucherControlOptions& o)
{
    // Ends inside the where clause, so callers can append further conditions or an order. Both
    // statements build on it, which keeps the vouchers and their lines on the same selection.
    return QStringLiteral(" from MASHAR where HTAR>=") + db::sqlDate(o.from) + QStringLiteral(" and HTAR<=")
           + db::sqlDate(o.to) + QStringLiteral(" and HFIS>=") + QString::number(o.fromNumber)
           + QStringLiteral(" and HFIS<=") + QString::number(o.toNumber)
           + (o.baBsOnly ? QStringLiteral(" and HBELREF>0") : QString());
}

// The vouchers of the options: those with rows of unit TL, with the sums
// of those rows.
db::ResultSet selectVouchers(db::Connection& company, const VoucherControlOptions& o)
{
    // The unit condition applies to rows before grouping, so a voucher without TL rows yields no
    // group and is not listed. Callers read the columns by position.
    return company.select(
        QStringLiteral("Select HTAR, HFIS,  Sum(HBORC) as HTBORC, Sum(HALCK) as HTALCK, Count(*) as HTSATIR ")
        + rowSelection(o) + QStringLiteral(" and HMTL='TL' group by HTAR,HFIS  order By HTAR,HFIS"));
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString progressText(const QDate& date, qint64 number)
{
    return QStringLiteral("   ") + dateText(date) + QStringLiteral("      ") + QString::number(number);
}

// The subtotal at each change of month, the blank row after it and the
// grand total at the end; the sequence number restarts with each month.
class MonthBreaks {
public:
    // marks: the "??" check of the totals; titleColumn takes the titles.
    MonthBreaks(WorkTableWriter& writer, QString titleColumn, bool marks)
        : m_writer(writer), m_titleColumn(std::move(titleColumn)), m_marks(marks)
    {
    }

    // Before the rows of a voucher of this date.
    void enter(const QDate& date)
    {
        // The first day stands for the whole month: 17.03.2024 becomes 01.03.2024, and March of
        // another year stays different. This local date hides the level constant of the same name.
        const QDate month(date.year(), date.month(), 1);
        // m_month is invalid before the first voucher, so no subtotal is written ahead of it.
        if (m_month.isValid() && month != m_month)
            closeMonth();
        // Set after closeMonth, which takes its title from the old month.
        m_month = month;
    }
    int nextSequence() { return ++m_sequence; }
    void add(const fmt::Money& debit, const fmt::Money& credit) { m_totals.add(debit, credit); }

    // The last month's subtotal and the grand total.
    void finish()
    {
        // Needs at least one earlier enter(), since the title is taken from m_month. Both lists
        // return before this when there are no vouchers.
        closeMonth();
        m_writer.append(total(grandKind, QStringLiteral("GENEL TOPLAM :"), m_totals.take(grand)));
    }

    // A total row: its title, kind and sums (zero included).
    ListRow total(int kind, const QString& title, const LevelSums& sums) const
    {
        ListRow row;
        row.text(m_titleColumn, title).number(QStringLiteral("KIN1"), 0).number(QStringLiteral("KIN2"), 0)
            .number(QStringLiteral("KIN4"), kind).amountAlways(QStringLiteral("KDB1"), sums.debit)
            .amountAlways(QStringLiteral("KDB2"), sums.credit);
        // Compares the sums, so vouchers whose differences cancel out leave the total unmarked.
        if (m_marks && sums.debit != sums.credit)
            row.text(QStringLiteral("KACX3"), imbalanceMark);
        return row;
    }

private:
    void closeMonth()
    {
        // Taking the month level empties it for the next month, while the grand level keeps adding
        // up.
        m_writer.append(total(monthKind, monthTotalTitle(m_month.month(), m_month.year()), m_totals.take(month)));
        m_writer.append(ListRow());
        m_sequence = 0;
    }

    // Held by reference, so the writer must outlive this object.
    WorkTableWriter& m_writer;
    QString m_titleColumn;
    bool m_marks;
    LevelTotals m_totals{2};
    QDate m_month;
    int m_sequence = 0;
};

// Account code (without its unit) and name of the posting accounts by MREF,
// and counterparty names by their card reference MBAREF (the first account
// in MBAREF order).
struct LineAccounts {
    QHash<qint64, std::pair<QString, QString>> accounts;
    QHash<qint64, QString> counterparties;

    LineAccounts(db::Connection& company, bool withCounterparties)
    {
        // mid(3) below drops the unit and its separator from the key. Movements on accounts
        // outside this selection get an empty code and name.
        const db::ResultSet posting = company.select(
            QStringLiteral("Select MREF,MTL,M11,M12,M13,M1KEY,MAD,MTIP,MTIP9 from MASTER1 where MTIP9=30 and M11>50 "
                           "order By MREF"));
        for (int r = 0; r < posting.rowCount(); ++r)
            accounts.insert(posting.integer(r, 0), {posting.text(r, 5).mid(3), posting.text(r, 6)});
        if (!withCounterparties)
            return;
        // Unlike the query above, this one has no lower limit on M11. With MREF as the second sort
        // key, the lowest MREF of a card comes first, and the contains() test keeps later accounts
        // from replacing it.
        const db::ResultSet cards = company.select(QStringLiteral(
            "Select MREF,MBAREF,MTL,M11,M12,M13,M1KEY,MAD,MTIP,MTIP9 from MASTER1 where MTIP9=30 order By MBAREF,MREF"));
        for (int r = 0; r < cards.rowCount(); ++r)
            if (!counterparties.contains(cards.integer(r, 1)))
                counterparties.insert(cards.integer(r, 1), cards.text(r, 7));
    }
};

} // namespace

// Options.

VoucherControlOptions readVoucherControlOptions(const QString& fromDate, const QString& toDate,
                                                const QString& fromNumber, const QString& toNumber,
                                                const QString& periodStart, const QString& periodEnd, bool baBsOnly)
{
    const DateRange dates = completeDates(fromDate, toDate, periodStart, periodEnd);
    VoucherControlOptions o;
    o.from = readDate(dates.from, fromDate);
    o.to = readDate(dates.to, toDate);
    o.fromNumber = readNumber(fromNumber, 0, QStringLiteral("Başlangıç Fiş NO"));
    o.toNumber = readNumber(toNumber, 99999, QStringLiteral("Bitiş Fiş NO"));
    o.baBsOnly = baBsOnly;
    return o;
}

QString shortMonthName(int month)
{
    static const std::array<const char*, 12> names = {"Ocak", "Şubt",  "Mart",  "Nisan", "Mayıs", "Hazir",
                                                       "Temm", "Ağus", "Eylül", "Ekim",  "Kasım", "Aralk"};
    // A month outside 1 to 12 gives an empty name instead of reading past the array.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[std::size_t(month - 1)]) : QString();
}

QString monthTotalTitle(int month, int year)
{
    // Month 3 of 2024 gives "Mart / 2024 Toplam :".
    return shortMonthName(month) + QStringLiteral(" / ") + QString::number(year) + QStringLiteral(" Toplam :");
}

bool VoucherNumbering::breaks(qint64 number)
{
    // The number is split as two digits plus three: 3105 becomes "03105", with prefix "03" and
    // sequence "105".
    const QString current = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    const QString sequence = current.mid(2, 3);
    const bool chainStart = m_previous.isEmpty() || sequence == QLatin1String("101")
                            || sequence == QLatin1String("201") || sequence == QLatin1String("301");
    // After 03104, number 03105 is in order, while 03106 or a second 03104 is a break. A change of
    // prefix is not a break, nor is a sequence that starts a chain.
    const bool broken = !chainStart && current.left(2) == m_previous.left(2)
                        && sequence.toInt() != m_previous.mid(2, 3).toInt() + 1;
    // Stored on each call, so the method must be called once per voucher, in list order.
    m_previous = current;
    return broken;
}

// "Genel".

bool prepareVoucherSummary(db::Connection& company, db::Connection& lists, const QString& table,
                           const VoucherControlOptions& options, const sys::Progress& progress)
{
    const db::ResultSet vouchers = selectVouchers(company, options);
    // Returning before the writer exists leaves the previous list in the table.
    if (vouchers.rowCount() == 0)
        return false;
    // With the BA/BS filter a voucher shows just part of its rows, so unequal sides or missing
    // numbers say nothing about it and the marks are off.
    const bool marks = !options.baBsOnly;
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    MonthBreaks breaks(writer, QStringLiteral("KACX1"), marks);
    VoucherNumbering numbering;
    for (int r = 0; r < vouchers.rowCount(); ++r) {
        const QDate date = vouchers.date(r, 0);
        const qint64 number = vouchers.integer(r, 1);
        const fmt::Money debit = vouchers.money(r, 2), credit = vouchers.money(r, 3);
        if (progress)
            progress(r + 1, vouchers.rowCount(), progressText(date, number));
        // Comes before nextSequence and add: a change of month restarts the numbering and takes
        // the old subtotal before this voucher counts.
        breaks.enter(date);
        ListRow row;
        row.number(QStringLiteral("KIN1"), breaks.nextSequence())
            .text(QStringLiteral("KACX2"), QStringLiteral("  ") + dateText(date))
            .text(QStringLiteral("KACX5"), dateText(date))
            .number(QStringLiteral("KIN2"), number)
            .number(QStringLiteral("KIN4"), lineKind)
            .amount(QStringLiteral("KDB1"), debit)
            .amount(QStringLiteral("KDB2"), credit);
        if (marks) {
            if (numbering.breaks(number))
                row.text(QStringLiteral("KACX4"), QStringLiteral("  *"));
            if (debit != credit)
                row.text(QStringLiteral("KACX3"), imbalanceMark);
        }
        writer.append(row);
        breaks.add(debit, credit);
    }
    breaks.finish();
    writer.write();
    return true;
}

// "Detaylı".

bool prepareVoucherLines(db::Connection& company, db::Connection& lists, const QString& table,
                         const VoucherControlOptions& options, const sys::Progress& progress)
{
    // The vouchers with their TL sums, and the lines of the selection in
    // the same order: a voucher lists its lines of every unit, while its
    // totals add lira only.
    const db::ResultSet vouchers = selectVouchers(company, options);
    if (vouchers.rowCount() == 0)
        return false;
    // The order must begin with date and number, like that of the vouchers, for the single pass
    // below to match them; HSIR and HINC order the lines within a voucher.
    const db::ResultSet lines = company.select(QStringLiteral("Select HTAR,HFIS,HESREF,HAC,HBORC,HALCK,HBELNO,HBELTAR,HBELREF")
                                               + rowSelection(options) + QStringLiteral(" order by HTAR,HFIS,HSIR,HINC"));
    const LineAccounts names(company, options.baBsOnly);
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    MonthBreaks breaks(writer, QStringLiteral("KHESAD"), false);
    const QString shownDate = options.baBsOnly ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM.yyyy");
    // Position in the lines, shared by all vouchers. It moves forward and is not reset.
    int r = 0;
    for (int v = 0; v < vouchers.rowCount(); ++v) {
        const QDate date = vouchers.date(v, 0);
        const qint64 number = vouchers.integer(v, 1);
        const LevelSums voucher{vouchers.money(v, 2), vouchers.money(v, 3)};
        if (progress)
            progress(v + 1, vouchers.rowCount(), progressText(date, number));
        breaks.enter(date);
        // Adds the TL sums of the voucher rather than its lines, which may be in other units.
        breaks.add(voucher.debit, voucher.credit);
        // Lines of vouchers without TL rows lie between the listed ones.
        const auto before = [&](int line) {
            const QDate d = lines.date(line, 0);
            return d < date || (d == date && lines.integer(line, 1) < number);
        };
        // Without this skip, r would stop at a voucher that is not listed, and the vouchers after
        // it would get no lines.
        while (r < lines.rowCount() && before(r))
            ++r;
        // Date and number appear on the first line of a voucher; later lines carry number 0 and no
        // KACX1 text.
        for (bool first = true; r < lines.rowCount() && lines.date(r, 0) == date && lines.integer(r, 1) == number;
             ++r, first = false) {
            const auto account = names.accounts.value(lines.integer(r, 2));
            ListRow row;
            row.number(QStringLiteral("KIN1"), breaks.nextSequence());
            if (first)
                row.text(QStringLiteral("KACX1"), date.toString(shownDate));
            row.number(QStringLiteral("KIN2"), first ? number : 0)
                .text(QStringLiteral("KACX5"), dateText(date))
                .text(QStringLiteral("KHESKOD"), account.first)
                .text(QStringLiteral("KHESAD"), account.second)
                // The document number leads the text of the BA/BS lines only.
                .text(QStringLiteral("KACX2"), movementText(lines.date(r, 7), options.baBsOnly ? lines.text(r, 6) : QString(),
                                                            lines.text(r, 3)));
            if (options.baBsOnly)
                row.text(QStringLiteral("KACX3"), names.counterparties.value(lines.integer(r, 8)));
            row.number(QStringLiteral("KIN4"), lineKind)
                .amount(QStringLiteral("KDB1"), lines.money(r, 4))
                .amount(QStringLiteral("KDB2"), lines.money(r, 5));
            writer.append(row);
        }
        // The voucher's own total shows its TL sums and is not added to the month again.
        writer.append(breaks.total(voucherTotalKind, QStringLiteral("T o p l a m    >> "), voucher));
        writer.append(ListRow());
    }
    breaks.finish();
    writer.write();
    return true;
}

} // namespace vardos

/*
 * Computes the day pages of a cash account and writes them, or a list of days, into work tables.
 * The CashBook constructor reads what the range needs in a few queries; days() and day() then work
 * from memory without the database. Two maps carry the data: m_days holds the cash account's own
 * sums and voucher numbers by date, m_lines the counter lines by date and voucher. A page takes
 * its carried balance from the first and its lines from the second, and the write functions store
 * the finished results.
 */
#include "vardos/lists/CashBook.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/VoucherClass.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

namespace {

// Starts with " and", so it can only follow an existing condition. Both dates are included, and
// the column has no alias, so the query around it may have just one HTAR in scope.
QString range(const QDate& from, const QDate& to)
{
    return QStringLiteral(" and HTAR>=") + db::sqlDate(from) + QStringLiteral(" and HTAR<=") + db::sqlDate(to);
}

} // namespace

std::optional<CashBookAccount> readCashAccount(db::Connection& company)
{
    const db::ResultSet row =
        company.select(QStringLiteral("Select PKHESREF,PKHESKOD,PKHESAD from PKASA where PKSIR=1"));
    if (row.rowCount() == 0)
        return std::nullopt;
    // The cells are read by position, in the order of the select above. The opening amounts start
    // at zero and are filled only if the next query finds the account.
    CashBookAccount cash{row.integer(0, 0), row.text(0, 1), row.text(0, 2), {}, {}};
    // The account is matched by its code, not by the reference from PKASA.
    const db::ResultSet opening = company.select(
        QStringLiteral("Select DEVB,DEVA from MASTER1 where MTIP9=30 and M11>50 and MTL='TL' and M1KEY=")
        + db::sqlText(cash.code));
    if (opening.rowCount() > 0) {
        cash.openingDebit = opening.money(0, 0);
        cash.openingCredit = opening.money(0, 1);
    }
    return cash;
}

// Cash rows must be read first: readCounterLines returns at once while m_days is empty.
CashBook::CashBook(db::Connection& company, CashBookAccount cash, const QDate& periodStart, const QDate& from,
                   const QDate& to)
    : m_cash(std::move(cash)), m_periodStart(periodStart), m_from(from), m_to(to)
{
    readCashRows(company);
    readCounterLines(company);
}

// Reading the range.

void CashBook::readCashRows(db::Connection& company)
{
    const QString cash = QString::number(m_cash.ref);
    // The rows of the period before the range, the opening vouchers (the
    // working year's and the next year's) and the closing voucher left out.
    const db::ResultSet sums = company.select(
        QStringLiteral("Select SUM(HBORC), SUM(HALCK) from MASHAR where HESREF=%3 and HTAR>=%1 and HTAR<%2 "
                       "and HTIP2<%4")
            .arg(db::sqlDate(m_periodStart), db::sqlDate(m_from), cash)
            .arg(GENERATED_CLASSES));
    // A sum without grouping returns exactly one row, so row 0 exists even if no voucher matched.
    m_beforeDebit = sums.money(0, 0);
    m_beforeCredit = sums.money(0, 1);

    // The order by date and voucher is needed below, where repeated voucher numbers are recognised
    // by comparing neighbours.
    const db::ResultSet rows = company.select(QStringLiteral("Select HTAR,HFIS,HTIP2,HBORC,HALCK from MASHAR where HESREF=")
                                              + cash + range(m_from, m_to) + QStringLiteral(" order by HTAR,HFIS"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Creates the day on its first row, so a day with nothing but opening or closing vouchers
        // has an entry too, with moved still false.
        DayRows& day = m_days[rows.date(r, 0)];
        const qint64 voucher = rows.integer(r, 1);
        // The counterpart of "HTIP2<" in the sums above. These rows add nothing to debit and
        // credit; their numbers are kept so that day() can leave out their lines.
        if (rows.integer(r, 2) >= GENERATED_CLASSES) {
            day.generated.insert(voucher);
        } else {
            day.debit += rows.money(r, 3);
            day.credit += rows.money(r, 4);
            day.moved = true;
        }
        // Comparing with the last number is enough because the rows are sorted: 5, 5, 8 gives 5,
        // 8.
        if (day.vouchers.isEmpty() || day.vouchers.last() != voucher)
            day.vouchers.append(voucher);
    }
}

void CashBook::readCounterLines(db::Connection& company)
{
    // Without cash rows in the range there is no voucher whose counter lines could be read.
    if (m_days.isEmpty())
        return;
    const QString cash = QString::number(m_cash.ref);
    // The inner select finds the vouchers that touch the cash account, the outer one their other
    // lines in TL. Without "distinct" a voucher with two cash rows would return its counter lines
    // twice.
    const db::ResultSet rows = company.select(
        QStringLiteral("Select m.HTAR,m.HFIS,m.HMTL,m.HM11,m.HM12,m.HM13,m.HAC,m.HBELNO,m.HBELTAR,m.HBORC,m.HALCK "
                       "from MASHAR m join (Select distinct HTAR,HFIS from MASHAR where HESREF=")
        + cash + range(m_from, m_to)
        + QStringLiteral(") v on m.HTAR=v.HTAR and m.HFIS=v.HFIS where m.HMTL='TL' and m.HESREF<>") + cash
        + QStringLiteral(" order by m.HTAR,m.HFIS,m.HESKOD,m.HINC"));
    if (rows.rowCount() == 0)
        return;
    // Names of the posting accounts of unit TL; other accounts show none.
    QHash<QString, QString> names;
    // One read for the names of the whole chart instead of one per line.
    const db::ResultSet accounts =
        company.select(QStringLiteral("Select M1KEY,MAD from MASTER1 where MTIP9=30 and M11>50 and MTL='TL'"));
    for (int r = 0; r < accounts.rowCount(); ++r)
        names.insert(accounts.text(r, 0), accounts.text(r, 1));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Builds the code from its three numeric parts: 120, 1 and 1 become 120.00001.000001. With
        // the unit in front it is the key of the names map and comparable to the cash code.
        const QString code = fmt::zeroPadded(rows.integer(r, 3), 3) + QLatin1Char('.')
                             + fmt::zeroPadded(rows.integer(r, 4), 5) + QLatin1Char('.')
                             + fmt::zeroPadded(rows.integer(r, 5), 6);
        const QString full = rows.text(r, 2) + QLatin1Char('.') + code;
        // The query excludes the cash account by reference; this also excludes lines that carry
        // its code under another reference.
        if (full == m_cash.code)
            continue;
        // The last two values change sides: the counter account's credit (column 10) becomes the
        // cash debit, its debit (column 9) the cash credit. A customer credited with 500 shows as
        // 500 received. The key includes the date, as the join does.
        m_lines[{rows.date(r, 0), rows.integer(r, 1)}].append(
            {rows.integer(r, 1), code, names.value(full), movementText(rows.date(r, 8), rows.text(r, 7), rows.text(r, 6)),
             rows.money(r, 10), rows.money(r, 9)});
    }
}

// The days and their pages.

int CashBook::weekdayNumber(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// The names start with Sunday to fit weekdayNumber: Qt's 7 for Sunday gives 7 % 7 + 1 = 1 and so
// index 0, Monday gives 2 and index 1.
QString CashBook::weekdayName(const QDate& date)
{
    static const QString names[] = {QStringLiteral("Paz"), QStringLiteral("Pzt"), QStringLiteral("Sal"),
                                    QStringLiteral("Çar"), QStringLiteral("Per"), QStringLiteral("Cum"),
                                    QStringLiteral("Cmt")};
    return names[weekdayNumber(date) - 1];
}

QVector<CashListDay> CashBook::days(bool weekends, bool markNegative, const sys::Progress& progress) const
{
    // The dates are collected first so that progress can be told the total number from its first
    // call.
    QVector<QDate> dates;
    for (QDate date = m_from; date <= m_to; date = date.addDays(1))
        if (weekends || date.dayOfWeek() < Qt::Saturday)
            dates.append(date);
    QVector<CashListDay> list;
    for (const QDate& date : dates) {
        if (progress)
            progress(int(list.size()) + 1, int(dates.size()), fmt::dateText(date));
        // value() returns an empty day for a date without cash rows and adds nothing to the map.
        const bool moved = m_days.value(date).moved;
        // The page is computed only if marking is wanted and the day moved, because day() adds up
        // the earlier days of the period again on each call.
        list.append({date, moved, markNegative && moved && day(date).negative()});
    }
    return list;
}

CashDay CashBook::day(const QDate& date) const
{
    CashDay page;
    page.date = date;
    fmt::Money debit = m_cash.openingDebit, credit = m_cash.openingCredit;
    const QDate previous = date.addDays(-1);
    // On the first day of the period the day before lies outside it, so the opening amounts alone
    // are carried.
    if (m_periodStart <= previous) {
        fmt::Money earlierDebit = m_beforeDebit, earlierCredit = m_beforeCredit;
        // Adds the days of the range before this one; m_beforeDebit and m_beforeCredit cover the
        // time before the range. Weekend movements are included even when days() does not list
        // weekends.
        for (auto it = m_days.lowerBound(m_periodStart); it != m_days.end() && it.key() <= previous; ++it) {
            earlierDebit += it->debit;
            earlierCredit += it->credit;
        }
        debit += earlierDebit;
        credit += earlierCredit;
    }
    // Nets the carry to one side: debit 700 and credit 200 leave a carried debit of 500. Equal
    // sums leave both sides zero.
    if (debit > credit)
        page.carriedDebit = debit - credit;
    else
        page.carriedCredit = credit - debit;

    const DayRows rows = m_days.value(date);
    for (const qint64 voucher : rows.vouchers) {
        // The lines of opening and closing vouchers were read along with the others and are left
        // out here; the opening amounts are already in the carry.
        if (rows.generated.contains(voucher))
            continue;
        for (const CashLine& line : m_lines.value({date, voucher})) {
            page.lines.append(line);
            // The day sums come from the lines just listed, so the page adds up to its own total.
            page.dayDebit += line.debit;
            page.dayCredit += line.credit;
        }
    }
    return page;
}

// Writing.

void writeCashDays(db::Connection& lists, const QString& table, const QVector<CashListDay>& days)
{
    WorkTableWriter writer(lists, table, QStringLiteral("KASIR"));
    // The "[-]" mark takes precedence over the "X" of a moved day. KABORC repeats the negative
    // mark as a number.
    for (const CashListDay& d : days)
        writer.append(ListRow()
                          .date(QStringLiteral("KATAR"), d.date)
                          .number(QStringLiteral("KGUN17"), CashBook::weekdayNumber(d.date))
                          .text(QStringLiteral("KGUN17X"), CashBook::weekdayName(d.date))
                          .number(QStringLiteral("KVY"), d.moved ? 1 : 0)
                          .text(QStringLiteral("KVYX"), d.negative ? QStringLiteral("[-]") : d.moved ? QStringLiteral("X") : QString())
                          .number(QStringLiteral("KABORC"), d.negative ? 1 : 0)
                          .number(QStringLiteral("KAALCK"), 0)
                          .number(QStringLiteral("KDBORC"), 0)
                          .number(QStringLiteral("KDALCK"), 0));
    writer.write();
}

void writeCashDayPage(db::Connection& lists, const QString& table, const CashDay& day, bool screen)
{
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    // Title rows carry voucher number 0 and the title kind, which sets them apart from counter
    // lines.
    const auto total = [&](const QString& title, const fmt::Money& debit, const fmt::Money& credit) {
        writer.append(ListRow()
                          .text(QStringLiteral("KACX1"), title)
                          .number(QStringLiteral("KIN1"), 0)
                          .number(QStringLiteral("KIN5"), cashTitleKind)
                          .amount(QStringLiteral("KBORC"), debit)
                          .amount(QStringLiteral("KALCK"), credit));
    };
    const QString previous = fmt::dateText(day.date.addDays(-1));
    if (screen)
        writer.append(ListRow()
                          .text(QStringLiteral("KHESAD"), QStringLiteral("TARİH : ") + fmt::dateText(day.date))
                          .text(QStringLiteral("KACX1"), QStringLiteral("  DEVİR  ( ") + previous + QStringLiteral(" )  :"))
                          .number(QStringLiteral("KIN1"), 0)
                          .number(QStringLiteral("KIN5"), cashTitleKind)
                          .amount(QStringLiteral("KBORC"), day.carriedDebit)
                          .amount(QStringLiteral("KALCK"), day.carriedCredit));
    // Written on screen and on paper, even for a day without lines.
    writer.append(ListRow().number(QStringLiteral("KIN5"), cashFirstSpacerKind));
    for (const CashLine& line : day.lines)
        writer.append(ListRow()
                          .text(QStringLiteral("KHESKOD"), line.code)
                          .text(QStringLiteral("KHESAD"), line.name)
                          .text(QStringLiteral("KACX1"), line.text)
                          .number(QStringLiteral("KIN1"), line.voucher)
                          .number(QStringLiteral("KIN5"), cashLineKind)
                          .amount(QStringLiteral("KBORC"), line.debit)
                          .amount(QStringLiteral("KALCK"), line.credit));
    // A day without lines gets neither the second spacer nor a daily total, but on screen the
    // day-end rows below still follow.
    if (!day.lines.isEmpty()) {
        writer.append(ListRow().number(QStringLiteral("KIN5"), cashLinesSpacerKind));
        if (screen)
            total(QStringLiteral("  GÜNLÜK  TOPLAM  : "), day.dayDebit, day.dayCredit);
    }
    if (screen) {
        total(QStringLiteral("  GÜNSONU  TOPLAM  : "), day.endDebit(), day.endCredit());
        // Shown as a positive amount on one side: end debit 900 and end credit 1000 give -100,
        // written as 100 in the credit column. A zero balance writes zero in both.
        const fmt::Money balance = day.endDebit() - day.endCredit();
        total(QStringLiteral("  GÜNSONU  BAKİYE  : "), balance > fmt::Money() ? balance : fmt::Money(),
              balance < fmt::Money() ? -balance : fmt::Money());
    }
    writer.write();
}

} // namespace vardos

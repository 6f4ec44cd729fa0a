/*
 * Builds an account's debit and credit sums by period slot and turns them into the grid's texts.
 * The sums come from the period rows in MASTER2 or, for the upper levels, from MASTER1 openings
 * and MASHAR vouchers grouped by month. Both ways feed add, which carries the running sums and the
 * last slot with movement, so slots have to arrive in ascending order. rows then formats what add
 * has stored, without going back to the database.
 */
#include "vardos/core/MonthTable.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/MonthTables.h"

#include <QDate>

namespace vardos {

namespace {

QString amountText(const fmt::Money& m)
{
    return m.isZero() ? QString() : fmt::formatMoney(QStringLiteral("###,##0.00"), m);
}

// |debit - credit| with its letter, empty when they are equal.
QString balanceText(const fmt::Money& debit, const fmt::Money& credit)
{
    if (debit == credit)
        return {};
    // The smaller side is taken from the larger, so the amount is never negative: debit 100 and
    // credit 250 give 150 with the letter A.
    const bool debitSide = debit > credit;
    return amountText(debitSide ? debit - credit : credit - debit) + (debitSide ? QStringLiteral(" B") : QStringLiteral(" A"));
}

// The calendar month of a slot 1-20: the months of the working year, then
// January to August of the next.
QDate slotMonth(int slot, int workingYear)
{
    // With working year 2009, slot 12 is December 2009 and slot 14 is February 2010.
    return slot <= 12 ? QDate(workingYear, slot, 1) : QDate(workingYear + 1, slot - 12, 1);
}

} // namespace

// Building.

MonthTable MonthTable::of(db::Connection& company, MonthLevel level, qint64 accountRef, int m11, int m12,
                          int workingYear)
{
    return level == MonthLevel::Posting ? ofAccount(company, accountRef)
                                        : ofLedger(company, level, m11, m12, workingYear);
}

MonthTable MonthTable::ofAccount(db::Connection& company, qint64 accountRef)
{
    return ofSlotRows(company, accountRef, QStringLiteral("MBORC"), QStringLiteral("MALCK"));
}

MonthTable MonthTable::ofCounterparty(db::Connection& company, qint64 cardRef)
{
    return ofSlotRows(company, cardRef, QStringLiteral("MDO1"), QStringLiteral("MDO2"));
}

MonthTable MonthTable::ofSlotRows(db::Connection& company, qint64 ref, const QString& debit, const QString& credit)
{
    MonthTable table;
    const db::ResultSet rows = company.select(QStringLiteral("Select M2SIR,") + debit + QLatin1Char(',') + credit
                                              + QStringLiteral(" from MASTER2 where M2REF=") + QString::number(ref)
                                              + QStringLiteral(" order by M2SIR"));
    for (int r = 0; r < rows.rowCount(); ++r)
        table.add(int(rows.integer(r, 0)), rows.money(r, 1), rows.money(r, 2));
    return table;
}

MonthTable MonthTable::ofLedger(db::Connection& company, MonthLevel level, int m11, int m12, int workingYear)
{
    const bool sub = level == MonthLevel::SubLedger;
    const QString opening = QStringLiteral(" and M11=") + QString::number(m11)
        + (sub ? QStringLiteral(" and M12=") + QString::number(m12) : QString());
    // A sum without grouping gives one row even when no account matches, so row 0 can be read
    // below without a count.
    const db::ResultSet open = company.select(
        QStringLiteral("Select sum(DEVB) as BRC, sum(DEVA) as ALC from MASTER1  where MTIP9=30 and M11>50 and MTL='TL'")
        + opening);
    // One grouped query gives what a query per slot would.
    const QDate first = slotMonth(1, workingYear);
    // This is the first day of slot 20's month. The query moves it to the month's end, so working
    // year 2009 covers 1 January 2009 to 31 August 2010.
    const QDate last = slotMonth(SLOTS - 1, workingYear);
    const db::ResultSet months = company.select(
        QStringLiteral("Select year(HTAR),month(HTAR),sum(HBORC) as BRC,sum(HALCK) as ALC from MASHAR  where HTIP2<100 "
                       "and HMTL='TL' and HM11=")
        + QString::number(m11) + (sub ? QStringLiteral(" and HM12=") + QString::number(m12) : QString())
        + QStringLiteral(" and HTAR>=") + db::sqlDate(first) + QStringLiteral(" and HTAR<=")
        + db::sqlDate(last.addDays(last.daysInMonth() - 1)) + QStringLiteral(" group by year(HTAR),month(HTAR)"));
    std::array<std::pair<fmt::Money, fmt::Money>, SLOTS> sums{};
    sums[0] = {open.money(0, 0), open.money(0, 1)};
    for (int r = 0; r < months.rowCount(); ++r) {
        // Turns year and month back into a slot: February 2010 in working year 2009 gives 1 * 12 +
        // 2 = 14.
        const int offset = int(months.integer(r, 0) - workingYear) * 12 + int(months.integer(r, 1));
        if (offset >= 1 && offset < SLOTS)
            sums[std::size_t(offset)] = {months.money(r, 2), months.money(r, 3)};
    }
    MonthTable table;
    // Months without vouchers are added too, so that their running sums repeat those of the slot
    // before instead of staying unset.
    for (int s = 0; s < SLOTS; ++s)
        table.add(s, sums[std::size_t(s)].first, sums[std::size_t(s)].second);
    return table;
}

void MonthTable::add(int s, const fmt::Money& debit, const fmt::Money& credit)
{
    // The array holds 31 slots; a number outside 0 to 30 is dropped before it can touch the
    // totals.
    if (s < 0 || s >= int(m_slots.size()))
        return;
    m_running.first += debit;
    m_running.second += credit;
    Slot& slot = m_slots[std::size_t(s)];
    slot.debit = debit;
    slot.credit = credit;
    slot.runningDebit = m_running.first;
    slot.runningCredit = m_running.second;
    // Each side is tested by itself: equal debit and credit cancel in the balance but still count
    // as movement.
    if (!debit.isZero() || !credit.isZero())
        m_last = s;
}

// The grid's texts.

QVector<QStringList> MonthTable::rows(int workingYear, bool balance) const
{
    const int columns = balance ? 7 : 6;
    // Index 21 is not written below and stays as the empty line between slot 20 and the totals.
    QVector<QStringList> grid(TOTAL_ROW, QStringList(columns));
    for (int s = 0; s < SLOTS; ++s) {
        QStringList& row = grid[s];
        const Slot& v = m_slots[std::size_t(s)];
        if (s > 0)
            row[0] = QString::number(s);
        const int year = s <= 12 ? workingYear : workingYear + 1;
        row[1] = AY_KISALTMALARI[s] + QLatin1Char('/') + QString::number(year).mid(2, 2);
        row[2] = amountText(v.debit);
        row[3] = amountText(v.credit);
        if (s > m_last)
            continue;
        row[4] = amountText(v.runningDebit);
        row[5] = amountText(v.runningCredit);
        if (balance)
            row[6] = balanceText(v.runningDebit, v.runningCredit);
    }
    QStringList& total = grid[TOTAL_ROW - 1];
    total[1] = QStringLiteral("Toplam :");
    total[2] = total[4] = amountText(totalDebit());
    total[3] = total[5] = amountText(totalCredit());
    if (balance)
        total[6] = balanceText(totalDebit(), totalCredit());
    return grid;
}

// Codes and names of the levels.

QString levelCode(MonthLevel level, int m11, int m12, int m13)
{
    // Pads without cutting: 5 at width 5 gives 00005, while a number longer than its width stays
    // whole.
    const auto padded = [](int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); };
    QString code = padded(m11, 3);
    if (level != MonthLevel::Ledger)
        code += QLatin1Char('.') + padded(m12, 5);
    if (level == MonthLevel::Posting)
        code += QLatin1Char('.') + padded(m13, 6);
    return code;
}

QString levelName(db::Connection& company, MonthLevel level, int m11, int m12)
{
    // Upper accounts are looked up by a full key with zeros for the lower codes: 320 gives
    // TL.320.00000.000000, and 320 with 5 gives TL.320.00005.000000. The level must be 1 or 2,
    // since a posting code would get the ledger's zeros appended.
    const QString key = QStringLiteral("TL.") + levelCode(level, m11, m12, 0)
        + (level == MonthLevel::SubLedger ? QStringLiteral(".000000") : QStringLiteral(".00000.000000"));
    // The enum's values are compared with MTIP9 as they stand, so they cannot be renumbered
    // freely.
    const db::ResultSet rs = company.select(QStringLiteral("Select MREF,MTL, M11, M1KEY, MAD, MTIP9 from MASTER1  where MTIP9=")
                                            + QString::number(int(level)) + QStringLiteral(" and M11>50 and M1KEY=")
                                            + db::sqlText(key));
    return rs.rowCount() > 0 ? rs.text(0, rs.requireColumn(QStringLiteral("MAD"))) : QString();
}

} // namespace vardos

/*
 * Reads an account's voucher rows from MASHAR and lays them out as a statement with a running
 * balance. The query functions share one selection and add their own dates and order; the
 * movements go to StatementRows, which starts its sums from the carried amounts and appends
 * finished rows to a WorkTableWriter. The order is constructor, add, then close, because each
 * balance and the total depend on the sums so far. writeStatement runs that sequence for a whole
 * list, and writeRangeStatement first works out what is carried into the range.
 */
#include "vardos/lists/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

// Cuts the century out of the full text: 05.03.2024 keeps "05.03." and the last two characters,
// giving 05.03.24.
QString shortDateText(const QDate& date)
{
    const QString full = fmt::dateText(date);
    return full.left(6) + full.right(2);
}

namespace {

// Begins at the from clause and ends inside the where clause, so callers put a select list before
// it and more conditions or an order after it. The HTIP2 limit stands here alone, which keeps rows
// and sums on the same selection.
QString ordinaryRows(qint64 accountRef)
{
    return QStringLiteral(" from MASHAR  where HESREF=") + QString::number(accountRef) + QStringLiteral(" and HTIP2<100");
}

// Those from `from` up to the day before `before`.
QString ordinaryRowsBefore(qint64 accountRef, const QDate& from, const QDate& before)
{
    return ordinaryRows(accountRef) + QStringLiteral(" and HTAR>=") + db::sqlDate(from) + QStringLiteral(" and HTAR<")
           + db::sqlDate(before);
}

const QString rangeOrder = QStringLiteral(" order By HTAR,HFIS,HSIR ");

QVector<Movement> movementsOf(db::Connection& company, const QString& where)
{
    const db::ResultSet rows =
        company.select(QStringLiteral("Select HTAR,HFIS,HAC,HBORC,HALCK,HBELNO,HBELTAR") + where);
    QVector<Movement> movements;
    movements.reserve(rows.rowCount());
    // The select puts the date first but Movement takes the voucher first, hence indexes 1 and 0;
    // a change to the column list must be matched here.
    for (int r = 0; r < rows.rowCount(); ++r)
        movements.append({rows.integer(r, 1), rows.date(r, 0),
                          movementText(rows.date(r, 6), rows.text(r, 5), rows.text(r, 2)), rows.money(r, 3),
                          rows.money(r, 4)});
    return movements;
}

} // namespace

QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef)
{
    return movementsOf(company, ordinaryRows(accountRef) + QStringLiteral(" order By HTAR,HFIS "));
}

QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef, const QDate& from, const QDate& to)
{
    return movementsOf(company, ordinaryRows(accountRef) + QStringLiteral(" and HTAR>=") + db::sqlDate(from)
                                    + QStringLiteral(" and HTAR<=") + db::sqlDate(to) + rangeOrder);
}

QVector<Movement> accountMovementsBefore(db::Connection& company, qint64 accountRef, const QDate& from,
                                         const QDate& before)
{
    return movementsOf(company, ordinaryRowsBefore(accountRef, from, before) + rangeOrder);
}

std::pair<fmt::Money, fmt::Money> movementSums(db::Connection& company, qint64 accountRef, const QDate& from,
                                               const QDate& before)
{
    // A sum without grouping yields one row even when no voucher matches, so row 0 is there to
    // read.
    const db::ResultSet sums = company.select(QStringLiteral("Select sum(HBORC) as TBORC, Sum(HALCK) as TALCK")
                                              + ordinaryRowsBefore(accountRef, from, before));
    return {sums.money(0, 0), sums.money(0, 1)};
}

int writeStatement(db::Connection& lists, const StatementLayout& layout, const fmt::Money& carriedDebit,
                    const fmt::Money& carriedCredit, const QVector<Movement>& movements)
{
    const bool carried = !carriedDebit.isZero() || !carriedCredit.isZero();
    // With the carried row at key 0 the first movement gets key 1, as in a statement without one.
    // When carriedKeyZero is off, the carried row takes 1 and the movements start at 2.
    WorkTableWriter writer(lists, layout.table, layout.key, carried && layout.carriedKeyZero ? 0 : 1);
    StatementRows rows(writer, layout, carriedDebit, carriedCredit);
    rows.add(movements);
    rows.close();
    writer.write();
    return writer.rowCount();
}

// Statement rows.

StatementRows::StatementRows(WorkTableWriter& writer, const StatementLayout& layout, const fmt::Money& carriedDebit,
                             const fmt::Money& carriedCredit)
    : m_writer(writer), m_layout(layout), m_carried(!carriedDebit.isZero() || !carriedCredit.isZero()),
      m_debit(carriedDebit), m_credit(carriedCredit)
{
    // Debit and credit are tested separately, so 100 against 100 still gives a carried row, with a
    // balance of zero.
    if (!m_carried)
        return;
    ListRow row = summary(m_layout.carriedKind, m_layout.carriedLabel);
    amounts(row, m_debit, m_credit);
    balance(row);
    m_writer.append(row);
}

void StatementRows::add(const QVector<Movement>& movements)
{
    for (const Movement& m : movements) {
        // The sums are raised before the balance is taken, so a row shows the balance after
        // itself: 100 carried in debit and a credit of 30 give 70.
        m_debit += m.debit;
        m_credit += m.credit;
        m_movedDebit += m.debit;
        m_movedCredit += m.credit;
        ListRow row;
        row.number(m_layout.voucher, m.voucher).number(m_layout.kind, m_layout.rowKind).dateText(m_layout.date, m.date)
            .text(m_layout.text, m.text);
        if (!m_layout.shortDate.isEmpty())
            row.text(m_layout.shortDate, shortDateText(m.date));
        amounts(row, m.debit, m.credit);
        balance(row);
        m_writer.append(row);
    }
    m_moved = m_moved || !movements.isEmpty();
}

void StatementRows::close()
{
    // With a carried row and no movements the row count is 1: the default layout goes on to the
    // total, while totalsNeedMovements stops here.
    if (m_layout.totalsNeedMovements ? !m_moved : m_writer.rowCount() == 0)
        return;
    m_writer.append(ListRow().number(m_layout.kind, m_layout.blankKind));
    if (m_carried && !m_layout.periodTotalLabel.isEmpty()) {
        // Shows the movements alone: 100 carried in debit and movements of 50 debit and 20 credit
        // give 50 and 20 here, then 150 and 20 in the total with a balance of 130.
        ListRow period = summary(m_layout.totalKind, m_layout.periodTotalLabel);
        amounts(period, m_movedDebit, m_movedCredit);
        period.text(m_layout.letter, QString());
        m_writer.append(period);
    }
    ListRow total = summary(m_layout.totalKind, m_layout.totalLabel);
    amounts(total, m_debit, m_credit);
    balance(total);
    m_writer.append(total);
}

QStringList StatementRows::columns(const StatementLayout& layout)
{
    QStringList names{layout.voucher, layout.kind,   layout.date,    layout.text,
                      layout.debit,   layout.credit, layout.balance, layout.letter};
    if (!layout.shortDate.isEmpty())
        names << layout.shortDate;
    return names;
}

// A carried-forward or total row: no voucher, the label, the amounts.
ListRow StatementRows::summary(int kind, const QString& label) const
{
    ListRow row;
    if (m_layout.summaryDates)
        row.text(m_layout.date, QString());
    row.number(m_layout.voucher, 0).number(m_layout.kind, kind).text(m_layout.text, label);
    return row;
}

void StatementRows::amounts(ListRow& row, const fmt::Money& debit, const fmt::Money& credit) const
{
    row.amount(m_layout.debit, debit).amount(m_layout.credit, credit);
}

void StatementRows::balance(ListRow& row) const
{
    row.amount(m_layout.balance, m_debit - m_credit).text(m_layout.letter, balanceLetter(m_debit, m_credit));
}

StatementLayout rangeStatementLayout(const QString& table, const QString& periodTotalLabel)
{
    // Fields not set here keep their defaults, such as key FKNO and total kind 60. The voucher
    // takes FIN1, so the kind has to move to FIN2.
    StatementLayout layout;
    layout.table = table;
    layout.voucher = QStringLiteral("FIN1");
    layout.kind = QStringLiteral("FIN2");
    layout.date = QStringLiteral("FACX2");
    layout.text = QStringLiteral("FACX3");
    layout.carriedLabel = QStringLiteral("D e v i r :");
    layout.totalLabel = QStringLiteral("Genel Toplam :");
    layout.blankKind = 0;
    layout.carriedKeyZero = false;
    layout.carriedKind = 60;
    layout.summaryDates = true;
    layout.periodTotalLabel = periodTotalLabel;
    layout.totalsNeedMovements = true;
    return layout;
}

void writeRangeStatement(db::Connection& company, db::Connection& lists, const StatementLayout& layout,
                         const StatementRange& range)
{
    fmt::Money debit = range.openingDebit, credit = range.openingCredit;
    // A range from 1 February in a period starting on 1 January adds the sums of 1 to 31 January
    // to the opening amounts; 1 February itself comes with the movements.
    if (range.from != range.yearStart) {
        const auto [before, beforeCredit] = movementSums(company, range.account, range.periodStart, range.from);
        debit += before;
        credit += beforeCredit;
    }
    writeStatement(lists, layout, debit, credit, accountMovements(company, range.account, range.from, range.to));
}

} // namespace vardos

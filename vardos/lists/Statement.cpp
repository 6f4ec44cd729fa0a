#include "vardos/lists/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

QString shortDateText(const QDate& date)
{
    const QString full = fmt::dateText(date);
    return full.left(6) + full.right(2);
}

namespace {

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
    const db::ResultSet sums = company.select(QStringLiteral("Select sum(HBORC) as TBORC, Sum(HALCK) as TALCK")
                                              + ordinaryRowsBefore(accountRef, from, before));
    return {sums.money(0, 0), sums.money(0, 1)};
}

int writeStatement(db::Connection& lists, const StatementLayout& layout, const fmt::Money& carriedDebit,
                    const fmt::Money& carriedCredit, const QVector<Movement>& movements)
{
    const bool carried = !carriedDebit.isZero() || !carriedCredit.isZero();
    WorkTableWriter writer(lists, layout.table, layout.key, carried && layout.carriedKeyZero ? 0 : 1);
    fmt::Money debit, credit;
    const auto amounts = [&](ListRow& row, const fmt::Money& d, const fmt::Money& c) {
        row.amount(layout.debit, d).amount(layout.credit, c);
    };
    const auto balance = [&](ListRow& row) {
        row.amount(layout.balance, debit - credit).text(layout.letter, balanceLetter(debit, credit));
    };
    // A carried-forward or total row: no voucher, the label, the amounts.
    const auto summary = [&](int kind, const QString& label) {
        ListRow row;
        if (layout.summaryDates)
            row.text(layout.date, QString());
        row.number(layout.voucher, 0).number(layout.kind, kind).text(layout.text, label);
        return row;
    };
    if (carried) {
        debit = carriedDebit;
        credit = carriedCredit;
        ListRow row = summary(layout.carriedKind, layout.carriedLabel);
        amounts(row, debit, credit);
        balance(row);
        writer.append(row);
    }
    fmt::Money movedDebit, movedCredit;
    for (const Movement& m : movements) {
        debit += m.debit;
        credit += m.credit;
        movedDebit += m.debit;
        movedCredit += m.credit;
        ListRow row;
        row.number(layout.voucher, m.voucher).number(layout.kind, layout.rowKind).dateText(layout.date, m.date)
            .text(layout.text, m.text);
        if (!layout.shortDate.isEmpty())
            row.text(layout.shortDate, shortDateText(m.date));
        amounts(row, m.debit, m.credit);
        balance(row);
        writer.append(row);
    }
    if (layout.totalsNeedMovements ? !movements.isEmpty() : writer.rowCount() > 0) {
        writer.append(ListRow().number(layout.kind, layout.blankKind));
        if (carried && !layout.periodTotalLabel.isEmpty()) {
            ListRow period = summary(layout.totalKind, layout.periodTotalLabel);
            amounts(period, movedDebit, movedCredit);
            period.text(layout.letter, QString());
            writer.append(period);
        }
        ListRow total = summary(layout.totalKind, layout.totalLabel);
        amounts(total, debit, credit);
        balance(total);
        writer.append(total);
    }
    writer.write();
    return writer.rowCount();
}

StatementLayout rangeStatementLayout(const QString& table, const QString& periodTotalLabel)
{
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
    if (range.from != range.yearStart) {
        const auto [before, beforeCredit] = movementSums(company, range.account, range.periodStart, range.from);
        debit += before;
        credit += beforeCredit;
    }
    writeStatement(lists, layout, debit, credit, accountMovements(company, range.account, range.from, range.to));
}

} // namespace vardos

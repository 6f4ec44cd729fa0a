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

QVector<Movement> movementsWhere(db::Connection& company, qint64 accountRef, const QString& dates)
{
    const db::ResultSet rows = company.select(
        QStringLiteral("Select HFIS,HTAR,HAC,HBORC,HALCK,HBELNO,HBELTAR from MASHAR  where HESREF=")
        + QString::number(accountRef) + QStringLiteral(" and HTIP2<100") + dates + QStringLiteral(" order By HTAR,HFIS "));
    QVector<Movement> movements;
    movements.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        movements.append({rows.integer(r, 0), rows.date(r, 1),
                          movementText(rows.date(r, 6), rows.text(r, 5), rows.text(r, 2)), rows.money(r, 3),
                          rows.money(r, 4)});
    return movements;
}

} // namespace

QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef)
{
    return movementsWhere(company, accountRef, {});
}

QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef, const QDate& from, const QDate& to)
{
    return movementsWhere(company, accountRef,
                          QStringLiteral(" and  HTAR>=") + db::sqlDate(from) + QStringLiteral(" and HTAR<=") + db::sqlDate(to));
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
    if (carried) {
        debit = carriedDebit;
        credit = carriedCredit;
        ListRow row;
        row.number(layout.voucher, 0).number(layout.kind, layout.rowKind).text(layout.text, layout.carriedLabel);
        amounts(row, debit, credit);
        balance(row);
        writer.append(row);
    }
    for (const Movement& m : movements) {
        debit += m.debit;
        credit += m.credit;
        ListRow row;
        row.number(layout.voucher, m.voucher).number(layout.kind, layout.rowKind).dateText(layout.date, m.date)
            .text(layout.text, m.text);
        if (!layout.shortDate.isEmpty())
            row.text(layout.shortDate, shortDateText(m.date));
        amounts(row, m.debit, m.credit);
        balance(row);
        writer.append(row);
    }
    if (layout.totalWithoutMovements ? writer.rowCount() > 0 : !movements.isEmpty()) {
        writer.append(ListRow().number(layout.kind, layout.blankKind));
        ListRow total;
        total.number(layout.kind, layout.totalKind).text(layout.text, layout.totalLabel);
        amounts(total, debit, credit);
        balance(total);
        writer.append(total);
    }
    writer.write();
    return writer.rowCount();
}

} // namespace vardos

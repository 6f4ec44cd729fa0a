#include "vardos/vouchers/PeriodTotals.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/vouchers/PostingRule.h"

namespace vardos {

namespace {

// The grouping columns after the reference: year, month, class, number.
const QString GROUPS = QStringLiteral(
    "YEAR(HTAR), MONTH(HTAR), HTIP2, CASE WHEN HFIS IN (1,99999) THEN HFIS ELSE 0 END");

RowGroup groupAt(const db::ResultSet& rs, int row, int column)
{
    return {int(rs.integer(row, column)), int(rs.integer(row, column + 1)), int(rs.integer(row, column + 2)),
            int(rs.integer(row, column + 3))};
}

QString whereClause(const QString& condition, const QString& more = {})
{
    QStringList parts;
    for (const QString& p : {more, condition})
        if (!p.isEmpty())
            parts << p;
    return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

} // namespace

// Summed on the server per group of equal posting inputs; the rule is
// linear in the amounts, so it applies to the group sums as to the rows.
void addAccountTotals(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select HESREF, ") + GROUPS
                                            + QStringLiteral(", SUM(HBORC), SUM(HALCK) from MASHAR") + whereClause(where)
                                            + QStringLiteral(" group by 1, 2, 3, 4, 5"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const int slot = slotOf(groupAt(rs, r, 1));
        if (slot == NO_SLOT)
            continue;
        SlotTotals& t = totals[{rs.integer(r, 0), slot}];
        t.MBORC += rs.money(r, 5);
        t.MALCK += rs.money(r, 6);
    }
}

void addCardTotals(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select HBELREF, HBELTIP, ") + GROUPS
                                            + QStringLiteral(", SUM(HBORC), SUM(HALCK) from MASHAR")
                                            + whereClause(where, QStringLiteral("HBELREF>0"))
                                            + QStringLiteral(" group by 1, 2, 3, 4, 5, 6"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const int slot = slotOf(groupAt(rs, r, 2));
        const SalesPurchase sp = salesPurchase(rs.integer(r, 0), int(rs.integer(r, 1)), rs.money(r, 6), rs.money(r, 7));
        if (slot == NO_SLOT || sp.isZero())
            continue;
        SlotTotals& t = totals[{rs.integer(r, 0), slot}];
        t.MDO1 += sp.sales;
        t.MDO2 += sp.purchases;
    }
}

PeriodTotals totalsFromRows(db::Connection& company, int startYear)
{
    const SlotRule posting = [startYear](const RowGroup& g) {
        const int slot = periodSlot(g.year, g.month, g.voucherClass, startYear);
        return slot == CLOSING_SLOT ? NO_SLOT : slot;
    };
    PeriodTotals totals;
    addAccountTotals(totals, company, posting);
    addCardTotals(totals, company, posting);
    return totals;
}

PeriodTotals storedTotals(db::Connection& company)
{
    PeriodTotals totals;
    const db::ResultSet rs = company.select(QStringLiteral("Select M2REF, M2SIR, MBORC, MALCK, MDO1, MDO2 from MASTER2"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        SlotTotals& t = totals[{rs.integer(r, 0), int(rs.integer(r, 1))}];
        t.MBORC += rs.money(r, 2);
        t.MALCK += rs.money(r, 3);
        t.MDO1 += rs.money(r, 4);
        t.MDO2 += rs.money(r, 5);
    }
    return totals;
}

QStringList totalsDifferences(const PeriodTotals& expected, const PeriodTotals& stored)
{
    QStringList out;
    const auto report = [&out](const std::pair<qint64, int>& key, const SlotTotals& want, const SlotTotals& have) {
        if (want == have)
            return;
        out << QStringLiteral("MREF %1 slot %2: rows %3/%4/%5/%6, MASTER2 %7/%8/%9/%10")
                   .arg(key.first).arg(key.second)
                   .arg(want.MBORC.sqlText(), want.MALCK.sqlText(), want.MDO1.sqlText(), want.MDO2.sqlText(),
                        have.MBORC.sqlText(), have.MALCK.sqlText(), have.MDO1.sqlText(), have.MDO2.sqlText());
    };
    for (const auto& [key, want] : expected) {
        const auto it = stored.find(key);
        report(key, want, it == stored.end() ? SlotTotals() : it->second);
    }
    for (const auto& [key, have] : stored)
        if (!expected.count(key))
            report(key, SlotTotals(), have);
    return out;
}

} // namespace vardos

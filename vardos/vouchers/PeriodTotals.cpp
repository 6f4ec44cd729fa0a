#include "vardos/vouchers/PeriodTotals.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/vouchers/PostingRule.h"

namespace vardos {

PeriodTotals totalsFromRows(db::Connection& company, int startYear)
{
    PeriodTotals totals;
    // Summed on the server per group of equal posting inputs; the rule is
    // linear in the amounts, so it applies to the group sums as to the rows.
    const db::ResultSet accounts = company.select(QStringLiteral(
        "Select HESREF, HYIL, HAY, HTIP2, SUM(HBORC) as B, SUM(HALCK) as A from MASHAR "
        "group by HESREF, HYIL, HAY, HTIP2"));
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const int slot = periodSlot(int(accounts.integer(r, 1)), int(accounts.integer(r, 2)),
                                    int(accounts.integer(r, 3)), startYear);
        if (slot == CLOSING_SLOT)
            continue;
        SlotTotals& t = totals[{accounts.integer(r, 0), slot}];
        t.MBORC += accounts.money(r, 4);
        t.MALCK += accounts.money(r, 5);
    }
    const db::ResultSet cards = company.select(QStringLiteral(
        "Select HBELREF, HBELTIP, HYIL, HAY, HTIP2, SUM(HBORC) as B, SUM(HALCK) as A from MASHAR "
        "where HBELREF>0 group by HBELREF, HBELTIP, HYIL, HAY, HTIP2"));
    for (int r = 0; r < cards.rowCount(); ++r) {
        const int slot = periodSlot(int(cards.integer(r, 2)), int(cards.integer(r, 3)), int(cards.integer(r, 4)), startYear);
        const SalesPurchase sp = salesPurchase(cards.integer(r, 0), int(cards.integer(r, 1)), cards.money(r, 5), cards.money(r, 6));
        if (slot == CLOSING_SLOT || sp.isZero())
            continue;
        SlotTotals& t = totals[{cards.integer(r, 0), slot}];
        t.MDO1 += sp.sales;
        t.MDO2 += sp.purchases;
    }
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

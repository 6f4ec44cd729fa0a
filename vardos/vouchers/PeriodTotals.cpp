/*
 * Recomputes debit, credit, sales and purchase totals per reference and slot from the voucher
 * rows, and compares them with those stored in MASTER2. addPass does the summing for accounts and
 * for cards; the caller's slot rule decides which slot a group belongs to, or that it is left out.
 * Both passes add into one map, so its entries can carry figures from either. totalsFromRows and
 * storedTotals produce maps of the same shape, which totalsDifferences sets side by side.
 */
#include "vardos/vouchers/PeriodTotals.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/vouchers/PostingRule.h"

namespace vardos {

namespace {

// One pass over the rows: the sums per group of the reference column (and
// the document class for cards), year and month, read along the covering
// index of the pass without sorting. The opening and closing numbers, which
// few rows carry, are read apart with their dates and moved from the group
// of any number to their own group, where the rule tells them apart. The
// rule is linear in the amounts, so it applies to group sums as to rows.
struct Pass {
    QString reference;   // HESREF or HBELREF
    bool card = false;   // also by HBELTIP, only rows with a card
};

void addPass(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where,
             const Pass& pass, const GroupSeen& seen)
{
    const QString columns = pass.reference + (pass.card ? QStringLiteral(", HBELTIP") : QString())
        + QStringLiteral(", HYIL, HAY");
    QStringList conditions;
    if (pass.card)
        conditions << QStringLiteral("HBELREF>0");
    if (!where.isEmpty())
        conditions << where;
    const QString filter = conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    const QString sums = QStringLiteral(", SUM(HBORC), SUM(HALCK) from MASHAR");
    // The number of grouping columns, and so the index of the first sum: reference, year and month
    // make 3, and the card pass adds HBELTIP for 4.
    const int keys = pass.card ? 4 : 3;
    const auto groupOf = [&](const db::ResultSet& rs, int r, int number, const QDate& date) {
        const int g = pass.card ? 2 : 1;
        return RowGroup{int(rs.integer(r, g)), int(rs.integer(r, g + 1)), number, date};
    };

    const auto add = [&](const db::ResultSet& rs, int r, const RowGroup& group, int amounts, int sign) {
        // The rule is asked anew on every call, because the same database row may belong to
        // different slots with and without its number and date.
        const int slot = slotOf(group);
        if (slot == NO_SLOT)
            return;
        const fmt::Money debit = rs.money(r, amounts), credit = rs.money(r, amounts + 1);
        SlotTotals delta;
        if (pass.card) {
            const SalesPurchase sp = salesPurchase(rs.integer(r, 0), int(rs.integer(r, 1)), debit, credit);
            // Returning here keeps groups without sales or purchases from creating an empty entry
            // in the map.
            if (sp.isZero())
                return;
            delta.MDO1 = sp.sales;
            delta.MDO2 = sp.purchases;
        } else {
            delta.MBORC = debit;
            delta.MALCK = credit;
        }
        // Indexing creates a zeroed entry on first use. Later groups with the same key add to it,
        // for example several months that the rule maps to one slot.
        SlotTotals& t = totals[{rs.integer(r, 0), slot}];
        const auto apply = [sign](fmt::Money& to, fmt::Money by) { to += sign > 0 ? by : -by; };
        apply(t.MBORC, delta.MBORC);
        apply(t.MALCK, delta.MALCK);
        apply(t.MDO1, delta.MDO1);
        apply(t.MDO2, delta.MDO2);
    };

    const db::ResultSet all = company.select(QStringLiteral("Select ") + columns + sums + filter
                                             + QStringLiteral(" group by ") + columns);
    for (int r = 0; r < all.rowCount(); ++r) {
        const RowGroup group = groupOf(all, r, 0, {});
        // The callback hears of each group before the slot rule is applied, including groups that
        // are then left out. Rows of the second query are not reported.
        if (seen)
            seen(all.integer(r, 0), group, r + 1, all.rowCount());
        add(all, r, group, keys, 1);
    }
    // The two extra columns stand between the grouping keys and the sums, which therefore start at
    // keys + 2 here.
    const db::ResultSet numbered = company.select(
        QStringLiteral("Select ") + columns + QStringLiteral(", HFIS, HTAR") + sums
        + (filter.isEmpty() ? QStringLiteral(" where ") : filter + QStringLiteral(" and "))
        + QStringLiteral("HFIS In (%1,%2) group by ").arg(OPENING_NUMBER).arg(CLOSING_NUMBER) + columns
        + QStringLiteral(", HFIS, HTAR"));
    for (int r = 0; r < numbered.rowCount(); ++r) {
        // Takes the amount out of the group it was first counted in, then adds it under its real
        // number and date. If January holds 100 of which 60 is the opening, the ordinary slot goes
        // from 100 to 40 and the opening's slot gains 60. When the rule gives both the same slot,
        // the two steps cancel out; when it gives NO_SLOT for the second, the amount simply drops
        // out.
        add(numbered, r, groupOf(numbered, r, 0, {}), keys + 2, -1);
        add(numbered, r, groupOf(numbered, r, int(numbered.integer(r, keys)), numbered.date(r, keys + 1)), keys + 2, 1);
    }
}

} // namespace

VoucherClass RowGroup::voucherClass(const PostingPeriod& period) const
{
    // Number 0 marks a group of any number, whose date is unset, so it must not reach the
    // date-based rule.
    return number == 0 ? OrdinaryVoucher : vardos::voucherClass(date, number, period);
}

void addAccountTotals(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where,
                      const GroupSeen& seen)
{
    addPass(totals, company, slotOf, where, {QStringLiteral("HESREF"), false}, seen);
}

void addCardTotals(PeriodTotals& totals, db::Connection& company, const SlotRule& slotOf, const QString& where,
                   const GroupSeen& seen)
{
    addPass(totals, company, slotOf, where, {QStringLiteral("HBELREF"), true}, seen);
}

PeriodTotals totalsFromRows(db::Connection& company, int workingYear)
{
    const PostingPeriod period = PostingPeriod::ofYear(workingYear);
    const SlotRule posting = [period, workingYear](const RowGroup& g) {
        const int slot = periodSlot(g.year, g.month, g.voucherClass(period), workingYear);
        // Closing amounts are kept out of the expected totals; the subtraction in addPass has
        // already removed them from the ordinary slot.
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
        // Adding instead of assigning merges rows that share the same reference and slot.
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
        // A key absent from the stored side is compared with zero totals, so an expected entry of
        // all zeros raises no difference.
        report(key, want, it == stored.end() ? SlotTotals() : it->second);
    }
    // The first loop cannot meet keys that exist only in the stored map; these are checked here
    // against zero, so a stored row of zeros is not reported either.
    for (const auto& [key, have] : stored)
        if (!expected.count(key))
            report(key, SlotTotals(), have);
    return out;
}

} // namespace vardos

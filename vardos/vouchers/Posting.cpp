/*
 * Gathers the effect of voucher rows on the period totals and account amounts in two maps, then
 * writes it with few statements. Posting and reversal share apply() with opposite signs, so a
 * reversal followed by an equal posting cancels to zero and is dropped before any SQL is built.
 * write() sends the MASTER2 changes first, then those of MASTER1, and empties the maps at the end.
 * A refusal is thrown out of it, so undoing statements that have already run is left to the
 * surrounding transaction.
 */
#include "vardos/vouchers/Posting.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/vouchers/VoucherRefusal.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QStringList>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace vardos {

namespace {

// "MBORC=MBORC+(12.50)" for each non-zero change; a negative amount stays one term.
QStringList changes(std::initializer_list<std::pair<const char*, fmt::Money>> deltas)
{
    // Stays empty when every amount is zero, which write() takes as nothing to update.
    QStringList sets;
    for (const auto& [column, delta] : deltas)
        if (!delta.isZero())
            sets << QStringLiteral("%1=%1+(%2)").arg(QLatin1String(column), db::sqlMoney(delta));
    return sets;
}

using SlotKey = std::pair<qint64, int>;

// One statement for the changes of many period rows: MASTER2 joined to a
// table of (account, slot, four deltas), one row per key.
QString periodUpdate(const PeriodTotals& deltas, const std::vector<SlotKey>& keys)
{
    // Expects at least one key, each present in deltas, since at() throws on an unknown one. The
    // amounts are added to the stored ones on the server, so nothing has to be read first.
    QStringList rows;
    for (const SlotKey& key : keys) {
        const SlotTotals& d = deltas.at(key);
        rows << QStringLiteral("Select %1 as R,%2 as S,%3 as B,%4 as A,%5 as D1,%6 as D2")
                    .arg(key.first).arg(key.second)
                    .arg(db::sqlMoney(d.MBORC), db::sqlMoney(d.MALCK), db::sqlMoney(d.MDO1), db::sqlMoney(d.MDO2));
    }
    return QStringLiteral("UPDATE MASTER2 m join (") + rows.join(QStringLiteral(" union all "))
        + QStringLiteral(") d on m.M2REF=d.R and m.M2SIR=d.S "
                         "Set m.MBORC=m.MBORC+d.B,m.MALCK=m.MALCK+d.A,m.MDO1=m.MDO1+d.D1,m.MDO2=m.MDO2+d.D2");
}

// The keys without a MASTER2 row.
std::vector<SlotKey> missingPeriodRows(db::Connection& company, const std::vector<SlotKey>& keys)
{
    QStringList pairs;
    for (const SlotKey& key : keys)
        pairs << QStringLiteral("(%1,%2)").arg(key.first).arg(key.second);
    // Needs at least one key, because "in ()" is not valid SQL; writePeriods returns before this
    // point when it has none.
    const db::ResultSet present = company.select(
        QStringLiteral("Select M2REF, M2SIR from MASTER2 where (M2REF, M2SIR) in (") + pairs.join(',') + ')');
    std::set<SlotKey> found;
    for (int r = 0; r < present.rowCount(); ++r)
        found.insert({present.integer(r, 0), int(present.integer(r, 1))});
    std::vector<SlotKey> missing;
    for (const SlotKey& key : keys)
        if (!found.count(key))
            missing.push_back(key);
    return missing;
}

bool accountExists(db::Connection& company, qint64 account)
{
    return company.select(QStringLiteral("Select MREF from MASTER1 where MREF=") + QString::number(account)).rowCount() > 0;
}

[[noreturn]] void refuseMissing(qint64 account)
{
    throw VoucherRefusal(QStringLiteral("!!   HESAP  KARTI  BULUNAMADI  ....") + QStringLiteral("\r\n\r\n")
                         + QStringLiteral(" Hesap No : ") + QString::number(account));
}

} // namespace

Posting::Posting(db::Connection& company, int workingYear) : m_company(company), m_workingYear(workingYear) {}

void Posting::MAS2KAYIT(const VoucherRow& row) { apply(row, 1); }

void Posting::MAS2IPTAL(const VoucherRow& row) { apply(row, -1); }

void Posting::apply(const VoucherRow& row, int sign)
{
    const int slot = periodSlot(row.HYIL(), row.HAY(), row.HTIP2, m_workingYear);
    // The next year's opening voucher restates what the carry will write;
    // a row of another year is none of the period's.
    if (slot == NO_SLOT)
        return;
    // Reversing a row with debit 100 gathers -100 for the same key, which cancels the 100 of its
    // posting.
    const fmt::Money debit = sign > 0 ? row.HBORC : -row.HBORC;
    const fmt::Money credit = sign > 0 ? row.HALCK : -row.HALCK;
    // Has to come before the limit check: slot 99 lies above LAST_SLOT and would be refused there.
    if (slot == CLOSING_SLOT) {
        AccountAmounts& a = m_accounts[row.HESREF];
        a.DEVKAPB += debit;
        a.DEVKAPA += credit;
        return;
    }
    // August of the next year is slot 8 + 12 = 20 and passes; September gives 21 and is refused
    // before anything of this row is gathered.
    if (slot < 0 || slot > LAST_SLOT)
        throw VoucherRefusal(QStringLiteral("TARİH,  Dönem Limiti Dışındadır ...."));
    SlotTotals& t = m_periods[{row.HESREF, slot}];
    t.MBORC += debit;
    t.MALCK += credit;
    // The sums go to the counterparty card's own key in the same slot. If that card is the row's
    // account, both kinds of amount meet in one entry.
    const SalesPurchase sp = salesPurchase(row.HBELREF, row.HBELTIP, row.HBORC, row.HALCK);
    if (!sp.isZero()) {
        SlotTotals& card = m_periods[{row.HBELREF, slot}];
        card.MDO1 += sign > 0 ? sp.sales : -sp.sales;
        card.MDO2 += sign > 0 ? sp.purchases : -sp.purchases;
    }
    // The opening voucher is recorded twice, in slot 0 of the period rows and in the account's
    // opening amounts.
    if (slot == 0) {
        AccountAmounts& a = m_accounts[row.HESREF];
        a.DEVB += debit;
        a.DEVA += credit;
    }
}

void Posting::writePeriods()
{
    std::vector<SlotKey> keys;
    // Entries whose changes cancelled out are left out, so they also don't count in the comparison
    // with affectedRows below.
    for (const auto& [key, delta] : m_periods)
        if (!(delta == SlotTotals()))
            keys.push_back(key);
    if (keys.empty())
        return;
    m_company.exec(periodUpdate(m_periods, keys));
    if (m_company.affectedRows() == keys.size())
        return;
    // Fewer rows changed: either a sum left the stored double as it was, or
    // period rows are missing and their amounts would be lost.
    const std::vector<SlotKey> missing = missingPeriodRows(m_company, keys);
    if (missing.empty())
        return;
    // An account can lack several slots but needs its rows added only once, hence a set.
    std::set<qint64> accounts;
    for (const SlotKey& key : missing)
        accounts.insert(key.first);
    for (qint64 account : accounts) {
        // Checked before the rows are added, so that no period rows are made for an account
        // without a card.
        if (!accountExists(m_company, account))
            refuseMissing(account);
        addPeriodRows(m_company, account);
    }
    // Only the keys that had no row are sent again; repeating all of them would add the other
    // amounts twice.
    m_company.exec(periodUpdate(m_periods, missing));
}

void Posting::write()
{
    writePeriods();
    for (const auto& [account, delta] : m_accounts) {
        const QStringList sets = changes(
            {{"DEVB", delta.DEVB}, {"DEVA", delta.DEVA}, {"DEVKAPB", delta.DEVKAPB}, {"DEVKAPA", delta.DEVKAPA}});
        if (sets.isEmpty())
            continue;
        m_company.exec("UPDATE MASTER1 Set " + sets.join(',') + " where MREF=" + QString::number(account));
        // No affected row can also mean that the stored amount came out unchanged, so the account
        // is looked up before the voucher is refused.
        if (m_company.affectedRows() == 0 && !accountExists(m_company, account))
            refuseMissing(account);
    }
    // With both maps empty, a further write() changes nothing until new rows are applied.
    m_periods.clear();
    m_accounts.clear();
}

} // namespace vardos

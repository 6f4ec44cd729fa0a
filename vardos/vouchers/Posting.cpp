#include "vardos/vouchers/Posting.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/vouchers/VoucherRefusal.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace vardos {

namespace {

// "MBORC=MBORC+(12.50)" for each non-zero change; a negative amount stays one term.
QStringList changes(std::initializer_list<std::pair<const char*, fmt::Money>> deltas)
{
    QStringList sets;
    for (const auto& [column, delta] : deltas)
        if (!delta.isZero())
            sets << QStringLiteral("%1=%1+(%2)").arg(QLatin1String(column), db::sqlMoney(delta));
    return sets;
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

Posting::Posting(db::Connection& company, int startYear) : m_company(company), m_startYear(startYear) {}

void Posting::MAS2KAYIT(const VoucherRow& row) { apply(row, 1); }

void Posting::MAS2IPTAL(const VoucherRow& row) { apply(row, -1); }

void Posting::apply(const VoucherRow& row, int sign)
{
    const int slot = periodSlot(row.HYIL(), row.HAY(), row.HTIP2, m_startYear);
    const fmt::Money debit = sign > 0 ? row.HBORC : -row.HBORC;
    const fmt::Money credit = sign > 0 ? row.HALCK : -row.HALCK;
    if (slot == CLOSING_SLOT) {
        AccountAmounts& a = m_accounts[row.HESREF];
        a.DEVKAPB += debit;
        a.DEVKAPA += credit;
        return;
    }
    if (slot < 0 || slot > LAST_SLOT)
        throw VoucherRefusal(QStringLiteral("TARİH,  Dönem Limiti Dışındadır ...."));
    SlotTotals& t = m_periods[{row.HESREF, slot}];
    t.MBORC += debit;
    t.MALCK += credit;
    const SalesPurchase sp = salesPurchase(row.HBELREF, row.HBELTIP, row.HBORC, row.HALCK);
    if (!sp.isZero()) {
        SlotTotals& card = m_periods[{row.HBELREF, slot}];
        card.MDO1 += sign > 0 ? sp.sales : -sp.sales;
        card.MDO2 += sign > 0 ? sp.purchases : -sp.purchases;
    }
    if (slot == 0) {
        AccountAmounts& a = m_accounts[row.HESREF];
        a.DEVB += debit;
        a.DEVA += credit;
    }
}

void Posting::write()
{
    for (const auto& [key, delta] : m_periods) {
        const QStringList sets = changes(
            {{"MBORC", delta.MBORC}, {"MALCK", delta.MALCK}, {"MDO1", delta.MDO1}, {"MDO2", delta.MDO2}});
        if (sets.isEmpty())
            continue;
        const QString where = QStringLiteral(" Where M2REF=%1 and M2SIR=%2").arg(key.first).arg(key.second);
        const QString sql = "UPDATE MASTER2 Set " + sets.join(',') + where;
        m_company.exec(sql);
        if (m_company.affectedRows() > 0)
            continue;
        // Nothing changed: either the sum left the stored double as it was,
        // or the period row is missing and the amount would be lost.
        if (m_company.select("Select M2INC from MASTER2" + where).rowCount() > 0)
            continue;
        if (!accountExists(m_company, key.first))
            refuseMissing(key.first);
        addPeriodRows(m_company, key.first);
        m_company.exec(sql);
    }
    for (const auto& [account, delta] : m_accounts) {
        const QStringList sets = changes(
            {{"DEVB", delta.DEVB}, {"DEVA", delta.DEVA}, {"DEVKAPB", delta.DEVKAPB}, {"DEVKAPA", delta.DEVKAPA}});
        if (sets.isEmpty())
            continue;
        m_company.exec("UPDATE MASTER1 Set " + sets.join(',') + " where MREF=" + QString::number(account));
        if (m_company.affectedRows() == 0 && !accountExists(m_company, account))
            refuseMissing(account);
    }
    m_periods.clear();
    m_accounts.clear();
}

} // namespace vardos

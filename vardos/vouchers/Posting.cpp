#include "vardos/vouchers/Posting.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/shell/AccountRows.h"
#include "vardos/vouchers/VoucherRefusal.h"
#include "vardos/vouchers/VoucherRow.h"

namespace vardos {

namespace {

QString missingAccount(const QString& label)
{
    return QStringLiteral("!!   HESAP  KARTI  BULUNAMADI  ....") + QStringLiteral("\r\n\r\n") + label;
}

// "+(12.50)": a negative amount stays one term of the sum.
QString withSign(QChar sign, fmt::Money amount) { return sign + ('(' + db::sqlMoney(amount) + ')'); }

bool accountExists(db::Connection& company, qint64 account)
{
    return company.select(QStringLiteral("Select MREF from MASTER1 where MREF=") + QString::number(account))
               .rowCount() > 0;
}

} // namespace

Posting::Posting(db::Connection& company, int startYear) : m_company(company), m_startYear(startYear) {}

void Posting::MAS2KAYIT(const VoucherRow& row) { apply(row, QLatin1Char('+')); }

void Posting::MAS2IPTAL(const VoucherRow& row) { apply(row, QLatin1Char('-')); }

void Posting::apply(const VoucherRow& row, QChar sign)
{
    const int slot = periodSlot(row.HYIL(), row.HAY(), row.HTIP2, m_startYear);
    const bool moves = !row.HBORC.isZero() || !row.HALCK.isZero();
    const QString debit = withSign(sign, row.HBORC);
    const QString credit = withSign(sign, row.HALCK);
    const QString account = row.HESKOD.isEmpty() ? QString::number(row.HESREF) : row.HESKOD;

    if (slot == CLOSING_SLOT) {
        if (moves)
            addToAccount(row.HESREF, "DEVKAPB=DEVKAPB" + debit + ",DEVKAPA=DEVKAPA" + credit, account);
        return;
    }
    if (slot < 0 || slot > LAST_SLOT)
        throw VoucherRefusal(QStringLiteral("TARİH,  Dönem Limiti Dışındadır ...."));
    if (moves)
        addToPeriod(row.HESREF, slot, "MBORC=MBORC" + debit + ",MALCK=MALCK" + credit, account);
    const SalesPurchase sp = salesPurchase(row.HBELREF, row.HBELTIP, row.HBORC, row.HALCK);
    if (!sp.isZero())
        addToPeriod(row.HBELREF, slot,
                    "MDO1=MDO1" + withSign(sign, sp.sales) + ",MDO2=MDO2" + withSign(sign, sp.purchases),
                    QString::number(row.HBELREF));
    if (slot == 0 && moves)
        addToAccount(row.HESREF, "DEVB=DEVB" + debit + ",DEVA=DEVA" + credit, account);
}

void Posting::addToPeriod(qint64 account, int slot, const QString& assignments, const QString& label)
{
    const QString where = QStringLiteral(" Where M2REF=%1 and M2SIR=%2").arg(account).arg(slot);
    const QString sql = "UPDATE MASTER2 Set " + assignments + where;
    m_company.exec(sql);
    if (m_company.affectedRows() > 0)
        return;
    // Nothing changed: either the sum left the stored double as it was, or
    // the period row is missing and the amount would be lost.
    if (m_company.select("Select M2INC from MASTER2" + where).rowCount() > 0)
        return;
    if (!accountExists(m_company, account))
        throw VoucherRefusal(missingAccount(label));
    addPeriodRows(m_company, account);
    m_company.exec(sql);
}

void Posting::addToAccount(qint64 account, const QString& assignments, const QString& label)
{
    m_company.exec("UPDATE MASTER1 Set " + assignments + " where MREF=" + QString::number(account));
    if (m_company.affectedRows() == 0 && !accountExists(m_company, account))
        throw VoucherRefusal(missingAccount(label));
}

} // namespace vardos

/*
 * Recomputes the period sums in MASTER2 for a range of slots of one company from its voucher rows.
 * zeroPass() first adds the slot rows that are lacking, then MIZ_ISLE() and MIZ_ISLE_BS() gather
 * account and card totals into the shared m_totals, and HESKIR() writes them to the table in one
 * joined update. Both passes must come before HESKIR(), because a slot row without a gathered
 * total is set to zero there. run() does the steps in this order without progress; each pass can
 * also be called on its own with it.
 */
#include "vardos/periodend/PeriodRebuild.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/periodend/CompanyRange.h"
#include "vardos/periodend/PeriodReset.h"
#include "vardos/vouchers/PostingRule.h"

#include <QSet>
#include <QStringList>

namespace vardos {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString SUMS = QStringLiteral("MIZTOPLAM");

// The progress line of a pass for each group of rows it sums.
GroupSeen groupLines(const sys::Progress& progress, const QString& label)
{
    // Without a progress receiver the callback is left empty, so no text is put together for
    // nobody.
    if (!progress)
        return {};
    return [progress, label](qint64 reference, const RowGroup& g, int done, int total) {
        progress(done, total, QStringLiteral("  ") + QString::number(g.month) + QStringLiteral(" / ") + QString::number(g.year)
                                  + label + QString::number(reference));
    };
}

} // namespace

// A last slot before the first is raised to it, so 5 and 3 give slot 5 alone.
PeriodRebuild::PeriodRebuild(db::Connection& company, int workingYear, int firstSlot, int lastSlot)
    : m_company(company), m_year(workingYear), m_first(firstSlot), m_last(std::max(firstSlot, lastSlot))
{
}

bool PeriodRebuild::run()
{
    // An empty result means there is nothing to rebuild, and the run ends before any total is
    // gathered.
    if (!zeroPass())
        return false;
    MIZ_ISLE();
    MIZ_ISLE_BS();
    HESKIR();
    return true;
}

bool PeriodRebuild::zeroPass(const sys::Progress& progress)
{
    return !addMissingSlots(m_company, QStringLiteral("MTIP9=30"), m_first, m_last, progress).isEmpty();
}

// The rows of the slots' months, by the year and month every writer of a
// row sets from its date; so the passes read along their covering indexes.
QString PeriodRebuild::rowRange() const
{
    // Year times 100 plus month keeps months in order across a year's end: December 2024 is 202412
    // and January 2025 is 202501, so one range can reach into the next year.
    const auto month = [](const QDate& d) { return QString::number(d.year() * 100 + d.month()); };
    return QStringLiteral("HYIL*100+HAY>=") + month(slotFirstDay(m_first, m_year)) + QStringLiteral(" and HYIL*100+HAY<=")
        + month(slotFirstDay(m_last, m_year));
}

SlotRule PeriodRebuild::slotRule() const
{
    // The year and the period are captured by value, so the rule does not depend on this object
    // once it is handed on.
    return [year = m_year, period = PostingPeriod::ofYear(m_year)](const RowGroup& g) {
        return rebuildSlot(g.year, g.month, g.voucherClass(period), year);
    };
}

void PeriodRebuild::MIZ_ISLE(const sys::Progress& progress)
{
    // The same slot rule and row range serve both passes, so a voucher row is judged alike for its
    // account and for its card.
    addAccountTotals(m_totals, m_company, slotRule(),
                     rowRange(), groupLines(progress, QStringLiteral("   Hes Ref : ")));
}

void PeriodRebuild::MIZ_ISLE_BS(const sys::Progress& progress)
{
    addCardTotals(m_totals, m_company, slotRule(),
                  rowRange(), groupLines(progress, QStringLiteral("   Hes Ref bs : ")));
}

void PeriodRebuild::addRowsForNamedAccounts()
{
    const db::ResultSet present = m_company.select(
        QStringLiteral("Select M2REF, M2SIR from MASTER2 where M2SIR>=%1 and M2SIR<=%2").arg(m_first).arg(m_last));
    QSet<QPair<qint64, int>> rows;
    for (int r = 0; r < present.rowCount(); ++r)
        rows.insert({present.integer(r, 0), int(present.integer(r, 1))});
    QVector<qint64> lacking;
    // All-zero totals need no row, as the update would write zeros anyway. Comparing with last()
    // lists an account once, say for lacking slots 3 and 4, and relies on m_totals giving an
    // account's slots next to each other.
    for (const auto& [key, sums] : m_totals)
        if (!(sums == SlotTotals()) && !rows.contains(key) && (lacking.isEmpty() || lacking.last() != key.first))
            lacking << key.first;
    // This also keeps the query below from being built with an empty "in ()" list, which is not
    // valid SQL.
    if (lacking.isEmpty())
        return;

    QStringList refs;
    for (qint64 ref : lacking)
        refs << QString::number(ref);
    const db::ResultSet known = m_company.select(QStringLiteral("Select MREF from MASTER1 where MREF in (") + refs.join(',')
                                                 + QLatin1Char(')'));
    QSet<qint64> inChart;
    for (int r = 0; r < known.rowCount(); ++r)
        inChart.insert(known.integer(r, 0));
    // A reference that voucher rows use but MASTER1 does not have stops the rebuild before
    // HESKIR() writes any total. The earliest such row in the range is named by date, voucher
    // number and line, so the user can find it.
    for (qint64 ref : lacking) {
        if (inChart.contains(ref))
            continue;
        const db::ResultSet row = m_company.select(
            QStringLiteral("Select HTAR, HFIS, HSIR from MASHAR where (HESREF=%1 or HBELREF=%1) and ").arg(ref) + rowRange()
            + QStringLiteral(" order by HTAR, HFIS, HSIR limit 1"));
        throw RangeRefusal(QStringLiteral("!!   HESAP  KARTI  BULUNAMADI  ....") + CRLF + CRLF + QStringLiteral(" Hesap Ref : ")
                           + QString::number(ref) + CRLF + QStringLiteral(" Fiş : ")
                           + row.date(0, 0).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  No : ")
                           + row.text(0, 1) + QStringLiteral("  Sıra : ") + row.text(0, 2));
    }
    addPeriodRows(m_company, lacking, m_first, m_last);
}

void PeriodRebuild::HESKIR()
{
    addRowsForNamedAccounts();
    // A temporary table lives as long as its connection, so one left by a run that broke off would
    // make the CREATE fail. In MySQL the word TEMPORARY also keeps CREATE and DROP from committing
    // an open transaction.
    m_company.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + SUMS);
    m_company.exec(QStringLiteral("CREATE TEMPORARY TABLE ") + SUMS
                   + QStringLiteral(" (M2REF INTEGER, M2SIR INTEGER, MBORC DOUBLE, MALCK DOUBLE, MDO1 DOUBLE, MDO2 DOUBLE,"
                                    " PRIMARY KEY (M2REF, M2SIR))"));
    QStringList values;
    for (const auto& [key, t] : m_totals)
        values << QStringLiteral("(%1,%2,%3,%4,%5,%6)")
                      .arg(key.first)
                      .arg(key.second)
                      .arg(db::sqlMoney(t.MBORC), db::sqlMoney(t.MALCK), db::sqlMoney(t.MDO1), db::sqlMoney(t.MDO2));
    // In batches, so that a large chart stays within the server's packet size.
    constexpr int BATCH = 1000;
    // With 2500 totals this sends 1000, 1000 and 500 rows, as mid() stops at the end of the list;
    // with none it sends nothing and the table stays empty.
    for (int i = 0; i < values.size(); i += BATCH)
        m_company.exec(QStringLiteral("Insert Into ") + SUMS + QStringLiteral(" values ") + values.mid(i, BATCH).join(','));
    // The left join keeps slot rows that have no total, and COALESCE turns their NULLs into 0,
    // which clears sums whose voucher rows are gone. The range is tested on M, since a test on T
    // would drop just those rows.
    m_company.exec(QStringLiteral("Update MASTER2 M Left Join ") + SUMS
                   + QStringLiteral(" T on T.M2REF=M.M2REF and T.M2SIR=M.M2SIR"
                                    " Set M.MBORC=COALESCE(T.MBORC,0), M.MALCK=COALESCE(T.MALCK,0),"
                                    " M.MDO1=COALESCE(T.MDO1,0), M.MDO2=COALESCE(T.MDO2,0)"
                                    " Where M.M2SIR>=%1 and M.M2SIR<=%2")
                         .arg(m_first)
                         .arg(m_last));
    m_company.exec(QStringLiteral("DROP TEMPORARY TABLE ") + SUMS);
}

} // namespace vardos

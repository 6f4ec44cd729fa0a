/*
 * Completes and zeroes the debit and credit totals of a slot range. MIZ_SIFIR has addMissingSlots
 * create the missing rows first, and uses the returned references only for the count and to stop
 * when no account matches. The updates pick the accounts again on the server by the same
 * condition, so both steps must keep using RESET_ACCOUNTS.
 */
#include "vardos/periodend/PeriodReset.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/AccountRows.h"

namespace vardos {

namespace {

const QString RESET_ACCOUNTS = QStringLiteral("MTIP9=30 and M11>50");

} // namespace

QVector<qint64> addMissingSlots(db::Connection& company, const QString& accounts, int firstSlot, int lastSlot,
                                const sys::Progress& progress)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select MREF, M1KEY from MASTER1 where ") + accounts
                                            + QStringLiteral(" order By M1KEY"));
    QVector<qint64> refs;
    refs.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        refs << rs.integer(r, 0);
        if (progress)
            progress(r + 1, rs.rowCount(), rs.text(r, 1));
    }
    addPeriodRows(company, refs, firstSlot, lastSlot);
    return refs;
}

int MIZ_SIFIR(db::Connection& company, int firstSlot, int lastSlot, const sys::Progress& progress)
{
    const QVector<qint64> refs = addMissingSlots(company, RESET_ACCOUNTS, firstSlot, lastSlot, progress);
    if (refs.isEmpty())
        return 0;
    const QString accounts = QStringLiteral("(Select MREF from MASTER1 where ") + RESET_ACCOUNTS + QLatin1Char(')');
    // The rows were completed just before, so the update finds one for each slot: slots 0 to 3
    // mean four rows an account.
    company.exec(QStringLiteral("Update MASTER2 Set MBORC=0, MALCK=0 Where M2SIR>=%1 and M2SIR<=%2 and M2REF in ")
                     .arg(firstSlot)
                     .arg(lastSlot)
                 + accounts);
    if (firstSlot == 0)
        company.exec(QStringLiteral("UPDATE MASTER1 Set DEVB=0, DEVA=0 Where ") + RESET_ACCOUNTS);
    return int(refs.size());
}

} // namespace vardos

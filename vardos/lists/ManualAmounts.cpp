/*
 * Carries the manual amounts of the TL ledger accounts from MASTER1 to a work table and, after
 * they are edited there, back again. Loading turns each account into a row identified by its three
 * code numbers; reading fetches those numbers with the two amounts; storing compares that reading
 * with the rows as loaded and updates only what differs. For the comparison to work, the caller
 * has to keep the rows read right after the load and hand them to the store.
 */
#include "vardos/lists/ManualAmounts.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/lists/WorkTableWriter.h"

#include <map>
#include <tuple>

namespace vardos {

int loadManualAmounts(db::Connection& company, db::Connection& lists, const QString& table, const sys::Progress& progress)
{
    // The order by is what gives the work table its key order, since the rows are appended as they
    // come.
    const db::ResultSet accounts = company.select(QStringLiteral(
        "Select M11, M12, M13, MAD, MAE, MALB, MALA from MASTER1 where MTL='TL' and MTIP='K' and M11>50 order By M1KEY"));
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    for (int r = 0; r < accounts.rowCount(); ++r) {
        // Pads the main code to three digits, so 57 is shown as 057.
        const QString mainCode = fmt::zeroPadded(accounts.integer(r, 0), 3);
        ListRow row;
        row.text(QStringLiteral("KMTL"), QStringLiteral("TL"))
            .number(QStringLiteral("KM11"), accounts.integer(r, 0))
            .number(QStringLiteral("KM12"), accounts.integer(r, 1))
            .number(QStringLiteral("KM13"), accounts.integer(r, 2))
            .text(QStringLiteral("KHESKOD"), QStringLiteral("  ") + mainCode)
            .text(QStringLiteral("KHESAD"), accounts.text(r, 3))
            .text(QStringLiteral("KACX1"), accounts.integer(r, 4) == 2 ? QStringLiteral("(  -  )") : QStringLiteral("(  +  )"))
            .amount(QStringLiteral("KDB1"), accounts.money(r, 5))
            .amount(QStringLiteral("KDB2"), accounts.money(r, 6));
        writer.append(row);
        if (progress)
            progress(r + 1, accounts.rowCount(), QStringLiteral(" Kebir  :     ") + mainCode);
    }
    writer.write();
    return writer.rowCount();
}

QVector<ManualRow> readManualAmounts(db::Connection& lists, const QString& table)
{
    const db::ResultSet rs =
        lists.select(QStringLiteral("Select KM11, KM12, KM13, KDB1, KDB2 from ") + table + QStringLiteral(" order by KSIR"));
    QVector<ManualRow> rows;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << ManualRow{rs.integer(r, 0), rs.integer(r, 1), rs.integer(r, 2), rs.money(r, 3), rs.money(r, 4)};
    return rows;
}

void storeManualAmounts(db::Connection& company, db::Connection& lists, const QString& table,
                        const QVector<ManualRow>& loaded)
{
    const auto key = [](const ManualRow& row) { return std::tuple(row.KM11, row.KM12, row.KM13); };
    // Holds pointers into `loaded`, which outlives the map. If a key occurs twice, emplace keeps
    // the first row.
    std::map<std::tuple<qint64, qint64, qint64>, const ManualRow*> before;
    for (const ManualRow& row : loaded)
        before.emplace(key(row), &row);
    QVector<ManualRow> changed;
    for (const ManualRow& row : readManualAmounts(lists, table)) {
        const auto was = before.find(key(row));
        // A key absent from `before` counts as changed, which is how an empty `loaded` stores
        // every row. A row loaded as 100 and 0 that now reads 100 and 25 is stored with both
        // amounts.
        if (was == before.end() || was->second->KDB1 != row.KDB1 || was->second->KDB2 != row.KDB2)
            changed << row;
    }
    // Returns before companyWrite, so storing an untouched table starts no company write.
    if (changed.isEmpty())
        return;
    // Account rows are the locked writers' rows too.
    companyWrite(company, [&](const CompanyTransaction&) {
        for (const ManualRow& row : changed)
            company.exec(QStringLiteral("Update MASTER1 set MALB=%1, MALA=%2 where MTL='TL' and M11=%3 and M12=%4 and M13=%5")
                             .arg(row.KDB1.sqlText(), row.KDB2.sqlText())
                             .arg(row.KM11)
                             .arg(row.KM12)
                             .arg(row.KM13));
    });
}

} // namespace vardos

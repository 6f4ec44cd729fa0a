#include "vardos/lists/ManualAmounts.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

int loadManualAmounts(db::Connection& company, db::Connection& lists, const QString& table, const sys::Progress& progress)
{
    const db::ResultSet accounts = company.select(QStringLiteral(
        "Select M11, M12, M13, MAD, MAE, MALB, MALA from MASTER1 where MTL='TL' and MTIP='K' and M11>50 order By M1KEY"));
    WorkTableWriter writer(lists, table, QStringLiteral("KSIR"));
    for (int r = 0; r < accounts.rowCount(); ++r) {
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

void storeManualAmounts(db::Connection& company, db::Connection& lists, const QString& table)
{
    const db::ResultSet rows =
        lists.select(QStringLiteral("Select KM11, KM12, KM13, KDB1, KDB2 from ") + table + QStringLiteral(" order by KSIR"));
    // Account rows are the locked writers' rows too.
    companyWrite(company, [&](const CompanyTransaction&) {
        for (int r = 0; r < rows.rowCount(); ++r)
            company.exec(QStringLiteral("Update MASTER1 set MALB=%1, MALA=%2 where MTL='TL' and M11=%3 and M12=%4 and M13=%5")
                             .arg(rows.money(r, 3).sqlText(), rows.money(r, 4).sqlText())
                             .arg(rows.integer(r, 0))
                             .arg(rows.integer(r, 1))
                             .arg(rows.integer(r, 2)));
    });
}

} // namespace vardos

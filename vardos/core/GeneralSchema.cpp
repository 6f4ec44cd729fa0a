#include "vardos/core/GeneralSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

namespace vardos {

bool createMissingTables(db::Query& runner, const QList<TableDefinition>& tables)
{
    const QStringList existing = runner.connection().tables();
    bool created = false;
    for (const TableDefinition& t : tables) {
        if (existing.contains(t.name, Qt::CaseInsensitive))
            continue;
        runner.execSql(t.createSql);
        created = true;
    }
    return created;
}

void createLoginGeneralTables(const QString& ek)
{
    TDM& dm = DM();
    if (createMissingTables(dm.Qkom2, loginGeneralTables(ek)))
        dm.reconnect(dm.Mcn2, state().DB_KOK + QStringLiteral("GEN"));
}

void insertGeneralParameterRow()
{
    TDM& dm = DM();
    dm.Qkom2.open(QStringLiteral("Select Max(GNKEY1) as SONREF from GENPAR1"));
    if (dm.Qkom2.integer(QStringLiteral("SONREF")) != 0)
        return;
    const QStringList texts = {
        "GNMUHAD", "GNMUHSOY", "GNMUHVDA", "GNMUHVNO", "GNMUHTCKM", "GNMUHODA", "GNMUHADR1", "GNMUHADR2",
        "GNMUHADR3", "GNMUHILC", "GNMUHIL", "GNMUHMAIL1", "GNMUHMAIL2", "GNMUHMAIL3", "GNMUHWEB1", "GNMUHWEB2",
        "GNMUHWEB3"};
    QStringList columns = {"GNKEY1", "GNYZCTIP", "GNMIZMUV", "GNFISMUV", "GNKDV"};
    QStringList values = {"1", "1", "1", "1", "18"};
    columns << texts;
    for (int i = 0; i < texts.size(); ++i)
        values << QStringLiteral("''");
    for (const QString& stem : {QStringLiteral("GNIN"), QStringLiteral("GNDB")})
        for (int i = 1; i <= 5; ++i) {
            columns << stem + QString::number(i);
            values << QStringLiteral("0");
        }
    dm.Qkom2.execSql(QStringLiteral("Insert Into GENPAR1 (%1) values (%2)")
                         .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void upgradeUserTable()
{
    TDM& dm = DM();
    const QStringList existing = dm.Mcn2.columns(QStringLiteral("PARKUL"));
    // Each column on its own: an upgrade stopped half way is completed by
    // the next login instead of being taken as done.
    for (const QString& column : userColumnUpgrades()) {
        if (existing.contains(column.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
            continue;
        dm.Qkom2.execSql(QStringLiteral("Alter table PARKUL add ") + column);
    }
}

} // namespace vardos

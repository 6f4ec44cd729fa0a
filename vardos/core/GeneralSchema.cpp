/*
 * Brings the general database up to the layouts listed in GeneralTables.cpp. Each step reads what
 * is there and adds just what is missing, so a repeated call finds nothing left to do. GENPAR1 has
 * to exist before insertGeneralParameterRow reads it, and PARKUL before upgradeUserTable alters
 * it.
 */
#include "vardos/core/GeneralSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace vardos {

bool createMissingTables(db::Query& runner, const QList<TableDefinition>& tables)
{
    // Not refreshed in the loop, so a name may stand only once in `tables`.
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

void createLoginGeneralTables(db::Connection& general, const QString& ek)
{
    db::Query runner(general);
    if (createMissingTables(runner, loginGeneralTables(ek)))
        general.reconnect(general.database());
}

void insertGeneralParameterRow(db::Connection& general)
{
    // Max over an empty table still gives one row, holding NULL; a key other than 0 means a row
    // exists.
    if (general.select(QStringLiteral("Select Max(GNKEY1) as SONREF from GENPAR1")).integer(0, 0) != 0)
        return;
    const QStringList texts = {
        "GNMUHAD", "GNMUHSOY", "GNMUHVDA", "GNMUHVNO", "GNMUHTCKM", "GNMUHODA", "GNMUHADR1", "GNMUHADR2",
        "GNMUHADR3", "GNMUHILC", "GNMUHIL", "GNMUHMAIL1", "GNMUHMAIL2", "GNMUHMAIL3", "GNMUHWEB1", "GNMUHWEB2",
        "GNMUHWEB3"};
    QStringList columns = {"GNKEY1", "GNYZCTIP", "GNMIZMUV", "GNFISMUV", "GNKDV"};
    QStringList values = {"1", "1", "1", "1", "18"};
    // Columns and values pair by position, so both lists must grow in step, here to 5 + 17 + 10 =
    // 32.
    columns << texts;
    for (int i = 0; i < texts.size(); ++i)
        values << QStringLiteral("''");
    for (const QString& stem : {QStringLiteral("GNIN"), QStringLiteral("GNDB")})
        for (int i = 1; i <= 5; ++i) {
            columns << stem + QString::number(i);
            values << QStringLiteral("0");
        }
    general.exec(QStringLiteral("Insert Into GENPAR1 (%1) values (%2)")
                     .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void upgradeUserTable(db::Connection& general)
{
    const QStringList existing = general.columns(QStringLiteral("PARKUL"));
    // Each column on its own: an upgrade stopped half way is completed by
    // the next login instead of being taken as done.
    for (const QString& column : userColumnUpgrades()) {
        // The name is the text before the first space: PKULVY6 from "PKULVY6 Integer Default 0".
        if (existing.contains(column.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
            continue;
        general.exec(QStringLiteral("Alter table PARKUL add ") + column);
    }
}

} // namespace vardos

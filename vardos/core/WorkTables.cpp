#include "vardos/core/WorkTables.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "vardos/core/GeneralSchema.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

namespace vardos {

void createWorkTables(const QString& ek)
{
    TDM& dm = DM();
    if (createMissingTables(dm.Qkom3, workTables(ek)))
        dm.reconnect(dm.Mcn3, state().DB_KOK + QStringLiteral("LIS"));
}

void insertResumeRows(const QString& ek)
{
    TDM& dm = DM();
    const QString table = QStringLiteral("GECFVAR") + ek;
    dm.Qkom3.open(QStringLiteral("Select Max(FSIR) as SONREF from ") + table);
    if (dm.Qkom3.integer(QStringLiteral("SONREF")) != 0)
        return;
    db::Transaction both(dm.Mcn3);
    for (int i = 1; i <= 2; ++i)
        dm.Qkom3.execSql(QStringLiteral("Insert Into %1 (FSIR,F12,FTAR,FISNO,FXGN,FXAY,FXYL,FKASSW,FBUTSW) "
                                        "values (%2,%2,'',0,'','','',0,0)")
                             .arg(table)
                             .arg(i));
    both.commit();
}

QStringList droppedWorkTableStems()
{
    return {"Gecext", "Gecfgir", "Gecfgun", "Gecflis", "Geckastar", "Gecmizl", "Gecmlis", "Gectes", "Gecfvar",
            "Geckas", "Gecfls", "Tgec", "Tgfat", "Tgun", "Thpl", "Tlis", "Vlis", "Wlis", "Klis"};
}

QStringList dropWorkTables()
{
    TDM& dm = DM();
    const QStringList existing = dm.Mcn3.tables();
    QStringList dropped;
    const auto drop = [&](const QString& name) {
        if (!existing.contains(name, Qt::CaseInsensitive))
            return;
        dm.Qkom3.execSql(QStringLiteral("Drop table ") + name);
        dropped << name;
    };
    for (const QString& stem : droppedWorkTableStems()) {
        drop(stem);
        for (int n = 1; n <= 10; ++n)
            drop(stem + twoDigits(n));
    }
    if (!dropped.isEmpty())
        dm.reconnect(dm.Mcn3, state().DB_KOK + QStringLiteral("LIS"));
    return dropped;
}

} // namespace vardos

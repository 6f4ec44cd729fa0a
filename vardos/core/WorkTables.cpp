/*
 * Creates, seeds and drops the work tables of the list database, whose names are a stem plus a
 * user's suffix. createWorkTables() has to come before insertResumeRows() for the same suffix,
 * because the latter reads a table that must already exist.
 */
#include "vardos/core/WorkTables.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "vardos/core/GeneralSchema.h"
#include "vardos/core/ProgramState.h"

namespace vardos {

void createWorkTables(db::Connection& lists, const QString& ek)
{
    db::Query runner(lists);
    if (createMissingTables(runner, workTables(ek)))
        lists.reconnect(lists.database());
}

void insertResumeRows(db::Connection& lists, const QString& ek)
{
    const QString table = QStringLiteral("GECFVAR") + ek;
    // An empty table gives 0, and the seeded rows carry FSIR 1 and 2, so a repeated call adds
    // nothing.
    if (lists.select(QStringLiteral("Select Max(FSIR) as SONREF from ") + table).integer(0, 0) != 0)
        return;
    // With only row 1 stored, the check above would find 1 and the second row would never be
    // added.
    db::Transaction both(lists);
    for (int i = 1; i <= 2; ++i)
        lists.exec(QStringLiteral("Insert Into %1 (FSIR,F12,FTAR,FISNO,FXGN,FXAY,FXYL,FKASSW,FBUTSW) "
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

QStringList dropWorkTables(db::Connection& lists)
{
    // Read once before the drops and compared without regard to case, as the stems' spelling may
    // differ from the server's.
    const QStringList existing = lists.tables();
    QStringList dropped;
    const auto drop = [&](const QString& name) {
        if (!existing.contains(name, Qt::CaseInsensitive))
            return;
        lists.exec(QStringLiteral("Drop table ") + name);
        dropped << name;
    };
    for (const QString& stem : droppedWorkTableStems()) {
        drop(stem);
        // Each stem is tried bare and then with "01" to "10"; tables with other suffixes stay.
        for (int n = 1; n <= 10; ++n)
            drop(stem + twoDigits(n));
    }
    if (!dropped.isEmpty())
        lists.reconnect(lists.database());
    return dropped;
}

} // namespace vardos

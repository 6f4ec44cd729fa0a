#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vardos {

// One table and the statement that creates it.
struct TableDefinition {
    QString name;
    QString createSql;
};

// Create statements of the general database's tables that must exist
// before anybody logs in: users, companies, classes, groups, parameters.
QStringList startupGeneralTables();

// Tables of the general database a login creates when missing, in order:
// the statement layouts, the statement rows (shared and the user's own,
// suffix ek = "07") and the general parameters.
QList<TableDefinition> loginGeneralTables(const QString& ek);

// The work tables of the list database: every stem and the stem followed
// by the user's suffix, in the order a login creates them.
QList<TableDefinition> workTables(const QString& ek);

// Columns that later versions added to the users table, each "NAME TYPE",
// in the order they are added.
QStringList userColumnUpgrades();

} // namespace vardos

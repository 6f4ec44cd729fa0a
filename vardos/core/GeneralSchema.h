#pragma once

#include "vardos/core/GeneralTables.h"

namespace db {
class Connection;
class Query;
} // namespace db

namespace vardos {

// Creating missing tables: the database's table list is read once and each
// table of the list whose name is not in it (without regard to letter case)
// is created through the runner, in order. True when any was created.
bool createMissingTables(db::Query& runner, const QList<TableDefinition>& tables);

// The general database at a login: the layout tables, the statement rows of
// the user (suffix ek) and the general parameters, then the parameter row
// when there is none. The general connection is reconnected when a table
// was created.
void createLoginGeneralTables(db::Connection& general, const QString& ek);
void insertGeneralParameterRow(db::Connection& general);

// The users table: the columns that older tables lack are added, each one
// that is missing on its own.
void upgradeUserTable(db::Connection& general);

} // namespace vardos

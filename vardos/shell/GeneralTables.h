#pragma once

#include <QString>
#include <QStringList>

namespace vardos {

// Create statements of the general database's tables that must exist
// before anybody logs in: users, companies, classes, groups, parameters.
QStringList startupGeneralTables();

} // namespace vardos

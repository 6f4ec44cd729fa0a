#pragma once

#include "platform/db/ServerLogin.h"

#include <QString>

namespace db {

// Loads a dump file into a database through the server's client program
// and waits for it, as long as the server still has the load's connection
// and can be reached. Empty on success, else what went wrong, in Turkish.
QString loadDump(const ServerLogin& login, const QString& database, const QString& file);

} // namespace db

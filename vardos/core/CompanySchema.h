#pragma once

#include "platform/sys/Progress.h"

#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace vardos {

struct ProgramState;

// The tables of a company database (and of the base database, company 0):
// chart of accounts, period totals, voucher rows, parameters, units, macro
// descriptions, monthly record tables, taxpayer and backup settings.

// The company tables in the order they are created.
QStringList companyTableNames();

// Creates every company table missing from the connection's database, with
// its indexes, and adds the indexes an existing table lacks, all found in
// one look at the server's catalogue. True when any table was created. Two terminals may run it at once on one company: each
// statement stands alone (DDL commits at once) and tolerates the other's.
bool createCompanyTables(db::Connection& connection);

// Adds the columns older company databases lack (the columns present read
// at once, each missing one added on its own, so an interrupted upgrade
// completes next time; two terminals may run it at once).
void upgradeCompanyTables(db::Connection& connection);

// The default rows every company starts with: the cash account, the ten
// counterparty placeholders, units, macro descriptions and the one-row
// parameter tables. Rows are written only into empty tables or where their
// marker rows are missing, so edited data is left alone. The parameter row,
// the company lock's, comes first; every other step is all or nothing under
// that lock, so that terminals checking the company or saving cards at the
// same time take turns. What is there already is asked in one read first,
// and only the steps it finds undone take the lock. `progress` hears the
// key of each placeholder card as it is made.
void writeCompanyDefaults(db::Connection& connection, const ProgramState& state,
                          const sys::Progress& progress = {});

// Folders the backup settings start with: the private server's data folder
// and the backup folder under the work folder, both ending in "/".
QString defaultServerDataFolder();
QString defaultBackupFolder();

} // namespace vardos

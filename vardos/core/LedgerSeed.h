#pragma once

#include "vardos/core/SeedFiles.h"

#include <QStringList>

namespace db { class Connection; }

namespace vardos {

// The ledger accounts of "HPL.TXT" are added to a company's chart at every
// company check; keys that exist are passed over, so the file can grow
// without harm. Ledger accounts get no period rows.

struct LedgerLoad {
    QString path;
    bool missing = false;
    int added = 0;
    QList<SeedLine> bad;
    // The messages the user is shown: the missing file, or the skipped lines.
    QStringList messages() const;
};

// Inserts the ledger accounts of the file that the chart lacks, in one
// transaction under the company lock (the parameter row must exist). Lines
// that cannot be read are skipped and reported; the rest of the file loads.
LedgerLoad loadLedgerAccounts(db::Connection& connection, const QString& path);

} // namespace vardos

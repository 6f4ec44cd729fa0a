#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// The ledger accounts delivered in "HPL.TXT" (Windows-1254, fixed columns):
// 1-3 main account number, 4 "-" for a negative sign, 5-54 the name. They
// are added to a company's chart at every company check; keys that exist are
// passed over, so the file can grow without harm.

struct LedgerLine {
    int main = 0;  // M11
    int sign = 1;  // MAE: 2 when column 4 is "-"
    QString name;  // MAD, as found in its columns
};

// One line of the file; nothing when columns 1-3 are not a number.
std::optional<LedgerLine> parseLedgerLine(const QString& line);

struct LedgerLoad {
    QString path;
    bool missing = false;
    int added = 0;
    QStringList badLines; // "12" for each line number that could not be read
    // The messages the user is shown: the missing file, or the skipped lines.
    QStringList messages() const;
};

// Inserts the ledger accounts of the file that the chart lacks, each key
// checked right before its insert. Lines that cannot be read are skipped and
// reported; the rest of the file loads.
LedgerLoad loadLedgerAccounts(db::Connection& connection, const QString& path);

// "HPL.TXT" of the current directory (found without regard to letter case).
QString ledgerFilePath();

} // namespace vardos

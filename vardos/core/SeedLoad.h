#pragma once

#include "platform/sys/Progress.h"
#include "vardos/core/SeedFiles.h"

#include <QStringList>

namespace db { class Connection; }

namespace vardos {

// Loading the seed files into the empty tables of the general database at
// a login: classes, groups and the four statement layouts. Each file loads
// in one transaction; its unreadable lines are skipped and collected. The
// files are read from the program folder (PROGRAM_DIZINI) and loaded through
// the general connection.
struct SeedReport {
    QStringList missing;     // messages for missing files
    QList<SeedLine> bad;     // lines that could not be read
};

void loadClasses(db::Connection& general, const QString& programFolder, SeedReport& report);
void loadGroups(db::Connection& general, const QString& programFolder, SeedReport& report);

// The balance-sheet layouts 1 and 2, then the income-statement layouts 1
// and 2; a missing layout file is passed over in silence. `progress` is
// told the line being loaded.
void loadLayouts(db::Connection& general, const QString& programFolder, SeedReport& report,
                 const sys::Progress& progress);

} // namespace vardos

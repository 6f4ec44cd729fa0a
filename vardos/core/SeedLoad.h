#pragma once

#include "vardos/core/SeedFiles.h"

#include <QStringList>
#include <functional>

namespace vardos {

// Loading the seed files into the empty tables of the general database at
// a login: classes, groups and the four statement layouts. Each file loads
// in one transaction; its unreadable lines are skipped and collected.
struct SeedReport {
    QStringList missing;     // messages for missing files
    QList<SeedLine> bad;     // lines that could not be read
};

void loadClasses(SeedReport& report);
void loadGroups(SeedReport& report);

// The balance-sheet layouts 1 and 2, then the income-statement layouts 1
// and 2; a missing layout file is passed over in silence. `progress` is
// told the line being loaded.
void loadLayouts(SeedReport& report, const std::function<void(const QString&)>& progress);

} // namespace vardos

#pragma once

#include <QString>

namespace ortavi {

// The default user of this computer: marker files "TEREV<nn>.TXT" in the
// work folder C:\ZEVRA, nn 01 to 50; the highest one that exists wins.
namespace DefaultUser {

constexpr int MarkerCount = 50;

QString workFolder();
QString markerPath(int userNo);

// Creates C:\ZEVRA and its TXT, YEDEK and YEDEK\ODA folders when missing.
// Returns the first folder that could not be made, or nothing.
QString createWorkFolders();

// The highest marker that exists; 1 when there is none.
int preset();

// Removes every marker and writes the one of this user. False when the
// marker could not be written.
bool write(int userNo);

} // namespace DefaultUser

} // namespace ortavi

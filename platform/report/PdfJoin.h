#pragma once

#include <QByteArray>
#include <vector>

namespace report {

// One PDF file holding the pages of several, in their order. The parts are
// files as Qt's PDF writer writes them (one cross-reference table, no object
// streams); each keeps its own fonts, under names of their own. Empty when a
// part cannot be read so.
QByteArray joinPdfs(const std::vector<QByteArray>& parts);

} // namespace report

#pragma once

#include <QString>
#include <functional>

namespace sys {

// How far a batch run is, as an engine reports it without knowing who
// shows it: `done` of `total` steps, and the item being worked on.
using Progress = std::function<void(int done, int total, const QString& item)>;

} // namespace sys

#pragma once

#include <QString>
#include <functional>

namespace ui {

// Everything that waits on a person or a device (message boxes, modal
// forms and previews, printing) asks here first: a wait while this thread
// holds a lock row (db::LockedTransaction) keeps every other terminal
// waiting too. Such a wait is a fault of the caller; it is handed to the
// handler, which logs it in the programs and fails the test in the tests.
void checkNoLockHeld(const QString& what);

using LockedWaitHandler = std::function<void(const QString& what)>;
// An empty handler brings back the log.
void setLockedWaitHandler(LockedWaitHandler handler);

} // namespace ui

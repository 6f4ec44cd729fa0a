#pragma once

namespace ui {

// While a save waits on for another terminal's long run (db::LongRun), a
// line at the top of the screen says so: no box, nothing to press, gone
// when the wait ends. Shown by the application object of both programs.
void showLongRunWait(bool waiting);

} // namespace ui

#pragma once

namespace sys {

// Keeps memory a program frees for its next use instead of handing it
// back to the system at once. A list or a book allocates and frees tens of
// megabytes each time it is prepared; handed back, every page of it would
// be faulted in again the next time. Call once, early in main.
void keepFreedMemory();

} // namespace sys

// Every benchmark runs the engines with the programs' memory settings, as
// the programs set them when they start.

#include "platform/sys/MemoryUse.h"

namespace {

const bool memoryKept = (sys::keepFreedMemory(), true);

} // namespace

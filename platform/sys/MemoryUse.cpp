#include "platform/sys/MemoryUse.h"

#include <malloc.h>

namespace sys {

void keepFreedMemory()
{
    // Up to 256 MB freed at the top of the heap stays with the program, and
    // blocks up to 32 MB (a year's result set) come from the heap rather
    // than from a mapping of their own that is unmapped when freed.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

} // namespace sys

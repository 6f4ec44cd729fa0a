/*
 * Proposes the following month: 3 gives 4, 12 stays 12.
 */
#include "vardos/books/BookState.h"

#include <algorithm>

namespace vardos {

int proposedOfficialMonth(int officialEndMonth) { return std::clamp(officialEndMonth + 1, 1, 12); }

} // namespace vardos

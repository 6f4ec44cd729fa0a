#pragma once

#include "platform/db/DbError.h"

namespace db {

// A locked write the server ended because another writer got there first:
// a deadlock, a cluster's conflict found at commit (reported as a
// deadlock), or a key taken as the largest plus one that another node
// stored meanwhile. Nothing of it was stored, and running it again whole
// will see the other's work.
bool isConflict(const DbError& e);

// How often a write in conflict runs, and the short random pause before
// each new try, longer with every try so that writers who met once spread.
constexpr int CONFLICT_TRIES = 12;
void pauseAfterConflict(int tried);

// The error shown once the tries ran out; no caller runs it again.
DbError conflictsRanOut(const DbError& last);

// Runs `write`, which opens its own locked transaction, again while it
// ends in a conflict; the user hears of a conflict only when the tries run
// out. Anything else passes through at once.
template <class Write>
auto retryingWrite(Write&& write)
{
    for (int tried = 1;; ++tried) {
        try {
            return write();
        } catch (const DbError& e) {
            if (!isConflict(e))
                throw;
            if (tried == CONFLICT_TRIES)
                throw conflictsRanOut(e);
        }
        pauseAfterConflict(tried);
    }
}

} // namespace db

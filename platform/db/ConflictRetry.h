#pragma once

#include "platform/db/DbError.h"
#include "platform/db/LongRun.h"

#include <QElapsedTimer>

namespace db {

// A locked write the server ended because another writer got there first:
// a deadlock, a cluster's conflict found when the lock or the commit was
// replicated (reported as a deadlock), or a key taken as the largest plus
// one that another writer stored meanwhile. Nothing of it was stored, and
// running it again whole will see the other's work.
bool isConflict(const DbError& e);
unsigned duplicateKeyCode();

// How long a write in conflict is run again. On a cluster every node's
// first waiter races for the lock each time it is let go, and the node
// that let it go tends to win, so a terminal may lose many times in a row
// before its turn: it is given time, not a number of tries. A taken key
// cannot be a race under the lock, so it is run again only a few times.
struct ConflictPatience {
    int milliseconds = 30000;
    int duplicateTries = 5;
};

// The short random pause before each new try, a little longer each time.
void pauseAfterConflict(int tried);

// The error shown once the patience ran out; no caller runs it again.
DbError conflictsRanOut(const DbError& last, int tried);

// Runs `write`, which opens its own locked transaction, again while it
// ends in a conflict; the user hears of a conflict only when the patience
// runs out. Anything else passes through at once. A wait behind a long run
// is no part of the patience: when the run ends, the waiters of every node
// race for the lock, and a loser tries again.
template <class Write>
auto retryingWrite(Write&& write, const ConflictPatience& patience = {})
{
    QElapsedTimer clock;
    clock.start();
    const qint64 waitedBefore = LongRun::waitedHere();
    int duplicates = 0;
    for (int tried = 1;; ++tried) {
        try {
            return write();
        } catch (const DbError& e) {
            if (!isConflict(e))
                throw;
            if (clock.elapsed() - (LongRun::waitedHere() - waitedBefore) >= patience.milliseconds
                || (e.code() == duplicateKeyCode() && ++duplicates >= patience.duplicateTries))
                throw conflictsRanOut(e, tried);
        }
        pauseAfterConflict(tried);
    }
}

} // namespace db

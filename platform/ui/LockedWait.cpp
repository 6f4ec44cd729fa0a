/*
 * Reports a wait that begins while this thread holds a lock, to the handler if one is set, else to
 * the critical log; the check itself does not release the lock.
 */
#include "platform/ui/LockedWait.h"

#include "platform/db/LockedTransaction.h"

#include <QtGlobal>

namespace ui {

namespace {

LockedWaitHandler& handler()
{
    static LockedWaitHandler h;
    return h;
}

} // namespace

void checkNoLockHeld(const QString& what)
{
    if (db::LockedTransaction::heldHere() == 0)
        return;
    if (handler())
        handler()(what);
    else
        qCritical("Waiting on a person or a device while a lock is held: %s", qUtf8Printable(what));
}

void setLockedWaitHandler(LockedWaitHandler h) { handler() = std::move(h); }

} // namespace ui

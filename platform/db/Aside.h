#pragma once

#include "platform/db/Connection.h"

#include <future>
#include <utility>

namespace db {

// Runs `work` on a thread of its own with a connection of its own to the
// database `c` works on, under its login: a connection is never used by
// two threads at once. `c` is connected first, as its own set-up may still
// point it at its database. The second connection sees only committed rows.
template <typename Work>
auto aside(Connection& c, Work work) -> std::future<decltype(work(c))>
{
    c.connect();
    const ServerLogin login{c.host(), c.user(), c.password()};
    return std::async(std::launch::async, [database = c.database(), login, work = std::move(work)]() mutable {
        Connection own;
        own.pointAt(database, login);
        return work(own);
    });
}

} // namespace db

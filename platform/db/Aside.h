#pragma once

#include "platform/db/Connection.h"
#include "platform/sys/Parallel.h"

#include <future>
#include <utility>
#include <vector>

namespace db {

namespace detail {

// work(own) here, with a connection of its own to `database` under `login`.
template <typename Work>
auto onOwnConnection(const QString& database, const ServerLogin& login, Work& work)
{
    Connection own;
    own.pointAt(database, login);
    return work(own);
}

} // namespace detail

// Runs `work` on a thread of its own with a connection of its own to the
// database `c` works on, under its login: a connection is never used by
// two threads at once. `c` is connected first, as its own set-up may still
// point it at its database. The second connection sees only committed rows.
template <typename Work>
auto aside(Connection& c, Work work) -> std::future<decltype(work(c))>
{
    c.connect();
    const ServerLogin login = c.login();
    return std::async(std::launch::async, [database = c.database(), login, work = std::move(work)]() mutable {
        return detail::onOwnConnection(database, login, work);
    });
}

// Runs work(0, c) here and work(1, own) ... work(runs - 1, own) each on a
// thread and connection of its own (see aside), all at once; the results
// in the order of the runs. `runs` is at least 1.
template <typename Work>
auto atOnce(Connection& c, int runs, Work work) -> std::vector<decltype(work(0, c))>
{
    c.connect();
    const ServerLogin login = c.login();
    const QString database = c.database();
    return sys::inParallel(runs, [&](int run) {
        if (run == 0)
            return work(0, c);
        auto onRun = [&](Connection& own) { return work(run, own); };
        return detail::onOwnConnection(database, login, onRun);
    });
}

} // namespace db

#pragma once

#include "platform/db/Connection.h"

#include <future>
#include <utility>
#include <vector>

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

// Runs work(0, c) here and work(1, own) ... work(runs - 1, own) each on a
// thread and connection of its own (see aside), all at once; the results
// in the order of the runs. `runs` is at least 1.
template <typename Work>
auto atOnce(Connection& c, int runs, Work work) -> std::vector<decltype(work(0, c))>
{
    using Result = decltype(work(0, c));
    std::vector<std::future<Result>> later;
    for (int run = 1; run < runs; ++run)
        later.push_back(aside(c, [run, work](Connection& own) { return work(run, own); }));
    std::vector<Result> results;
    results.reserve(size_t(runs));
    results.push_back(work(0, c));
    for (std::future<Result>& result : later)
        results.push_back(result.get());
    return results;
}

} // namespace db

#pragma once

#include "platform/db/Connection.h"
#include "platform/sys/Parallel.h"

#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace db {

// The connections work aside was done on, kept open for the next work of
// the same database and login: a terminal's connect costs the server's
// TLS handshake, and a list read in runs would pay it for every run, every
// time. A connection is lent to one thread at a time; one the server ended
// while it was kept is opened again at its next statement.
class SpareConnections {
public:
    // A connection to `database` under `login` at `port` (0: the default
    // port): a kept one, else a new one.
    static std::unique_ptr<Connection> lend(const QString& database, const ServerLogin& login, unsigned port);
    // Keeps `c` for the next; the longest kept goes beyond MAX_KEPT.
    static void giveBack(std::unique_ptr<Connection> c);
    static constexpr int MAX_KEPT = 16;
};

namespace detail {

// work(own) here, on a connection lent for it (see SpareConnections).
template <typename Work>
auto onOwnConnection(const QString& database, const ServerLogin& login, unsigned port, Work& work)
{
    std::unique_ptr<Connection> own = SpareConnections::lend(database, login, port);
    auto result = work(*own);
    SpareConnections::giveBack(std::move(own));
    return result;
}

} // namespace detail

// Runs `work` here, on a connection of its own to the database `c` works
// on, under its login (see SpareConnections): a read outside the
// transaction `c` may hold.
template <typename Work>
auto onSpare(Connection& c, Work work)
{
    c.connect();
    return detail::onOwnConnection(c.database(), c.login(), c.port(), work);
}

// Runs `work` on a thread of its own with a connection of its own to the
// database `c` works on, under its login: a connection is never used by
// two threads at once. `c` is connected first, as its own set-up may still
// point it at its database. The second connection sees only committed rows.
template <typename Work>
auto aside(Connection& c, Work work) -> std::future<decltype(work(c))>
{
    c.connect();
    return std::async(std::launch::async,
                      [database = c.database(), login = c.login(), port = c.port(), work = std::move(work)]() mutable {
                          return detail::onOwnConnection(database, login, port, work);
                      });
}

// Runs work(0, c) here and work(1, own) ... work(runs - 1, own) each on a
// thread and connection of its own (see aside), all at once; the results
// in the order of the runs. `runs` is at least 1.
template <typename Work>
auto atOnce(Connection& c, int runs, Work work) -> std::vector<decltype(work(0, c))>
{
    c.connect();
    const QString database = c.database();
    const ServerLogin login = c.login();
    const unsigned port = c.port();
    return sys::inParallel(runs, [&](int run) {
        if (run == 0)
            return work(0, c);
        auto onRun = [&](Connection& own) { return work(run, own); };
        return detail::onOwnConnection(database, login, port, onRun);
    });
}

} // namespace db

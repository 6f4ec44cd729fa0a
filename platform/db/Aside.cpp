/*
 * Keeps idle connections in one process-wide list guarded by a mutex. Lending moves a connection
 * out of the list, so its borrower alone owns it until giveBack.
 */
#include "platform/db/Aside.h"

#include <deque>
#include <mutex>

namespace db {

namespace {

// The kept connections, the longest kept first.
struct Kept {
    std::mutex mutex;
    std::deque<std::unique_ptr<Connection>> connections;
};

Kept& kept()
{
    static Kept k;
    return k;
}

// Password and fingerprint count too, so a changed login gets no old connection. Port 0 matches
// only 0, not the default port's number.
bool leadsTo(const Connection& c, const QString& database, const ServerLogin& login, unsigned port)
{
    return c.database() == database && c.port() == port && c.host() == login.host && c.user() == login.user
           && c.password() == login.password && c.fingerprint() == login.fingerprint;
}

} // namespace

std::unique_ptr<Connection> SpareConnections::lend(const QString& database, const ServerLogin& login, unsigned port)
{
    {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        for (auto it = k.connections.rbegin(); it != k.connections.rend(); ++it) {
            if (leadsTo(**it, database, login, port)) {
                std::unique_ptr<Connection> c = std::move(*it);
                // A reverse iterator's base() lies one element further on: for the last of three,
                // it.base() is the end and std::next(it).base() is index 2, the emptied slot.
                k.connections.erase(std::next(it).base());
                return c;
            }
        }
    }
    auto c = std::make_unique<Connection>();
    c->pointAt(database, login);
    c->setPort(port);
    return c;
}

void SpareConnections::giveBack(std::unique_ptr<Connection> c)
{
    std::unique_ptr<Connection> gone;
    Kept& k = kept();
    const std::lock_guard lock(k.mutex);
    k.connections.push_back(std::move(c));
    if (int(k.connections.size()) > MAX_KEPT) {
        // Closed once the lock is let go (declared before it).
        gone = std::move(k.connections.front());
        k.connections.pop_front();
    }
}

} // namespace db

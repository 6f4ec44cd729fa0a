/*
 * Relays TCP connections between a port of its own and a server, and can delay the data, slow the
 * upload or drop the clients. The constructor opens the listener and starts a thread that runs
 * relay() until m_stop is set. relay() reads what arrives and hands it to pass(), which writes it
 * on at once or queues it in m_passing for deliverDue(). Queued chunks name their pair by index,
 * so closed pairs are emptied in place and keep their position in m_pairs.
 */
#include "tests/support/TcpProxy.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

sockaddr_in addressOf(const QString& address, unsigned port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
    return a;
}

// Writes all of it; false when the other end is gone.
bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the process. send() may take only a part, so the rest is tried again.
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

TcpProxy::TcpProxy(const QString& address, unsigned serverPort, std::chrono::milliseconds delay)
    : m_address(address), m_serverPort(serverPort), m_delay(delay)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel choose; getsockname() reads the choice back.
    sockaddr_in a = addressOf(address, 0);
    socklen_t size = sizeof a;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), size);
    ::listen(m_listener, 16);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &size);
    m_port = ntohs(a.sin_port);
    // Started last, because relay() polls the listener at once.
    m_thread = std::thread([this] { relay(); });
}

TcpProxy::~TcpProxy()
{
    m_stop = true;
    // The descriptors are closed only after the join, so the thread is not left polling closed
    // ones. The join waits for the current round to end.
    m_thread.join();
    for (const Pair& pair : m_pairs) {
        for (const int end : {pair.client, pair.server})
            if (end >= 0)
                ::close(end);
    }
    ::close(m_listener);
}

void TcpProxy::close(Pair& pair)
{
    for (const int end : {pair.client, pair.server})
        if (end >= 0)
            ::close(end);
    pair = {};
}

// One end closed closes the other, after what it sent before.
void TcpProxy::pass(size_t pair, int from, QByteArray data)
{
    Pair& p = m_pairs[pair];
    const int to = from == p.client ? p.server : p.client;
    // Empty data stands for the end of the connection; from here on neither end of the pair is
    // read.
    if (data.isEmpty())
        p.closing = true;
    // Writing directly while chunks are queued would let new data overtake them.
    if (m_delay.count() == 0 && m_passing.empty()) {
        if (data.isEmpty() || !writeAll(to, data.constData(), data.size()))
            close(p);
        return;
    }
    // The end of a connection queues as an empty chunk and so takes its turn behind the data.
    m_passing.push_back({std::chrono::steady_clock::now() + m_delay, pair, to, std::move(data)});
}

void TcpProxy::deliverDue()
{
    const auto now = std::chrono::steady_clock::now();
    while (!m_passing.empty() && m_passing.front().due <= now) {
        const Passing p = std::move(m_passing.front());
        m_passing.pop_front();
        Pair& pair = m_pairs[p.pair];
        // The pair may have been closed while the chunk waited; then the chunk is dropped.
        if (pair.client < 0 || (p.to != pair.client && p.to != pair.server))
            continue;
        if (p.data.isEmpty() || !writeAll(p.to, p.data.constData(), p.data.size()))
            close(pair);
    }
}

void TcpProxy::relay()
{
    char buffer[65536];
    while (!m_stop) {
        // exchange() reads and clears the request in one step, so one request cuts once.
        if (m_cutClients.exchange(false)) {
            m_dropped = true;
            for (Pair& pair : m_pairs)
                if (pair.client >= 0) {
                    ::close(pair.client);
                    // Only the client's end is closed; the server's stays open, so the server
                    // hears nothing of the cut.
                    pair.client = -1;
                }
        }
        if (m_dropped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        deliverDue();
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        for (const Pair& pair : m_pairs) {
            // poll() skips negative descriptors, so a pair that is not read still fills its two
            // slots and the index arithmetic below holds.
            const bool read = pair.client >= 0 && !pair.closing;
            fds.push_back({read ? pair.client : -1, POLLIN, 0});
            fds.push_back({read ? pair.server : -1, POLLIN, 0});
        }
        int wait = 50;
        if (!m_passing.empty()) {
            // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with a wait of 0.
            const auto due = std::chrono::ceil<std::chrono::milliseconds>(m_passing.front().due - std::chrono::steady_clock::now());
            wait = std::clamp(int(due.count()), 0, wait);
        }
        if (::poll(fds.data(), fds.size(), wait) <= 0)
            continue;
        if (m_dropped)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            // The first connection goes to m_serverPort, later ones to m_laterPort unless that is
            // 0.
            const sockaddr_in a = addressOf(m_address, m_accepted++ > 0 && m_laterPort ? m_laterPort.load() : m_serverPort);
            if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
                m_pairs.push_back({client, server});
            } else {
                ::close(client);
                ::close(server);
            }
        }
        // A pair accepted in this round has no slot in `fds` yet and is first read in the next.
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Slots 1 and 2 belong to pair 0, slots 3 and 4 to pair 1: (4 - 1) / 2 = 1.
            const size_t pair = (i - 1) / 2;
            // Handling the pair's other end just before may have closed it.
            if (m_pairs[pair].client < 0 || m_pairs[pair].closing)
                continue;
            const int from = fds[i].fd;
            // A slow link passes a tenth of a second's worth at a time.
            const int rate = from == m_pairs[pair].client ? m_uploadRate.load() : 0;
            // At 1000 bytes a second this reads at most 1000 / 10 + 1 = 101 bytes; the 1 keeps
            // rates below 10 from asking for nothing.
            const size_t most = rate > 0 ? std::min(sizeof buffer, size_t(rate / 10 + 1)) : sizeof buffer;
            const ssize_t n = ::recv(from, buffer, most, 0);
            // A closed connection and a read error both become empty data, which ends the pair.
            pass(pair, from, n > 0 ? QByteArray(buffer, n) : QByteArray());
            // 101 bytes at 1000 bytes a second sleep for 101 ms, and every other pair waits as
            // well, since one thread serves them all.
            if (n > 0 && rate > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(qint64(n) * 1000000 / rate));
        }
    }
}

#include "tests/support/TcpProxy.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

TcpProxy::TcpProxy(const QString& address, unsigned serverPort) : m_address(address), m_serverPort(serverPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = addressOf(address, 0);
    socklen_t size = sizeof a;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), size);
    ::listen(m_listener, 16);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &size);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { relay(); });
}

TcpProxy::~TcpProxy()
{
    m_stop = true;
    m_thread.join();
    for (const auto& [client, server] : m_pairs) {
        for (const int end : {client, server})
            if (end >= 0)
                ::close(end);
    }
    ::close(m_listener);
}

void TcpProxy::relay()
{
    char buffer[65536];
    while (!m_stop) {
        if (m_cutClients.exchange(false)) {
            m_dropped = true;
            for (auto& pair : m_pairs)
                if (pair.first >= 0) {
                    ::close(pair.first);
                    pair.first = -1;
                }
        }
        if (m_dropped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        for (const auto& [client, server] : m_pairs) {
            fds.push_back({client, POLLIN, 0});
            fds.push_back({server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        if (m_dropped)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in a = addressOf(m_address, m_accepted++ > 0 && m_laterPort ? m_laterPort.load() : m_serverPort);
            if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
                m_pairs.emplace_back(client, server);
            } else {
                ::close(client);
                ::close(server);
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            auto& pair = m_pairs[(i - 1) / 2];
            if (pair.first < 0)
                continue;
            const int from = fds[i].fd;
            const int to = from == pair.first ? pair.second : pair.first;
            // A slow link passes a tenth of a second's worth at a time.
            const int rate = from == pair.first ? m_uploadRate.load() : 0;
            const size_t most = rate > 0 ? std::min(sizeof buffer, size_t(rate / 10 + 1)) : sizeof buffer;
            const ssize_t n = ::recv(from, buffer, most, 0);
            // One end closed closes the other.
            if (n <= 0 || !writeAll(to, buffer, n)) {
                ::close(pair.first);
                ::close(pair.second);
                pair = {-1, -1};
            } else if (rate > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(qint64(n) * 1000000 / rate));
            }
        }
    }
}

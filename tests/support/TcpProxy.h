#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A relay between a client and a server on this machine, standing for the
// network between a terminal and the server computer: it forwards each
// connection both ways until drop(), from which on nothing passes either
// way and no new connection is taken in, while every socket stays open, as
// when a cable is pulled or a switch dies. It listens on `address` and
// passes on to the server at the same address.
class TcpProxy {
public:
    TcpProxy(const QString& address, unsigned serverPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    unsigned port() const { return m_port; }
    void drop() { m_dropped = true; }
    // As drop(), but the client's end of every connection is closed, as when
    // the terminal gave up on a silent server: the client hears at once that
    // the connection was lost, the server's end stays open and hears nothing.
    void cutClientEnds() { m_cutClients = true; }
    // From now on what the clients send reaches the server at this many
    // bytes a second, as over a slow link (0: as fast as it comes).
    void limitUpload(int bytesPerSecond) { m_uploadRate = bytesPerSecond; }
    // Connections after the first go to the server at this port of the same
    // address, as when another computer took the server's address.
    void thenTo(unsigned serverPort) { m_laterPort = serverPort; }

private:
    void relay();

    QString m_address;
    unsigned m_serverPort;
    unsigned m_port = 0;
    int m_listener = -1;
    std::vector<std::pair<int, int>> m_pairs; // client, server; the relay's thread only
    std::atomic<bool> m_dropped{false};
    std::atomic<bool> m_cutClients{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_uploadRate{0};
    std::atomic<unsigned> m_laterPort{0};
    int m_accepted = 0;
    std::thread m_thread;
};

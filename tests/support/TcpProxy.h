#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// A relay between a client and a server on this machine, standing for the
// network between a terminal and the server computer: it forwards each
// connection both ways until drop(), from which on nothing passes either
// way and no new connection is taken in, while every socket stays open, as
// when a cable is pulled or a switch dies. It listens on `address` and
// passes on to the server at the same address. With a `delay`, whatever
// passes arrives that much later each way, as over a slow link: a round
// trip costs twice the delay.
class TcpProxy {
public:
    TcpProxy(const QString& address, unsigned serverPort, std::chrono::milliseconds delay = {});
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
    struct Pair {
        int client = -1;
        int server = -1;
        bool closing = false; // an end closed; the close follows what is on its way
    };
    // What was read and is on its way to the other end: its bytes, or the
    // close of the pair when empty.
    struct Passing {
        std::chrono::steady_clock::time_point due;
        size_t pair;
        int to;
        QByteArray data;
    };
    void relay();
    void pass(size_t pair, int from, QByteArray data);
    void deliverDue();
    void close(Pair& pair);

    QString m_address;
    unsigned m_serverPort;
    unsigned m_port = 0;
    int m_listener = -1;
    std::chrono::milliseconds m_delay;
    std::vector<Pair> m_pairs;       // the relay's thread only
    std::deque<Passing> m_passing;   // in the order read, so due in order
    std::atomic<bool> m_dropped{false};
    std::atomic<bool> m_cutClients{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_uploadRate{0};
    std::atomic<unsigned> m_laterPort{0};
    int m_accepted = 0;
    std::thread m_thread;
};

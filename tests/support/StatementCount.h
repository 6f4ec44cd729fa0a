#pragma once

#include "platform/db/Connection.h"

// The statements the server was sent by its clients since start(), read
// from its own counter on a connection of this counter (its reads are not
// counted). It counts every client of the server, so whoever counts must
// be the server's only client meanwhile; the server's own scheduled events
// are no statements of a client and do not count.
class StatementCount {
public:
    // The server at `port` (0: the one MYSQL_TCP_PORT names).
    explicit StatementCount(unsigned port = 0);
    void start();
    qint64 counted();

private:
    qint64 questions();

    db::Connection m_connection;
    qint64 m_start = 0;
    qint64 m_ownRead = 0;
};

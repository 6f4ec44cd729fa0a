#pragma once

#include "tests/support/ServerTest.h"

#include <QList>
#include <memory>
#include <vector>

// A test against the throwaway Galera cluster of scripts/with-test-cluster,
// as terminals on different servers of one cluster would work. It has what
// ServerTest has (program folder, database prefix, admin() on the first
// node) and one connection to the "Test" database on each node. Nodes are
// counted from 0; node(0) is the server of MYSQL_TCP_PORT.
//
// A fixture built on it starts its SetUp with
// ASSERT_NO_FATAL_FAILURE(ClusterTest::SetUp()), so that it stops there
// when there is no cluster.
//
// Writes reach the other nodes a moment after their commit: a session that
// must see them sets wsrep_sync_wait=1 first (see readsAfterWrites).
class ClusterTest : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The nodes and their connections.
    int nodeCount() const { return int(m_ports.size()); }
    unsigned port(int i) const { return m_ports.at(i); }
    db::Connection& node(int i) { return *m_nodes.at(i); }
    // Makes the connection's reads wait until its node has applied every
    // write the cluster committed before them. Only reads wait (SELECT,
    // SHOW, START TRANSACTION): a SET does not.
    static void readsAfterWrites(db::Connection& connection);
    // Waits once until the connection's node has applied every write the
    // cluster committed so far; later reads wait no more.
    static void catchUp(db::Connection& connection);

    // Kills a node at once, as a power cut would. Its connection is closed,
    // and opens again on first use after startNode.
    void killNode(int i);
    // Starts a killed node again: it rejoins by taking the writes it missed,
    // and is synced when this returns. A node the test leaves down is
    // started again at the end of the test.
    void startNode(int i);

    // Runs a server script (`script` of scripts/, as "db-server") on node
    // i's folder and port, with ZEVRA_WORKDIR `programFolder` when given;
    // empty when it worked, else what it said.
    QString onNode(const QString& script, const QStringList& args, int i, const QString& programFolder = {}) const;
    // Marks node i as up again after a test started it by other means than
    // startNode.
    void nodeUp(int i) { m_down.removeAll(i); }

private:
    QList<unsigned> m_ports;
    std::vector<std::unique_ptr<db::Connection>> m_nodes;
    QList<int> m_down;
};

#include "tests/support/ClusterTest.h"

#include "platform/db/ResultSet.h"

namespace {

QString status(db::Connection& connection, const QString& name)
{
    const db::ResultSet rs = connection.select(QStringLiteral("SHOW STATUS LIKE '%1'").arg(name));
    return rs.rowCount() > 0 ? rs.text(0, 1) : QString();
}

} // namespace

// Each connection must be on a node of its own, and every node in the one
// cluster, or a test across nodes would test one server.
TEST_F(ClusterTest, EveryConnectionIsOnItsOwnNodeOfOneCluster)
{
    ASSERT_EQ(nodeCount(), 3);
    for (int i = 0; i < nodeCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(node(i).select(QStringLiteral("SELECT @@port")).integer(0, 0), qint64(port(i)));
        EXPECT_EQ(status(node(i), QStringLiteral("wsrep_cluster_size")), QStringLiteral("3"));
        EXPECT_EQ(status(node(i), QStringLiteral("wsrep_ready")), QStringLiteral("ON"));
    }
}

class ClusterRowTest : public ClusterTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClusterTest::SetUp());
        table = QStringLiteral("`%1KUME`.KAYIT").arg(prefix);
        node(0).exec(QStringLiteral("CREATE DATABASE `%1KUME`").arg(prefix));
        node(0).exec(QStringLiteral("CREATE TABLE %1 (id INT PRIMARY KEY, name VARCHAR(20))").arg(table));
    }
    void insert(int id, const QString& name)
    {
        node(0).exec(QStringLiteral("INSERT INTO %1 VALUES (%2, '%3')").arg(table).arg(id).arg(name));
    }
    QString nameOn(int i, int id)
    {
        const db::ResultSet rs = node(i).select(QStringLiteral("SELECT name FROM %1 WHERE id=%2").arg(table).arg(id));
        return rs.rowCount() > 0 ? rs.text(0, 0) : QString();
    }
    QString table;
};

// What one terminal saves on its server, a terminal on another server reads.
TEST_F(ClusterRowTest, RowWrittenOnOneNodeIsReadOnAnother)
{
    insert(1, QStringLiteral("Şükrü Öğüt"));
    readsAfterWrites(node(2));
    EXPECT_EQ(nameOn(2, 1), QStringLiteral("Şükrü Öğüt"));
}

// A server that crashed comes back with what was saved while it was down.
TEST_F(ClusterRowTest, KilledNodeRejoinsWithTheWritesItMissed)
{
    insert(1, QStringLiteral("önce"));
    killNode(2);
    insert(2, QStringLiteral("arada"));
    startNode(2);
    readsAfterWrites(node(2));
    EXPECT_EQ(nameOn(2, 1), QStringLiteral("önce"));
    EXPECT_EQ(nameOn(2, 2), QStringLiteral("arada"));
}

// After a power cut of the whole office, the node that committed last is
// started alone as the cluster again (`db-server bootstrap`), from its
// recovered position: the cluster keeps its history, and the other nodes,
// started as usual, take only the writes they missed, not a full copy
// each (the node script fails a rejoin that took a full copy). One of them
// was down before the cut and missed a write.
TEST_F(ClusterRowTest, ClusterRestartedAfterAPowerCutKeepsItsHistory)
{
    insert(1, QStringLiteral("önce"));
    const QString history = node(0).select(QStringLiteral("SHOW STATUS LIKE 'wsrep_cluster_state_uuid'")).text(0, 1);
    killNode(2);
    insert(2, QStringLiteral("arada"));
    killNode(0);
    killNode(1);

    ASSERT_EQ(onNode(QStringLiteral("db-server"), {QStringLiteral("bootstrap")}, 0), QString());
    nodeUp(0);
    startNode(1);
    startNode(2);
    readsAfterWrites(node(2));
    EXPECT_EQ(nameOn(2, 1), QStringLiteral("önce"));
    EXPECT_EQ(nameOn(2, 2), QStringLiteral("arada"));
    EXPECT_EQ(node(2).select(QStringLiteral("SHOW STATUS LIKE 'wsrep_cluster_state_uuid'")).text(0, 1), history);

    // Node 1 back under the node script, as the other tests expect it.
    node(0).disconnect();
    EXPECT_EQ(onNode(QStringLiteral("db-server"), {QStringLiteral("stop")}, 0), QString());
    EXPECT_EQ(onNode(QStringLiteral("cluster-node"), {QStringLiteral("start"), QStringLiteral("1")}, 0), QString());
}

/*
 * Lets a test stop, restart and query single servers of a running Galera cluster. The environment
 * names the ports and the node command. SetUp turns each port into a connection, while starting
 * and killing go through child processes whose merged output becomes the failure text. Killed
 * nodes are remembered in m_down, so TearDown can bring back those the test left down.
 */
#include "tests/support/ClusterTest.h"

#include "platform/db/ResultSet.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Runs the cluster's node command (scripts/cluster-node) on node i; empty
// when it worked, else what it said.
QString nodeCommand(const QString& action, int i)
{
    QProcess command;
    command.setProcessChannelMode(QProcess::MergedChannels);
    // The scripts count nodes from 1, so i = 0 is passed as "1".
    command.start(qEnvironmentVariable("ZEVRA_CLUSTER_NODE"), {action, QString::number(i + 1)});
    // 300000 ms is five minutes; a command still running then is killed when the QProcess is
    // destroyed on return.
    if (!command.waitForFinished(300000))
        return QStringLiteral("node %1: %2 did not end").arg(i + 1).arg(action);
    if (command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0)
        return QStringLiteral("node %1: %2 failed: %3")
            .arg(i + 1)
            .arg(action, QString::fromLocal8Bit(command.readAll()));
    return {};
}

} // namespace

void ClusterTest::SetUp()
{
    ServerTest::SetUp();
    const QStringList ports = qEnvironmentVariable("ZEVRA_CLUSTER_PORTS").split(' ', Qt::SkipEmptyParts);
    ASSERT_FALSE(ports.isEmpty()) << "no cluster: run under scripts/with-test-cluster (ctest -L cluster)";
    for (const QString& p : ports) {
        m_ports.append(p.toUInt());
        // The size is read before push_back, so node(0) gets the name "node1", matching the
        // scripts' count.
        auto connection = std::make_unique<db::Connection>(QStringLiteral("node%1").arg(m_nodes.size() + 1));
        connection->setPort(m_ports.last());
        connection->setDatabase(QStringLiteral("Test"));
        m_nodes.push_back(std::move(connection));
    }
}

void ClusterTest::TearDown()
{
    // EXPECT rather than ASSERT, so one node that fails to start does not keep the others down or
    // skip the cleanup below.
    for (const int i : std::as_const(m_down))
        EXPECT_EQ(nodeCommand(QStringLiteral("start"), i), QString());
    m_nodes.clear();
    ServerTest::TearDown();
}

void ClusterTest::readsAfterWrites(db::Connection& connection)
{
    connection.exec(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
}

void ClusterTest::catchUp(db::Connection& connection)
{
    readsAfterWrites(connection);
    // The SET itself does not wait; this read is what blocks until the node has caught up.
    connection.select(QStringLiteral("Select 1"));
    connection.exec(QStringLiteral("SET SESSION wsrep_sync_wait=0"));
}

void ClusterTest::killNode(int i)
{
    node(i).disconnect();
    ASSERT_EQ(nodeCommand(QStringLiteral("kill"), i), QString());
    // Reached only when the kill worked, since ASSERT_EQ returns from the function on failure.
    m_down.append(i);
}

void ClusterTest::startNode(int i)
{
    ASSERT_EQ(nodeCommand(QStringLiteral("start"), i), QString());
    m_down.removeAll(i);
}

QString ClusterTest::onNode(const QString& script, const QStringList& args, int i, const QString& programFolder) const
{
    QProcess command;
    // The child gets exactly this environment, so it begins as a copy of the test's own. For i = 1
    // the folder ends in /node2 and the port is the second in the list.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEVRA_DB_DIR"), qEnvironmentVariable("ZEVRA_CLUSTER_DIR") + QStringLiteral("/node%1").arg(i + 1));
    env.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(port(i)));
    if (!programFolder.isEmpty())
        env.insert(QStringLiteral("ZEVRA_WORKDIR"), programFolder);
    command.setProcessEnvironment(env);
    command.setProcessChannelMode(QProcess::MergedChannels);
    // The scripts stand beside the node script.
    command.start(QFileInfo(qEnvironmentVariable("ZEVRA_CLUSTER_NODE")).dir().filePath(script), args);
    if (!command.waitForFinished(300000))
        return script + QStringLiteral(" did not end");
    if (command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0)
        return QString::fromLocal8Bit(command.readAll());
    return {};
}

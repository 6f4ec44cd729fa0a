#include "tests/support/ClusterTest.h"

#include "platform/db/ResultSet.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a script on node i's folder; empty when it worked, else what it said.
QString onNode(const QString& script, const QStringList& args, int i, unsigned port, const QString& programFolder = {})
{
    QProcess command;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEVRA_DB_DIR"), qEnvironmentVariable("ZEVRA_CLUSTER_DIR") + QStringLiteral("/node%1").arg(i + 1));
    env.insert(QStringLiteral("MYSQL_TCP_PORT"), QString::number(port));
    if (!programFolder.isEmpty())
        env.insert(QStringLiteral("ZEVRA_WORKDIR"), programFolder);
    command.setProcessEnvironment(env);
    command.setProcessChannelMode(QProcess::MergedChannels);
    command.start(script, args);
    if (!command.waitForFinished(300000))
        return script + QStringLiteral(" did not end");
    if (command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0)
        return QString::fromLocal8Bit(command.readAll());
    return {};
}

} // namespace

// Sharing a node for its terminals keeps it in its cluster: it starts
// again with its Galera options (it once came back on its own, out of the
// cluster), and what is written on it is read on the others. The node is
// put back afterwards as the other cluster tests expect it: root from
// 127.0.0.1 (which `share` removes on every node, as accounts are
// replicated) and started by the node script.
TEST_F(ClusterTest, SharedNodeStaysInTheCluster)
{
    const int shared = 2;
    const QString dbServer = QStringLiteral(ZEVRA_SOURCE_DIR "/scripts/db-server");
    // The other connections log in before root from 127.0.0.1 goes.
    for (int i = 0; i < shared; ++i)
        node(i).exec(QStringLiteral("SELECT 1"));
    node(shared).disconnect();
    QTemporaryDir program;
    EXPECT_EQ(onNode(dbServer, {QStringLiteral("share"), QStringLiteral("127.0.0.2")}, shared, port(shared), program.path()),
              QString());

    QProcess root;
    root.start(QStringLiteral("mariadb"),
               {QStringLiteral("--no-defaults"), QStringLiteral("-N"),
                QStringLiteral("--socket=%1/node%2/mysqld.sock").arg(qEnvironmentVariable("ZEVRA_CLUSTER_DIR")).arg(shared + 1),
                QStringLiteral("-u"), QStringLiteral("root"), QStringLiteral("-e"),
                QStringLiteral("SELECT @@wsrep_on, @@bind_address, variable_value FROM information_schema.global_status "
                               "WHERE variable_name = 'wsrep_cluster_size'; "
                               "CREATE DATABASE `%1KUME`; CREATE TABLE `%1KUME`.KAYIT (id INT PRIMARY KEY); "
                               "INSERT INTO `%1KUME`.KAYIT VALUES (7); "
                               "CREATE USER root@'127.0.0.1'; GRANT ALL ON *.* TO root@'127.0.0.1' WITH GRANT OPTION")
                    .arg(prefix)});
    root.waitForFinished(60000);
    EXPECT_EQ(QString::fromUtf8(root.readAll()).trimmed(), QStringLiteral("1\t127.0.0.1,127.0.0.2\t3"));
    for (int i = 0; i < shared; ++i) {
        readsAfterWrites(node(i));
        EXPECT_EQ(node(i).select(QStringLiteral("SELECT id FROM `%1KUME`.KAYIT").arg(prefix)).integer(0, 0), 7) << i;
    }

    EXPECT_EQ(onNode(dbServer, {QStringLiteral("stop")}, shared, port(shared)), QString());
    EXPECT_EQ(onNode(qEnvironmentVariable("ZEVRA_CLUSTER_NODE"), {QStringLiteral("start"), QString::number(shared + 1)}, shared,
                     port(shared)),
              QString());
}

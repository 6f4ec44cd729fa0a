#include "tests/support/ClusterTest.h"

#include "platform/db/ResultSet.h"

#include <QProcess>
#include <QTemporaryDir>

// Sharing a node for its terminals keeps it in its cluster: it starts
// again with its Galera options (it once came back on its own, out of the
// cluster), and what is written on it is read on the others. Nor does it
// cut off the programs of the nodes not yet shared, which log in as root
// from 127.0.0.1: accounts are replicated, and that root goes only with
// the share of the last node. The node is put back afterwards as the other
// cluster tests expect it: root from 127.0.0.1 and started by the node
// script.
TEST_F(ClusterTest, SharedNodeStaysInTheCluster)
{
    const int shared = 2;
    for (int i = 0; i <= shared; ++i)
        node(i).disconnect();
    QTemporaryDir program;
    EXPECT_EQ(onNode(QStringLiteral("db-server"), {QStringLiteral("share"), QStringLiteral("127.0.0.2")}, shared, program.path()),
              QString());
    // The other nodes' programs log in anew.
    for (int i = 0; i < shared; ++i)
        EXPECT_NO_THROW(node(i).exec(QStringLiteral("SELECT 1"))) << i;

    QProcess root;
    root.start(QStringLiteral("mariadb"),
               {QStringLiteral("--no-defaults"), QStringLiteral("-N"),
                QStringLiteral("--socket=%1/node%2/mysqld.sock").arg(qEnvironmentVariable("ZEVRA_CLUSTER_DIR")).arg(shared + 1),
                QStringLiteral("-u"), QStringLiteral("root"), QStringLiteral("-e"),
                QStringLiteral("SELECT @@wsrep_on, @@bind_address, variable_value FROM information_schema.global_status "
                               "WHERE variable_name = 'wsrep_cluster_size'; "
                               "CREATE DATABASE `%1KUME`; CREATE TABLE `%1KUME`.KAYIT (id INT PRIMARY KEY); "
                               "INSERT INTO `%1KUME`.KAYIT VALUES (7); "
                               "CREATE USER IF NOT EXISTS root@'127.0.0.1'; "
                               "GRANT ALL ON *.* TO root@'127.0.0.1' WITH GRANT OPTION")
                    .arg(prefix)});
    root.waitForFinished(60000);
    EXPECT_EQ(QString::fromUtf8(root.readAll()).trimmed(), QStringLiteral("1\t127.0.0.1,127.0.0.2\t3"));
    for (int i = 0; i < shared; ++i) {
        readsAfterWrites(node(i));
        EXPECT_EQ(node(i).select(QStringLiteral("SELECT id FROM `%1KUME`.KAYIT").arg(prefix)).integer(0, 0), 7) << i;
    }

    EXPECT_EQ(onNode(QStringLiteral("db-server"), {QStringLiteral("stop")}, shared), QString());
    EXPECT_EQ(onNode(QStringLiteral("cluster-node"), {QStringLiteral("start"), QString::number(shared + 1)}, shared), QString());
}

// Eight terminals saving vouchers of one company at once: all through one
// node of a three-node cluster, then spread over its three nodes, in the
// same run, so that what the cluster costs is read from the ratio. Run
// through scripts/bench, which starts the throwaway cluster.

#include "platform/db/ResultSet.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace vardos;

namespace {

constexpr int TERMINALS = 8;
constexpr int SAVES = 250;

QList<unsigned> nodePorts()
{
    QList<unsigned> ports;
    for (const QString& p : qEnvironmentVariable("ZEVRA_CLUSTER_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ports << p.toUInt();
    return ports;
}

QVector<VoucherLine> linesFor(const VoucherCompany& c, int n)
{
    const double a = 10 + n % 97, b = 1 + n % 13;
    return {c.line(c.bank, a + b, 0), c.line(c.customer, 0, a), c.cardLine(c.sales, c.cards.at(n % c.cards.size()), 0, b),
            c.line(c.vat, 1, 0), c.line(c.expense, 0, 1)};
}

struct Run {
    double vouchersPerSecond = 0;
    int refused = 0;
};

// The terminals save into a fresh company, terminal t through the node
// ports[t % ports.size()].
Run saveAtOnce(const QString& database, const QList<unsigned>& ports)
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
    const VoucherCompany company(database);
    // Every node has the company before the terminals start.
    for (unsigned port : ports) {
        db::Connection c;
        c.setPort(port);
        c.exec(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
        c.select(QStringLiteral("Select count(*) from `%1`.MASTER1").arg(database));
    }
    std::atomic<int> refused{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> terminals;
    for (int t = 0; t < TERMINALS; ++t)
        terminals.emplace_back([&, t] {
            db::Connection own;
            own.setPort(ports.at(t % ports.size()));
            own.setDatabase(database);
            VoucherStore store(own, company.period);
            for (int n = 0; n < SAVES; ++n) {
                const int v = t * SAVES + n;
                const QDate date(VoucherCompany::YEAR, 1 + v % 12, 1 + (v / 12) % 28);
                const int kind = Mahsup;
                if (!store.saveNew(date, proposeNumber(own, date, kind), kind, linesFor(company, v)).ok)
                    ++refused;
            }
        });
    for (std::thread& t : terminals)
        t.join();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
    return {TERMINALS * SAVES / seconds, refused.load()};
}

void BM_TerminalsCluster(benchmark::State& state)
{
    const QList<unsigned> ports = nodePorts();
    if (ports.size() < 3) {
        state.SkipWithError("no cluster: run through scripts/with-test-cluster");
        return;
    }
    Run oneNode, spread;
    for (auto _ : state) {
        oneNode = saveAtOnce(QStringLiteral("zbenchMUH011"), {ports.first()});
        spread = saveAtOnce(QStringLiteral("zbenchMUH012"), ports);
    }
    state.counters["one_node_vouchers_per_second"] = oneNode.vouchersPerSecond;
    state.counters["three_nodes_vouchers_per_second"] = spread.vouchersPerSecond;
    state.counters["three_to_one_node_ratio"] = spread.vouchersPerSecond / oneNode.vouchersPerSecond;
    state.counters["refused"] = oneNode.refused + spread.refused;
}
BENCHMARK(BM_TerminalsCluster)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

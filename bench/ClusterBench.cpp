// Eight terminals saving vouchers of one company at once: all through one
// node of a three-node cluster, then spread over its three nodes, in the
// same run, so that what the cluster costs is read from the ratio. And an
// import of a year on one node while twelve terminals on the two others
// save. Run through scripts/bench, which starts the throwaway cluster.

#include "bench/GeneratedYear.h"
#include "bench/SavesBeside.h"
#include "platform/db/ResultSet.h"
#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/periodend/DataImport.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <limits>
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

// Waits until every node has the company.
void everyNodeHas(const QString& database, const QList<unsigned>& ports)
{
    for (unsigned port : ports) {
        db::Connection c;
        c.setPort(port);
        c.exec(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
        c.select(QStringLiteral("Select count(*) from `%1`.MASTER1").arg(database));
    }
}

// The terminals save into a fresh company, terminal t through the node
// ports[t % ports.size()].
Run saveAtOnce(const QString& database, const QList<unsigned>& ports)
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
    const VoucherCompany company(database);
    everyNodeHas(database, ports);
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

constexpr int TERMINALS_BESIDE = 12;
constexpr int IMPORTED_COMPANY = 13;

// The voucher file of a year of `vouchers` two-line vouchers on the bank
// and the customer, numbered from 50000 in each month, above the numbers
// the terminals take.
void writeVouchers(const QString& folder, int vouchers)
{
    QByteArray rows;
    rows.reserve(qsizetype(vouchers) * 2 * 146);
    for (int v = 0; v < vouchers; ++v) {
        const QByteArray date = QDate(VoucherCompany::YEAR, 1 + v % 12, 1 + (v / 12) % 28).toString("yyyyMMdd").toLatin1();
        const int number = 50000 + v / 12;
        rows += harLine({.key = {"TL", "102", "00001", "000001"}, .number = number, .date = date.constData(), .debit = 100 + v})
                + "\r\n";
        rows += harLine({.key = {"TL", "120", "00001", "000001"}, .number = number, .date = date.constData(), .credit = 100 + v})
                + "\r\n";
    }
    QFile file(folder + QStringLiteral("/HAR%1.TXT").arg(IMPORTED_COMPANY, 3, 10, QLatin1Char('0')));
    file.open(QIODevice::WriteOnly);
    file.write(rows);
}

// An import of a year (the argument: its vouchers) through the first node,
// all or nothing, while twelve terminals on the two other nodes save
// vouchers of the company. Their saves wait for the import whole; when it
// ends, the waiters of both nodes race for the company's lock, and the
// losers try again. Goal: no save refused.
void BM_BesideLongRunsImport(benchmark::State& state)
{
    const QList<unsigned> ports = nodePorts();
    if (ports.size() < 3) {
        state.SkipWithError("no cluster: run through scripts/with-test-cluster");
        return;
    }
    const QString base = QStringLiteral("zbenchMUH");
    const QString database = base + QStringLiteral("%1").arg(IMPORTED_COMPANY, 3, 10, QLatin1Char('0'));
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
    VoucherCompany company(database);
    everyNodeHas(database, ports);
    QTemporaryDir folder;
    writeVouchers(folder.path(), int(state.range(0)));
    QString error;
    double seconds = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<SavesBeside>> terminals;
        std::vector<SavesBeside*> all;
        for (int t = 0; t < TERMINALS_BESIDE; ++t) {
            terminals.push_back(std::make_unique<SavesBeside>(company, company.bank, company.customer, ports.at(1 + t % 2)));
            all.push_back(terminals.back().get());
        }
        db::Connection general, current;
        listForImport(general, base, IMPORTED_COMPANY);
        DataImport import(general, current, base, {}, QStringLiteral("."), folder.path());
        QElapsedTimer clock;
        clock.start();
        const RangeResult imported = import.companies(IMPORTED_COMPANY, IMPORTED_COMPANY, ImportKind::Vouchers);
        seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!imported.ok)
            error = imported.message.isEmpty() ? QStringLiteral("import refused") : imported.message;
        state.SetIterationTime(seconds);
        // No goal for the wait: a save waits for the import whole.
        SavesBeside::finish(all, state, std::numeric_limits<double>::infinity());
    }
    if (!error.isEmpty())
        state.SkipWithError(error.toStdString().c_str());
    state.counters["run_s"] = seconds;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
}

const bool registered = [] {
    // A year of 100,000 vouchers, and a smaller one for a quick look.
    benchmark::RegisterBenchmark("BesideLongRuns/import on one node, saves on two", BM_BesideLongRunsImport)
        ->Arg(100000)
        ->Arg(20000)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseManualTime();
    return true;
}();

} // namespace

BENCHMARK_MAIN();

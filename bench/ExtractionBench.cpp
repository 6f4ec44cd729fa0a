// The BA/BS document extraction of a year of 100,000 vouchers (400,000
// rows, a fifth of them on the sales ledger 600, each explanation naming
// its invoice and counterparty) while another terminal saves vouchers of
// the same company throughout. Goal: no save refused, none waiting more
// than 2 s. Run through scripts/bench, which starts a throwaway database
// server.

#include "bench/GeneratedYear.h"
#include "bench/SavesBeside.h"
#include "vardos/lists/DocumentExtraction.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
constexpr double GOAL_SECONDS = 2;
const QString DATABASE = QStringLiteral("zbenchMUH005");

void dropDatabase()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
}

void BM_BesideLongRunsExtraction(benchmark::State& state)
{
    dropDatabase();
    auto company = std::make_unique<VoucherCompany>(DATABASE);
    const QVector<GeneratedAccount> accounts = fillYear(
        *company, VOUCHERS, [](int number) { return QStringLiteral("%1 NOLU FAT. FİRMA %2 LTD").arg(number).arg(number % 97); });
    // The other terminal's sales come into the run too.
    const qint64 sales =
        std::find_if(accounts.begin(), accounts.end(), [](const GeneratedAccount& a) { return a.m11 == 600; })->ref;
    int filled = 0;
    double seconds = 0;
    for (auto _ : state) {
        SavesBeside saves(*company, sales, accounts.front().ref);
        QElapsedTimer clock;
        clock.start();
        filled = runDocumentExtraction(company->db, ExtractionChoice{1, 1, 1}, {});
        seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        saves.finish(state, GOAL_SECONDS);
    }
    state.counters["run_s"] = seconds;
    state.counters["rows_filled"] = filled;
    company.reset();
    dropDatabase();
}

} // namespace

BENCHMARK(BM_BesideLongRunsExtraction)->Name("BesideLongRuns/extraction")->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();

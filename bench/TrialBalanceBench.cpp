// The trial balance of one working year: 1,000 posting accounts under ten
// ledgers of ten sub-ledgers, 100,000 vouchers of four rows. The rows are
// loaded in bulk, the period totals rebuilt from them and checked against
// them; then the cumulative "Normal Mizan" of December for all accounts is
// timed to the filled work table, for both calculation types.
// Target: median under 100 ms. Run through scripts/bench, which starts a
// throwaway database server.

#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/WorkTables.h"
#include "vardos/lists/TrialBalance.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/vouchers/VoucherRow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
constexpr int ROWS = 4;
constexpr int LEDGERS[] = {102, 120, 136, 153, 191, 320, 335, 600, 632, 770};
const QString DATABASE = QStringLiteral("zbenchMUH003");
const QString LISTS = QStringLiteral("zbenchMUHLIS");

void dropDatabases()
{
    db::Connection admin;
    for (const QString& name : {DATABASE, LISTS})
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
}

struct TrialCompany {
    std::unique_ptr<VoucherCompany> company;
    db::Connection lists;
    QString error;
};

// Ledger and sub-ledger accounts name the subtotals; every posting account
// gets its period rows; vouchers balance pairwise.
std::unique_ptr<TrialCompany> makeCompany()
{
    dropDatabases();
    auto made = std::make_unique<TrialCompany>();
    made->company = std::make_unique<VoucherCompany>(DATABASE);
    VoucherCompany& c = *made->company;
    QVector<qint64> accounts;
    for (const int ledger : LEDGERS) {
        c.addLevel(QStringLiteral("TL"), ledger, 0, QStringLiteral("Kebir %1").arg(ledger));
        for (int sub = 1; sub <= 10; ++sub) {
            c.addLevel(QStringLiteral("TL"), ledger, sub, QStringLiteral("Muavin %1").arg(sub));
            for (int a = 1; a <= 10; ++a)
                accounts << c.addAccount(QStringLiteral("TL"), ledger, sub, a, QStringLiteral("Hesap %1").arg(a));
        }
    }
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    // A thousand vouchers to a statement.
    qint64 key = 0;
    for (int first = 0; first < VOUCHERS; first += 1000) {
        QVector<VoucherRow> rows;
        for (int v = first; v < first + 1000; ++v) {
            const QDate date(VoucherCompany::YEAR, 1 + pick(12), 1 + pick(28));
            fmt::Money amount;
            for (int r = 0; r < ROWS; ++r) {
                VoucherRow row;
                row.HINC = ++key;
                row.HTAR = date;
                row.HFIS = date.day() * 1000 + 301 + v % 99;
                row.HSIR = 20 + r;
                row.HESREF = accounts.at(pick(int(accounts.size())));
                row.HMTL = QStringLiteral("TL");
                if (r % 2 == 0)
                    row.HBORC = amount = fmt::Money::fromCents(1 + pick(10000000));
                else
                    row.HALCK = amount;
                rows << row;
            }
        }
        insertRows(c.db, rows);
    }
    PeriodRebuild(c.db, VoucherCompany::YEAR, 1, 20).run();
    const QStringList differences = totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db));
    if (!differences.isEmpty())
        made->error = differences.first();
    made->lists.exec(QStringLiteral("CREATE DATABASE `%1`").arg(LISTS));
    made->lists.reconnect(LISTS);
    createWorkTables(made->lists, QStringLiteral("01"));
    return made;
}

TrialCompany& company()
{
    static std::unique_ptr<TrialCompany> made = makeCompany();
    return *made;
}

void BM_TrialBalanceDecember(benchmark::State& state)
{
    TrialCompany& c = company();
    if (!c.error.isEmpty()) {
        state.SkipWithError(c.error.toStdString().c_str());
        return;
    }
    TrialBalanceOptions o;
    o.type = TrialListType::Normal;
    o.calculation = TrialCalculation(state.range(0));
    o.run = TrialRun::of(TrialKind::Cumulative, TrialOperation::Normal, 12, VoucherCompany::YEAR, VoucherCompany::YEAR);
    o.fromKey = QStringLiteral("TL.051.00000.000000");
    o.toKey = QStringLiteral("TL.999.99999.999999");
    int rows = 0;
    for (auto _ : state)
        rows = TrialBalance(c.company->db, c.lists, QStringLiteral("GECMLIS01"), o).run();
    state.counters["rows"] = rows;
    state.counters["target_ms"] = 100;
}
// 1 grouped ("Hes.har"), 2 per account ("Hes.miz").
BENCHMARK(BM_TrialBalanceDecember)
    ->ArgName("calculation")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dropDatabases();
    return 0;
}

// The dated statement of one account, as the account statement prepares it
// for the screen: the carried sum before the start date, the movement rows
// of the range read on the index (HESREF, HTAR), and the rows written into
// the user's GECFLIS table. One account holds 20,000 postings of the
// working year, with opening amounts and rows before the start date, among
// the rows of other accounts: a table of 80,000 rows, and a year of 400,000
// postings. Target: median under 150 ms; the first, cold run is reported
// beside it. Run through scripts/bench, which starts a throwaway database
// server.

#include "bench/ServerFloor.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/WorkTables.h"
#include "vardos/lists/DatedStatement.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int POSTINGS = 20000;
const QString DATABASE = QStringLiteral("zbenchsMUH003");
const QString LISTS = QStringLiteral("zbenchsMUHLIS");

void dropDatabases()
{
    db::Connection admin;
    for (const QString& name : {DATABASE, LISTS})
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
}

// The rows as stored, in one load; the account's postings spread over the
// year, a sixth of them before the start date of 1 March, every
// (rows / 20,000)th row.
std::unique_ptr<VoucherCompany> makeCompany(int rows, qint64& account)
{
    dropDatabases();
    auto company = std::make_unique<VoucherCompany>(DATABASE);
    VoucherCompany& c = *company;
    account = c.customer;
    c.db.exec(QStringLiteral("Update MASTER1 set DEVB=12500.40, DEVA=300 where MREF=") + QString::number(account));
    const QVector<qint64> others = {c.bank, c.sales, c.expense, c.vat, c.cash};
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const int every = rows / POSTINGS;
    insertRows(c.db, rows, [&](qsizetype i) {
        const bool mine = i % every == 0;
        VoucherRow row;
        row.HINC = i + 1;
        row.HTAR = QDate(VoucherCompany::YEAR, 1 + pick(12), 1 + pick(28));
        row.HFIS = row.HTAR.day() * 1000 + 301 + pick(99);
        row.HSIR = 20 + i % 10;
        row.HESREF = mine ? account : others.at(pick(others.size()));
        row.HMTL = QStringLiteral("TL");
        row.HAC = QStringLiteral("Satış faturası %1").arg(i);
        if (i % 7 == 0) {
            row.HBELNO = QString::number(1000 + i);
            row.HBELTAR = row.HTAR;
        }
        (pick(2) ? row.HALCK : row.HBORC) = fmt::Money::fromCents(1 + pick(10000000));
        return row;
    });
    return company;
}

void BM_AccountStatement(benchmark::State& state)
{
    qint64 account = 0;
    std::unique_ptr<VoucherCompany> company = makeCompany(int(state.range(0)), account);
    db::Connection lists;
    lists.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(LISTS));
    lists.reconnect(LISTS);
    createWorkTables(lists, QStringLiteral("01"));

    DatedStatement statement;
    statement.accountRef = account;
    statement.openingDebit = fmt::Money::fromDouble(12500.40);
    statement.openingCredit = fmt::Money::fromDouble(300);
    statement.periodStart = QDate(VoucherCompany::YEAR, 1, 1);
    statement.from = QDate(VoucherCompany::YEAR, 3, 1);
    statement.to = QDate(VoucherCompany::YEAR, 12, 31);
    QVector<double> times;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        rows = statement.write(company->db, lists, QStringLiteral("GECFLIS01"));
        times << double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["median_ms(target<150)"] = median(times);
    state.counters["first_run_ms"] = times.value(0);
    state.counters["statement_rows"] = rows;
    state.counters["account_postings"] =
        double(company->count(QStringLiteral("Select count(*) from MASHAR where HESREF=") + QString::number(account)));
    state.counters["postings"] = double(company->count(QStringLiteral("Select count(*) from MASHAR")));
    company.reset();
    dropDatabases();
}
BENCHMARK(BM_AccountStatement)->ArgName("postings")->Arg(80000)->Arg(400000)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

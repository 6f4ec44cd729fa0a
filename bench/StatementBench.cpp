// The dated statement of one account, as the account statement prepares it
// for the screen: the carried sum before the start date, the movement rows
// of the range read on the index (HESREF, HTAR), and the rows written into
// the user's GECFLIS table. One account holds 20,000 postings of the
// working year among 60,000 rows of other accounts, with opening amounts
// and rows before the start date. Target: median under 150 ms. Run through
// scripts/bench, which starts a throwaway database server.

#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/WorkTables.h"
#include "vardos/lists/DatedStatement.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int POSTINGS = 20000;
constexpr int OTHER_ROWS = 60000;
const QString DATABASE = QStringLiteral("zbenchsMUH003");
const QString LISTS = QStringLiteral("zbenchsMUHLIS");

void dropDatabases()
{
    db::Connection admin;
    for (const QString& name : {DATABASE, LISTS})
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
}

// The rows as stored, in large batches; the account's postings spread over
// the year, a sixth of them before the start date of 1 March.
std::unique_ptr<VoucherCompany> makeCompany(qint64& account)
{
    dropDatabases();
    auto company = std::make_unique<VoucherCompany>(DATABASE);
    VoucherCompany& c = *company;
    account = c.customer;
    c.db.exec(QStringLiteral("Update MASTER1 set DEVB=12500.40, DEVA=300 where MREF=") + QString::number(account));
    const QVector<qint64> others = {c.bank, c.sales, c.expense, c.vat, c.cash};
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QVector<VoucherRow> rows;
    qint64 key = 0;
    for (int i = 0; i < POSTINGS + OTHER_ROWS; ++i) {
        const bool mine = i % 4 == 0;
        VoucherRow row;
        row.HINC = ++key;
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
        rows << row;
        if (rows.size() >= 4000) {
            insertRows(c.db, rows);
            rows.clear();
        }
    }
    insertRows(c.db, rows);
    return company;
}

void BM_AccountStatement(benchmark::State& state)
{
    qint64 account = 0;
    std::unique_ptr<VoucherCompany> company = makeCompany(account);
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
    std::sort(times.begin(), times.end());
    state.counters["median_ms(target<150)"] = times.value(times.size() / 2);
    state.counters["statement_rows"] = rows;
    state.counters["account_postings"] =
        double(company->count(QStringLiteral("Select count(*) from MASHAR where HESREF=") + QString::number(account)));
    company.reset();
    dropDatabases();
}
BENCHMARK(BM_AccountStatement)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

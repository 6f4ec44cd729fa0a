// Rebuilding the period totals of one company from a year of voucher rows:
// slots 1-20 of a company holding 400,000 postings (100,000 vouchers of
// four rows, a quarter of them with counterparty cards) on 1,000 accounts.
// Target: under 1 s. Run through scripts/bench, which starts a throwaway
// database server.

#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/vouchers/DocumentClass.h"
#include "vardos/vouchers/VoucherRow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
constexpr int ROWS = 4;
constexpr int ACCOUNTS = 1000;
const QString DATABASE = QStringLiteral("zbenchMUH002");

void dropDatabase()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
}

// The rows are written as stored, in large batches, and posted once by a
// first rebuild, so the measured one starts from totals already in place.
std::unique_ptr<VoucherCompany> makeCompany()
{
    dropDatabase();
    auto company = std::make_unique<VoucherCompany>(DATABASE);
    VoucherCompany& c = *company;
    QVector<qint64> accounts;
    for (int a = 0; a < ACCOUNTS; ++a)
        accounts << c.addAccount(QStringLiteral("TL"), a % 2 ? 770 : 600, 1 + a / 100, 1 + a % 100, QStringLiteral("Hesap"));
    std::mt19937 random(5);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QVector<VoucherRow> rows;
    qint64 key = 0;
    for (int v = 0; v < VOUCHERS; ++v) {
        const QDate date(VoucherCompany::YEAR + (v % 5 == 0 ? 1 : 0), 1 + pick(v % 5 == 0 ? 8 : 12), 1 + pick(28));
        for (int r = 0; r < ROWS; ++r) {
            VoucherRow row;
            row.HINC = ++key;
            row.HTAR = date;
            row.HFIS = date.day() * 1000 + 301 + v % 99;
            row.HSIR = 20 + r;
            row.HESREF = accounts.at(pick(ACCOUNTS));
            row.HMTL = QStringLiteral("TL");
            (r % 2 ? row.HALCK : row.HBORC) = fmt::Money::fromCents(1 + pick(10000000));
            if (v % 4 == 0) {
                row.HBELREF = c.cards.at(pick(c.cards.size()));
                row.HBELTIP = r % 2 ? Sale : Purchase;
            }
            rows << row;
        }
        if (rows.size() >= 4000) {
            insertRows(c.db, rows);
            rows.clear();
        }
    }
    insertRows(c.db, rows);
    PeriodRebuild(c.db, VoucherCompany::YEAR, 1, 20).run();
    return company;
}

void BM_RebuildSlots1To20(benchmark::State& state)
{
    std::unique_ptr<VoucherCompany> company = makeCompany();
    for (auto _ : state) {
        // As the range run does it: one transaction for the company.
        db::Transaction transaction(company->db);
        PeriodRebuild(company->db, VoucherCompany::YEAR, 1, 20).run();
        transaction.commit();
    }
    state.counters["postings"] = double(company->count(QStringLiteral("Select count(*) from MASHAR")));
    state.counters["target_s"] = 1.0;
    company.reset();
    dropDatabase();
}
BENCHMARK(BM_RebuildSlots1To20)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// Saving vouchers into a fresh company, and checking afterwards that the
// period totals equal what the rows add up to. Run through scripts/bench,
// which starts a throwaway database server.

#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 10000;
constexpr int LINES = 10;
const QString DATABASE = QStringLiteral("zbenchMUH001");

std::unique_ptr<VoucherCompany> company;

void dropDatabase()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
}

// Ten lines: receipts take ten credit lines and payments ten debit lines
// (their cash line balances them), journals nine lines and a balancing one.
QVector<VoucherLine> linesOf(int kind, std::mt19937& random)
{
    VoucherCompany& c = *company;
    const QVector<qint64> accounts = {c.bank, c.customer, c.sales, c.expense, c.vat};
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QVector<VoucherLine> lines;
    fmt::Money debit, credit;
    for (int i = 0; i < (kind == Mahsup ? LINES - 1 : LINES); ++i) {
        const double amount = double(1 + pick(1000000)) / 100.0;
        const bool onDebit = kind == Tediye || (kind == Mahsup && i % 2 == 0);
        const qint64 account = accounts.at(pick(accounts.size()));
        VoucherLine l = pick(4) == 0 ? c.cardLine(account, c.cards.at(pick(c.cards.size())), onDebit ? amount : 0, onDebit ? 0 : amount)
                                     : c.line(account, onDebit ? amount : 0, onDebit ? 0 : amount);
        debit += l.GBORC;
        credit += l.GALCK;
        lines << l;
    }
    if (kind == Mahsup)
        lines << (debit > credit ? c.line(c.bank, 0, (debit - credit).toDouble()) : c.line(c.bank, (credit - debit).toDouble(), 0));
    return lines;
}

void BM_SaveVouchers(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        company.reset();
        dropDatabase();
        company = std::make_unique<VoucherCompany>(DATABASE);
        std::mt19937 random(7);
        VoucherStore store = company->store();
        state.ResumeTiming();
        for (int v = 0; v < VOUCHERS; ++v) {
            const int kind = 1 + v % 3;
            const QDate date(VoucherCompany::YEAR, 1 + v % 12, 1 + (v / 12) % 28);
            const StoreResult r = store.saveNew(date, proposeNumber(company->db, date, kind), kind, linesOf(kind, random));
            if (!r.ok) {
                state.SkipWithError(r.message.toStdString().c_str());
                return;
            }
        }
    }
    state.counters["vouchers_per_second"] = benchmark::Counter(double(VOUCHERS) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveVouchers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_CheckInvariant(benchmark::State& state)
{
    if (!company) {
        state.SkipWithError("no company saved");
        return;
    }
    for (auto _ : state) {
        const QStringList differences =
            totalsDifferences(totalsFromRows(company->db, company->period.PRBYIL), storedTotals(company->db));
        if (!differences.isEmpty()) {
            state.SkipWithError(differences.first().toStdString().c_str());
            return;
        }
    }
    state.counters["rows"] = double(company->count(QStringLiteral("Select count(*) from MASHAR")));
}
BENCHMARK(BM_CheckInvariant)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    company.reset();
    dropDatabase();
    return 0;
}

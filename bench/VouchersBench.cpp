// Saving vouchers into a fresh company and into a large one, from one
// connection and from four and eight at once beside a rebuild of the
// totals, and into a year whose number ranges are full; checking
// afterwards that the period totals equal what the rows add up to. Run through scripts/bench, which
// starts a throwaway database server.

#include "bench/ServerFloor.h"
#include "platform/db/ResultSet.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 10000;
constexpr int LINES = 10;
const QString DATABASE = QStringLiteral("zbenchMUH001");

// The large company: 100,000 vouchers of four rows on 1,000 accounts.
constexpr int LARGE_VOUCHERS = 100000;
constexpr int LARGE_ROWS = 4 * LARGE_VOUCHERS;
constexpr int LARGE_ACCOUNTS = 1000;
constexpr int TIMED_SAVES = 2000;
constexpr int TERMINAL_SAVES = 2500;
const QString LARGE_DATABASE = QStringLiteral("zbenchMUH002");

std::unique_ptr<VoucherCompany> company;
std::unique_ptr<VoucherCompany> large;
QVector<qint64> largeAccounts;

void dropDatabases()
{
    db::Connection admin;
    for (const QString& name : {DATABASE, LARGE_DATABASE})
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
}

// Ten lines on the given accounts: receipts take ten credit lines and
// payments ten debit lines (their cash line balances them), journals nine
// lines and a balancing one on the first account.
QVector<VoucherLine> linesOf(const VoucherCompany& c, const QVector<qint64>& accounts, int kind, std::mt19937& random)
{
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
    const qint64 first = accounts.first();
    if (kind == Mahsup)
        lines << (debit > credit ? c.line(first, 0, (debit - credit).toDouble()) : c.line(first, (credit - debit).toDouble(), 0));
    return lines;
}

// The date of the n-th voucher: every day 1-28 of every month.
QDate dateOf(int n) { return QDate(VoucherCompany::YEAR, 1 + n % 12, 1 + (n / 12) % 28); }

// Ten-line vouchers saved one by one into a company, each save timed alone
// (the number proposal before it not included), in milliseconds.
class TimedSaver {
public:
    TimedSaver(VoucherCompany& c, QVector<qint64> accounts, unsigned seed)
        : m_c(c), m_accounts(std::move(accounts)), m_random(seed), m_store(c.store())
    {
    }
    // The n-th voucher; false, with the message kept, when it is refused.
    bool save(int n)
    {
        const int kind = 1 + n % 3;
        const QDate date = dateOf(n);
        const int number = proposeNumber(m_c.db, date, kind);
        const QVector<VoucherLine> lines = linesOf(m_c, m_accounts, kind, m_random);
        QElapsedTimer clock;
        clock.start();
        const StoreResult r = m_store.saveNew(date, number, kind, lines);
        m_ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!r.ok)
            m_failure = r.message;
        return r.ok;
    }
    const std::vector<double>& ms() const { return m_ms; }
    const QString& failure() const { return m_failure; }

private:
    VoucherCompany& m_c;
    QVector<qint64> m_accounts;
    std::mt19937 m_random;
    VoucherStore m_store;
    std::vector<double> m_ms;
    QString m_failure;
};

// The p-th percentile of the times.
double percentile(std::vector<double> ms, int p)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, ms.size() * size_t(p) / 100)];
}

// How a generated year numbers its vouchers: as the forms do, inside the
// day's kind ranges, or 1, 2, 3 ... in each month as an imported year is,
// which fills every range of the days the month's count reaches.
enum class Numbering { KindRanges, MonthSequence };

// Fills a company with statements over number sequences instead of saves:
// `accounts` accounts with their period rows, `vouchers` vouchers of
// `lines` rows (balanced pairs) on them, then the period totals summed
// from the rows. Returns the accounts.
QVector<qint64> fillYear(VoucherCompany& company, int accounts, int vouchers, int lines, Numbering numbering)
{
    db::Connection& c = company.db;
    const qint64 firstRef = c.select(QStringLiteral("Select MAX(MREF) from MASTER1")).integer(0, 0) + 1;
    c.exec(QStringLiteral(
        "Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE) "
        "Select %1+seq, 'TL', ELT(1+MOD(seq, 5), 102, 120, 320, 600, 770), 2, seq, 'D', 'D', 0, 30, "
        "CONCAT('TL.', ELT(1+MOD(seq, 5), '102', '120', '320', '600', '770'), '.00002.', LPAD(seq, 6, '0')), "
        "CONCAT('Hesap ', seq), 1 from seq_0_to_%2").arg(firstRef).arg(accounts - 1));
    const qint64 firstPeriodRow = c.select(QStringLiteral("Select MAX(M2INC) from MASTER2")).integer(0, 0) + 2;
    c.exec(QStringLiteral(
        "Insert Into MASTER2 (M2INC,M2REF,M2SIR,MBORC,MALCK) Select %1+(MREF-%2)*21+s.seq, MREF, s.seq, 0, 0 "
        "from MASTER1 join seq_0_to_20 s where MREF>=%2").arg(firstPeriodRow).arg(firstRef));
    company.readChart();
    QVector<qint64> refs;
    for (qint64 ref = firstRef; ref < firstRef + accounts; ++ref)
        refs << ref;

    // Row r (1-based) is line l = (r-1) mod LINES of voucher v = (r-1) div
    // LINES. In kind ranges, v is dated on day 1 + v mod 365 of the year;
    // the k-th voucher of its day has the kind 1 + k mod 3 and the number
    // day * 1000 + kind * 100 + 1 + k div 3. In month sequence, v falls in
    // month 1 + v mod 12, is the k-th of its month, numbered k + 1, on day
    // 1 + (k + 1) mod 28: never number 1 on the year's first day, which is
    // the opening voucher and no movement of January. Lines 2i and 2i+1 are
    // a debit and a credit of one amount.
    const QString rows = numbering == Numbering::KindRanges
        ? QStringLiteral("Select seq, (seq-1) DIV {LINES} as v, MOD(seq-1, {LINES}) as l, "
                         "MAKEDATE({YEAR}, 1 + MOD((seq-1) DIV {LINES}, 365)) as t, (seq-1) DIV {LINES} DIV 365 as k from seq_1_to_{COUNT}")
        : QStringLiteral("Select seq, (seq-1) DIV {LINES} as v, MOD(seq-1, {LINES}) as l, "
                         "MAKEDATE({YEAR}, 1) + INTERVAL MOD((seq-1) DIV {LINES}, 12) MONTH + INTERVAL MOD((seq-1) DIV {LINES} DIV 12 + 1, 28) DAY as t, "
                         "(seq-1) DIV {LINES} DIV 12 as k from seq_1_to_{COUNT}");
    const QString number = numbering == Numbering::KindRanges
        ? QStringLiteral("DAYOFMONTH(r.t)*1000 + (1 + MOD(r.k, 3))*100 + 1 + r.k DIV 3")
        : QStringLiteral("r.k + 1");
    const QString amount = QStringLiteral("1 + MOD(r.v*37 + r.l - MOD(r.l, 2), 100000) / 100");
    c.exec(QStringLiteral(
        "Insert Into MASHAR (HINC,HTAR,HTARX,HFIS,HSIR,HTIP1,HTIP2,HYIL,HAY,HGUN,HESKOD,HESREF,HMTL,HM11,HM12,HM13,"
        "HAC,HBORC,HALCK,HBELREF,HBELTAR,HBELTARX,HBELTIP) "
        "Select r.seq, r.t, DATE_FORMAT(r.t, '%d.%m.%Y'), {NUMBER}, "
        "20 + r.l, 1 + MOD(r.k, 3), 1, YEAR(r.t), MONTH(r.t), DAYOFMONTH(r.t), a.M1KEY, a.MREF, 'TL', a.M11, a.M12, a.M13, "
        "'Deneme', IF(MOD(r.l, 2)=0, {AMOUNT}, 0), IF(MOD(r.l, 2)=1, {AMOUNT}, 0), 0, '1899-12-31', '31.12.1899', 0 "
        "from ({ROWS}) r join MASTER1 a on a.MREF = {FIRST} + MOD(r.seq*7919, {ACCOUNTS})")
               .replace(QLatin1String("{AMOUNT}"), amount)
               .replace(QLatin1String("{NUMBER}"), number)
               .replace(QLatin1String("{ROWS}"), rows)
               .replace(QLatin1String("{LINES}"), QString::number(lines))
               .replace(QLatin1String("{COUNT}"), QString::number(qint64(vouchers) * lines))
               .replace(QLatin1String("{YEAR}"), QString::number(VoucherCompany::YEAR))
               .replace(QLatin1String("{FIRST}"), QString::number(firstRef))
               .replace(QLatin1String("{ACCOUNTS}"), QString::number(accounts)));
    // The sums go through a table of their own: joined to MASTER2 as a
    // derived table they are summed again for every period row.
    c.exec(QStringLiteral("Create Temporary Table SUMS (Primary Key (HESREF, HAY)) "
                          "Select HESREF, HAY, SUM(HBORC) as B, SUM(HALCK) as A from MASHAR group by HESREF, HAY"));
    c.exec(QStringLiteral("Update MASTER2 m join SUMS t on m.M2REF=t.HESREF and m.M2SIR=t.HAY set m.MBORC=t.B, m.MALCK=t.A"));
    c.exec(QStringLiteral("Drop Temporary Table SUMS"));
    return refs;
}

// The large company: 100,000 vouchers of four rows on 1,000 accounts.
void buildLargeCompany()
{
    large = std::make_unique<VoucherCompany>(LARGE_DATABASE);
    largeAccounts = fillYear(*large, LARGE_ACCOUNTS, LARGE_VOUCHERS, 4, Numbering::KindRanges);
}

VoucherCompany& largeCompany()
{
    if (!large)
        buildLargeCompany();
    return *large;
}

void BM_SaveVouchers(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        company.reset();
        db::Connection().exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
        company = std::make_unique<VoucherCompany>(DATABASE);
        std::mt19937 random(7);
        VoucherStore store = company->store();
        const QVector<qint64> accounts = {company->bank, company->customer, company->sales, company->expense, company->vat};
        state.ResumeTiming();
        for (int v = 0; v < VOUCHERS; ++v) {
            const int kind = 1 + v % 3;
            const QDate date = dateOf(v);
            const StoreResult r = store.saveNew(date, proposeNumber(company->db, date, kind), kind, linesOf(*company, accounts, kind, random));
            if (!r.ok) {
                state.SkipWithError(r.message.toStdString().c_str());
                return;
            }
        }
    }
    state.counters["vouchers_per_second"] = benchmark::Counter(double(VOUCHERS) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveVouchers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Every period total against the rows of the company.
void BM_CheckInvariant(benchmark::State& state, std::unique_ptr<VoucherCompany>* which)
{
    if (!*which) {
        state.SkipWithError("no company saved");
        return;
    }
    VoucherCompany& c = **which;
    for (auto _ : state) {
        const QStringList differences = totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db));
        if (!differences.isEmpty()) {
            state.SkipWithError(differences.first().toStdString().c_str());
            return;
        }
    }
    state.counters["rows"] = double(c.count(QStringLiteral("Select count(*) from MASHAR")));
}
BENCHMARK_CAPTURE(BM_CheckInvariant, fresh, &company)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten-line vouchers saved one by one into the large company with a disk
// write at every commit: the time of each save (the number proposal
// before it not included), as the median and the 90th percentile.
void BM_SaveIntoLargeCompany(benchmark::State& state)
{
    VoucherCompany& c = largeCompany();
    const DurableCommits durable(c.db);
    TimedSaver saver(c, largeAccounts, 11);
    for (auto _ : state)
        for (int v = 0; v < TIMED_SAVES; ++v)
            if (!saver.save(v)) {
                state.SkipWithError(saver.failure().toStdString().c_str());
                return;
            }
    state.counters["median_ms"] = percentile(saver.ms(), 50);
    state.counters["p90_ms"] = percentile(saver.ms(), 90);
    state.counters["vouchers"] = double(saver.ms().size());
    state.counters["rows_before"] = double(LARGE_ROWS);
}
BENCHMARK(BM_SaveIntoLargeCompany)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Terminals, each on its own connection, save 2,500 ten-line vouchers
// each into the large company at once, proposing numbers as they go, while
// a rebuild of the period totals runs when half of them are saved: how many
// vouchers per second, the 90th percentile of a save, and how many saves
// were refused. The check of every total against the rows follows.
void BM_TerminalsAtOnce(benchmark::State& state)
{
    VoucherCompany& c = largeCompany();
    const int terminalCount = int(state.range(0));
    const DurableCommits durable(c.db);
    std::atomic<int> refused{0};
    std::atomic<int> moved{0};
    std::atomic<int> saved{0};
    std::vector<std::vector<double>> ms(terminalCount);
    QString rebuildFailure;
    for (auto _ : state) {
        std::vector<std::thread> terminals;
        for (int t = 0; t < terminalCount; ++t)
            terminals.emplace_back([&, t] {
                db::Connection own;
                own.setDatabase(c.db.database());
                VoucherStore store(own, c.period);
                std::mt19937 random(100 + t);
                for (int v = 0; v < TERMINAL_SAVES; ++v) {
                    const int kind = 1 + v % 3;
                    const QDate date = dateOf(v);
                    const int number = proposeNumber(own, date, kind);
                    const QVector<VoucherLine> lines = linesOf(c, largeAccounts, kind, random);
                    QElapsedTimer clock;
                    clock.start();
                    const StoreResult r = store.saveNew(date, number, kind, lines);
                    ms[t].push_back(double(clock.nsecsElapsed()) / 1e6);
                    ++saved;
                    if (!r.ok)
                        ++refused;
                    else if (r.number != number)
                        ++moved;
                }
            });
        terminals.emplace_back([&] {
            while (saved < terminalCount * TERMINAL_SAVES / 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            db::Connection own;
            own.setDatabase(c.db.database());
            try {
                CompanyTransaction transaction(own);
                PeriodRebuild(own, c.period.PRBYIL, 1, 20).run();
                transaction.commit();
            } catch (const db::DbError& e) {
                rebuildFailure = e.message();
            }
        });
        for (std::thread& t : terminals)
            t.join();
    }
    if (!rebuildFailure.isEmpty()) {
        state.SkipWithError(rebuildFailure.toStdString().c_str());
        return;
    }
    std::vector<double> all;
    for (const std::vector<double>& m : ms)
        all.insert(all.end(), m.begin(), m.end());
    state.counters["vouchers_per_second"] = benchmark::Counter(double(all.size()), benchmark::Counter::kIsRate);
    state.counters["p90_ms"] = percentile(all, 90);
    state.counters["refused"] = refused.load();
    state.counters["moved_number"] = moved.load();
}
BENCHMARK(BM_TerminalsAtOnce)->ArgName("terminals")->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_CAPTURE(BM_CheckInvariant, large, &large)->Unit(benchmark::kMillisecond)->UseRealTime();

// Waits until the server has written the pages a bulk fill left dirty, so
// that timed saves do not share the disk with that write-back.
void waitForCleanPages(db::Connection& c)
{
    const QString before = c.select(QStringLiteral("Select @@GLOBAL.innodb_max_dirty_pages_pct")).text(0, 0);
    c.exec(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct=0"));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000
           && c.select(QStringLiteral("Select VARIABLE_VALUE from information_schema.GLOBAL_STATUS "
                                      "where VARIABLE_NAME='INNODB_BUFFER_POOL_PAGES_DIRTY'")).integer(0, 0) > 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c.exec(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct=") + before);
}

// Ten-line vouchers saved, with a disk write at every commit, into a year
// whose vouchers are numbered 1, 2, 3 ... in each month, as an imported
// year is: in a year of 400,000 vouchers every day's kind ranges up to day
// 33 are full, so the typed number is taken and the save looks for the
// first free one above it. The same saves into a year of 25,000 vouchers,
// whose typed numbers are mostly free, in the same run, a save into one
// and then into the other, so that the machine's load weighs on both
// alike: target, the median within 1.5 times that of the small year.
void BM_SaveIntoFullNumberRanges(benchmark::State& state)
{
    constexpr int SAVES = 300;
    const QString names[] = {QStringLiteral("zbenchMUH003"), QStringLiteral("zbenchMUH004")};
    for (const QString& name : names)
        db::Connection().exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    VoucherCompany small(names[0]), full(names[1]);
    TimedSaver smallSaver(small, fillYear(small, LARGE_ACCOUNTS, 25000, 2, Numbering::MonthSequence), 13);
    TimedSaver fullSaver(full, fillYear(full, LARGE_ACCOUNTS, 400000, 2, Numbering::MonthSequence), 13);
    waitForCleanPages(small.db);
    const DurableCommits durable(small.db);
    for (auto _ : state)
        for (int v = 0; v < SAVES; ++v)
            if (!smallSaver.save(v) || !fullSaver.save(v)) {
                state.SkipWithError((smallSaver.failure() + fullSaver.failure()).toStdString().c_str());
                return;
            }
    for (VoucherCompany* c : {&small, &full}) {
        const QStringList differences = totalsDifferences(totalsFromRows(c->db, c->period.PRBYIL), storedTotals(c->db));
        if (!differences.isEmpty())
            state.SkipWithError(differences.first().toStdString().c_str());
    }
    for (const QString& name : names)
        small.db.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    state.counters["year25k_median_ms"] = percentile(smallSaver.ms(), 50);
    state.counters["year25k_p90_ms"] = percentile(smallSaver.ms(), 90);
    state.counters["year400k_median_ms"] = percentile(fullSaver.ms(), 50);
    state.counters["year400k_p90_ms"] = percentile(fullSaver.ms(), 90);
    state.counters["ratio_400k_to_25k"] = percentile(fullSaver.ms(), 50) / percentile(smallSaver.ms(), 50);
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_SaveIntoFullNumberRanges)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    company.reset();
    large.reset();
    dropDatabases();
    return 0;
}

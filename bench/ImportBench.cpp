// The "Karma" import of one company: a chart file of 2 ledgers, 20
// sub-ledgers and 1,000 posting accounts and a voucher file of a year of
// 400,000 rows (100,000 vouchers of four rows, numbered from 1 in each
// month), followed by the rebuild of slots 1-20 from the imported rows, as
// a user runs the two one after the other. Timed twice: into a fresh
// company, and the same year again into the same company, where the rows
// of the earlier import and the vouchers numbered 1 are deleted first.
//
// The floor beside each: the server's bulk load of the same voucher rows
// into an empty table with the voucher table's indexes, through the same
// loader, in the same run. Target: each within 1.25 times its floor. Run
// through scripts/bench, which starts a throwaway database server.

#include "bench/GeneratedYear.h"
#include "bench/SavesBeside.h"
#include "bench/ServerFloor.h"
#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/periodend/DataImport.h"
#include "vardos/periodend/PeriodRebuild.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
constexpr int ROWS = 4;
constexpr int ACCOUNTS = 1000;
constexpr double TARGET_RATIO = 1.25;
const QString BASE = QStringLiteral("zbenchMUH");
const QString DATABASE = BASE + QStringLiteral("004");

void dropDatabase()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
}

QByteArray code(int value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// The two files as an outside program writes them: the ledgers 600 and 770,
// each with ten sub-ledgers, each line before the accounts under it;
// vouchers of a year month by month on random accounts, numbered from 1 in
// each month, so January's voucher 1 is the opening one.
void writeFiles(const QString& folder)
{
    QByteArray chart;
    const auto chartRow = [&chart](const QByteArray& main, const QByteArray& sub1, const QByteArray& sub2,
                                   const char* level, const char* name, qint64 debit) {
        chart += chartLine("TL", main.constData(), sub1.constData(), sub2.constData(), 1, level, 0, name, debit, 0) + "\r\n";
    };
    QVector<std::array<QByteArray, 3>> keys;
    for (const int main : {600, 770}) {
        chartRow(code(main, 3), code(0, 5), code(0, 6), "K", "KEBIR", 0);
        for (int sub = 1; sub <= 10; ++sub) {
            chartRow(code(main, 3), code(sub, 5), code(0, 6), "M", "MUAVIN", 0);
            for (int a = 1; a <= ACCOUNTS / 20; ++a) {
                keys.push_back({code(main, 3), code(sub, 5), code(a, 6)});
                chartRow(keys.back()[0], keys.back()[1], keys.back()[2], "D", "HESAP", a * 100);
            }
        }
    }
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QByteArray rows;
    rows.reserve(qsizetype(VOUCHERS) * ROWS * 146);
    int number = 0, month = 0;
    for (int v = 0; v < VOUCHERS; ++v) {
        const int voucherMonth = 1 + v * 12 / VOUCHERS;
        number = voucherMonth == month ? number + 1 : 1;
        month = voucherMonth;
        const QByteArray date = QDate(VoucherCompany::YEAR, month, 1 + pick(28)).toString("yyyyMMdd").toLatin1();
        const qint64 amount = 1 + pick(10000000);
        for (int r = 0; r < ROWS; ++r) {
            const auto& k = keys.at(pick(ACCOUNTS));
            rows += harLine({.key = {"TL", k[0].constData(), k[1].constData(), k[2].constData()}, .number = number,
                             .date = date.constData(), .text = "SATIS FATURASI", .debit = r % 2 ? 0 : amount,
                             .credit = r % 2 ? amount : 0})
                + "\r\n";
        }
    }
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("/MAS004.TXT"), chart}, std::pair{QStringLiteral("/HAR004.TXT"), rows}}) {
        QFile file(folder + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
}

// The import as the user runs it; an empty text when it went through.
QString importYear(db::Connection& general, db::Connection& current, const QString& folder)
{
    DataImport import(general, current, BASE, {}, QStringLiteral("."), folder);
    const RangeResult result = import.companies(4, 4, ImportKind::Mixed);
    if (!result.ok)
        return result.message.isEmpty() ? QStringLiteral("import refused") : result.message;
    return {};
}

// The import, then the rebuild in the company's own transaction.
QString importAndRebuild(db::Connection& general, db::Connection& current, VoucherCompany& company, const QString& folder)
{
    if (const QString error = importYear(general, current, folder); !error.isEmpty())
        return error;
    db::Transaction transaction(company.db);
    PeriodRebuild(company.db, VoucherCompany::YEAR, 1, 20).run();
    transaction.commit();
    return {};
}

// The floor is measured right after the first import, before anything is
// deleted, so the server is not still purging deleted rows meanwhile.
void BM_MixedImportAndRebuild(benchmark::State& state, bool again)
{
    QTemporaryDir folder;
    writeFiles(folder.path());
    db::Connection general, current;
    listForImport(general, BASE, 4);
    std::unique_ptr<VoucherCompany> company;
    QVector<double> program, floor;
    qint64 rows = 0;
    QString error;
    const auto timedImport = [&] {
        QElapsedTimer t;
        t.start();
        error = importAndRebuild(general, current, *company, folder.path());
        return double(t.nsecsElapsed()) / 1e9;
    };
    for (auto _ : state) {
        company.reset();
        dropDatabase();
        company = std::make_unique<VoucherCompany>(DATABASE);
        double seconds = timedImport();
        if (error.isEmpty()) {
            db::LoadRows stored = capturedRows(company->db, QStringLiteral("MASHAR"), QStringLiteral("HINC"));
            rows = stored.rowCount();
            floor << floorLoad(company->db, QStringLiteral("MASHAR"), QStringLiteral("FLOORHAR"), stored);
            company->db.exec(QStringLiteral("Drop table FLOORHAR"));
        }
        if (again && error.isEmpty())
            seconds = timedImport();
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        program << seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["program_median_s"] = median(program);
    state.counters["floor_median_s"] = median(floor);
    state.counters["ratio_to_floor(target<=1.25)"] = median(program) / median(floor);
    state.counters["rows"] = double(rows);
    if (median(program) > TARGET_RATIO * median(floor))
        state.SetLabel("above target");
    company.reset();
    dropDatabase();
}

// The same year imported again into the same company while another
// terminal saves vouchers of it throughout, on the accounts of the first
// import. Goal: no save refused.
void BM_BesideLongRunsImport(benchmark::State& state)
{
    QTemporaryDir folder;
    writeFiles(folder.path());
    db::Connection general, current;
    listForImport(general, BASE, 4);
    dropDatabase();
    auto company = std::make_unique<VoucherCompany>(DATABASE);
    QString error = importAndRebuild(general, current, *company, folder.path());
    company->readChart();
    const auto account = [&](int m11) {
        return company->count(QStringLiteral("Select min(MREF) from MASTER1 where M11=%1 and M13>0").arg(m11));
    };
    double seconds = 0;
    for (auto _ : state) {
        if (!error.isEmpty())
            break;
        SavesBeside saves(*company, account(770), account(600));
        QElapsedTimer clock;
        clock.start();
        error = importYear(general, current, folder.path());
        seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        // No goal for the wait: a save waits for the import whole.
        saves.finish(state, std::numeric_limits<double>::infinity());
    }
    if (!error.isEmpty())
        state.SkipWithError(error.toStdString().c_str());
    state.counters["run_s"] = seconds;
    company.reset();
    dropDatabase();
}

const bool registered = [] {
    for (const auto& [name, again] : {std::pair{"MixedImportAndRebuild/into a fresh company", false},
                                      std::pair{"MixedImportAndRebuild/again into the same company", true}})
        benchmark::RegisterBenchmark(name, BM_MixedImportAndRebuild, again)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    benchmark::RegisterBenchmark("BesideLongRuns/import", BM_BesideLongRunsImport)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    return true;
}();

} // namespace

BENCHMARK_MAIN();

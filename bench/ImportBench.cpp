// The "Karma" import of one company: a chart file of 1,000 posting accounts
// and a voucher file of a year of 400,000 rows (100,000 vouchers of four
// rows), followed by the rebuild of slots 1-20 from the imported rows, as a
// user runs the two one after the other. Target: under 3.5 s in all. Run
// through scripts/bench, which starts a throwaway database server.

#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/periodend/DataImport.h"
#include "vardos/periodend/PeriodRebuild.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
constexpr int ROWS = 4;
constexpr int ACCOUNTS = 1000;
const QString BASE = QStringLiteral("zbenchMUH");
const QString DATABASE = BASE + QStringLiteral("004");

void dropDatabase()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
}

QByteArray code(int value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// The two files as an outside program writes them: accounts 600 and 770
// under ten sub-codes, vouchers of a year on random accounts.
void writeFiles(const QString& folder)
{
    QByteArray chart;
    QVector<std::array<QByteArray, 3>> keys;
    for (int a = 0; a < ACCOUNTS; ++a) {
        keys.push_back({code(a % 2 ? 770 : 600, 3), code(1 + a / 100, 5), code(1 + a % 100, 6)});
        chart += chartLine("TL", keys.back()[0].constData(), keys.back()[1].constData(), keys.back()[2].constData(), 1, "D",
                           0, "HESAP", a * 100, 0)
            + "\r\n";
    }
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QByteArray rows;
    rows.reserve(qsizetype(VOUCHERS) * ROWS * 146);
    for (int v = 0; v < VOUCHERS; ++v) {
        const QByteArray date = QDate(VoucherCompany::YEAR, 1 + pick(12), 1 + pick(28)).toString("yyyyMMdd").toLatin1();
        const qint64 amount = 1 + pick(10000000);
        for (int r = 0; r < ROWS; ++r) {
            const auto& k = keys.at(pick(ACCOUNTS));
            rows += harLine({.key = {"TL", k[0].constData(), k[1].constData(), k[2].constData()}, .number = 1 + v % 99999,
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

void BM_MixedImportAndRebuild(benchmark::State& state)
{
    QTemporaryDir folder;
    writeFiles(folder.path());
    db::Connection general, current;
    std::unique_ptr<VoucherCompany> company;
    for (auto _ : state) {
        state.PauseTiming();
        company.reset();
        dropDatabase();
        company = std::make_unique<VoucherCompany>(DATABASE);
        state.ResumeTiming();

        DataImport import(general, current, BASE, {}, QStringLiteral("."), folder.path());
        const RangeResult result = import.companies(4, 4, ImportKind::Mixed);
        if (!result.ok) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
        db::Transaction transaction(company->db);
        PeriodRebuild(company->db, VoucherCompany::YEAR, 1, 20).run();
        transaction.commit();
    }
    if (company)
        state.counters["rows"] = double(company->count(QStringLiteral("Select count(*) from MASHAR where HIN5=555")));
    state.counters["target_s"] = 3.5;
    company.reset();
    dropDatabase();
}
BENCHMARK(BM_MixedImportAndRebuild)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// Typing journal vouchers into the entry form by keys, offscreen, and
// saving them: how long one Enter step takes (the line posted and the
// totals refreshed) and how long F5 and E take back to the date field.
// Twice: into a fresh company of a few accounts, and into a company holding
// a full year (100,000 vouchers, 400,000 postings) on a server that writes
// its log to disk at every commit, where each voucher the form saved is
// saved once more by the voucher engine alone, the floor of the form's
// save. Targets: steps 5 ms, F5 and E 25 ms; in the full year F5 and E
// within 1.5 times the engine's save of the same voucher. Run through
// scripts/bench, which starts a throwaway database server.

#include "bench/ProgramFolder.h"
#include "bench/ServerFloor.h"
#include "platform/db/ResultSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/VoucherLineGrid.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 20;
constexpr int LINES = 10;
constexpr int YEAR = 2009;
constexpr int YEAR_VOUCHERS = 100000;
constexpr int YEAR_ROWS = 4;
constexpr double TARGET_RATIO = 1.5;
const QString PREFIX = QStringLiteral("zbenchf");

// Keys into a widget, timed: the text one character at a time, then Enter.
double typed(QWidget* widget, const QString& text, QWidget* enterTarget = nullptr)
{
    for (QChar c : text)
        QTest::keyClick(widget, c.toLatin1());
    QWidget* target = enterTarget ? enterTarget : widget;
    QElapsedTimer t;
    t.start();
    QTest::keyClick(target, Qt::Key_Return);
    return double(t.nsecsElapsed()) / 1e6;
}

// A year of vouchers as the forms number them (day, then the kind's range),
// four rows each in two balanced pairs on the company's accounts, in one
// load of the server's bulk loader.
void fillYear(VoucherCompany& c)
{
    const QVector<qint64> accounts = {c.bank, c.customer, c.sales, c.expense, c.vat, c.cash};
    std::mt19937 random(3);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    fmt::Money amount;
    insertRows(c.db, qsizetype(YEAR_VOUCHERS) * YEAR_ROWS, [&](qsizetype i) {
        const int voucher = int(i / YEAR_ROWS), line = int(i % YEAR_ROWS), k = voucher / 365;
        VoucherRow row;
        row.HINC = i + 1;
        row.HTAR = QDate(YEAR, 1, 1).addDays(voucher % 365);
        row.HTIP1 = 1 + k % 3;
        row.HFIS = row.HTAR.day() * 1000 + row.HTIP1 * 100 + 1 + k / 3;
        row.HSIR = 20 + line;
        row.HESREF = accounts.at(pick(int(accounts.size())));
        row.HMTL = QStringLiteral("TL");
        row.HAC = QStringLiteral("Deneme");
        if (line % 2 == 0)
            row.HBORC = amount = fmt::Money::fromCents(1 + pick(10000000));
        else
            row.HALCK = amount;
        return row;
    });
}

// The program's state and data module on a company of its own, as the
// entry form finds them once a company was chosen.
struct Program {
    // A box the form shows ends the run instead of waiting for a key.
    ui::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    TDM module;
    std::unique_ptr<VoucherCompany> company;

    explicit Program(bool fullYear)
    {
        enterProgramFolder(folder, PREFIX);
        ProgramState& s = vardos::state();
        s = ProgramState();
        setDM(&module);
        module.DataModuleCreate();
        s.FIRMA_NO = 7;
        s.FIRMA_SECILDI = 1;
        company = std::make_unique<VoucherCompany>(PREFIX + QStringLiteral("MUH007"), YEAR);
        if (fullYear)
            fillYear(*company);
        company->db.exec(QStringLiteral("Update PARAM1 set PRSAY=3, PRSYIL=%1 where PRKEY=1").arg(YEAR));
        module.reconnect(module.Mcn1, PREFIX + QStringLiteral("MUH007"));
        computePeriodDates(module.Mcn1, s);
        createWorkTables(module.Mcn3, s.KULLANICI_EK);
        insertResumeRows(module.Mcn3, s.KULLANICI_EK);
    }
    ~Program()
    {
        setDM(nullptr);
        company.reset();
        db::Connection admin;
        for (const QString& suffix : {QString(), QStringLiteral("GEN"), QStringLiteral("LIS"), QStringLiteral("007")})
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1MUH%2`").arg(PREFIX, suffix));
    }
};

struct Figures {
    QVector<double> enterSteps, postingSteps, saves, engineSaves;
};

// The vouchers typed and saved, each on a day of its own, each followed by
// `saved` with the lines, number and kind the form held. Empty when all
// went through, else what stopped them.
QString typeVouchers(const Program& program, Figures& f,
                     const std::function<void(const QVector<VoucherLine>&, int number, int kind)>& saved)
{
    TF4FIS1 form;
    form.show();
    QApplication::processEvents();
    ui::DataGrid* dg = form.grid->DG;
    for (int v = 0; v < VOUCHERS; ++v) {
        form.ME1->setFocus();
        form.ME1->clear();
        typed(form.ME1, QStringLiteral("%1").arg(1 + v % 28, 2, 10, QLatin1Char('0')));
        QTest::keyClick(form.MNO, Qt::Key_Return);
        for (int l = 0; l < LINES; ++l) {
            const bool debit = l % 2 == 0;
            const auto cell = [&](const QString& text) {
                const int column = dg->currentColumn();
                double ms = 0;
                if (text.isEmpty()) {
                    QElapsedTimer t;
                    t.start();
                    QTest::keyClick(dg, Qt::Key_Return);
                    ms = double(t.nsecsElapsed()) / 1e6;
                } else {
                    QTest::keyClick(dg, text[0].toLatin1());
                    ms = typed(dg->editor(), text.mid(1));
                }
                f.enterSteps << ms;
                if (column > VoucherLineGrid::CAC)
                    f.postingSteps << ms;
            };
            cell(debit ? QStringLiteral("102") : QStringLiteral("120"));
            cell(QStringLiteral("1"));
            cell(QStringLiteral("1"));
            cell(QStringLiteral("A") + QString::number(l));
            cell(QStringLiteral("Satir ") + QString::number(l));
            if (dg->currentColumn() == VoucherLineGrid::CBORC)
                cell(debit ? QStringLiteral("125") : QString());
            if (dg->currentColumn() == VoucherLineGrid::CALCK)
                cell(debit ? QString() : QStringLiteral("125"));
            cell(QString());
        }
        const QVector<VoucherLine> lines = form.grid->lines();
        const int number = form.MNO->text().trimmed().toInt();
        const int kind = form.kind();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(dg, Qt::Key_F5);
        QTest::keyClick(form.MTBAK, Qt::Key_E);
        f.saves << double(t.nsecsElapsed()) / 1e6;
        if (!program.dialogs.texts().isEmpty())
            return program.dialogs.texts().join(QLatin1Char(' '));
        if (form.active())
            return QStringLiteral("voucher not saved");
        if (saved)
            saved(lines, number, kind);
    }
    form.hide();
    return {};
}

void stepCounters(benchmark::State& state, const Figures& f)
{
    state.counters["enter_step_median_ms(target<=5)"] = median(f.enterSteps);
    state.counters["posting_step_median_ms(target<=5)"] = median(f.postingSteps);
    state.counters["f5_e_median_ms(target<=25)"] = median(f.saves);
}

void BM_TypeAndSaveJournalVouchers(benchmark::State& state)
{
    Program program(false);
    Figures f;
    for (auto _ : state)
        if (const QString stopped = typeVouchers(program, f, {}); !stopped.isEmpty()) {
            state.SkipWithError(stopped.toStdString().c_str());
            return;
        }
    stepCounters(state, f);
    state.counters["vouchers_saved"] =
        double(program.company->count(QStringLiteral("Select count(distinct HFIS) from MASHAR")));
}
BENCHMARK(BM_TypeAndSaveJournalVouchers)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// After each voucher the form saved, the engine saves the same lines under
// the same typed number and kind, as the form hands them over, on the same
// day of the next month. On the form's own date it would be timed on
// easier ground than the form: its rows would go into index pages the
// form's rows have just split (about half a millisecond a save here),
// though it would also have to look past the number the form took. A day
// of a month as full as the form's, with the typed number free, meets the
// engine with what the form met.
void BM_TypeAndSaveIntoFullYearDurably(benchmark::State& state)
{
    Program program(true);
    const DurableCommits durable(program.company->db);
    const qint64 before = program.company->count(QStringLiteral("Select count(*) from MASHAR"));
    Figures f;
    QString refused;
    const auto engineSave = [&](const QVector<VoucherLine>& lines, int number, int kind) {
        TDM& module = DM();
        const db::ResultSet last =
            module.Mcn1.select(QStringLiteral("Select HTAR from MASHAR order by HINC desc limit 1"));
        VoucherStore store(module.Mcn1, PostingPeriod::current(module.Mcn1, vardos::state()));
        QElapsedTimer t;
        t.start();
        const StoreResult result = store.saveNew(last.date(0, 0).addMonths(1), number, kind, lines);
        f.engineSaves << double(t.nsecsElapsed()) / 1e6;
        if (!result.ok)
            refused = result.message;
    };
    for (auto _ : state)
        if (const QString stopped = typeVouchers(program, f, engineSave) + refused; !stopped.isEmpty()) {
            state.SkipWithError(stopped.toStdString().c_str());
            return;
        }
    stepCounters(state, f);
    state.counters["engine_save_median_ms"] = median(f.engineSaves);
    state.counters["f5_e_ratio_to_engine(target<=1.5)"] = median(f.saves) / median(f.engineSaves);
    state.counters["postings_before"] = double(before);
    if (median(f.saves) > TARGET_RATIO * median(f.engineSaves))
        state.SetLabel("above target");
}
BENCHMARK(BM_TypeAndSaveIntoFullYearDurably)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

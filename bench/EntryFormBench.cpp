// Typing journal vouchers into the entry form by keys, offscreen, and
// saving them: how long one Enter step takes (the line posted and the
// totals refreshed) and how long F5 and E take back to the date field.
// Run through scripts/bench, which starts a throwaway database server.

#include "bench/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 20;
constexpr int LINES = 10;
const QString PREFIX = QStringLiteral("zbenchf");

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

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

void BM_TypeAndSaveJournalVouchers(benchmark::State& state)
{
    QTemporaryDir folder;
    enterProgramFolder(folder, PREFIX);

    ProgramState& s = vardos::state();
    s = ProgramState();
    TDM module;
    setDM(&module);
    module.DataModuleCreate();
    s.FIRMA_NO = 7;
    s.FIRMA_SECILDI = 1;
    VoucherCompany company(PREFIX + QStringLiteral("MUH007"), 2009);
    company.db.exec(QStringLiteral("Update PARAM1 set PRSAY=3, PRSYIL=2009 where PRKEY=1"));
    module.reconnect(module.Mcn1, PREFIX + QStringLiteral("MUH007"));
    computePeriodDates(module.Mcn1, s);
    createWorkTables(module.Mcn3, s.KULLANICI_EK);
    insertResumeRows(module.Mcn3, s.KULLANICI_EK);

    QVector<double> enterSteps, postingSteps, saves;
    for (auto _ : state) {
        TF4FIS1 form;
        form.show();
        QApplication::processEvents();
        ui::DataGrid* dg = form.grid->DG;
        for (int v = 0; v < VOUCHERS; ++v) {
            form.ME1->setFocus();
            form.ME1->clear();
            typed(form.ME1, QStringLiteral("09"));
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
                    enterSteps << ms;
                    if (column > VoucherLineGrid::CAC)
                        postingSteps << ms;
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
            QElapsedTimer t;
            t.start();
            QTest::keyClick(dg, Qt::Key_F5);
            QTest::keyClick(form.MTBAK, Qt::Key_E);
            saves << double(t.nsecsElapsed()) / 1e6;
            if (form.active()) {
                state.SkipWithError("voucher not saved");
                return;
            }
        }
        form.hide();
    }
    state.counters["enter_step_median_ms(target<=5)"] = median(enterSteps);
    state.counters["posting_step_median_ms(target<=5)"] = median(postingSteps);
    state.counters["f5_e_median_ms(target<=25)"] = median(saves);
    state.counters["vouchers_saved"] = double(company.count(QStringLiteral("Select count(distinct HFIS) from MASHAR")));
    setDM(nullptr);
    db::Connection admin;
    for (const QString& suffix : {QString(), QStringLiteral("GEN"), QStringLiteral("LIS"), QStringLiteral("007")})
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1MUH%2`").arg(PREFIX, suffix));
}
BENCHMARK(BM_TypeAndSaveJournalVouchers)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    ui::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "platform/db/ResultSet.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/CompanyRange.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/periodend/TF4YAR2.h"
#include "vardos/periodend/YearEnd.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <thread>

using namespace vardos;

namespace {

constexpr int YEAR = VoucherCompany::YEAR;

// Period-end runs on the current company while another terminal saves
// vouchers into it on its own connection.
class ConcurrentPeriodEnd : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1);
        selectCompany(1);
    }
    VoucherCompany& company() { return *companies.at(1); }
    std::unique_ptr<db::Connection> terminal()
    {
        auto c = std::make_unique<db::Connection>();
        c->setDatabase(company().db.database());
        return c;
    }
    // A balanced journal voucher; `n` varies date, amounts and card.
    StoreResult saveOne(VoucherStore& store, db::Connection& own, int n, int year = YEAR)
    {
        VoucherCompany& c = company();
        const QDate date(year, 1 + n % 12, 1 + n % 28);
        const double amount = 1 + n % 50;
        return store.saveNew(date, proposeNumber(own, date, Mahsup), Mahsup,
                             {c.line(c.bank, amount, 0), c.cardLine(c.sales, c.cards.at(n % c.cards.size()), 0, amount)});
    }
    CompanyRange range() { return CompanyRange(module.Mcn2, module.Mcn1, state().DB_KOK, state().serverLogin()); }
};

// The rebuild reads the slot sums from the voucher rows and then overwrites
// the totals: a voucher another terminal saved between the two would be in
// the rows and missing from the totals, silently, until the next rebuild.
// Rebuilds run while a terminal saves without pause; afterwards every slot
// equals its rows.
TEST_F(ConcurrentPeriodEnd, RebuildBesideASavingTerminalLeavesEveryTotalEqualToItsRows)
{
    VoucherCompany& c = company();
    std::atomic<bool> stop{false};
    std::atomic<int> saved{0};
    QStringList refused;
    std::thread saver([&] {
        const auto own = terminal();
        VoucherStore store(*own, c.period);
        for (int n = 0; !stop && n < 5000; ++n) {
            const StoreResult r = saveOne(store, *own, n);
            if (r.ok)
                ++saved;
            else
                refused << r.message;
        }
    });
    while (saved < 20)
        QThread::msleep(2);
    for (int i = 0; i < 6; ++i) {
        const RangeResult r = range().run(1, 1, [](db::Connection& company, const RangeCompany&) {
            PeriodRebuild(company, YEAR, 1, 20).run();
        });
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    stop = true;
    saver.join();
    EXPECT_TRUE(refused.isEmpty()) << refused.value(0).toStdString();
    const QStringList differences = totalsDifferences(totalsFromRows(c.db, YEAR), storedTotals(c.db));
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " slots differ, first: " << differences.value(0).toStdString();
}

// The year-end carry writes the opening voucher with keys after the largest
// and moves the totals; a save that had to wait for it must read what the
// carry committed, never what stood before. The save is started while the
// carry is about to commit and lands after it, with keys of its own, and
// posts by the period start the carry moved: a date of the new year goes to
// its month's slot, not to that of the year after the old start.
TEST_F(ConcurrentPeriodEnd, SaveWaitingOnYearEndCarryLandsAfterItsCommit)
{
    VoucherCompany& c = company();
    c.db.exec(QStringLiteral("Update MASTER1 set DEVB=70 where MREF=%1").arg(c.bank));
    c.db.exec(QStringLiteral("Update MASTER1 set DEVA=70 where MREF=%1").arg(c.customer));
    const auto own = terminal();
    VoucherStore store(*own, c.period);
    ASSERT_TRUE(saveOne(store, *own, 1).ok);

    StoreResult waited;
    std::thread saver;
    module.Mcn1.setCommitFault([&](db::Connection&, db::Connection::CommitMoment moment) {
        if (moment != db::Connection::CommitMoment::Before || saver.joinable())
            return;
        saver = std::thread([&] { waited = saveOne(store, *own, 2, YEAR + 1); });
        // Time enough for the save to run ahead, were it let in.
        QThread::msleep(500);
    });
    YearEnd carry(module.Mcn2, module.Mcn1, state().serverLogin(), {state().DB_KOK, YEAR, YEAR + 1, QStringLiteral(".")});
    const YearEndResult r = carry.run(YearEndSteps::Carry, 1, 1);
    module.Mcn1.setCommitFault({});
    ASSERT_TRUE(saver.joinable());
    saver.join();
    ASSERT_TRUE(r.range.ok) << r.range.message.toStdString();
    ASSERT_TRUE(waited.ok) << waited.message.toStdString();
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), c.count("Select count(distinct HINC) from MASHAR"));
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HFIS=%1 and HTIP2<100").arg(waited.number)), 2);
    EXPECT_EQ(c.slot(c.bank, 3).MBORC, fmt::Money::fromCents(300));
    EXPECT_EQ(c.slot(c.bank, 15).MBORC, fmt::Money());
}

// A rebuild started while a year-end carry of the same company is about to
// commit waits for it, and must then sum by the period the carry moved to:
// it read the company's working year before it had the lock, and summed
// the old year's months into the new year's slots. The form's rebuild runs
// while the carry, on another terminal, holds the lock until the rebuild
// waits for it.
TEST_F(ConcurrentPeriodEnd, RebuildThatWaitedForAYearEndSumsByTheNewYear)
{
    VoucherCompany& c = company();
    VoucherStore store(c.db, c.period);
    for (const auto& [year, amount] : {std::pair{YEAR, 10.0}, std::pair{YEAR + 1, 30.0}})
        ASSERT_TRUE(store.saveNew(QDate(year, 3, 5), 1, Mahsup, {c.line(c.bank, amount, 0), c.line(c.customer, 0, amount)}).ok);

    db::Connection general, carried;
    general.setDatabase(module.Mcn2.database());
    YearEndResult carry;
    std::atomic<bool> holding{false};
    std::thread otherTerminal([&] {
        carried.setCommitFault([&](db::Connection& own, db::Connection::CommitMoment moment) {
            if (moment != db::Connection::CommitMoment::Before)
                return;
            holding = true;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 20000
                   && own.select(QStringLiteral("Select count(*) from information_schema.processlist where db=database() "
                                                "and command='Query' and id<>connection_id()"))
                              .integer(0, 0) == 0)
                QThread::msleep(5);
        });
        YearEnd run(general, carried, state().serverLogin(), {state().DB_KOK, YEAR, YEAR + 1, QStringLiteral(".")});
        carry = run.run(YearEndSteps::Carry, 1, 1);
    });
    QElapsedTimer clock;
    clock.start();
    while (!holding && clock.elapsed() < 60000)
        QThread::msleep(5);
    TF4YAR2 form;
    form.show();
    form.ENO->setText(QStringLiteral("001"));
    form.ISLEM->click();
    otherTerminal.join();
    ASSERT_TRUE(carry.range.ok) << carry.range.message.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(c.slot(c.bank, 3).MBORC, fmt::Money::fromCents(3000));
}

// The connection drops during a range run's commit: cut after it, the
// company counts as done; cut before it, the run stops and says so. The
// lock row tells which, as a voucher's read stamp does for a voucher.
TEST_F(ConcurrentPeriodEnd, RangeRunWhoseCommitIsCutOffSaysWhatWasStored)
{
    for (const auto moment : {db::Connection::CommitMoment::After, db::Connection::CommitMoment::Before}) {
        cutCommitAt(module.Mcn1, moment);
        const RangeResult r = range().run(1, 1, [](db::Connection& company, const RangeCompany&) {
            company.exec(QStringLiteral("Update MASTER1 set MD01=MD01+1"));
        });
        module.Mcn1.setCommitFault({});
        const bool landed = moment == db::Connection::CommitMoment::After;
        EXPECT_EQ(r.ok, landed) << r.message.toStdString();
        EXPECT_EQ(r.done, landed ? 1 : 0);
        if (!landed)
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("Firma  -  001 :"))) << r.message.toStdString();
    }
    EXPECT_EQ(company().count("Select count(*) from MASTER1 where MD01<>1"), 0);
}

} // namespace

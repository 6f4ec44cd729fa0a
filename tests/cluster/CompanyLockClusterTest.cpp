#include "platform/db/ConflictRetry.h"
#include "platform/db/LongRun.h"
#include "platform/db/ResultSet.h"
#include "tests/support/ClusterTest.h"
#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/ProgramState.h"
#include "vardos/periodend/DataImport.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/shell/CompanySelection.h"
#include "vardos/vouchers/VoucherHeader.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using namespace vardos;

namespace {

// One company's books kept on a three-node cluster, with terminals writing
// through different nodes, as an office that outgrew one server works.
class CompanyOnCluster : public ClusterTest {
protected:
    void SetUp() override
    {
        ClusterTest::SetUp();
        company = std::make_unique<VoucherCompany>(prefix + QStringLiteral("MUH001"));
        // The counts after the terminals are read on the first node: without
        // the wait they missed a save committed on another node a moment
        // before, which that node had not applied yet.
        readsAfterWrites(company->db);
        for (int i = 0; i < nodeCount(); ++i)
            readsAfterWrites(node(i));
    }
    void TearDown() override
    {
        company.reset();
        ClusterTest::TearDown();
    }
    // A terminal's own connection to the company, through node i.
    std::unique_ptr<db::Connection> terminalOn(int i)
    {
        auto c = std::make_unique<db::Connection>();
        c->setPort(port(i));
        c->setDatabase(company->db.database());
        return c;
    }
    // The general database, listing the company in its working year as the
    // company list and the import read it.
    QString generalDatabase()
    {
        const QString general = prefix + QStringLiteral("MUHGEN");
        node(0).exec(QStringLiteral("Create Database ") + general);
        node(0).exec(QStringLiteral("Create Table %1.PARFIR (PFNO INTEGER NOT NULL PRIMARY KEY, PFAD VARCHAR(45), "
                                    "PFGAD VARCHAR(80), PFYIL INTEGER)").arg(general));
        node(0).exec(QStringLiteral("Insert Into %1.PARFIR values (1, 'ABC', 'ABC', %2)").arg(general).arg(VoucherCompany::YEAR));
        return general;
    }
    // Balanced lines for the n-th save; few days, so that terminals keep
    // proposing the same numbers.
    QVector<VoucherLine> linesFor(int n) const
    {
        const VoucherCompany& c = *company;
        const double a = 10 + n % 97, b = 1 + n % 13;
        return {c.line(c.bank, a + b, 0), c.line(c.customer, 0, a), c.cardLine(c.sales, c.cards.at(n % c.cards.size()), 0, b)};
    }
    static QDate dateOf(int n) { return QDate(VoucherCompany::YEAR, 1 + n % 3, 1 + (n / 3) % 4); }

    // What each node holds once it has applied every write: the period
    // totals that differ from the voucher rows, and a checksum of each of
    // the company's tables.
    QStringList differencesOn(int i)
    {
        const auto c = terminalOn(i);
        readsAfterWrites(*c);
        return totalsDifferences(totalsFromRows(*c, company->period.PRBYIL), storedTotals(*c));
    }
    QStringList checksumsOn(int i)
    {
        const auto c = terminalOn(i);
        catchUp(*c);
        QStringList sums;
        for (const QString& table : company->db.tables())
            sums << table + QLatin1Char('=') + c->select(QStringLiteral("CHECKSUM TABLE ") + table).text(0, 1);
        return sums;
    }

    std::unique_ptr<VoucherCompany> company;
};

// Eight terminals over three nodes each save 300 vouchers while the period
// totals are rebuilt on one node. A lock taken by a read holds on one node
// only: terminals on different nodes took the same keys and numbers and a
// third of their saves were refused at commit. With the lock a write that
// every node sees, and a conflict run again, nothing is refused, every
// period total equals its voucher rows on every node, and the nodes hold
// the same tables.
TEST_F(CompanyOnCluster, EightTerminalsOverThreeNodesSaveEveryVoucherBesideARebuild)
{
    constexpr int TERMINALS = 8, SAVES = 300;
    std::mutex guard;
    QStringList refused;
    std::atomic<int> done{0};
    std::vector<std::thread> terminals;
    for (int t = 0; t < TERMINALS; ++t)
        terminals.emplace_back([&, t] {
            const auto own = terminalOn(t % nodeCount());
            VoucherStore store(*own, company->period);
            for (int n = 0; n < SAVES; ++n) {
                const int v = t * SAVES + n;
                const QDate date = dateOf(v);
                const StoreResult r = store.saveNew(date, proposeNumber(*own, date, Mahsup), Mahsup, linesFor(v));
                ++done;
                if (!r.ok) {
                    const std::lock_guard lock(guard);
                    refused << r.message;
                }
            }
        });
    QString rebuildFailure;
    terminals.emplace_back([&] {
        while (done < TERMINALS * SAVES / 2)
            QThread::msleep(5);
        const auto own = terminalOn(0);
        try {
            db::retryingWrite([&] {
                CompanyTransaction transaction(*own);
                PeriodRebuild(*own, company->period.PRBYIL, 1, 20).run();
                transaction.commitChecked();
            });
        } catch (const db::DbError& e) {
            rebuildFailure = e.message();
        }
    });
    for (std::thread& t : terminals)
        t.join();

    EXPECT_TRUE(rebuildFailure.isEmpty()) << rebuildFailure.toStdString();
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, first: " << refused.value(0).toStdString();
    EXPECT_EQ(company->count("Select count(distinct HYIL, HAY, HFIS) from MASHAR where HTIP2<100"), TERMINALS * SAVES);
    // Three lines a voucher: a voucher missing and two saves on one number
    // would fail the count above alike, but not this one.
    EXPECT_EQ(company->count("Select count(*) from MASHAR where HTIP2<100"), 3 * TERMINALS * SAVES);
    EXPECT_EQ(company->count("Select count(*) from MASHAR"), company->count("Select count(distinct HINC) from MASHAR"));
    const QStringList first = checksumsOn(0);
    for (int i = 0; i < nodeCount(); ++i) {
        SCOPED_TRACE(i);
        const QStringList differences = differencesOn(i);
        EXPECT_TRUE(differences.isEmpty()) << differences.size() << " slots differ, first: " << differences.value(0).toStdString();
        EXPECT_EQ(checksumsOn(i), first);
    }
}

// An import on one node while terminals on the two other nodes save: the
// import holds the company for its whole run, and was always aborted at its
// commit by the saves that the other nodes let through meanwhile. Now the
// saves wait for it, and the import and every save land.
TEST_F(CompanyOnCluster, ImportOnOneNodeLandsWhileTwoOtherNodesSave)
{
    constexpr int IMPORTED = 3000, SAVES = 100;
    QByteArray file;
    for (int v = 0; v < IMPORTED; ++v) {
        const QByteArray date = QDate(VoucherCompany::YEAR, 1 + v % 12, 1 + v % 28).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const int number = 5000 + v;
        file += harLine({.key = {"TL", "102", "00001", "000001"}, .number = number, .date = date.constData(), .debit = 100 + v}) + "\r\n";
        file += harLine({.key = {"TL", "120", "00001", "000001"}, .number = number, .date = date.constData(), .credit = 100 + v}) + "\r\n";
    }
    const QString files = folder() + QStringLiteral("/MUHOUT");
    QDir().mkpath(files);
    QFile har(files + QStringLiteral("/HAR001.TXT"));
    ASSERT_TRUE(har.open(QIODevice::WriteOnly));
    har.write(file);
    har.close();

    std::mutex guard;
    QStringList refused;
    std::atomic<bool> importing{false};
    std::vector<std::thread> terminals;
    for (int t = 0; t < 2; ++t)
        terminals.emplace_back([&, t] {
            const auto own = terminalOn(1 + t);
            VoucherStore store(*own, company->period);
            while (!importing)
                QThread::msleep(1);
            for (int n = 0; n < SAVES; ++n) {
                const int v = t * SAVES + n;
                const StoreResult r = store.saveNew(dateOf(v), proposeNumber(*own, dateOf(v), Mahsup), Mahsup, linesFor(v));
                if (!r.ok) {
                    const std::lock_guard lock(guard);
                    refused << r.message;
                }
            }
        });
    const auto general = terminalOn(0), target = terminalOn(0);
    general->setDatabase(generalDatabase());
    DataImport importer(*general, *target, prefix + QStringLiteral("MUH"), db::ServerLogin{}, QStringLiteral("."), files);
    const RangeResult imported = importer.companies(1, 1, ImportKind::Vouchers, [&](int, int, const QString&) { importing = true; });
    importing = true;
    for (std::thread& t : terminals)
        t.join();

    ASSERT_TRUE(imported.ok) << imported.message.toStdString();
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, first: " << refused.value(0).toStdString();
    EXPECT_EQ(company->count("Select count(distinct HYIL, HAY, HFIS) from MASHAR where HTIP2<100"), IMPORTED + 2 * SAVES);
    const QStringList first = checksumsOn(0);
    for (int i = 0; i < nodeCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(checksumsOn(i), first);
    }
}

// A long run on one node holds the company past a save's wait on another
// (here 1 s, in an office 15 s). The run's mark is in the lock row it holds,
// which the other node has from the run's first statement, so the save
// there waits on and lands after the run; without it the save was refused
// after its wait.
TEST_F(CompanyOnCluster, SaveOnAnotherNodeWaitsBehindALongRun)
{
    const auto runner = terminalOn(0), saver = terminalOn(1);
    saver->exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
    VoucherStore store(*saver, company->period);
    const QDate date = dateOf(1);
    {
        const db::LongRun announced(*runner);
        CompanyTransaction run(*runner);
        auto save = std::async(std::launch::async,
                               [&] { return store.saveNew(date, proposeNumber(*saver, date, Mahsup), Mahsup, linesFor(1)); });
        EXPECT_EQ(save.wait_for(std::chrono::milliseconds(3500)), std::future_status::timeout);
        run.commitChecked();
        const StoreResult saved = save.get();
        EXPECT_TRUE(saved.ok) << saved.message.toStdString();
    }
    EXPECT_EQ(company->count("Select count(distinct HYIL, HAY, HFIS) from MASHAR where HTIP2<100"), 1);
}

// A long run on one node holds the company longer than a write's patience
// for conflicts, while twelve terminals on the two other nodes wait to
// save. When it ends they race for the lock, and the losers try again:
// the wait behind the run is no part of their patience. Before, it was,
// and most of the waiters were refused at their first lost race.
TEST_F(CompanyOnCluster, SavesThatWaitedBehindALongRunOnAnotherNodeLand)
{
    constexpr int TERMINALS = 12;
    const auto runner = terminalOn(0);
    std::vector<std::unique_ptr<db::Connection>> savers;
    std::vector<std::future<StoreResult>> saves;
    {
        const db::LongRun announced(*runner);
        CompanyTransaction run(*runner);
        for (int t = 0; t < TERMINALS; ++t) {
            savers.push_back(terminalOn(1 + t % 2));
            saves.push_back(std::async(std::launch::async, [&, own = savers.back().get(), t] {
                VoucherStore store(*own, company->period);
                return store.saveNew(dateOf(t), proposeNumber(*own, dateOf(t), Mahsup), Mahsup, linesFor(t));
            }));
        }
        // The run works on, as an import does: a silent writer would be
        // ended by the server's idle-transaction limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(db::ConflictPatience{}.milliseconds + 2000);
        while (std::chrono::steady_clock::now() < end) {
            runner->select(QStringLiteral("Select 1"));
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        run.commitChecked();
    }
    QStringList refused;
    for (auto& save : saves)
        if (const StoreResult r = save.get(); !r.ok)
            refused << r.message;
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, first: " << refused.value(0).toStdString();
    EXPECT_EQ(company->count("Select count(distinct HYIL, HAY, HFIS) from MASHAR where HTIP2<100"), TERMINALS);
}

// The working month is the lock row's: advanced by one terminal while
// terminals on the other nodes save vouchers. Written around the lock, in
// autocommit, the advance failed with a deadlock in a third of the tries;
// under the lock and its retry every advance lands.
TEST_F(CompanyOnCluster, WorkingMonthAdvancesOnOneNodeWhileOtherNodesSave)
{
    constexpr int SAVES = 150;
    std::mutex guard;
    QStringList refused;
    std::atomic<int> done{0};
    std::vector<std::thread> terminals;
    for (int t = 0; t < 2; ++t)
        terminals.emplace_back([&, t] {
            const auto own = terminalOn(1 + t);
            VoucherStore store(*own, company->period);
            for (int n = 0; n < SAVES; ++n) {
                const int v = t * SAVES + n;
                const StoreResult r = store.saveNew(dateOf(v), proposeNumber(*own, dateOf(v), Mahsup), Mahsup, linesFor(v));
                ++done;
                if (!r.ok) {
                    const std::lock_guard lock(guard);
                    refused << r.message;
                }
            }
        });
    // As long as the others save.
    QStringList failed;
    int advanced = 0;
    const auto own = terminalOn(0);
    const WorkingMonth first = WorkingMonth::read(*own);
    while (done < 2 * SAVES) {
        try {
            WorkingMonth::read(*own).advance(*own);
            ++advanced;
        } catch (const db::DbError& e) {
            failed << e.message();
        }
        QThread::msleep(5);
    }
    for (std::thread& t : terminals)
        t.join();

    EXPECT_GT(advanced, 0);
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " of " << failed.size() + advanced
                                  << " failed, first: " << failed.value(0).toStdString();
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, first: " << refused.value(0).toStdString();
    const WorkingMonth last = WorkingMonth::read(*own);
    EXPECT_EQ(last.PRSYIL * 12 + last.PRSAY, first.PRSYIL * 12 + first.PRSAY + advanced);
    EXPECT_EQ(company->count("Select count(distinct HYIL, HAY, HFIS) from MASHAR where HTIP2<100"), 2 * SAVES);
}

// The company's name and year changed on one node while terminals on the
// two others save vouchers. The change wrote the lock row in an autocommit
// statement of its own, which a cluster refused with a deadlock a third of
// the time; taken under the company lock and run again after a conflict,
// every change lands, and so does every voucher.
TEST_F(CompanyOnCluster, CompanyYearChangedOnOneNodeWhileTwoOtherNodesSave)
{
    constexpr int TERMINALS = 2, SAVES = 200, CHANGES = 40;
    const QString general = generalDatabase();

    std::mutex guard;
    QStringList refused;
    std::atomic<bool> saving{true};
    std::vector<std::thread> terminals;
    for (int t = 0; t < TERMINALS; ++t)
        terminals.emplace_back([&, t] {
            const auto own = terminalOn(1 + t);
            VoucherStore store(*own, company->period);
            for (int n = 0; n < SAVES; ++n) {
                const int v = t * SAVES + n;
                const QDate date = dateOf(v);
                const StoreResult r = store.saveNew(date, proposeNumber(*own, date, Mahsup), Mahsup, linesFor(v));
                if (!r.ok) {
                    const std::lock_guard lock(guard);
                    refused << r.message;
                }
            }
            saving = false;
        });
    QStringList failed;
    int changed = 0;
    {
        const auto own = terminalOn(0);
        db::Connection generalDb;
        generalDb.setPort(port(0));
        generalDb.setDatabase(general);
        ProgramState state;
        state.FIRMA_NO = 1;
        state.CALISMA_YILI = VoucherCompany::YEAR;
        CompanyEntry shown{QStringLiteral("1"), generalDb.select(QStringLiteral("Select PFAD from PARFIR where PFNO=1")).text(0, 0),
                           {}, QString::number(VoucherCompany::YEAR)};
        for (int n = 0; n < CHANGES || (saving && n < 20 * CHANGES); ++n) {
            const CompanyEntry entry{QStringLiteral("1"), QStringLiteral("ABC %1").arg(n), {}, QString::number(VoucherCompany::YEAR)};
            try {
                const QString refusal = changeCompany(*own, generalDb, *own, state, 1, shown, entry).refusal;
                if (refusal.isEmpty()) {
                    ++changed;
                    shown = entry;
                } else
                    failed << refusal;
            } catch (const db::DbError& e) {
                failed << e.message();
            }
        }
    }
    for (std::thread& t : terminals)
        t.join();

    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " of " << (changed + failed.size())
                                  << " changes failed, first: " << failed.value(0).toStdString();
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, first: " << refused.value(0).toStdString();
    EXPECT_EQ(company->count("Select count(distinct HYIL, HAY, HFIS) from MASHAR where HTIP2<100"), TERMINALS * SAVES);
    for (int i = 0; i < nodeCount(); ++i) {
        SCOPED_TRACE(i);
        const QStringList differences = differencesOn(i);
        EXPECT_TRUE(differences.isEmpty()) << differences.size() << " slots differ, first: " << differences.value(0).toStdString();
    }
}

} // namespace

#include "ortavi/core/ServiceReceipt.h"
#include "ortavi/core/StayStore.h"
#include "ortavi/forms/TFEVTAN2.h"
#include "platform/db/ResultSet.h"
#include "tests/ortavi/OrtaviData.h"
#include "tests/ortavi/ReceiptHouse.h"
#include "tests/ortavi/StayRows.h"
#include "tests/support/ClusterTest.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using namespace ortavi;

namespace {

// The guest house kept on a three-node cluster, with desks on different
// nodes: the receipt units and classes of the receipt tests, a room of two
// beds and two guest cards.
class HouseOnCluster : public ReceiptHouse<OrtaviDataOn<ClusterTest>> {
protected:
    void SetUp() override
    {
        ReceiptHouse::SetUp();
        rows::insert(module.MCN1, rows::Room{.no = 101, .beds = 2, .rates = {50, 65, 0, 0, 0}});
        for (int card : {1, 2})
            rows::insert(module.MCN1, rows::Card{.no = card, .name = QStringLiteral("Misafir %1").arg(card)});
    }
    // A desk's own connection to the house, through node i, once the node
    // has everything written so far.
    std::unique_ptr<db::Connection> deskOn(int i)
    {
        auto c = std::make_unique<db::Connection>();
        c->setPort(port(i));
        c->setDatabase(mainDb());
        catchUp(*c);
        return c;
    }
    // Runs `work` on two desks at once, desk d through node d; what either
    // desk was refused is returned.
    QStringList onTwoDesks(const std::function<void(db::Connection& own, int desk)>& work)
    {
        std::mutex guard;
        QStringList errors;
        std::vector<std::thread> desks;
        for (int d = 0; d < 2; ++d)
            desks.emplace_back([&, d] {
                const auto own = deskOn(d);
                try {
                    work(*own, d);
                } catch (const std::exception& e) {
                    const std::lock_guard lock(guard);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (std::thread& d : desks)
            d.join();
        return errors;
    }
    ReceiptRequest teaFor(int n)
    {
        const QList<ServiceClass> classes = ServiceClass::ofUnit(module.MCN1, 2);
        ReceiptRequest r;
        r.unit = 2;
        r.name = QStringLiteral("Konuk");
        r.surname = QString::number(n);
        r.dateText = QStringLiteral("02.01.2009");
        r.lines = ReceiptLines::TOPLAMA(classes, {classes.first().HSINC}, 2);
        return r;
    }
};

// Two desks on two nodes cut 100 receipts each at once. A named lock holds
// on one node only, so both desks took the same next numbers. The receipts
// are numbered 1 to 200, with no gap and none twice.
TEST_F(HouseOnCluster, TwoDesksOnTwoNodesNumberTheirReceiptsWithoutGapOrDuplicate)
{
    constexpr int RECEIPTS = 100;
    const ReceiptRequest request = teaFor(1);
    std::mutex guard;
    QList<int> numbers;
    const QStringList errors = onTwoDesks([&](db::Connection& own, int) {
        ReceiptStore store(own);
        for (int n = 0; n < RECEIPTS; ++n) {
            const int number = store.MAKTABLO(request).number;
            const std::lock_guard lock(guard);
            numbers << number;
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.size() << " refused, first: " << errors.value(0).toStdString();
    std::sort(numbers.begin(), numbers.end());
    QList<int> expected;
    for (int n = 1; n <= 2 * RECEIPTS; ++n)
        expected << n;
    EXPECT_EQ(numbers, expected);
    const auto onLast = deskOn(2);
    EXPECT_EQ(onLast->select(QStringLiteral("Select count(distinct MAKNO), count(*) from MAKBUZ where MAKGNO=2")).integer(0, 0),
              2 * RECEIPTS);
}

// Two desks on two nodes check a guest in on the same bed of the same
// night at the same moment, night after night, both having seen it free:
// each night the bed has one stay, that of whichever desk came first; the
// other is told the bed changed.
TEST_F(HouseOnCluster, TwoCheckInsOfOneBedFromTwoNodesLeaveOneStay)
{
    constexpr int NIGHTS = 30;
    const RoomRates rates{fmt::Money::fromCents(5000), fmt::Money::fromCents(6500), {}, {}, {}};
    std::atomic<int> written{0}, changed{0};
    const QStringList errors = onTwoDesks([&](db::Connection& own, int desk) {
        StayStore store(own);
        for (int n = 0; n < NIGHTS; ++n) {
            // Both desks show the bed free and check a guest in on it.
            const StayWrite w = store.KALYATIR(QDate(2009, 1, 1).addDays(n), {{QStringLiteral("A"), 101, 1}, 0}, 1 + desk, rates);
            written += w == StayWrite::Written;
            changed += w == StayWrite::BedChanged;
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.size() << " refused, first: " << errors.value(0).toStdString();
    const auto onLast = deskOn(2);
    const db::ResultSet nights = onLast->select(QStringLiteral("Select count(*), count(distinct KTAR), count(distinct KINC) from KALAN"));
    EXPECT_EQ(nights.integer(0, 0), NIGHTS);
    EXPECT_EQ(written, NIGHTS);
    EXPECT_EQ(changed, NIGHTS);
    EXPECT_EQ(nights.integer(0, 1), NIGHTS);
    EXPECT_EQ(nights.integer(0, 2), NIGHTS);
}

// The service units form saves unit names on node 0 while two desks on
// nodes 1 and 2 cut receipts of the same unit, each receipt moving the
// unit's number on the same row. The form writes that row under the
// receipts' lock and through the conflict retry, as the receipts do:
// neither side is refused, and no receipt number is lost or taken twice.
TEST_F(HouseOnCluster, UnitFormSavedOnOneNodeWhileReceiptsAreCutOnOthers)
{
    constexpr int RECEIPTS = 40, SAVES = 40;
    const ReceiptRequest request = teaFor(1);
    std::mutex guard;
    QStringList errors;
    std::atomic<bool> cutting{true};
    std::vector<std::thread> desks;
    for (int node : {1, 2})
        desks.emplace_back([&, node] {
            const auto own = deskOn(node);
            ReceiptStore store(*own);
            try {
                for (int n = 0; n < RECEIPTS; ++n)
                    store.MAKTABLO(request);
            } catch (const std::exception& e) {
                const std::lock_guard lock(guard);
                errors << QString::fromUtf8(e.what());
            }
        });
    std::thread stop([&] {
        for (std::thread& d : desks)
            d.join();
        cutting = false;
    });
    TFEVTAN2 form;
    form.TbGRUP.open();
    ASSERT_TRUE(form.TbGRUP.locate(QStringLiteral("HGNO"), 2));
    int saves = 0;
    try {
        for (; saves < SAVES || cutting; ++saves) {
            form.TbGRUP.edit();
            form.TbGRUP.setValue(QStringLiteral("HGAD"), QStringLiteral("KAFETERYA %1").arg(saves));
            form.TbGRUP.post();
        }
    } catch (const std::exception& e) {
        errors << QStringLiteral("form: ") + QString::fromUtf8(e.what());
    }
    stop.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.size() << " refused, first: " << errors.value(0).toStdString();
    const auto onLast = deskOn(0);
    const db::ResultSet unit = onLast->select(QStringLiteral("Select HGMAK, HGAD from HGRUP where HGNO=2"));
    EXPECT_EQ(unit.integer(0, 0), 2 * RECEIPTS);
    EXPECT_EQ(unit.text(0, 1), QStringLiteral("KAFETERYA %1").arg(saves - 1));
    EXPECT_EQ(onLast->select(QStringLiteral("Select count(distinct MAKNO) from MAKBUZ where MAKGNO=2")).integer(0, 0),
              2 * RECEIPTS);
}

} // namespace

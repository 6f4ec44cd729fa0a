#include "ortavi/core/ServiceReceipt.h"
#include "platform/db/ResultSet.h"
#include "platform/format/ConversionError.h"
#include "tests/ortavi/OrtaviData.h"
#include "tests/ortavi/ReceiptHouse.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

using fmt::Money;
using ortavi::InvoiceFigures;
using ortavi::ReceiptLines;
using ortavi::ReceiptRequest;
using ortavi::ReceiptStore;
using ortavi::ServiceClass;

class OrtaviReceipts : public ReceiptHouse<OrtaviData> {
protected:
    // A receipt of the marked classes (by HSNO) of a unit, typed customer.
    ReceiptRequest request(int unit, QSet<int> numbers, int guestType = 2)
    {
        const QList<ServiceClass> classes = ServiceClass::ofUnit(module.MCN1, unit);
        QSet<qint64> marks;
        for (const ServiceClass& c : classes)
            if (numbers.contains(c.HSNO))
                marks << c.HSINC;
        ReceiptRequest r;
        r.unit = unit;
        r.name = QStringLiteral("Ayşe");
        r.surname = QStringLiteral("Kaya");
        r.dateText = QStringLiteral("02.01.2009");
        r.lines = ReceiptLines::TOPLAMA(classes, marks, guestType);
        return r;
    }
    qint64 count(const QString& sql) { return scalar(mainDb(), sql); }
    // Columns of the first receipt, joined by "|".
    QString row(const QString& columns)
    {
        return module.MCN1.select(QStringLiteral("select concat_ws('|',%1) from MAKBUZ order by MINC").arg(columns)).text(0, 0);
    }

    ReceiptStore store{module.MCN1};
};

// The sum and the class list follow the marks and the guest type; a type
// outside 1-5 prices nothing.
TEST_F(OrtaviReceipts, TotalFollowsMarksAndGuestType)
{
    EXPECT_EQ(request(2, {1, 2}, 1).lines.total, Money::fromCents(2500));
    EXPECT_EQ(request(2, {1, 2}, 2).lines.total, Money::fromCents(3100));
    EXPECT_EQ(request(2, {1, 2}, 2).lines.classList, QStringLiteral("Çay,Tost"));
    EXPECT_EQ(request(2, {2}, 2).lines.classList, QStringLiteral("Tost"));
    EXPECT_TRUE(request(2, {}, 2).lines.classList.isEmpty());
    EXPECT_TRUE(request(2, {1, 2}, 7).lines.total.isZero());
}

// The receipt of the typed customer: a kind-2 card, the unit's first
// number, the lines of the marked classes at the guest type's prices.
TEST_F(OrtaviReceipts, ReceiptStoresCardNumberAndLines)
{
    const ortavi::StoredReceipt stored = store.MAKTABLO(request(2, {1, 2}));
    EXPECT_EQ(stored.number, 1);
    const db::ResultSet card = module.MCN1.select(QStringLiteral("select MISNO,MISTIP,MISTIP9,MISAD,MISOYAD from MISKAY"));
    ASSERT_EQ(card.rowCount(), 1);
    EXPECT_EQ(card.integer(0, 0), stored.guest);
    EXPECT_EQ(card.integer(0, 1), 2);
    EXPECT_EQ(card.integer(0, 2), 2);
    EXPECT_EQ(card.text(0, 3), QStringLiteral("Ayşe"));
    EXPECT_EQ(row(QStringLiteral("MAKGNO,MAKNO,MAKUTP,MAKGTUT,MAKMISNO,MAKODA,date(MAKTAR),MAKAD,MAKSOY")),
              QStringLiteral("2|1|2|31|1|0|2009-01-02|Ayşe|Kaya"));
    EXPECT_EQ(row(QStringLiteral("MAKIS1,MAKAC1,MAKTUT1,MAKIS2,MAKAC2,MAKTUT2,MAKIS3,MAKAC3,MAKTUT3")),
              QStringLiteral("1|Çay|6|2|Tost|25|0||0"));
    EXPECT_EQ(count(QStringLiteral("select HGMAK from HGRUP where HGNO=2")), 1);
}

// Each unit numbers its receipts on its own.
TEST_F(OrtaviReceipts, EachUnitNumbersItsOwnReceipts)
{
    EXPECT_EQ(store.MAKTABLO(request(2, {1})).number, 1);
    EXPECT_EQ(store.MAKTABLO(request(2, {2})).number, 2);
    EXPECT_EQ(store.MAKTABLO(request(3, {1})).number, 1);
    EXPECT_EQ(count(QStringLiteral("select HGMAK from HGRUP where HGNO=2")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ")), 3);
}

// The number is read when the receipt is stored, not when the form showed
// it: another station's receipt in between is not overwritten.
TEST_F(OrtaviReceipts, NumberIsReadFreshAtStoring)
{
    const ReceiptRequest prepared = request(2, {1});
    module.MCN1.exec(QStringLiteral("update HGRUP set HGMAK=7 where HGNO=2"));
    EXPECT_EQ(store.MAKTABLO(prepared).number, 8);
}

// The connection is cut right after the receipt's commit: the receipt is
// looked for on a new connection and reported stored, so nobody cuts it
// again; cut before the commit, it is reported not stored.
TEST_F(OrtaviReceipts, ReceiptWhoseCommitIsCutOffIsReportedAsWhatWasStored)
{
    for (const auto moment : {db::Connection::CommitMoment::After, db::Connection::CommitMoment::Before}) {
        cutCommitAt(module.MCN1, moment);
        const bool after = moment == db::Connection::CommitMoment::After;
        if (after)
            EXPECT_EQ(store.MAKTABLO(request(2, {1})).number, 1);
        else
            EXPECT_THROW(store.MAKTABLO(request(2, {1})), db::DbError);
        module.MCN1.setCommitFault({});
        EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ where MAKGNO=2")), 1);
    }
}

// A receipt whose outcome cannot be told (the server out of reach right
// after its commit) names the customer, the date and the amount to look
// for: its number may hold another desk's receipt by the time anyone looks.
TEST_F(OrtaviReceipts, ReceiptOfUnknownOutcomeNamesItsCustomerNotANumber)
{
    cutCommitUnheard(module.MCN1);
    try {
        store.MAKTABLO(request(2, {1, 2}));
        ADD_FAILURE() << "reported stored";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("MAKBUZUN KAYDEDİLİP KAYDEDİLMEDİĞİ ANLAŞILAMADI"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Müşteri : Ayşe Kaya  Tarih : 02.01.2009  Tutar : 31")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("Makbuz No"))) << e.message().toStdString();
    }
    module.MCN1.setCommitFault({});
    EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ")), 1);
}

// Desk A's connection drops as it sends COMMIT, before the server has it;
// desk B then stores its own receipt under the same key and number. A's
// outcome is told by its own mark on the lock row, not by "a receipt with
// this number": A hears that nothing was stored, and B's receipt stays B's.
TEST_F(OrtaviReceipts, ReceiptCutOffWhileAnotherDeskTakesItsNumberIsToldNotStored)
{
    db::Connection deskB;
    deskB.setDatabase(mainDb());
    ReceiptRequest other = request(2, {2});
    other.name = QStringLiteral("Mehmet");
    module.MCN1.setCommitFault([&](db::Connection& own, db::Connection::CommitMoment now) {
        if (now != db::Connection::CommitMoment::Before)
            return;
        admin().exec(QStringLiteral("KILL CONNECTION %1").arg(own.select(QStringLiteral("Select connection_id()")).integer(0, 0)));
        EXPECT_EQ(ReceiptStore(deskB).MAKTABLO(other).number, 1);
    });
    try {
        const int number = store.MAKTABLO(request(2, {1})).number;
        ADD_FAILURE() << "reported stored as receipt " << number;
    } catch (const db::CommitUnknown& e) {
        ADD_FAILURE() << "reported unknown: " << e.message().toStdString();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("hiçbir şey kaydedilmedi"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("kaydedilmiş de olabilir"))) << e.message().toStdString();
    }
    module.MCN1.setCommitFault({});
    EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ where MAKGNO=2")), 1);
    EXPECT_EQ(row(QStringLiteral("MAKNO,MAKAD")), QStringLiteral("1|Mehmet"));
    // The next receipt of A takes the next number.
    EXPECT_EQ(store.MAKTABLO(request(2, {1})).number, 2);
}

// Desk A's commit lands and its connection drops before A hears of it;
// desk B, waiting for the lock, takes it at once and commits a later
// count while A's check runs. A's own value, committed, is read before the
// locking read that would wait behind B: A is told its receipt was stored,
// not "cannot tell".
TEST_F(OrtaviReceipts, ReceiptCutAtCommitBesideASecondDeskIsToldStored)
{
    db::Connection deskB;
    deskB.setDatabase(mainDb());
    ReceiptRequest other = request(2, {2});
    other.name = QStringLiteral("Mehmet");
    std::future<int> b;
    module.MCN1.setCommitFault([&](db::Connection& own, db::Connection::CommitMoment now) {
        if (now != db::Connection::CommitMoment::After)
            return;
        admin().exec(QStringLiteral("KILL CONNECTION %1").arg(own.select(QStringLiteral("Select connection_id()")).integer(0, 0)));
        // B holds the lock, its later count written, when A's check reads,
        // and commits it a moment later.
        std::promise<void> locked;
        deskB.setCommitFault([&locked](db::Connection&, db::Connection::CommitMoment at) {
            if (at != db::Connection::CommitMoment::Before)
                return;
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        });
        b = std::async(std::launch::async, [&] { return ReceiptStore(deskB).MAKTABLO(other).number; });
        locked.get_future().wait();
        throw db::DbError(QStringLiteral("bağlantı koptu"), 2013, QStringLiteral("COMMIT"));
    });
    try {
        EXPECT_EQ(store.MAKTABLO(request(2, {1})).number, 1);
    } catch (const db::DbError& e) {
        ADD_FAILURE() << "told: " << e.message().toStdString();
    }
    module.MCN1.setCommitFault({});
    EXPECT_EQ(b.get(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ where MAKGNO=2")), 2);
}

// The server ended the desk's idle connection (its wait_timeout overnight,
// or a restart): the next receipt is stored on a new connection instead of
// failing with "may or may not be stored" for work that never left.
TEST_F(OrtaviReceipts, ReceiptOnAConnectionTheServerClosedIsStored)
{
    EXPECT_EQ(store.MAKTABLO(request(2, {1})).number, 1);
    const qint64 id = module.MCN1.select(QStringLiteral("Select connection_id()")).integer(0, 0);
    admin().exec(QStringLiteral("KILL CONNECTION %1").arg(id));
    EXPECT_EQ(store.MAKTABLO(request(2, {1})).number, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ where MAKGNO=2")), 2);
}

// A refused receipt stores nothing and consumes no number; an eleventh line
// would not fit the row, so it is refused rather than dropped.
TEST_F(OrtaviReceipts, RefusedReceiptStoresNothing)
{
    for (int n = 3; n <= 11; ++n)
        addClass(2, n, QStringLiteral("Ek%1").arg(n), 1, 1);
    ReceiptRequest noName = request(2, {1});
    noName.name = QStringLiteral("  ");
    ReceiptRequest badDate = request(2, {1});
    badDate.dateText = QStringLiteral("31.02.2009");
    QSet<int> eleven;
    for (int n = 1; n <= 11; ++n)
        eleven << n;
    const std::pair<ReceiptRequest, QString> cases[] = {
        {noName, QStringLiteral("AD,  SOYAD    Kısmını  boş  geçmeyiniz .....!  ")},
        {request(2, {}), QStringLiteral("SEÇİLİ  işlem Yok .....!  ")},
        {badDate, QStringLiteral("Tarih hatalı: \"31.02.2009\" .....!  ")},
        {request(2, eleven), QStringLiteral("Bir makbuza en çok 10 işlem yazılabilir; 11 işlem seçili .....!  ")}};
    for (const auto& [r, message] : cases) {
        EXPECT_EQ(ReceiptStore::refusal(r), message);
        EXPECT_THROW(store.MAKTABLO(r), fmt::ConversionError);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from MAKBUZ")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MISKAY")), 0);
    EXPECT_EQ(count(QStringLiteral("select HGMAK from HGRUP where HGNO=2")), 0);
    // Ten lines fit.
    eleven.remove(11);
    EXPECT_EQ(store.MAKTABLO(request(2, eleven)).number, 1);
}

// A picked card keeps its number; edited afterwards, the customer gets a
// new card of kind 1 which the receipt carries.
TEST_F(OrtaviReceipts, PickedCardEditedYieldsNewKindOneCard)
{
    rows::Card card;
    card.no = 40;
    card.type = 2;
    card.name = QStringLiteral("Ayşe");
    card.surname = QStringLiteral("Kaya");
    rows::insert(module.MCN1, card);
    ReceiptRequest picked = request(2, {1});
    picked.cardKind = 1;
    picked.pickedCard = 40;
    picked.pickedName = QStringLiteral("Ayşe");
    picked.pickedSurname = QStringLiteral("Kaya");
    EXPECT_EQ(store.MAKTABLO(picked).guest, 40);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MISKAY")), 1);

    picked.surname = QStringLiteral("Kaya'lı");
    const ortavi::StoredReceipt edited = store.MAKTABLO(picked);
    EXPECT_EQ(edited.guest, 41);
    EXPECT_EQ(count(QStringLiteral("select MISTIP9 from MISKAY where MISNO=41")), 1);
    EXPECT_EQ(count(QStringLiteral("select MAKMISNO from MAKBUZ where MAKNO=2")), 41);
}

// The invoice figures: the price shared over persons and days, the cent
// the rounding leaves as difference; nothing or 0 persons count as 1.
TEST(OrtaviInvoiceFigures, PriceIsSharedOverPersonsAndDays)
{
    const InvoiceFigures f = InvoiceFigures::HESAP9(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("100,00"), {});
    EXPECT_EQ(f.unitPrice, Money::fromCents(3333));
    EXPECT_EQ(f.lineTotal, Money::fromCents(9999));
    EXPECT_EQ(f.difference, Money::fromCents(1));
    const InvoiceFigures empty = InvoiceFigures::HESAP9({}, QStringLiteral("0"), QStringLiteral("1.250,50"), QStringLiteral("."));
    EXPECT_EQ(empty.persons, 1);
    EXPECT_EQ(empty.days, 1);
    EXPECT_EQ(empty.unitPrice, Money::fromCents(125050));
    EXPECT_TRUE(InvoiceFigures::HESAP9({}, {}, {}, {}).unitPrice.isZero());
}

// A fraction from 0.49 of a cent up rounds up, as the price rounding did.
TEST(OrtaviInvoiceFigures, PriceRoundingToCents)
{
    const std::tuple<qint64, int, qint64> cases[] = {
        {469, 2, 235}, {10000, 3, 3333}, {20000, 3, 6667}, {100, 7, 14}, {-469, 2, -235}, {4689, 10, 469}, {4688, 10, 469}, {4684, 10, 468}};
    for (const auto& [amount, n, price] : cases)
        EXPECT_EQ(ortavi::YUV2(Money::fromCents(amount), n).cents(), price) << amount << "/" << n;
}

} // namespace

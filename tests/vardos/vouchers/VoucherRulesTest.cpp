#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/books/BookVariant.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/ShownRow.h"
#include "vardos/vouchers/DocumentClass.h"
#include "vardos/vouchers/VoucherHeader.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <functional>

using namespace vardos;

namespace {

TEST(DocumentClassRule, MainCodeDecidesSaleOrPurchase)
{
    struct Case { int m11, m12; DocumentClass expected; int side; };
    const Case cases[] = {{600, 1, Sale, 2},      {609, 1, Sale, 2},     {340, 1, Sale, 2},   {350, 2, Sale, 2},
                          {153, 5, Sale, 2},      {153, 1, Purchase, 1}, {610, 1, Purchase, 1}, {150, 1, Purchase, 1},
                          {770, 1, Purchase, 1},  {126, 1, Purchase, 1}, {264, 1, Purchase, 1}, {255, 1, Purchase, 1},
                          {302, 1, Purchase, 1},  {191, 1, NoDocument, 7}, {120, 1, NoDocument, 7}, {771, 1, NoDocument, 7}};
    for (const Case& k : cases) {
        // A code in neither class keeps the grid's side indicator.
        const ALIS_SATIS rule(k.m11, k.m12, 7);
        EXPECT_EQ(rule.documentClass(), k.expected) << k.m11 << "/" << k.m12;
        EXPECT_EQ(rule.side, k.side) << k.m11 << "/" << k.m12;
    }
}

TEST(PeriodSlotRule, MonthOpeningClosingAndNextYear)
{
    EXPECT_EQ(periodSlot(2026, 3, OrdinaryVoucher, 2026), 3);
    EXPECT_EQ(periodSlot(2027, 1, OrdinaryVoucher, 2026), 13);
    EXPECT_EQ(periodSlot(2026, 1, OpeningVoucher, 2026), 0);
    EXPECT_EQ(periodSlot(2026, 12, ClosingVoucher, 2026), CLOSING_SLOT);
    EXPECT_EQ(numberText(5301), QStringLiteral("05301"));
    EXPECT_EQ(numberText(12), QStringLiteral("00012"));
}

// One class rule for both years a company holds rows of: number 1 is the
// opening voucher on the working year's first day and on the next year's,
// which feeds no slot until the carry makes it the working year's; number 1
// of the next January is kept for that voucher when a voucher is typed.
TEST(PeriodSlotRule, OpeningVoucherOfTheWorkingAndTheNextYear)
{
    const PostingPeriod period = PostingPeriod::ofYear(2026);
    const struct {
        QDate date;
        int number;
        VoucherClass voucherClass;
        int slot;
        int savedFrom;
    } cases[] = {
        {QDate(2026, 1, 1), 1, OpeningVoucher, 0, 1},
        {QDate(2026, 1, 5), 1, OrdinaryVoucher, 1, 1},
        {QDate(2027, 1, 1), 1, OpeningVoucher, NO_SLOT, 2},
        {QDate(2027, 1, 15), 1, OrdinaryVoucher, 13, 2},
        {QDate(2027, 1, 1), 1301, OrdinaryVoucher, 13, 1301},
        {QDate(2027, 2, 1), 1, OrdinaryVoucher, 14, 1},
        {QDate(2026, 12, 31), 99999, ClosingVoucher, CLOSING_SLOT, 99999},
        {QDate(2027, 12, 31), 99999, OrdinaryVoucher, 24, 99999},
    };
    for (const auto& k : cases) {
        const VoucherClass c = voucherClass(k.date, k.number, period);
        EXPECT_EQ(c, k.voucherClass) << k.date.toString().toStdString() << " " << k.number;
        EXPECT_EQ(periodSlot(k.date.year(), k.date.month(), c, 2026), k.slot) << k.date.toString().toStdString();
        EXPECT_EQ(firstNumberToTry(k.date, k.number, period), k.savedFrom) << k.date.toString().toStdString();
    }
}

TEST(SalesPurchaseRule, OnlyCounterpartyRowsOfASaleOrPurchaseCount)
{
    const fmt::Money d = fmt::Money::fromCents(1000), k = fmt::Money::fromCents(250);
    EXPECT_EQ(salesPurchase(5, Sale, d, k).sales, fmt::Money::fromCents(1250));
    EXPECT_EQ(salesPurchase(5, Purchase, d, k).purchases, fmt::Money::fromCents(1250));
    EXPECT_TRUE(salesPurchase(5, NoDocument, d, k).isZero());
    EXPECT_TRUE(salesPurchase(0, Sale, d, k).isZero());
}

class NumberProposal : public VoucherTest {};

TEST_F(NumberProposal, LargestOfTheDayAndKindPlusOne)
{
    VoucherCompany& c = *company;
    const QVector<VoucherLine> lines = {c.line(c.bank, 1, 0), c.line(c.customer, 0, 1)};
    EXPECT_EQ(proposeNumber(c.db, day(9, 3), Mahsup), 9301);
    EXPECT_EQ(proposeNumber(c.db, day(9, 3), Tahsil), 9101);
    ASSERT_TRUE(c.store().saveNew(day(9, 3), 9301, Mahsup, lines).ok);
    ASSERT_TRUE(c.store().saveNew(day(9, 3), 9302, Mahsup, lines).ok);
    EXPECT_EQ(proposeNumber(c.db, day(9, 3), Mahsup), 9303);
    EXPECT_EQ(proposeNumber(c.db, day(9, 4), Mahsup), 9301);
    EXPECT_EQ(proposeNumber(c.db, day(9, 3), Tediye), 9201);
    // Not capped at the top of the range.
    ASSERT_TRUE(c.store().saveNew(day(9, 3), 9399, Mahsup, lines).ok);
    EXPECT_EQ(proposeNumber(c.db, day(9, 3), Mahsup), 9400);
    // The free-number search may leave the range too.
    EXPECT_EQ(freeNumber(c.db, VoucherCompany::YEAR, 3, 9399), 9400);
}

// The free-number search reads the used numbers in batches: a run of taken
// numbers longer than a batch is walked to its end, and a gap anywhere in it
// is found; other months do not count.
TEST_F(NumberProposal, FreeNumberSearchWalksLongRunsOfTakenNumbers)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Insert Into MASHAR (HINC,HYIL,HAY,HFIS,HSIR) Select seq, 2026, 3, 9300+seq, 20 "
                             "from seq_1_to_130 where seq<>75"));
    c.db.exec(QStringLiteral("Insert Into MASHAR (HINC,HYIL,HAY,HFIS,HSIR) Select 1000+seq, 2026, 4, 9430+seq, 20 from seq_1_to_5"));
    EXPECT_EQ(freeNumber(c.db, VoucherCompany::YEAR, 3, 9301), 9375);
    EXPECT_EQ(freeNumber(c.db, VoucherCompany::YEAR, 3, 9376), 9431);
    EXPECT_EQ(freeNumber(c.db, VoucherCompany::YEAR, 3, 9500), 9500);
    EXPECT_EQ(proposeNumber(c.db, day(9, 3), Mahsup), 9400);
}

// The opening number taken: a second voucher 1 on the period start is an
// ordinary voucher 2 of January.
TEST_F(NumberProposal, SecondOpeningVoucherBecomesOrdinary)
{
    VoucherCompany& c = *company;
    const QVector<VoucherLine> lines = {c.line(c.bank, 1, 0), c.line(c.customer, 0, 1)};
    ASSERT_TRUE(c.store().saveNew(day(1, 1), 1, Mahsup, lines).ok);
    const StoreResult r = c.store().saveNew(day(1, 1), 1, Mahsup, lines);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HFIS=2 and HTIP2=1"), 2);
    EXPECT_EQ(c.slot(c.bank, 1).MBORC, M(1));
    EXPECT_EQ(c.slot(c.bank, 0).MBORC, M(1));
}

// The period comes from the program state (written with the date
// separator) and the period start year of PARAM1.
TEST_F(NumberProposal, PeriodFollowsProgramStateAndParameters)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Update PARAM1 set PRBYIL=2025 where PRKEY=1"));
    state().TARIH_AYRACI = QStringLiteral("/");
    state().DONEM_BASI = QStringLiteral("01/01/2026");
    const PostingPeriod p = PostingPeriod::current(c.db, state());
    EXPECT_EQ(p.DONEM_BASI, day(1, 1));
    EXPECT_EQ(p.PRBYIL, 2025);
    EXPECT_EQ(p.closingDate(), day(31, 12));
    EXPECT_EQ(p.dateText(day(5, 3)), QStringLiteral("05/03/2026"));
    EXPECT_EQ(voucherClass(day(1, 1), 1, p), OpeningVoucher);
    EXPECT_EQ(voucherClass(day(31, 12), 99999, p), ClosingVoucher);
    EXPECT_EQ(voucherClass(day(31, 12), 1, p), OrdinaryVoucher);
}


// The working month moves only forward. The entry form read it when it
// opened; another terminal may have moved it on since, or carried the
// year, and the advance wrote the month after the one read over that.
class LockRowWrites : public VoucherTest {
protected:
    qint64 param(const char* column)
    {
        return company->count(QStringLiteral("Select %1 from PARAM1 where PRKEY=1").arg(QLatin1String(column)));
    }
};

TEST_F(LockRowWrites, WorkingMonthAdvanceNeverMovesItBack)
{
    constexpr int Y = VoucherCompany::YEAR;
    const struct {
        const char* what;
        QString meanwhile;
        int year, month;
    } cases[] = {
        {"nothing", {}, Y, 4},
        {"advanced further", QStringLiteral("Update PARAM1 set PRSAY=5 where PRKEY=1"), Y, 5},
        {"year carried", QStringLiteral("Update PARAM1 set PRBYIL=%1, PRSYIL=%1, PRSAY=1 where PRKEY=1").arg(Y + 1), Y + 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company->db.exec(QStringLiteral("Update PARAM1 set PRBYIL=%1, PRSYIL=%1, PRSAY=3 where PRKEY=1").arg(Y));
        const WorkingMonth shown = WorkingMonth::read(company->db);
        if (!c.meanwhile.isEmpty())
            company->db.exec(c.meanwhile);
        shown.advance(company->db);
        EXPECT_EQ(param("PRSYIL"), c.year);
        EXPECT_EQ(param("PRSAY"), c.month);
    }
}

// Every write of the lock row goes through the conflict retry: on a
// cluster an autocommit write of it failed with a deadlock a third of the
// time while other nodes saved. Here a trigger raises the deadlock once.
TEST_F(LockRowWrites, WritesOfTheLockRowAreRunAgainAfterAConflict)
{
    const struct {
        const char* what;
        const char* column;
        qint64 written;
        std::function<void(db::Connection&)> write;
    } cases[] = {
        {"working month", "PRSAY", 2, [](db::Connection& c) { WorkingMonth::read(c).advance(c); }},
        {"book variant", "PRDEFTIP", 5, [](db::Connection& c) { storeBookVariant(c, 5); }},
        {"shown parameters", "PRESBAY", 7, [](db::Connection& c) {
             ShownRow p(QStringLiteral("PARAM1"), QStringLiteral("PRKEY=1"));
             p.read(c, {QStringLiteral("PRESBAY")});
             p.setValue(QStringLiteral("PRESBAY"), 7);
             EXPECT_TRUE(p.store(c));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company->db.exec(QStringLiteral("Update PARAM1 set PRSAY=1, PRSYIL=PRBYIL where PRKEY=1"));
        company->db.exec(QStringLiteral("Set @conflict=null"));
        company->db.exec(QStringLiteral("Create trigger CONFLICT before update on PARAM1 for each row begin if "
                                        "@conflict is null and NEW.%1<>OLD.%1 then set @conflict=1; signal sqlstate "
                                        "'40001' set mysql_errno=1213, message_text='Deadlock found'; end if; end")
                             .arg(QLatin1String(c.column)));
        EXPECT_NO_THROW(c.write(company->db));
        company->db.exec(QStringLiteral("Drop trigger CONFLICT"));
        EXPECT_EQ(company->count("Select Count(@conflict)"), 1);
        EXPECT_EQ(param(c.column), c.written);
    }
}

} // namespace

#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/periodend/YearEnd.h"
#include "vardos/vouchers/VoucherNumber.h"

using namespace vardos;

namespace {

constexpr int Y = 2008, N = 2009;

fmt::Money M(double amount) { return fmt::Money::fromDouble(amount); }

class YearEndRun : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        for (int no : {1, 2, 3})
            addCompany(no, Y);
        selectCompany(1, Y);
    }
    VoucherCompany& c(int no) { return *companies.at(no); }
    YearEndResult run(YearEndSteps steps, int first, int last, int newYear = N)
    {
        YearEnd y(module.Mcn2, module.Mcn1, state().serverLogin(), {state().DB_KOK, Y, newYear, QStringLiteral(".")});
        return y.run(steps, first, last);
    }
    void setSlot(VoucherCompany& co, qint64 account, int slot, double debit, double credit)
    {
        co.db.exec(QStringLiteral("Update MASTER2 set MBORC=%1, MALCK=%2 where M2REF=%3 and M2SIR=%4")
                       .arg(debit).arg(credit).arg(account).arg(slot));
    }
    qint64 PFYIL(int no)
    {
        return module.Mcn2.select(QStringLiteral("select PFYIL from PARFIR where PFNO=%1").arg(no)).integer(0, 0);
    }
    QString current() const { return state().DB_KOK + QStringLiteral("001"); }
};

// The worked example: the year's net balance becomes the opening amounts
// and slot 0, the months of the new year move down, the old year's
// vouchers give way to one opening voucher, and the parameters and the
// working year move on. An AD account is carried without voucher rows; a
// counterparty card's sales sums move with their months.
TEST_F(YearEndRun, CarryMovesBalancesMonthsAndVouchersIntoTheNewYear)
{
    VoucherCompany& co = c(1);
    co.db.exec(QStringLiteral("Update MASTER1 set DEVB=100 where MREF=%1").arg(co.customer));
    setSlot(co, co.customer, 3, 900, 0);
    setSlot(co, co.customer, 7, 0, 400);
    setSlot(co, co.customer, 13, 50, 0);
    setSlot(co, co.customer, 20, 0, 30);
    setSlot(co, co.usBank, 5, 0, 25);
    // A balanced year: nothing carried, no voucher rows.
    setSlot(co, co.bank, 2, 70, 0);
    setSlot(co, co.bank, 4, 0, 70);
    const qint64 card = co.cards.at(0);
    co.db.exec(QStringLiteral("Update MASTER2 set MDO1=70 where M2REF=%1 and M2SIR=3").arg(card));
    co.db.exec(QStringLiteral("Update MASTER2 set MDO1=40 where M2REF=%1 and M2SIR=14").arg(card));
    insertRow(co.db, QDate(N, 1, 2), 5, co.sales, 0, 12);
    insertRow(co.db, QDate(Y, 12, 31), 7, co.sales, 0, 13);
    co.db.exec(QStringLiteral("Update PARAM1 set PRSAY=11, PRSYIL=%1, PRESBAY=1, PRESBYIL=%1, PRESSAY=6, PRESSYIL=%1").arg(Y));

    const YearEndResult r = run(YearEndSteps::Carry, 1, 1);
    ASSERT_TRUE(r.range.ok) << r.range.message.toStdString();
    EXPECT_TRUE(r.refused.isEmpty());

    EXPECT_EQ(co.column(co.customer, QStringLiteral("DEVB")), M(600));
    EXPECT_EQ(co.column(co.customer, QStringLiteral("DEVA")), M(0));
    EXPECT_EQ(co.slot(co.customer, 0), (SlotTotals{M(600), M(0), {}, {}}));
    EXPECT_EQ(co.slot(co.customer, 1), (SlotTotals{M(50), M(0), {}, {}}));
    EXPECT_EQ(co.slot(co.customer, 8), (SlotTotals{M(0), M(30), {}, {}}));
    EXPECT_EQ(co.count(QStringLiteral("select count(*) from MASTER2 where M2SIR>=9 and (MBORC<>0 or MALCK<>0 or MDO1<>0 or MDO2<>0)")), 0);
    EXPECT_EQ(co.column(co.usBank, QStringLiteral("DEVA")), M(25));
    EXPECT_EQ(co.column(co.bank, QStringLiteral("DEVB")), M(0));
    EXPECT_EQ(co.slot(card, 2).MDO1, M(40));
    EXPECT_EQ(co.slot(card, 3).MDO1, M(0));
    EXPECT_EQ(co.slot(card, 14).MDO1, M(0));

    // One opening row, for the TL account only; the January voucher stays.
    const db::ResultSet rows = co.db.select(
        QStringLiteral("select HTAR, HFIS, HTIP1, HTIP2, HESREF, HBORC, HALCK, HAC, HTARX, HESKOD from MASHAR order by HTAR, HINC"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.date(0, 0), QDate(N, 1, 1));
    EXPECT_EQ(rows.integer(0, 1), 1);
    EXPECT_EQ(rows.integer(0, 2), 5);
    EXPECT_EQ(rows.integer(0, 3), 101);
    EXPECT_EQ(rows.integer(0, 4), co.customer);
    EXPECT_EQ(rows.money(0, 5), M(600));
    EXPECT_EQ(rows.money(0, 6), M(0));
    EXPECT_EQ(rows.text(0, 7), QStringLiteral("2008 Yılından Devir"));
    EXPECT_EQ(rows.text(0, 8), QStringLiteral("01.01.2009"));
    EXPECT_EQ(rows.text(0, 9), QStringLiteral("TL.120.00001.000001"));
    EXPECT_EQ(rows.date(1, 0), QDate(N, 1, 2));

    const db::ResultSet par = co.db.select(
        QStringLiteral("select PRYIL,PRBAY,PRBYIL,PRSAY,PRSYIL,PRESBAY,PRESBYIL,PRESSAY,PRESSYIL from PARAM1 where PRKEY=1"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(par.integer(0, i), (QList<int>{N, 1, N, 1, N, 0, 0, 0, 0}).at(i)) << i;
    EXPECT_EQ(PFYIL(1), N);
    EXPECT_EQ(PFYIL(2), Y);
    EXPECT_EQ(module.Mcn1.database(), current());
}

// The closing voucher is written and removed with the year: the carry of a
// company whose working month already stands in year N keeps that month.
TEST_F(YearEndRun, WorkingMonthInTheNewYearStays)
{
    c(2).db.exec(QStringLiteral("Update PARAM1 set PRSAY=2, PRSYIL=%1").arg(N));
    ASSERT_TRUE(run(YearEndSteps::Carry, 2, 2).range.ok);
    const db::ResultSet par = c(2).db.select(QStringLiteral("select PRYIL,PRBAY,PRBYIL,PRSAY,PRSYIL from PARAM1"));
    EXPECT_EQ(par.integer(0, 0), N);
    EXPECT_EQ(par.integer(0, 1), 1);
    EXPECT_EQ(par.integer(0, 2), N);
    EXPECT_EQ(par.integer(0, 3), 2);
    EXPECT_EQ(par.integer(0, 4), N);
    EXPECT_EQ(c(2).count(QStringLiteral("select count(*) from MASHAR where HFIS=99999")), 0);
}

// After the carry the month slots hold exactly what a rebuild of the new
// year computes from the vouchers left, cards' sums included: vouchers
// posted through the voucher engine in both years, then carried.
TEST_F(YearEndRun, CarriedMonthsMatchARebuildOfTheNewYear)
{
    VoucherCompany& co = c(1);
    int n = 0;
    for (const QDate& date : {QDate(Y, 3, 5), QDate(Y, 12, 30), QDate(N, 1, 15), QDate(N, 6, 3), QDate(N, 8, 31)}) {
        const double amount = 100.0 + 17.35 * ++n;
        const StoreResult s = co.store().saveNew(
            date, proposeNumber(co.db, date, Mahsup), Mahsup,
            {co.cardLine(co.sales, co.cards.at(n % 3), 0, amount), co.cardLine(co.customer, co.cards.at(n % 3), amount, 0),
             co.line(co.expense, 9.99 * n, 0), co.line(co.bank, 0, 9.99 * n)});
        ASSERT_TRUE(s.ok) << s.message.toStdString();
    }
    ASSERT_TRUE(run(YearEndSteps::Carry, 1, 1).range.ok);
    const PeriodTotals carried = storedTotals(co.db);
    ASSERT_TRUE(PeriodRebuild(co.db, N, 1, 20).run());
    const QStringList differences = totalsDifferences(storedTotals(co.db), carried);
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    EXPECT_EQ(co.count(QStringLiteral("select count(*) from MASHAR where HYIL=%1").arg(Y)), 0);
}

// A second run of the same years carries nothing twice: every company is
// refused by name with its year, and nothing of it changes.
TEST_F(YearEndRun, SecondRunRefusesTheCarriedCompanies)
{
    c(1).db.exec(QStringLiteral("Update MASTER1 set DEVB=100 where MREF=%1").arg(c(1).customer));
    setSlot(c(1), c(1).customer, 13, 50, 0);
    ASSERT_TRUE(run(YearEndSteps::Carry, 1, 3).range.ok);
    const PeriodTotals before = storedTotals(c(1).db);
    const qint64 rows = c(1).count(QStringLiteral("select count(*) from MASHAR"));

    const YearEndResult again = run(YearEndSteps::Carry, 1, 3);
    EXPECT_TRUE(again.range.ok);
    EXPECT_EQ(again.refused.size(), 3);
    EXPECT_EQ(again.refused.value(0), QStringLiteral("Firma  -  001 :  çalışma yılı 2009 , 2008 değil  -  devir yapılmadı"));
    EXPECT_TRUE(totalsDifferences(before, storedTotals(c(1).db)).isEmpty());
    EXPECT_EQ(c(1).count(QStringLiteral("select count(*) from MASHAR")), rows);
    EXPECT_EQ(c(1).column(c(1).customer, QStringLiteral("DEVB")), M(100));
    EXPECT_EQ(PFYIL(1), N);

    // A company whose parameters alone are in another year is refused too.
    module.Mcn2.exec(QStringLiteral("update PARFIR set PFYIL=%1 where PFNO=2").arg(Y));
    const YearEndResult mixed = run(YearEndSteps::Carry, 2, 2);
    EXPECT_EQ(mixed.refused.value(0), QStringLiteral("Firma  -  002 :  çalışma yılı 2009 , 2008 değil  -  devir yapılmadı"));
    EXPECT_EQ(PFYIL(2), Y);
}

// A failure in the third company's last step leaves that company wholly in
// the old year (its PARFIR row included), the first two carried, and the
// connection back on the current company.
TEST_F(YearEndRun, FailingCompanyStaysInTheOldYear)
{
    for (int no : {1, 2, 3}) {
        c(no).db.exec(QStringLiteral("Update MASTER1 set DEVB=100 where MREF=%1").arg(c(no).customer));
        insertRow(c(no).db, QDate(Y, 5, 1), 5, c(no).sales, 0, 12);
    }
    admin().exec(QStringLiteral("CREATE TRIGGER `%1`.yearend_fails BEFORE UPDATE ON `%1`.PARAM1 FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='injected'")
                     .arg(state().DB_KOK + QStringLiteral("003")));
    const YearEndResult r = run(YearEndSteps::Carry, 1, 3);
    EXPECT_FALSE(r.range.ok);
    EXPECT_EQ(r.range.done, 2);
    EXPECT_TRUE(r.range.message.startsWith(QStringLiteral("Firma  -  003 :  "))) << r.range.message.toStdString();
    EXPECT_EQ(PFYIL(1), N);
    EXPECT_EQ(PFYIL(2), N);
    EXPECT_EQ(PFYIL(3), Y);
    EXPECT_EQ(c(3).count(QStringLiteral("select count(*) from MASHAR where HYIL=%1").arg(Y)), 1);
    EXPECT_EQ(c(3).count(QStringLiteral("select count(*) from MASHAR where HYIL=%1").arg(N)), 0);
    EXPECT_EQ(c(3).count(QStringLiteral("select PRYIL from PARAM1")), Y);
    EXPECT_EQ(c(3).slot(c(3).customer, 0).MBORC, M(0));
    EXPECT_EQ(c(2).slot(c(2).customer, 0).MBORC, M(100));
    EXPECT_EQ(module.Mcn1.database(), current());
}

// Input is checked before anything starts: the carry only into the next
// year and only on a plain database stem; the single steps take any year.
TEST_F(YearEndRun, RefusedInputChangesNothing)
{
    struct Case {
        QString stem;
        int newYear;
        YearEndSteps steps;
        bool refused;
    };
    const QString stem = state().DB_KOK;
    for (const Case& k : {Case{stem, N + 1, YearEndSteps::Carry, true}, Case{stem, Y, YearEndSteps::Carry, true},
                          Case{stem + QStringLiteral("`x"), N, YearEndSteps::Carry, true},
                          Case{QString(), N, YearEndSteps::Parameters, true},
                          Case{stem, N + 3, YearEndSteps::Parameters, false},
                          Case{stem, N + 3, YearEndSteps::WorkingYear, false}}) {
        const YearEnd y(module.Mcn2, module.Mcn1, state().serverLogin(), {k.stem, Y, k.newYear});
        EXPECT_EQ(!y.refusal(k.steps).isEmpty(), k.refused) << k.stem.toStdString() << ' ' << k.newYear;
    }
    const YearEndResult r = run(YearEndSteps::Carry, 1, 3, N + 1);
    EXPECT_EQ(r.range.done, 0);
    EXPECT_EQ(PFYIL(1), Y);
}

// The single steps: totals to zero, vouchers deleted, parameters or
// working year alone, each on every company of the range.
TEST_F(YearEndRun, SingleStepsChangeOnlyTheirPart)
{
    for (int no : {1, 2}) {
        c(no).db.exec(QStringLiteral("Update MASTER1 set DEVB=5, DEVA=6"));
        c(no).db.exec(QStringLiteral("Update MASTER2 set MBORC=5, MALCK=6, MDO1=7"));
        insertRow(c(no).db, QDate(N, 2, 1), 5, c(no).sales, 0, 12);
    }
    ASSERT_TRUE(run(YearEndSteps::ClearTotals, 1, 2).range.ok);
    ASSERT_TRUE(run(YearEndSteps::DeleteVouchers, 2, 2).range.ok);
    ASSERT_TRUE(run(YearEndSteps::Parameters, 1, 1, 2015).range.ok);
    ASSERT_TRUE(run(YearEndSteps::WorkingYear, 2, 2, 2015).range.ok);
    for (int no : {1, 2}) {
        EXPECT_EQ(c(no).count(QStringLiteral("select count(*) from MASTER1 where DEVB<>0 or DEVA<>0")), 0);
        EXPECT_EQ(c(no).count(QStringLiteral("select count(*) from MASTER2 where MBORC<>0 or MALCK<>0")), 0);
        EXPECT_GT(c(no).count(QStringLiteral("select count(*) from MASTER2 where MDO1=7")), 0);
    }
    EXPECT_EQ(c(1).count(QStringLiteral("select count(*) from MASHAR")), 1);
    EXPECT_EQ(c(2).count(QStringLiteral("select count(*) from MASHAR")), 0);
    EXPECT_EQ(c(1).count(QStringLiteral("select PRYIL from PARAM1")), 2015);
    EXPECT_EQ(c(2).count(QStringLiteral("select PRYIL from PARAM1")), Y);
    EXPECT_EQ(PFYIL(1), Y);
    EXPECT_EQ(PFYIL(2), 2015);
}

} // namespace

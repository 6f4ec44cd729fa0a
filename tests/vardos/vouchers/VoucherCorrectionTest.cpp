/*
 * Tests how a stored voucher is corrected: its lines are read back, changed in memory and handed
 * to saveCorrection() with the keys of removed rows. Most tests start from the same receipt, whose
 * cash line is written by the store and never appears among the lines read. After each save the
 * tests look at the rows and at the period totals, since both must move together. Refused
 * corrections must leave both unchanged.
 */
#include "tests/vardos/vouchers/VoucherTest.h"

using namespace vardos;

namespace {

class CorrectVoucher : public VoucherTest {
protected:
    // Names the voucher that saveReceipt() stores, so month and number here must match the date
    // and number there.
    const VoucherId receipt{VoucherCompany::YEAR, 3, 5101};

    void saveReceipt()
    {
        VoucherCompany& c = *company;
        ASSERT_TRUE(c.store().saveNew(day(5, 3), 5101, Tahsil, {c.line(c.customer, 0, 100), c.line(c.bank, 0, 30)}).ok);
    }
    // Adds up the year's rows again and compares them with the stored totals, which also catches a
    // wrong posting in a slot no test names.
    bool agrees() { return totalsDifferences(totalsFromRows(company->db, company->period.PRBYIL), storedTotals(company->db)).isEmpty(); }
};

TEST_F(CorrectVoucher, ChangedLineRepostsTheDifferenceAndTheCashLineFollows)
{
    VoucherCompany& c = *company;
    saveReceipt();
    QVector<VoucherLine> lines = c.readLines(receipt);
    ASSERT_EQ(lines.size(), 2);
    // The customer's credit goes from 100 to 120, so the cash debit has to become 120 + 30 = 150.
    // Posting the whole new amount on top of the old would show 220 for the customer.
    lines[0].GALCK = M(120);
    const StoreResult r = c.store().saveCorrection(receipt, lines, {});
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    EXPECT_EQ(c.slot(c.customer, 3).MALCK, M(120));
    EXPECT_EQ(c.slot(c.cash, 3).MBORC, M(150));
    EXPECT_EQ(c.count("Select HBORC from MASHAR where HSIR=1"), 150);
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 3);
    EXPECT_TRUE(agrees());
}

// New lines follow the largest line number read (+2, +3, ...); removed lines
// are reversed and deleted; a counterparty added later feeds its card.
TEST_F(CorrectVoucher, NewAndRemovedLines)
{
    VoucherCompany& c = *company;
    saveReceipt();
    QVector<VoucherLine> lines = c.readLines(receipt);
    // The key is taken before the line leaves the list, because the store is told of a removed row
    // only by its key.
    const qint64 removedKey = lines[1].EINC;
    lines.removeAt(1);
    lines << c.cardLine(c.sales, c.cards.at(3), 0, 45) << c.line(c.customer, 0, 5);
    const StoreResult r = c.store().saveCorrection(receipt, lines, {removedKey});
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    // The largest number read is 21, and it counts although that line is removed: the new lines
    // get 23 and 24, not 22 and 23. Cash becomes 100 + 45 + 5 = 150.
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HSIR in (1,20,23,24)"), 4);
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 4);
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HINC=%1").arg(removedKey)), 0);
    EXPECT_EQ(c.slot(c.bank, 3).MALCK, M(0));
    EXPECT_EQ(c.slot(c.cash, 3).MBORC, M(150));
    EXPECT_EQ(c.slot(c.cards.at(3), 3).MDO1, M(45));
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HTIP1=1 and HTIP2=1"), 4);
    EXPECT_TRUE(agrees());
}

TEST_F(CorrectVoucher, AllLinesRemovedTakesTheCashLineToo)
{
    VoucherCompany& c = *company;
    // Taken before the receipt exists, so equal totals at the end mean that every posting of the
    // receipt was reversed.
    const PeriodTotals before = storedTotals(c.db);
    saveReceipt();
    // Holds only the keys of the two lines read. The cash line's key is not among them, since
    // readLines() skips it; the store has to remove that row by itself.
    QVector<qint64> keys;
    for (const VoucherLine& l : c.readLines(receipt))
        keys << l.EINC;
    const StoreResult r = c.store().saveCorrection(receipt, {}, keys);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 0);
    EXPECT_TRUE(totalsDifferences(before, storedTotals(c.db)).isEmpty());
}

// A read line whose account is gone is removed when it carries nothing, and
// refused (not dropped) when it carries an amount.
TEST_F(CorrectVoucher, LineWhoseAccountIsGone)
{
    VoucherCompany& c = *company;
    ASSERT_TRUE(c.store().saveNew(day(6, 3), 6301, Mahsup,
                                  {c.line(c.bank, 10, 0), c.line(c.customer, 0, 10), c.line(c.vat, 0, 0)}).ok);
    const VoucherId id{VoucherCompany::YEAR, 3, 6301};
    QVector<VoucherLine> lines = c.readLines(id);
    // Plays a vanished account on the bank line, which carries 10. Dropping it would leave a
    // credit of 10 with nothing against it.
    lines[0].GHVY = 0;
    const StoreResult refused = c.store().saveCorrection(id, lines, {});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("HESAP  KODU  GEÇERSİZ")));
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 3);

    // Read again so that the bank line is valid once more. Now only the line with zero amounts is
    // marked, and it goes although its key is not passed as removed; the other two still balance
    // at 10.
    lines = c.readLines(id);
    lines[2].GHVY = 0;
    ASSERT_TRUE(c.store().saveCorrection(id, lines, {}).ok);
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 2);
    EXPECT_TRUE(agrees());
}

// The correction is checked as it will be stored; lines read from a voucher
// that changed meanwhile are refused.
TEST_F(CorrectVoucher, RefusalsLeaveTheVoucherAsItWas)
{
    VoucherCompany& c = *company;
    saveReceipt();
    // Each case spoils one thing only: a debit typed into a receipt, a key that matches no row,
    // the same key used twice, and good lines sent under April, where no voucher 5101 was saved.
    QVector<VoucherLine> debit = c.readLines(receipt);
    debit << c.line(c.bank, 10, 0);
    QVector<VoucherLine> stale = c.readLines(receipt);
    stale[0].EINC = 99999;
    QVector<VoucherLine> twice = c.readLines(receipt);
    twice << twice[0];
    struct Case { const char* name; QVector<VoucherLine> lines; VoucherId id; const char* refusal; };
    const Case cases[] = {{"debit line in a receipt", debit, receipt, "EŞİT DEĞİL"},
                          {"row no longer there", stale, receipt, "DEĞİŞMİŞ"},
                          {"row twice", twice, receipt, "DEĞİŞMİŞ"},
                          {"voucher gone", c.readLines(receipt), {VoucherCompany::YEAR, 4, 5101}, "bulunamadı"}};
    const PeriodTotals before = storedTotals(c.db);
    // All cases run against the same stored receipt, so rows and totals are checked after each
    // one; a case that changed something would also disturb those after it.
    for (const Case& k : cases) {
        const StoreResult r = c.store().saveCorrection(k.id, k.lines, {});
        EXPECT_FALSE(r.ok) << k.name;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(k.refusal))) << k.name << " " << r.message.toStdString();
        EXPECT_EQ(c.count("Select count(*) from MASHAR"), 3) << k.name;
        EXPECT_TRUE(totalsDifferences(before, storedTotals(c.db)).isEmpty()) << k.name;
    }
}

// The cash line was recognised by the cash key, but the unit now names
// another reference for it: the line moves to that account.
TEST_F(CorrectVoucher, CashLineMovesToTheCurrentCashAccount)
{
    VoucherCompany& c = *company;
    saveReceipt();
    const qint64 newCash = c.addAccount(QStringLiteral("TL"), 100, 1, 2, QStringLiteral("Yeni Kasa"));
    // Only the reference in PKASA changes; the stored cash row still points to the old account
    // when the correction starts.
    c.db.exec(QStringLiteral("Update PKASA set PKHESREF=%1 where PKSIR=1").arg(newCash));
    QVector<VoucherLine> lines = c.readLines(receipt);
    lines[1].GALCK = M(50);
    ASSERT_TRUE(c.store().saveCorrection(receipt, lines, {}).ok);
    // The old account gives back its 130 and the new one receives the full 100 + 50 = 150. The row
    // count stays at 3, so the cash line was moved and not written a second time.
    EXPECT_EQ(c.slot(c.cash, 3).MBORC, M(0));
    EXPECT_EQ(c.slot(newCash, 3).MBORC, M(150));
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HSIR=1 and HESREF=%1 and HBORC=150").arg(newCash)), 1);
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 3);
    EXPECT_TRUE(agrees());
}

} // namespace

#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/periodend/CompanyRange.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/vouchers/DocumentClass.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <random>

using namespace vardos;

namespace {

class Rebuild : public VoucherTest {
protected:
    static constexpr int YEAR = VoucherCompany::YEAR;

    void rebuild(int first, int last, int year = YEAR)
    {
        PeriodRebuild r(company->db, year, first, last);
        ASSERT_TRUE(r.run());
    }
    fmt::Money debit(qint64 account, int slot) { return company->slot(account, slot).MBORC; }
};

// The invariant of the two copies: after any mix of vouchers saved through
// the voucher engine, emptying the month slots by hand and rebuilding them
// gives back exactly what posting had stored, cards' sums included.
TEST_F(Rebuild, RebuildGivesBackWhatPostingStored)
{
    VoucherCompany& c = *company;
    std::mt19937 random(30);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const QVector<qint64> accounts = {c.bank, c.customer, c.sales, c.expense, c.vat, c.usSales};
    for (int v = 0; v < 150; ++v) {
        QDate date(YEAR + (pick(4) == 0 ? 1 : 0), 1 + pick(12), 1 + pick(28));
        if (date.year() > YEAR && date.month() > 8)
            date = date.addMonths(-4);
        QVector<VoucherLine> lines;
        fmt::Money total;
        for (int n = 1 + pick(4); n > 0; --n) {
            const double amount = double(1 + pick(900000)) / 100.0;
            const qint64 account = accounts.at(pick(accounts.size()));
            lines << (pick(2) ? c.cardLine(account, c.cards.at(pick(c.cards.size())), 0, amount) : c.line(account, 0, amount));
        }
        const StoreResult r = c.store().saveNew(date, proposeNumber(c.db, date, Tahsil), Tahsil, lines);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    const PeriodTotals posted = storedTotals(c.db);
    c.db.exec(QStringLiteral("Update MASTER2 set MBORC=0, MALCK=0, MDO1=0, MDO2=0 where M2SIR>=1 and M2SIR<=20"));
    rebuild(1, 20);
    const QStringList differences = totalsDifferences(posted, storedTotals(c.db));
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

// Which rows feed which slot. The opening voucher (1 on 1 January of the
// working year or of the next) and the closing voucher (99999 on 31
// December) are told by number and date, the rule saving uses: posting
// keeps them in slot 0 and in the closing columns, and the next year's
// opening voucher out of the slots until the carry.
// Any other voucher numbered 1 or 99999 is an ordinary one, posted to its
// month at saving and so summed there by the rebuild too, whatever class an
// old row carries (imported rows once all carried class 1).
TEST_F(Rebuild, SlotsReadTheirMonthsAndLeaveOutTheOpeningAndClosingVouchers)
{
    VoucherCompany& c = *company;
    struct Case {
        const char* what;
        QDate date;
        int number;
        int voucherClass;
        int year;          // working year of the rebuild
        int slot;
        double expected;   // debit of the bank in the slot after the rebuild
    };
    const Case cases[] = {
        {"opening voucher of 1 January", QDate(2026, 1, 1), 1, OpeningVoucher, 2026, 1, 0},
        {"opening voucher imported with class 1", QDate(2026, 1, 1), 1, OrdinaryVoucher, 2026, 1, 0},
        {"journal of 5 January", QDate(2026, 1, 5), 5301, OrdinaryVoucher, 2026, 1, 10},
        {"number 1 typed on 5 January", QDate(2026, 1, 5), 1, OrdinaryVoucher, 2026, 1, 10},
        {"number 1 of a year numbered from 1, on 21 January", QDate(2026, 1, 21), 1, OrdinaryVoucher, 2026, 1, 10},
        {"opening voucher of the next year", QDate(2027, 1, 1), 1, OpeningVoucher, 2026, 13, 0},
        {"next year's opening voucher imported with class 1", QDate(2027, 1, 1), 1, OrdinaryVoucher, 2026, 13, 0},
        {"number 1 on 15 January of the next year", QDate(2027, 1, 15), 1, OrdinaryVoucher, 2026, 13, 10},
        {"closing voucher of 31 December", QDate(2026, 12, 31), 99999, ClosingVoucher, 2026, 12, 0},
        {"closing voucher imported with class 1", QDate(2026, 12, 31), 99999, OrdinaryVoucher, 2026, 12, 0},
        {"number 99999 on 15 December", QDate(2026, 12, 15), 99999, OrdinaryVoucher, 2026, 12, 10},
        {"number 99999 in March", QDate(2026, 3, 31), 99999, OrdinaryVoucher, 2026, 3, 10},
        {"28 February 2009 in slot 14 of 2008", QDate(2009, 2, 28), 28301, OrdinaryVoucher, 2008, 14, 10},
        {"29 February 2008 in slot 2 of 2008", QDate(2008, 2, 29), 29301, OrdinaryVoucher, 2008, 2, 10},
        {"1 March 2009 outside slot 14 of 2008", QDate(2009, 3, 1), 1301, OrdinaryVoucher, 2008, 14, 0},
        {"a voucher of the year before", QDate(2025, 1, 5), 5301, OrdinaryVoucher, 2026, 1, 0},
    };
    for (const Case& k : cases) {
        c.db.exec(QStringLiteral("Delete from MASHAR"));
        insertRow(c.db, k.date, k.number, c.bank, 10, 0, 0, 0, k.voucherClass);
        c.db.exec(QStringLiteral("Update MASTER2 set MBORC=77 where M2REF=%1").arg(c.bank));
        rebuild(k.slot, k.slot, k.year);
        EXPECT_EQ(debit(c.bank, k.slot), M(k.expected)) << k.what;
        EXPECT_EQ(debit(c.bank, 0), M(77)) << k.what << ": the opening slot is never rebuilt";
    }
}

// The passes report each account of the zero pass by its key, and each
// group of rows they sum by month, year and account or card, with its
// place among the groups.
TEST_F(Rebuild, PassesReportEachAccountAndGroupOfRows)
{
    VoucherCompany& c = *company;
    const qint64 card = c.cards.at(0);
    insertRow(c.db, QDate(YEAR, 3, 5), 5301, c.expense, 100, 0, card, Purchase);
    insertRow(c.db, QDate(YEAR, 3, 9), 9301, c.expense, 50, 0, card, Purchase);
    insertRow(c.db, QDate(YEAR, 4, 6), 6301, c.bank, 10, 0);
    struct Seen {
        QStringList places, items;
        sys::Progress progress()
        {
            return [this](int done, int total, const QString& item) {
                places << QString::number(done) + QLatin1Char('/') + QString::number(total);
                items << item;
            };
        }
    } accounts, rows, cards;
    PeriodRebuild r(c.db, YEAR, 1, 12);
    ASSERT_TRUE(r.zeroPass(accounts.progress()));
    r.MIZ_ISLE(rows.progress());
    r.MIZ_ISLE_BS(cards.progress());

    const qint64 posting = c.count(QStringLiteral("Select count(*) from MASTER1 where MTIP9=30"));
    EXPECT_EQ(accounts.items.size(), posting);
    EXPECT_EQ(accounts.places.last(), QStringLiteral("%1/%1").arg(posting));
    EXPECT_TRUE(accounts.items.contains(
        c.db.select(QStringLiteral("Select M1KEY from MASTER1 where MREF=%1").arg(c.bank)).text(0, 0)));
    EXPECT_EQ(rows.places, (QStringList{"1/2", "2/2"}));
    rows.items.sort();
    EXPECT_EQ(rows.items, (QStringList{QStringLiteral("  3 / %1   Hes Ref : %2").arg(YEAR).arg(c.expense),
                                       QStringLiteral("  4 / %1   Hes Ref : %2").arg(YEAR).arg(c.bank)}));
    EXPECT_EQ(cards.places, QStringList{"1/1"});
    EXPECT_EQ(cards.items, QStringList{QStringLiteral("  3 / %1   Hes Ref bs : %2").arg(YEAR).arg(card)});
}

// A BA/BS row's debit plus credit goes to the card it names, as a purchase
// (class 1) or a sale (class 101); its account keeps only its own amounts,
// and a row without a card adds to no sums.
TEST_F(Rebuild, SalesAndPurchasesGoToTheCardNamedInTheRow)
{
    VoucherCompany& c = *company;
    const qint64 card = c.cards.at(0);
    insertRow(c.db, day(5, 3), 5301, c.expense, 100, 0, card, Purchase);
    insertRow(c.db, day(6, 3), 6301, c.expense, 0, 20, card, Purchase);
    insertRow(c.db, day(7, 3), 7301, c.sales, 0, 300, card, Sale);
    insertRow(c.db, day(8, 3), 8301, c.sales, 0, 40, 0, Sale);
    insertRow(c.db, day(9, 3), 9301, c.bank, 5, 0, card, 0);
    rebuild(3, 3);
    EXPECT_EQ(c.slot(card, 3), (SlotTotals{M(0), M(0), M(300), M(120)}));
    EXPECT_EQ(c.slot(c.expense, 3), (SlotTotals{M(100), M(20), M(0), M(0)}));
    EXPECT_EQ(c.slot(c.sales, 3), (SlotTotals{M(0), M(340), M(0), M(0)}));
}

// The zero pass empties the chosen slots, MDO1/MDO2 included, and leaves the
// others; the last slot below the first rebuilds the first alone.
TEST_F(Rebuild, OnlyTheChosenSlotsChange)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Update MASTER2 set MBORC=5, MALCK=6, MDO1=7, MDO2=8 where M2REF=%1").arg(c.customer));
    PeriodRebuild r(c.db, YEAR, 4, 2);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(c.slot(c.customer, 4), SlotTotals());
    for (int slot : {0, 3, 5, 20})
        EXPECT_EQ(c.slot(c.customer, slot), (SlotTotals{M(5), M(6), M(7), M(8)})) << slot;
}

// A row whose account lacks its period row is not lost: the row is created.
// A row naming an account missing from the chart refuses the company, naming
// the voucher, as its amount could not be stored anywhere.
TEST_F(Rebuild, MissingPeriodRowsAreCreatedAndUnknownAccountsRefused)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Delete from MASTER2 where M2REF=%1").arg(c.cards.at(1)));
    c.db.exec(QStringLiteral("Update MASTER1 set MTIP9=3 where MREF=%1").arg(c.cards.at(1)));
    insertRow(c.db, day(5, 3), 5301, c.expense, 100, 0, c.cards.at(1), Purchase);
    rebuild(3, 3);
    EXPECT_EQ(c.slot(c.cards.at(1), 3).MDO2, M(100));

    insertRow(c.db, day(12, 3), 12301, 424242, 50, 0);
    PeriodRebuild r(c.db, YEAR, 3, 3);
    try {
        r.run();
        FAIL() << "not refused";
    } catch (const RangeRefusal& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("BULUNAMADI"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("12.03.2026  No : 12301"))) << e.message().toStdString();
    }
}

// A company without posting accounts is left as it is.
TEST_F(Rebuild, CompanyWithoutPostingAccountsIsLeftAlone)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Update MASTER1 set MTIP9=3"));
    c.db.exec(QStringLiteral("Update MASTER2 set MBORC=9"));
    insertRow(c.db, day(5, 3), 5301, c.bank, 10, 0);
    EXPECT_FALSE(PeriodRebuild(c.db, YEAR, 1, 12).run());
    EXPECT_EQ(debit(c.bank, 3), M(9));
}

} // namespace

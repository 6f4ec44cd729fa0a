/*
 * Drives the voucher store through saves, corrections and deletions and checks that the stored
 * totals still equal what the MASHAR rows add up to. Each test works on the fixture's company and
 * changes vouchers through store(). Totals recomputed by totalsFromRows are then compared with
 * storedTotals, while accountAmountDifferences covers the amounts kept in MASTER1. One test runs a
 * long random mix, one makes the server refuse a statement halfway, and one removes period rows or
 * names an unknown account.
 */
#include "platform/db/ResultSet.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <iostream>
#include <random>

using namespace vardos;

namespace {

class PostingInvariant : public VoucherTest {
protected:
    // Opening and closing amounts of MASTER1 against the rows of the
    // opening and closing vouchers (the company starts with none).
    QStringList accountAmountDifferences()
    {
        QStringList out;
        // Columns 1 to 4 hold the stored amounts and 5 to 8 the sums in the same order, so column
        // 2 (DEVA) is checked against column 6, the credits with HTIP2=101. COALESCE turns the
        // NULL sum of an account without such rows into 0. Changing the order of one half without
        // the other breaks the pairing.
        const db::ResultSet rs = company->db.select(QStringLiteral(
            "Select MREF, DEVB, DEVA, DEVKAPB, DEVKAPA,"
            " (Select COALESCE(SUM(HBORC),0) from MASHAR where HESREF=MREF and HTIP2=101),"
            " (Select COALESCE(SUM(HALCK),0) from MASHAR where HESREF=MREF and HTIP2=101),"
            " (Select COALESCE(SUM(HBORC),0) from MASHAR where HESREF=MREF and HTIP2=102),"
            " (Select COALESCE(SUM(HALCK),0) from MASHAR where HESREF=MREF and HTIP2=102) from MASTER1"));
        for (int r = 0; r < rs.rowCount(); ++r)
            for (int col = 1; col <= 4; ++col)
                if (rs.money(r, col) != rs.money(r, col + 4))
                    out << QStringLiteral("MREF %1 column %2").arg(rs.integer(r, 0)).arg(col);
        return out;
    }
};

// After a long seeded mix of saves, corrections (some refused) and
// deletions, every total equals what the rows add up to.
TEST_F(PostingInvariant, TotalsEqualTheSumsOfTheRowsAfterARandomSequence)
{
    VoucherCompany& c = *company;
    // The fixed seed makes a failure repeatable with the same build. Another standard library may
    // draw a different sequence, because the distribution's algorithm and the evaluation order of
    // function arguments are not fixed by the language.
    std::mt19937 random(20261212);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    // Gives 0.01 to 5000.00, never zero; the argument is ignored.
    const auto amount = [&](int) { return double(1 + pick(500000)) / 100.0; };
    const QVector<qint64> accounts = {c.bank, c.customer, c.sales, c.expense, c.vat};

    // A line, sometimes with a counterparty card.
    const auto randomLine = [&](double debit, double credit) {
        const qint64 account = accounts.at(pick(accounts.size()));
        return pick(3) == 0 ? c.cardLine(account, c.cards.at(pick(c.cards.size())), debit, credit)
                            : c.line(account, debit, credit);
    };
    // A journal is balanced with a bank line; receipts and payments balance by their cash line.
    const auto balance = [&](QVector<VoucherLine>& lines, int kind) {
        if (kind != Mahsup)
            return;
        // Only TL lines with an account count. Debits of 120.50 against credits of 100.00 add a
        // bank credit of 20.50; equal sums add no line.
        fmt::Money d, k;
        for (const VoucherLine& l : lines)
            if (l.isTL() && l.hasAccount()) {
                d += l.GBORC;
                k += l.GALCK;
            }
        if (d > k)
            lines << c.line(c.bank, 0, (d - k).toDouble());
        else if (k > d)
            lines << c.line(c.bank, (k - d).toDouble(), 0);
    };

    QVector<VoucherId> saved;
    int saves = 0, corrections = 0, deletions = 0, refusals = 0;
    for (int step = 0; step < 300; ++step) {
        // With nothing saved the step must be a save. Otherwise 0 to 4 saves, 5 to 7 corrects and
        // 8 or 9 deletes.
        const int what = saved.isEmpty() ? 0 : pick(10);
        if (what < 5) {
            const int kind = 1 + pick(3);
            // One date in five falls in the following year, and days stop at 28 so that every
            // month accepts them. Months 9 to 12 of that following year are then moved back to 5
            // to 8.
            QDate date(VoucherCompany::YEAR + (pick(5) == 0 ? 1 : 0), 1 + pick(12), 1 + pick(28));
            if (date.year() > VoucherCompany::YEAR && date.month() > 8)
                date = date.addMonths(-4);
            int number = proposeNumber(c.db, date, kind);
            // About one journal in twelve becomes an opening or closing voucher, whose date and
            // number replace the proposed ones. Without these, accountAmountDifferences would only
            // compare zeros.
            if (kind == Mahsup && pick(12) == 0) {
                date = pick(2) ? c.period.DONEM_BASI : c.period.closingDate();
                number = date == c.period.DONEM_BASI ? OPENING_NUMBER : CLOSING_NUMBER;
            }
            QVector<VoucherLine> lines;
            // Payments get debits and receipts get credits. In a journal a coin toss decides the
            // debit, and the second and fourth lines get a credit, so a line may carry both sides
            // or neither.
            for (int n = 1 + pick(5); n > 0; --n)
                lines << randomLine(kind == Tediye || (kind == Mahsup && pick(2)) ? amount(0) : 0,
                                    kind == Tahsil || (kind == Mahsup && lines.size() % 2) ? amount(0) : 0);
            if (pick(4) == 0)
                lines << c.cardLine(c.usSales, c.cards.at(pick(c.cards.size())), 0, amount(0));
            balance(lines, kind);
            const StoreResult r = c.store().saveNew(date, number, kind, lines);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            // The id takes the number the store returned, since later steps find the voucher's
            // rows by it.
            saved << VoucherId{date.year(), date.month(), r.number};
            ++saves;
        } else if (what < 8) {
            const int index = pick(saved.size());
            const VoucherId id = saved.at(index);
            QVector<VoucherLine> lines = c.readLines(id);
            // The kind is recovered from the stored rows: a row with HSIR=1 marks a cash voucher
            // and its HTIP1 is the kind. Without such a row the voucher is treated as a journal.
            const bool cashVoucher =
                c.count(QStringLiteral("Select count(*) from MASHAR where HYIL=%1 and HAY=%2 and HFIS=%3 and HSIR=1")
                            .arg(id.year).arg(id.month).arg(id.number)) > 0;
            const int kind = cashVoucher ? (c.count(QStringLiteral("Select HTIP1 from MASHAR where HYIL=%1 and HAY=%2 and HFIS=%3 and HSIR=1")
                                                         .arg(id.year).arg(id.month).arg(id.number))) : Mahsup;
            QVector<qint64> removed;
            // The line leaves the grid, but its EINC is kept so that saveCorrection is told which
            // row to delete.
            if (!lines.isEmpty() && pick(3) == 0)
                removed << lines.takeAt(pick(lines.size())).EINC;
            if (!lines.isEmpty()) {
                // The new amount goes to the debit if there is one, otherwise to the credit, so a
                // one-sided line keeps its side.
                VoucherLine& l = lines[pick(lines.size())];
                (l.GBORC.isZero() ? l.GALCK : l.GBORC) = fmt::Money::fromDouble(amount(0));
                if (pick(3) == 0)
                    l.GBELREF = c.cards.at(pick(c.cards.size()));
            }
            if (pick(2) == 0)
                lines << randomLine(kind == Tediye ? amount(0) : 0, kind == Tediye ? 0 : amount(0));
            if (pick(5) != 0)   // now and then an unbalanced journal, which must be refused
                balance(lines, kind);
            // Either outcome is accepted here. A refusal that left something behind would show in
            // the comparison of totals at the end.
            const StoreResult r = c.store().saveCorrection(id, lines, removed);
            r.ok ? ++corrections : ++refusals;
            // Every line removed: the voucher is gone.
            if (c.count(QStringLiteral("Select count(*) from MASHAR where HYIL=%1 and HAY=%2 and HFIS=%3")
                            .arg(id.year).arg(id.month).arg(id.number)) == 0)
                saved.removeAt(index);
        } else {
            const int i = pick(saved.size());
            // takeAt drops the id along with the voucher, so no later step picks a deleted one.
            ASSERT_TRUE(c.store().deleteVoucher(saved.takeAt(i)).ok);
            ++deletions;
        }
    }
    // These minimums keep the test from passing on a mix that hardly corrected or deleted
    // anything.
    EXPECT_GT(corrections, 20);
    EXPECT_GT(deletions, 10);
    const QStringList differences = totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db));
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    const QStringList amounts = accountAmountDifferences();
    EXPECT_TRUE(amounts.isEmpty()) << amounts.join('\n').toStdString();
    std::cout << saves << " saves, " << corrections << " corrections, " << refusals << " refusals, " << deletions
              << " deletions\n";
}

// The server refuses one statement in the middle of a save, a correction or
// a deletion: nothing of it stays, and the same input succeeds once the
// server takes it again.
TEST_F(PostingInvariant, FailureInTheMiddleLeavesNoRowAndNoPosting)
{
    VoucherCompany& c = *company;
    const QVector<VoucherLine> lines = {c.cardLine(c.sales, c.cards.at(0), 0, 60), c.line(c.customer, 0, 30),
                                        c.line(c.bank, 0, 10)};
    ASSERT_TRUE(c.store().saveNew(day(2, 6), 2101, Tahsil, lines).ok);
    const VoucherId saved{VoucherCompany::YEAR, 6, 2101};

    // The save is refused at the bank's posting: after its rows were
    // inserted and the cash and card totals written.
    struct Case { const char* name; QString trigger; std::function<StoreResult()> run; };
    // The order matters: the correction and the deletion both work on voucher 2101, so the
    // deletion comes last. Each trigger text stops at THEN and is completed where the trigger is
    // created.
    const Case cases[] = {
        {"save", QStringLiteral("BEFORE UPDATE ON MASTER2 FOR EACH ROW IF NEW.M2REF=%1 THEN").arg(c.bank),
         [&] { return c.store().saveNew(day(3, 6), 3101, Tahsil, lines); }},
        {"correction", "BEFORE DELETE ON MASHAR FOR EACH ROW IF 1=1 THEN", [&] {
             // The grid is read inside the lambda, so the repeat starts from the voucher as stored
             // at that moment.
             QVector<VoucherLine> grid = c.readLines(saved);
             grid[0].GALCK = M(70);
             const qint64 removed = grid.takeLast().EINC;
             return c.store().saveCorrection(saved, grid, {removed});
         }},
        {"deletion", "BEFORE DELETE ON MASHAR FOR EACH ROW IF 1=1 THEN", [&] { return c.store().deleteVoucher(saved); }},
    };
    for (const Case& k : cases) {
        const PeriodTotals totals = storedTotals(c.db);
        const qint64 rows = c.count("Select count(*) from MASHAR");
        // The unequal weights reveal changes that leave the row count alone: an amount of 10 adds
        // 70 as a debit but 30 as a credit.
        const qint64 check = c.count("Select SUM(HINC*100+HBORC*7+HALCK*3) from MASHAR");
        c.db.exec(QStringLiteral("CREATE TRIGGER REFUSE_ONE ") + k.trigger
                  + QStringLiteral(" SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='sunucu reddetti'; END IF"));
        const StoreResult refused = k.run();
        EXPECT_FALSE(refused.ok) << k.name;
        // The trigger's own text must come through, which shows that the save failed at the
        // intended statement and not for another reason.
        EXPECT_TRUE(refused.message.contains(QLatin1String("sunucu reddetti"))) << k.name << refused.message.toStdString();
        EXPECT_EQ(c.count("Select count(*) from MASHAR"), rows) << k.name;
        EXPECT_EQ(c.count("Select SUM(HINC*100+HBORC*7+HALCK*3) from MASHAR"), check) << k.name;
        EXPECT_TRUE(totalsDifferences(totals, storedTotals(c.db)).isEmpty()) << k.name;

        // The trigger must go before the repeat, and its name must be free for the next case.
        c.db.exec(QStringLiteral("DROP TRIGGER REFUSE_ONE"));
        const StoreResult again = k.run();
        EXPECT_TRUE(again.ok) << k.name << again.message.toStdString();
        EXPECT_TRUE(again.message.isEmpty()) << k.name;
    }
    EXPECT_TRUE(totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db)).isEmpty());
}

// An account that lacks its period rows gets them instead of losing the
// amount; an account that does not exist refuses the voucher.
TEST_F(PostingInvariant, MissingPeriodRowsAreAddedAndMissingAccountsRefused)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Delete from MASTER2 where M2REF=%1").arg(c.cash));
    ASSERT_TRUE(c.store().saveNew(day(2, 6), 2101, Tahsil, {c.line(c.customer, 0, 30)}).ok);
    // The voucher names only the customer; the cash debit of 30 comes from the store's own
    // balancing line. The count of 21 shows that the account's other period rows were added too,
    // not just June's.
    EXPECT_EQ(c.slot(c.cash, 6).MBORC, M(30));
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASTER2 where M2REF=%1").arg(c.cash)), 21);

    VoucherLine ghost = c.line(c.bank, 0, 30);
    // The line is otherwise valid, so the unknown account is the only reason to refuse it.
    ghost.GHESREF = 777777;
    const StoreResult r = c.store().saveNew(day(2, 6), 2102, Tahsil, {ghost});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QLatin1String("BULUNAMADI"))) << r.message.toStdString();
    // The two rows are the first voucher's customer and cash lines; the refused one added none.
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 2);
}

} // namespace

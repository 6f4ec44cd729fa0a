#include "platform/db/ResultSet.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherRow.h"

using namespace vardos;

namespace {

class SaveVoucher : public VoucherTest {};

TEST_F(SaveVoucher, ReceiptWithTwoCreditLinesGetsTheCashLine)
{
    VoucherCompany& c = *company;
    // The dollar line stays out of the cash line and out of the check.
    const QVector<VoucherLine> lines = {c.line(c.customer, 0, 40), c.line(c.bank, 0, 60),
                                        c.line(c.usBank, 0, 20)};
    const StoreResult r = c.store().saveNew(day(5, 3), 5101, Tahsil, lines);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, 5101);
    EXPECT_TRUE(r.message.isEmpty());

    const QVector<VoucherRow> rows = readVoucher(c.db, VoucherCompany::YEAR, 3, 5101);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].HSIR, 1);
    EXPECT_EQ(rows[0].HESREF, c.cash);
    EXPECT_EQ(rows[0].HESKOD, QStringLiteral("TL.100.00001.000001"));
    EXPECT_EQ(rows[0].HM11, 100);
    EXPECT_EQ(rows[0].HM13, 1);
    EXPECT_EQ(rows[0].HBORC, M(100));
    EXPECT_EQ(rows[0].HALCK, M(0));
    EXPECT_EQ(rows[0].HAC, QStringLiteral("Muhtelif Tahsilatlar"));
    EXPECT_EQ(rows[1].HSIR, 20);
    EXPECT_EQ(rows[2].HSIR, 21);
    EXPECT_EQ(rows[3].HSIR, 22);
    for (const VoucherRow& row : rows) {
        EXPECT_EQ(row.HTIP1, Tahsil);
        EXPECT_EQ(row.HTIP2, OrdinaryVoucher);
        EXPECT_EQ(row.HTARX, QStringLiteral("05.03.2026"));
        EXPECT_EQ(row.HTAR, day(5, 3));
    }
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HFIS=5101 and HYIL=2026 and HAY=3 and HGUN=5"), 4);

    EXPECT_EQ(c.slot(c.cash, 3).MBORC, M(100));
    EXPECT_EQ(c.slot(c.customer, 3).MALCK, M(40));
    EXPECT_EQ(c.slot(c.bank, 3).MALCK, M(60));
    EXPECT_EQ(c.slot(c.usBank, 3).MALCK, M(20));
    EXPECT_EQ(c.slot(c.cash, 4).MBORC, M(0));
}

TEST_F(SaveVoucher, PaymentCreditsTheCashAccount)
{
    VoucherCompany& c = *company;
    const StoreResult r = c.store().saveNew(day(17, 3), 17203, Tediye, {c.line(c.expense, 250.5, 0)});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.slot(c.cash, 3).MALCK, M(250.5));
    EXPECT_EQ(c.slot(c.expense, 3).MBORC, M(250.5));
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HSIR=1 and HAC='Muhtelif Ödemeler' and HTIP1=2"), 1);
}

TEST_F(SaveVoucher, TypedNumberAlreadyUsedMovesToTheNextFreeOne)
{
    VoucherCompany& c = *company;
    const QVector<VoucherLine> lines = {c.line(c.bank, 10, 0), c.line(c.customer, 0, 10)};
    ASSERT_TRUE(c.store().saveNew(day(5, 3), 5301, Mahsup, lines).ok);
    ASSERT_TRUE(c.store().saveNew(day(6, 3), 5302, Mahsup, lines).ok);
    // Another month does not count.
    ASSERT_TRUE(c.store().saveNew(day(5, 4), 5303, Mahsup, lines).ok);

    const StoreResult r = c.store().saveNew(day(5, 3), 5301, Mahsup, lines);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.number, 5303);
    EXPECT_EQ(r.message, QStringLiteral("FİŞ KAYIT NO :  5303 olarak Kaydedildi ...."));
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HYIL=2026 and HAY=3 and HFIS=5303"), 2);
}

// The free number is found from the month's runs of taken numbers, which
// the store keeps as it saves and deletes. After saves, deletions, rows
// written past the store and a forgotten set of runs, every typed number
// still gets the first number from it upwards that no row of the month
// uses, as a plain look at the rows says.
TEST_F(SaveVoucher, FreeNumberIsAlwaysTheFirstUnusedOneFromTheTyped)
{
    VoucherCompany& c = *company;
    const QVector<VoucherLine> lines = {c.line(c.bank, 10, 0), c.line(c.customer, 0, 10)};
    const auto firstUnused = [&](int typed) {
        const db::ResultSet used =
            c.db.select(QStringLiteral("Select distinct HFIS from MASHAR where HYIL=2026 and HAY=3 and HFIS>=%1 order by HFIS").arg(typed));
        int n = typed;
        for (int r = 0; r < used.rowCount() && used.integer(r, 0) == n; ++r)
            ++n;
        return n;
    };
    const auto expectExact = [&](const char* after) {
        for (int typed = 5295; typed <= 5320; ++typed)
            EXPECT_EQ(freeNumber(c.db, 2026, 3, typed), firstUnused(typed)) << after << ", typed " << typed;
    };
    const auto save = [&](int typed) {
        const StoreResult r = c.store().saveNew(day(5, 3), typed, Mahsup, lines);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.number;
    };
    for (int typed : {5301, 5302, 5303, 5305, 5306, 5310, 5301, 5301})
        save(typed);
    expectExact("saves");
    // Deleting from the middle, the start and the end of runs, and a lone one.
    for (int number : {5302, 5301, 5306, 5310})
        ASSERT_TRUE(c.store().deleteVoucher({2026, 3, number}).ok);
    expectExact("deletions");
    // A correction that removes every row frees the number too.
    const VoucherId emptied{2026, 3, 5303};
    QVector<qint64> keys;
    for (const VoucherLine& l : c.readLines(emptied))
        keys << l.EINC;
    ASSERT_TRUE(c.store().saveCorrection(emptied, {}, keys).ok);
    expectExact("emptied voucher");
    // Rows written past the store are caught when the answer is checked.
    for (int number : {5302, 5303, 5311})
        c.db.exec(QStringLiteral("Insert Into MASHAR (HINC,HTAR,HYIL,HAY,HGUN,HFIS,HSIR) values (%1,'2026-03-05',2026,3,5,%2,20)")
                      .arg(900000 + number).arg(number));
    expectExact("rows written elsewhere");
    forgetNumberRuns(c.db);
    expectExact("runs forgotten");
    const int expected = firstUnused(5301);
    EXPECT_EQ(save(5301), expected);
}

// The period slot: the month, plus 12 in the year after the period start;
// number 1 and 99999 are ordinary away from their dates.
TEST_F(SaveVoucher, VoucherPostsToTheSlotOfItsDate)
{
    VoucherCompany& c = *company;
    struct Case { QDate date; int number; int slot; };
    const Case cases[] = {{day(15, 1), 15301, 1},
                          {day(15, 1, 2027), 15301, 13},
                          {day(10, 8, 2027), 10301, 20},
                          {day(2, 1), 1, 1},
                          {day(30, 12), 99999, 12}};
    for (const Case& k : cases) {
        const StoreResult r = c.store().saveNew(k.date, k.number, Mahsup, {c.line(c.bank, 7, 0), c.line(c.customer, 0, 7)});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(c.slot(c.bank, k.slot).MBORC, M(7)) << k.date.toString().toStdString();
        EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HTIP2=1 and HFIS=%1").arg(k.number)), 2);
        c.db.exec(QStringLiteral("Update MASTER2 set MBORC=0, MALCK=0"));
        c.db.exec(QStringLiteral("Delete from MASHAR"));
    }
}

// Two rows on one account add up in the opening amounts as in slot 0.
TEST_F(SaveVoucher, OpeningVoucherPostsToSlotZeroAndOpeningAmounts)
{
    VoucherCompany& c = *company;
    const StoreResult r = c.store().saveNew(day(1, 1), 1, Mahsup,
                                            {c.line(c.bank, 100, 0), c.line(c.bank, 50, 0), c.line(c.customer, 0, 150)});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HTIP2=101 and HFIS=1"), 3);
    EXPECT_EQ(c.slot(c.bank, 0).MBORC, M(150));
    EXPECT_EQ(c.slot(c.bank, 1).MBORC, M(0));
    EXPECT_EQ(c.column(c.bank, "DEVB"), M(150));
    EXPECT_EQ(c.column(c.customer, "DEVA"), M(150));

    ASSERT_TRUE(c.store().deleteVoucher({VoucherCompany::YEAR, 1, 1}).ok);
    EXPECT_EQ(c.slot(c.bank, 0).MBORC, M(0));
    EXPECT_EQ(c.column(c.bank, "DEVB"), M(0));
    EXPECT_EQ(c.column(c.customer, "DEVA"), M(0));
}

TEST_F(SaveVoucher, ClosingVoucherLeavesPeriodTotalsAlone)
{
    VoucherCompany& c = *company;
    const PeriodTotals before = storedTotals(c.db);
    const StoreResult r = c.store().saveNew(day(31, 12), 99999, Mahsup,
                                            {c.line(c.sales, 300, 0), c.line(c.bank, 0, 200), c.line(c.bank, 0, 100)});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HTIP2=102 and HFIS=99999"), 3);
    EXPECT_TRUE(totalsDifferences(before, storedTotals(c.db)).isEmpty());
    EXPECT_EQ(c.column(c.sales, "DEVKAPB"), M(300));
    EXPECT_EQ(c.column(c.bank, "DEVKAPA"), M(300));

    ASSERT_TRUE(c.store().deleteVoucher({VoucherCompany::YEAR, 12, 99999}).ok);
    EXPECT_EQ(c.column(c.sales, "DEVKAPB"), M(0));
    EXPECT_EQ(c.column(c.bank, "DEVKAPA"), M(0));
}

// Sales and purchases of counterparty rows feed the card's sums in every
// unit; a row without a card feeds none.
TEST_F(SaveVoucher, CounterpartyRowsFeedTheCardsSalesAndPurchases)
{
    VoucherCompany& c = *company;
    const qint64 card = c.cards.at(0), other = c.cards.at(1);
    const VoucherLine usSale = c.cardLine(c.usSales, other, 0, 5);
    const StoreResult r = c.store().saveNew(day(9, 4), 9301, Mahsup,
                                            {c.line(c.customer, 1180, 0), c.cardLine(c.sales, card, 0, 1000),
                                             c.line(c.sales, 0, 180), c.cardLine(c.expense, other, 40, 0),
                                             c.line(c.bank, 0, 40), usSale});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.slot(card, 4).MDO1, M(1000));
    EXPECT_EQ(c.slot(card, 4).MDO2, M(0));
    EXPECT_EQ(c.slot(other, 4).MDO2, M(40));
    EXPECT_EQ(c.slot(other, 4).MDO1, M(5));
    EXPECT_EQ(c.slot(c.sales, 4).MDO1, M(0));
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HBELTIP=101 and HBELVNO='1234567890' and HBELTCKM='1234567890'"), 2);
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HBELTIP=1"), 1);
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HBELREF=0 and HBELTIP=0 and HBELTARX='31.12.1899' and HBELTAR='1899-12-31'"), 3);
    EXPECT_TRUE(totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db)).isEmpty());
}

TEST_F(SaveVoucher, DeletingTheVoucherReturnsEveryTotal)
{
    VoucherCompany& c = *company;
    const PeriodTotals before = storedTotals(c.db);
    const QVector<VoucherLine> lines = {c.cardLine(c.sales, c.cards.at(2), 0, 500), c.line(c.customer, 0, 20)};
    ASSERT_TRUE(c.store().saveNew(day(3, 2), 3101, Tahsil, lines).ok);
    ASSERT_FALSE(totalsDifferences(before, storedTotals(c.db)).isEmpty());

    ASSERT_TRUE(c.store().deleteVoucher({VoucherCompany::YEAR, 2, 3101}).ok);
    EXPECT_TRUE(totalsDifferences(before, storedTotals(c.db)).isEmpty());
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 0);
    EXPECT_EQ(c.store().deleteVoucher({VoucherCompany::YEAR, 2, 3101}).message, QStringLiteral("FİŞ  bulunamadı .........  "));
}

// A stray row that shares the date and number but belongs to another
// month's voucher is not the voucher's: it is neither reversed nor deleted.
TEST_F(SaveVoucher, DeletingRemovesExactlyTheRowsItReversed)
{
    VoucherCompany& c = *company;
    ASSERT_TRUE(c.store().saveNew(day(3, 2), 3301, Mahsup, {c.line(c.bank, 5, 0), c.line(c.customer, 0, 5)}).ok);
    c.db.exec("Insert Into MASHAR (HINC,HTAR,HFIS,HSIR,HYIL,HAY,HGUN,HESREF,HBORC) values (900,'2026-02-03',3301,20,2026,1,3,"
              + QString::number(c.bank) + ",9)");
    ASSERT_TRUE(c.store().deleteVoucher({VoucherCompany::YEAR, 2, 3301}).ok);
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 1);
    EXPECT_EQ(c.count("Select HINC from MASHAR"), 900);
}

// Texts are data: quotes, backslashes and %-signs are stored as typed.
TEST_F(SaveVoucher, TextsAreStoredAsTyped)
{
    VoucherCompany& c = *company;
    VoucherLine l = c.line(c.bank, 1, 0, QStringLiteral("O'Neil %1 \\ \"çğ\""));
    l.GBELNO = QStringLiteral("B'%2");
    ASSERT_TRUE(c.store().saveNew(day(1, 2), 1301, Mahsup, {l, c.line(c.customer, 0, 1, QStringLiteral("Ahmet'e"))}).ok);
    const QVector<VoucherRow> rows = readVoucher(c.db, VoucherCompany::YEAR, 2, 1301);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].HAC, l.GAC);
    EXPECT_EQ(rows[0].HBELNO, l.GBELNO);
    EXPECT_EQ(rows[1].HAC, QStringLiteral("Ahmet'e"));
}

// A date without a period slot would post into another year's month.
TEST_F(SaveVoucher, DateOutsideThePeriodIsRefused)
{
    VoucherCompany& c = *company;
    for (const QDate& date : {day(15, 1, 2028), day(15, 9, 2027), day(31, 12, 2025)}) {
        const StoreResult r = c.store().saveNew(date, 15301, Mahsup, {c.line(c.bank, 1, 0), c.line(c.customer, 0, 1)});
        EXPECT_FALSE(r.ok) << date.toString().toStdString();
        EXPECT_EQ(r.message, QStringLiteral("TARİH,  Dönem Limiti Dışındadır ...."));
    }
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), 0);
}

// A terminal reads the period start, then waits for the lock while another
// one ends the year and moves the start a year on: the save posts by the
// start year as it stands under the lock, or the month would land in the
// slot of the year before.
TEST_F(SaveVoucher, PeriodStartMovedBeforeTheLockIsReadUnderIt)
{
    VoucherCompany& c = *company;
    VoucherStore stale = c.store();
    db::Connection other;
    other.pointAt(c.db.database(), {c.db.host(), c.db.user(), c.db.password()});
    other.exec(QStringLiteral("Update PARAM1 set PRBYIL=%1").arg(VoucherCompany::YEAR + 1));
    const StoreResult r = stale.saveNew(day(5, 3, VoucherCompany::YEAR + 1), 5301, Mahsup,
                                        {c.line(c.bank, 10, 0), c.line(c.customer, 0, 10)});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.slot(c.bank, 3).MBORC, M(10));
    EXPECT_EQ(c.slot(c.bank, 15).MBORC, M(0));
}

// What the balance check refuses, with nothing stored; and what passes.
TEST_F(SaveVoucher, BalanceCheckLooksAtTheRowsAsTheyWillBeStored)
{
    VoucherCompany& c = *company;
    VoucherLine noAccount = c.line(c.bank, 30, 0, QStringLiteral("bilinmeyen"));
    noAccount.GHVY = 0;
    struct Case { const char* name; int kind; QVector<VoucherLine> lines; const char* refusal; };
    const Case refused[] = {
        // The cash line debits 100 and the debit line adds 30: 130 against 100.
        {"receipt with a debit line", Tahsil, {c.line(c.customer, 0, 100), c.line(c.bank, 30, 0)}, "EŞİT DEĞİL"},
        {"unbalanced journal", Mahsup, {c.line(c.bank, 100.01, 0), c.line(c.customer, 0, 100)}, "EŞİT DEĞİL"},
        {"amount without account", Mahsup, {c.line(c.customer, 0, 30), noAccount}, "HESAP  KODU  GEÇERSİZ"},
    };
    for (const Case& k : refused) {
        EXPECT_FALSE(VoucherStore::checkBalance(k.lines, k.kind == Mahsup ? 0 : k.kind).isEmpty()) << k.name;
        const StoreResult r = c.store().saveNew(day(4, 5), 4301, k.kind, k.lines);
        EXPECT_FALSE(r.ok) << k.name;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(k.refusal))) << k.name << " " << r.message.toStdString();
        EXPECT_EQ(c.count("Select count(*) from MASHAR"), 0) << k.name;
    }
    EXPECT_EQ(VoucherStore::checkBalance({c.line(c.bank, 100.01, 0), c.line(c.customer, 0, 100)}, 0),
              QStringLiteral("!!    BORÇ,  ALACAK   EŞİT DEĞİL  ....\r\n\r\n BORÇ    : 100.01\r\n ALACAK : 100.00\r\n BAKİYE  : .01"));

    // An empty line without account is skipped and the others are numbered without a gap.
    VoucherLine empty = noAccount;
    empty.GBORC = fmt::Money();
    ASSERT_TRUE(c.store().saveNew(day(4, 5), 4301, Mahsup, {c.line(c.bank, 5, 0), empty, c.line(c.customer, 0, 5)}).ok);
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HSIR in (20,21)"), 2);
    // Lines only in dollars: outside the check, no cash line.
    ASSERT_TRUE(c.store().saveNew(day(4, 5), 4101, Tahsil, {c.line(c.usBank, 0, 70)}).ok);
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HSIR=1"), 0);
}

// A document date that is no real date used to be stored as "no date"
// under the typed text; the voucher is refused naming the line instead, in
// a save and in a correction, and nothing changes.
TEST_F(SaveVoucher, DocumentDateThatIsNoRealDateIsRefusedNamingTheLine)
{
    VoucherCompany& c = *company;
    ASSERT_TRUE(c.store().saveNew(day(4, 5), 4301, Mahsup, {c.line(c.bank, 5, 0), c.line(c.customer, 0, 5)}).ok);
    const VoucherId saved{VoucherCompany::YEAR, 5, 4301};
    const qint64 check = c.count("Select SUM(HINC*100+HBORC*7+HALCK*3) from MASHAR");
    const PeriodTotals totals = storedTotals(c.db);

    for (const char* typed : {"29.02.2026", "31.04.2026", "abc", "12.13.2026"}) {
        VoucherLine dated = c.cardLine(c.sales, c.cards.at(0), 0, 5);
        dated.GAC = QStringLiteral("Satış faturası");
        dated.GBELTARX = QString::fromLatin1(typed);
        const QString expected = QStringLiteral("!!    BELGE  TARİHİ  GEÇERSİZ  SATIR  VAR  ....\r\n\r\n SATIR    : 2\r\n"
                                                " AÇIKLAMA : Satış faturası\r\n BELGE TARİHİ : ")
            + QString::fromLatin1(typed);

        const StoreResult saved1 = c.store().saveNew(day(6, 5), 6301, Mahsup, {c.line(c.bank, 5, 0), dated});
        EXPECT_FALSE(saved1.ok) << typed;
        EXPECT_EQ(saved1.message, expected) << typed;
        EXPECT_EQ(VoucherStore::checkBalance({c.line(c.bank, 5, 0), dated}, 0), expected) << typed;

        QVector<VoucherLine> grid = c.readLines(saved);
        grid[1].GBELTARX = QString::fromLatin1(typed);
        grid[1].GAC = QStringLiteral("Satış faturası");
        EXPECT_EQ(c.store().saveCorrection(saved, grid, {}).message, expected) << typed;
    }
    EXPECT_EQ(c.count("Select SUM(HINC*100+HBORC*7+HALCK*3) from MASHAR"), check);
    EXPECT_TRUE(totalsDifferences(totals, storedTotals(c.db)).isEmpty());

    // A real date, a leap day among them, is stored as typed; an empty one as "no date".
    VoucherLine leap = c.line(c.bank, 5, 0);
    leap.GBELTARX = QStringLiteral(" 29.02.2028 ");
    ASSERT_TRUE(c.store().saveNew(day(6, 5), 6301, Mahsup, {leap, c.line(c.customer, 0, 5)}).ok);
    const QVector<VoucherRow> rows = readVoucher(c.db, VoucherCompany::YEAR, 5, 6301);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].HBELTAR, QDate(2028, 2, 29));
    EXPECT_EQ(rows[0].HBELTARX, QStringLiteral("29.02.2028"));
    EXPECT_EQ(rows[1].HBELTAR, noDocumentDate());
    EXPECT_EQ(rows[1].HBELTARX, QStringLiteral("31.12.1899"));
}

} // namespace

namespace {

// A company a range run or a transfer reaches before it was opened since
// the lock counter came has no counter column yet: its first locked write
// adds it (with the other missing columns) and goes through.
TEST_F(SaveVoucher, CompanyWithoutTheLockCounterGetsItAtItsFirstSave)
{
    VoucherCompany& c = *company;
    c.db.exec(QStringLiteral("Alter Table PARAM1 drop PRKILIT"));
    const StoreResult r = c.store().saveNew(day(3, 2), 1, Mahsup, {c.line(c.bank, 10, 0), c.line(c.customer, 0, 10)});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.count("Select count(*) from information_schema.columns where table_schema=database() "
                      "and table_name='PARAM1' and column_name='PRKILIT'"),
              1);
    EXPECT_GT(c.count("Select PRKILIT from PARAM1 where PRKEY=1"), 0);
}

} // namespace

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "tests/vardos/CompanyLockHold.h"
#include "tests/vardos/books/BookFixture.h"
#include "platform/report/Dataset.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/BookReports.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookState.h"
#include "vardos/books/Journal.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/PostingRule.h"

namespace {

using vardos::BookState;

// One book row as the output reads it; amounts in cents, 0 when empty.
struct Row {
    QString text;
    int entry, kind, page;
    qint64 debit, credit;
    qint64 postingSum = 0, subLedgerSum = 0; // KDB1, KDB2
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{\"" << r.text.toStdString() << "\", " << r.entry << ", " << r.kind << ", " << r.page << ", " << r.debit
        << ", " << r.credit << ", " << r.postingSum << ", " << r.subLedgerSum << "}";
}

class JournalTest : public BookTest {
protected:
    void SetUp() override
    {
        BookTest::SetUp();
        vardos::createWorkTables(module.Mcn3, QStringLiteral("01"));
        account("TL", 100, 0, 0, 1, "KASA");
        account("TL", 100, 1, 0, 2, "MERKEZ KASA");
        m_cash = account("TL", 100, 1, 1, 30, "TL KASASI");
        account("TL", 120, 0, 0, 1, "ALICILAR");
        account("TL", 120, 1, 0, 2, "YURTİÇİ ALICILAR");
        account("TL", 120, 1, 1, 30, "Ahmet'e Ait");
        account("TL", 600, 0, 0, 1, "YURTİÇİ SATIŞLAR");
        account("TL", 600, 1, 1, 30, "MAL SATIŞI");
        account("TL", 770, 0, 0, 1, "GENEL YÖNETİM GİDERLERİ");
        account("TL", 770, 1, 1, 30, "KİRA");
    }

    // A voucher row; accounts given as main, sub and second sub-code.
    void post(const QDate& date, int voucher, int m11, int m12, int m13, double debit, double credit,
              const QString& unit = QStringLiteral("TL"), int voucherClass = vardos::OrdinaryVoucher)
    {
        const qint64 ref = m11 == 100 && m12 == 1 && m13 == 1 ? m_cash : 0;
        ++m_row;
        company().exec(QStringLiteral("Insert into MASHAR (HINC,HTAR,HFIS,HSIR,HMTL,HM11,HM12,HM13,HESREF,HBORC,HALCK,"
                                      "HYIL,HAY,HGUN,HTIP2) values (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14,%15)")
                           .arg(QString::number(m_row), db::sqlDate(date), QString::number(voucher),
                                QString::number(m_row), db::sqlText(unit), QString::number(m11), QString::number(m12),
                                QString::number(m13), QString::number(ref), db::sqlNumber(debit),
                                db::sqlNumber(credit), QString::number(date.year()), QString::number(date.month()),
                                QString::number(date.day()), QString::number(voucherClass)));
    }
    // A balanced voucher: the amount from one account to the other.
    void transfer(const QDate& date, int voucher, int fromM11, int toM11, double amount)
    {
        post(date, voucher, toM11, 1, 1, amount, 0);
        post(date, voucher, fromM11, 1, 1, 0, amount);
    }

    BookState book(int variant, int month, int start = 1)
    {
        BookState b;
        b.DEFTER_TIPI = variant;
        b.RESMI_AY = month;
        const QDate first(YEAR, month, 1);
        b.AY_BAS_TARIHI = first.toString("dd.MM.yyyy");
        b.AY_SON_TARIHI = first.addMonths(1).addDays(-1).toString("dd.MM.yyyy");
        b.MADDE_NO = start;
        b.KASA_REF = m_cash;
        b.CIKTI_YERI = 1;
        b.MADNO_YAZ = 1;
        return b;
    }

    void prepare(BookState& b, int printerRoute = 0)
    {
        const vardos::AccountNames names(company().select(vardos::AccountNames::Q11Statement(b.DEFTER_TIPI)),
                                         b.DEFTER_TIPI);
        vardos::Journal journal(company(), module.Mcn3, QStringLiteral("GECMIZL01"), names, {printerRoute});
        journal.YEVMIYEHAZIRLIK(b);
    }

    QList<Row> rows(const QString& where = {})
    {
        const db::ResultSet r = module.Mcn3.select(
            QStringLiteral("Select KHESAD,KIN1,KIN2,KIN3,Round(KBORC*100),Round(KALCK*100),Round(KDB1*100),Round(KDB2*100) from GECMIZL01 %1 order by KSIR")
                .arg(where));
        QList<Row> list;
        for (int i = 0; i < r.rowCount(); ++i)
            list << Row{r.text(i, 0), int(r.integer(i, 1)), int(r.integer(i, 2)), int(r.integer(i, 3)),
                        r.integer(i, 4), r.integer(i, 5), r.integer(i, 6), r.integer(i, 7)};
        return list;
    }

    // Entry number of each voucher of the month: "number:entry".
    QStringList entryNumbers()
    {
        const db::ResultSet r = company().select(
            QStringLiteral("Select Distinct HTAR, HFIS, HMADNO from MASHAR order by HTAR, HFIS, HMADNO"));
        QStringList list;
        for (int i = 0; i < r.rowCount(); ++i)
            list << r.text(i, 1) + ':' + r.text(i, 2);
        return list;
    }

    qint64 m_cash = 0;

private:
    int m_row = 0;
};

const QString kHeader = QStringLiteral(" -------------  %1  --------------");
const QString kIndent = QStringLiteral("           ");

// The January journal of variant 4 on the screen: entries with their
// sub-ledger and posting lines, one explanation per wording kind, no line
// carried from a previous month and no month total, only the grand total.
TEST_F(JournalTest, JanuaryJournalOfVariant4WordsEveryKindOfVoucher)
{
    const QDate d2(YEAR, 1, 2), d5(YEAR, 1, 5), d31(YEAR, 1, 31);
    post(QDate(YEAR, 1, 1), 1, 100, 1, 1, 500, 0, QStringLiteral("TL"), vardos::OpeningVoucher);
    post(QDate(YEAR, 1, 1), 1, 600, 1, 1, 0, 500, QStringLiteral("TL"), vardos::OpeningVoucher);
    transfer(d2, 7, 600, 100, 100.10);             // cash receipt
    transfer(d2, 8, 100, 770, 20.05);              // cash payment
    transfer(d5, 9, 600, 120, 3);                  // journal voucher
    post(d5, 99999, 100, 1, 1, 4, 0);              // cash on both sides; an ordinary 99999
    post(d5, 99999, 100, 1, 1, 0, 4);
    // Stored as a closing voucher, which the wording goes by; debit and
    // credit on one row: on both lines.
    post(d31, 99999, 120, 1, 1, 1.5, 0.25, QStringLiteral("TL"), vardos::ClosingVoucher);
    post(d31, 99999, 600, 1, 1, 0, 1.25, QStringLiteral("TL"), vardos::ClosingVoucher);
    post(d31, 12, 120, 1, 1, 0, 0, "US");          // no "TL" row: no entry, no number

    BookState b = book(4, 1);
    prepare(b);

    const QString credit = kIndent;
    const QList<Row> expected = {
        {kHeader.arg("01.01.2008"), 1, 40, 1, 0, 0},
        {"100  KASA", 0, 0, 1, 50000, 0},
        {"100.00001  MERKEZ KASA", 0, 0, 1, 0, 0, 0, 50000},
        {"100.00001.000001  TL KASASI", 0, 0, 1, 0, 0, 50000},
        {credit + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 50000},
        {credit + "600.00001.000001  MAL SATIŞI", 0, 0, 1, 0, 0, 50000},
        {"00001  Açılış fişi", 0, 0, 1, 0, 0},
        {kHeader.arg("02.01.2008"), 2, 40, 1, 0, 0},
        {"100  KASA", 0, 0, 1, 10010, 0},
        {"100.00001  MERKEZ KASA", 0, 0, 1, 0, 0, 0, 10010},
        {"100.00001.000001  TL KASASI", 0, 0, 1, 0, 0, 10010},
        {credit + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 10010},
        {credit + "600.00001.000001  MAL SATIŞI", 0, 0, 1, 0, 0, 10010},
        {"00007  Nolu Tahsil fişi gereğince", 0, 0, 1, 0, 0},
        {kHeader.arg("02.01.2008"), 3, 40, 1, 0, 0},
        {"770  GENEL YÖNETİM GİDERLERİ", 0, 0, 1, 2005, 0},
        {"770.00001.000001  KİRA", 0, 0, 1, 0, 0, 2005},
        {credit + "100  KASA", 0, 0, 1, 0, 2005},
        {credit + "100.00001  MERKEZ KASA", 0, 0, 1, 0, 0, 0, 2005},
        {credit + "100.00001.000001  TL KASASI", 0, 0, 1, 0, 0, 2005},
        {"00008  Nolu Ödeme fişi gereğince", 0, 0, 1, 0, 0},
        {kHeader.arg("05.01.2008"), 4, 40, 1, 0, 0},
        {"120  ALICILAR", 0, 0, 1, 300, 0},
        {"120.00001  YURTİÇİ ALICILAR", 0, 0, 1, 0, 0, 0, 300},
        {"120.00001.000001  Ahmet'e Ait", 0, 0, 1, 0, 0, 300},
        {credit + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 300},
        {credit + "600.00001.000001  MAL SATIŞI", 0, 0, 1, 0, 0, 300},
        {"00009  Nolu Mahsup fişi gereğince", 0, 0, 1, 0, 0},
        {kHeader.arg("05.01.2008"), 5, 40, 1, 0, 0},
        {"100  KASA", 0, 0, 1, 400, 0},
        {"100.00001  MERKEZ KASA", 0, 0, 1, 0, 0, 0, 400},
        {"100.00001.000001  TL KASASI", 0, 0, 1, 0, 0, 400},
        {credit + "100  KASA", 0, 0, 1, 0, 400},
        {credit + "100.00001  MERKEZ KASA", 0, 0, 1, 0, 0, 0, 400},
        {credit + "100.00001.000001  TL KASASI", 0, 0, 1, 0, 0, 400},
        {"99999  Nolu Yevmiye fişi gereğince", 0, 0, 1, 0, 0},
        {kHeader.arg("31.01.2008"), 6, 40, 1, 0, 0},
        {"120  ALICILAR", 0, 0, 1, 150, 0},
        {"120.00001  YURTİÇİ ALICILAR", 0, 0, 1, 0, 0, 0, 150},
        {"120.00001.000001  Ahmet'e Ait", 0, 0, 1, 0, 0, 150},
        {credit + "120  ALICILAR", 0, 0, 1, 0, 25},
        {credit + "120.00001  YURTİÇİ ALICILAR", 0, 0, 1, 0, 0, 0, 25},
        {credit + "120.00001.000001  Ahmet'e Ait", 0, 0, 1, 0, 0, 25},
        {credit + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 125},
        {credit + "600.00001.000001  MAL SATIŞI", 0, 0, 1, 0, 0, 125},
        {"99999  Kapanış fişi", 0, 0, 1, 0, 0},
        {"", 0, 0, 1, 0, 0},
        {"AYSONU GENEL TOPLAM :", 0, 50, 1, 50000 + 10010 + 2005 + 300 + 400 + 150, 50000 + 10010 + 2005 + 300 + 400 + 150},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(entryNumbers(), QStringList({"1:1", "7:2", "8:3", "9:4", "99999:5", "12:0", "99999:6"}));
    EXPECT_EQ(b.MADDE_NO, 7);
    EXPECT_EQ(b.YEVMIYE_BORC, b.YEVMIYE_ALACAK);
    EXPECT_EQ(b.AY_TOPLAM_BORC.cents(), 62865);
}

// The wording follows the voucher's stored class, never its number and the
// working month's end: the closing voucher of 31 December reads "Kapanış
// fişi" in December's journal while the working month is already January of
// the next year, and an ordinary 99999 on the last day of March reads as the
// journal voucher it is.
TEST_F(JournalTest, ClosingWordingFollowsTheVouchersClass)
{
    transfer(QDate(YEAR, 3, 31), 99999, 600, 120, 7);
    post(QDate(YEAR, 12, 31), 99999, 600, 1, 1, 7, 0, QStringLiteral("TL"), vardos::ClosingVoucher);
    post(QDate(YEAR, 12, 31), 99999, 120, 1, 1, 0, 7, QStringLiteral("TL"), vardos::ClosingVoucher);
    const struct {
        int month;
        const char* wording;
    } cases[] = {
        {3, "99999  Nolu Mahsup fişi gereğince"},
        {12, "99999  Kapanış fişi"},
    };
    for (const auto& k : cases) {
        BookState b = book(4, k.month);
        prepare(b);
        const QList<Row> found = rows(QStringLiteral("where KHESAD like '99999%'"));
        ASSERT_EQ(found.size(), 1) << k.month;
        EXPECT_EQ(found.first().text, QString::fromUtf8(k.wording)) << k.month;
    }
}

// Numbering runs on across the months from each month's start number; a
// repeated preparation gives the same numbers, and every voucher row of an
// entry, whatever its unit, carries the number.
TEST_F(JournalTest, EntriesAreNumberedFromTheMonthsStartNumber)
{
    transfer(QDate(YEAR, 1, 10), 3, 600, 100, 10);
    transfer(QDate(YEAR, 1, 31), 1, 600, 120, 20);
    post(QDate(YEAR, 1, 31), 1, 120, 1, 1, 5, 0, "AD");
    transfer(QDate(YEAR, 2, 1), 1, 600, 100, 30);
    transfer(QDate(YEAR, 2, 29), 2, 600, 100, 40);

    struct Case {
        int month, start;
        QStringList numbers;
    };
    const Case cases[] = {
        {1, 1, {"3:1", "1:2", "1:0", "2:0"}},      // February not yet prepared
        {2, 3, {"3:1", "1:2", "1:3", "2:4"}},      // February goes on from January
        {2, 100, {"3:1", "1:2", "1:100", "2:101"}}, // a typed start number
        {2, 100, {"3:1", "1:2", "1:100", "2:101"}}, // repeated: the same numbers
    };
    for (const Case& c : cases) {
        BookState b = book(4, c.month, c.start);
        prepare(b);
        EXPECT_EQ(entryNumbers(), c.numbers) << c.month << ' ' << c.start;
        EXPECT_EQ(b.MADDE_NO, c.start + 2);
        EXPECT_EQ(rows(QStringLiteral("where KIN2=40")).size(), 2);
    }
    EXPECT_EQ(companyValue("Select Count(*) from MASHAR where HMTL='AD' and HMADNO=2"), 1);
}

// A refused write-back (a trigger stands for any server error in the middle)
// leaves every voucher of the month with the number it had and the running
// number at the start; the book table is emptied before the load, and holds
// no half of the failed book. The month is written back a run of days at a
// time, so the refusal comes in the first run and in the last, after the
// runs before it were written.
TEST_F(JournalTest, FailedWriteBackLeavesTheNumbersUnchanged)
{
    for (int v = 1; v <= 5; ++v)
        transfer(QDate(YEAR, 3, 1 + (v - 1) * 7), v, 600, 100, v);
    company().exec("Update MASHAR set HMADNO=77");
    for (const int refused : {1, 5}) {
        module.Mcn3.exec("Insert into GECMIZL01 (KSIR,KHESAD) values (1,'önceki liste')");
        company().exec(QStringLiteral("Create trigger REFUSE before update on MASHAR for each row begin if NEW.HFIS=%1 "
                                      "then signal sqlstate '45000' set message_text='refused'; end if; end")
                           .arg(refused));
        BookState b = book(4, 3, 10);
        EXPECT_THROW(prepare(b), db::DbError);
        EXPECT_EQ(companyValue("Select Count(*) from MASHAR where HMADNO<>77"), 0) << refused;
        EXPECT_EQ(rows(), QList<Row>());
        EXPECT_EQ(b.MADDE_NO, 10);
        company().exec("Drop trigger REFUSE");
    }
}

// The entry numbers go into the vouchers' rows, which the locked writers
// write: the month is read and written back under the company lock, so it
// waits while another terminal holds it (a voucher saved meanwhile would
// be numbered from rows read before it). A conflict found on the way (on
// a cluster, at the commit; here a deadlock raised once by a trigger) no
// longer loses the month: it is prepared again, and numbered once.
TEST_F(JournalTest, WriteBackRunsUnderTheCompanyLockAndAgainAfterAConflict)
{
    for (int v = 1; v <= 3; ++v)
        transfer(QDate(YEAR, 3, v * 9), v, 600, 100, v);
    {
        BookState b = book(4, 3, 10);
        EXPECT_TRUE(waitsForCompanyLock(company().database(), [&] { prepare(b); }));
        EXPECT_EQ(entryNumbers(), (QStringList{"1:10", "2:11", "3:12"}));
    }
    company().exec(QStringLiteral("Create trigger CONFLICT before update on MASHAR for each row begin if @conflict is "
                                  "null and NEW.HFIS=3 then set @conflict=1; signal sqlstate '40001' set "
                                  "mysql_errno=1213, message_text='Deadlock found'; end if; end"));
    BookState b = book(4, 3, 20);
    EXPECT_NO_THROW(prepare(b));
    company().exec("Drop trigger CONFLICT");
    EXPECT_EQ(companyValue("Select Count(@conflict)"), 1);
    EXPECT_EQ(entryNumbers(), (QStringList{"1:20", "2:21", "3:22"}));
    EXPECT_EQ(b.MADDE_NO, 23);
}

// Builds a printed February whose 52nd counted line falls on a line of an
// entry: 2 carried lines, then 8 vouchers of 6 lines (header, debit main and
// posting line, credit main and posting line, explanation) fill 50 lines.
class JournalPagingTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        for (int v = 1; v <= 8; ++v)
            transfer(QDate(YEAR, 2, v), v, 600, 770, 10);
    }
    BookState printed()
    {
        BookState b = book(4, 2, 20);
        b.DEVIR_BORC = fmt::Money::fromCents(100000);
        b.DEVIR_ALACAK = fmt::Money::fromCents(90000);
        b.CIKTI_YERI = 2;
        b.ILK_SAYFA = 1;
        b.SON_SAYFA = 99999;
        return b;
    }
};

// 51 counted lines (the book's closing line the 51st) fit one page.
TEST_F(JournalPagingTest, FiftyOneLinesPrintOnOnePage)
{
    BookState b = printed();
    prepare(b);
    EXPECT_EQ(rows("where KIN3<>1").size(), 0);
    EXPECT_EQ(rows("where KHESAD='T O P L A M :'").size(), 0);
    EXPECT_EQ(b.YEV_SAYFA, 1);
}

// The 52nd counted line, inside entry 28, closes page 1 with the total up
// to the line before it and opens page 2 with the same carried amounts
// and the continuation of the entry.
TEST_F(JournalPagingTest, BreakInsideAnEntryCarriesTheTotalAndContinuesTheEntry)
{
    transfer(QDate(YEAR, 2, 20), 9, 600, 770, 0.07);
    BookState b = printed();
    prepare(b);
    const QList<Row> all = rows();
    const qsizetype rule = all.indexOf(Row{"", 0, 45, 1, 0, 0});
    ASSERT_GT(rule, 0);
    const qint64 debit = 100000 + 8 * 1000, credit = 90000 + 8 * 1000;
    const QList<Row> expected = {
        {"", 0, 45, 1, 0, 0},
        {"T O P L A M :", 0, 50, 1, debit, credit},
        {"", 0, 0, 1, 0, 0}, {"", 0, 0, 1, 0, 0}, {"", 0, 0, 1, 0, 0}, {"", 0, 0, 1, 0, 0},
        {"NAKLİ  YEKUN :", 0, 50, 2, debit, credit},
        {"28 nolu maddenin devamı", 0, 0, 2, 0, 0},
        {"770  GENEL YÖNETİM GİDERLERİ", 0, 0, 2, 7, 0},
    };
    EXPECT_EQ(all.mid(rule, expected.size()), expected);
    EXPECT_EQ(all.at(rule - 1), (Row{kHeader.arg("20.02.2008"), 28, 40, 1, 0, 0}));
    EXPECT_EQ(rows("where KIN3=1").size(), rule + 6);
    EXPECT_EQ(b.YEV_SAYFA, 2);
    // Printed through the page report: no month totals, the band prints them.
    EXPECT_EQ(all.last(), (Row{"", 0, 0, 2, 0, 0}));
    EXPECT_EQ(b.YEVMIYE_BORC.cents(), debit + 7);
}

// A break on an entry header opens the page without a continuation line;
// on the screen the same book is one page without page totals.
TEST_F(JournalPagingTest, BreakOnAnEntryHeaderHasNoContinuation)
{
    post(QDate(YEAR, 2, 8), 8, 770, 1, 2, 5, 0); // voucher 8 gets a 7th line
    post(QDate(YEAR, 2, 8), 8, 600, 1, 1, 0, 5);
    transfer(QDate(YEAR, 2, 20), 9, 600, 770, 1);
    BookState b = printed();
    prepare(b);
    const QList<Row> page2 = rows("where KIN3=2");
    ASSERT_GE(page2.size(), 2);
    EXPECT_EQ(page2.at(0).text, "NAKLİ  YEKUN :");
    EXPECT_EQ(page2.at(1), (Row{kHeader.arg("20.02.2008"), 28, 40, 2, 0, 0}));

    BookState screen = book(4, 2, 20);
    prepare(screen);
    EXPECT_EQ(rows("where KIN3<>1").size(), 0);
    EXPECT_EQ(rows("where KIN2=50").size(), 3); // carried in, month total, grand total
}

// Range mode 3 from entry 10 to 12 writes only those entries, opened by
// what was carried into entry 10 and closed by the range totals, yet
// numbers every voucher of the month.
TEST_F(JournalTest, EntryRangeWritesOnlyItsEntriesAndNumbersAll)
{
    for (int v = 1; v <= 14; ++v)
        transfer(QDate(YEAR, 3, v), v, 600, 100, v);
    BookState b = book(4, 3);
    b.DEVIR_BORC = b.DEVIR_ALACAK = fmt::Money::fromCents(50000);
    b.ARALIK_TIPI = 3;
    b.ILK_SAYFA = 10;
    b.SON_SAYFA = 12;
    prepare(b);
    const QList<Row> all = rows();
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all.first(), (Row{"D E V i R   :", 0, 50, 1, 50000 + 4500, 50000 + 4500}));
    QList<int> entries;
    for (const Row& r : rows("where KIN2=40"))
        entries << r.entry;
    EXPECT_EQ(entries, QList<int>({10, 11, 12}));
    EXPECT_EQ(all.mid(all.size() - 2), QList<Row>({{"ARA TOPLAM ......... :", 0, 50, 1, 3300, 3300},
                                                   {"GENEL TOPLAM ....... :", 0, 50, 1, 57800, 57800}}));
    EXPECT_EQ(rows("where KHESAD like 'GEÇEN%'").size(), 0);
    EXPECT_EQ(companyValue("Select Count(Distinct HMADNO) from MASHAR where HMADNO between 1 and 14"), 14);
}

// Variant 1: one line per side and main code, named from the "TL" main
// card only (an "AD" card of 153 does not double it); a row with a debit
// and a credit sits on the credit line. "Mad.yok" leaves the entry numbers
// alone, and the side marks spare the document-extraction marks.
TEST_F(JournalTest, Variant1GroupsMainAccountsBySide)
{
    account("TL", 153, 0, 0, 1, "TİCARİ MALLAR");
    account("AD", 153, 0, 0, 1, "TİCARİ MALLAR (ADET)");
    account("TL", 153, 1, 1, 30, "MAL");
    account("TL", 320, 0, 0, 1, "SATICILAR");
    const QDate d(YEAR, 1, 9);
    post(d, 4, 153, 1, 1, 100, 0);
    post(d, 4, 120, 1, 1, 7, 2);
    post(d, 4, 320, 1, 1, 0, 105);
    company().exec("Update MASHAR set HIN4=445 where HM11=153");
    BookState b = book(1, 1, 5);
    b.ARALIK_TIPI = 1;
    b.MADNO_YAZ = 0;
    prepare(b);
    const QList<Row> expected = {
        {kHeader.arg("09.01.2008"), 5, 40, 1, 0, 0},
        {"153  TİCARİ MALLAR", 0, 0, 1, 10000, 0},
        {kIndent + "120  ALICILAR", 0, 0, 1, 700, 200},
        {kIndent + "320  SATICILAR", 0, 0, 1, 0, 10500},
        {"00004  Nolu Mahsup fişi gereğince", 0, 0, 1, 0, 0},
        {"", 0, 0, 1, 0, 0},
        {"AY SONU GENEL TOPLAM :", 0, 50, 1, 10700, 10700},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(companyValue("Select Count(*) from MASHAR where HMADNO<>0"), 0);
    EXPECT_EQ(company().select("Select Group_concat(HIN4 order by HM11) from MASHAR").text(0, 0), "2,445,2");
}

// The month is read in runs of days at once (February 2008: from the 1st,
// the 8th, the 15th and the 22nd); vouchers late on the day before a run
// starts, at its midnight and late on the last day are numbered in their
// order.
TEST_F(JournalTest, MonthReadInRunsNumbersVouchersInDateOrder)
{
    const std::pair<const char*, int> vouchers[] = {
        {"2008-02-15 00:00:00", 1}, {"2008-02-14 23:30:00", 9}, {"2008-02-29 23:59:00", 5}, {"2008-02-01 08:00:00", 3},
        {"2008-02-08 00:00:00", 6}, {"2008-02-07 23:59:59", 8}, {"2008-02-22 00:00:00", 4}, {"2008-02-21 23:59:00", 7},
        {"2008-03-01 00:00:00", 2}, // the next month
    };
    for (const auto& [stamp, number] : vouchers) {
        transfer(QDate(YEAR, 2, 1), number, 600, 100, 10);
        company().exec(QStringLiteral("Update MASHAR set HTAR='%1' where HFIS=%2").arg(QLatin1String(stamp)).arg(number));
    }
    BookState b = book(2, 2, 20);
    prepare(b);
    EXPECT_EQ(entryNumbers(), QStringList({"3:20", "8:21", "6:22", "9:23", "1:24", "7:25", "4:26", "5:27", "2:0"}));
    EXPECT_EQ(b.MADDE_NO, 28);
}

// The printer's page report reads only the columns it prints; its pages
// are the same as from every column of the book rows, in every variant.
TEST_F(JournalTest, PageReportFromItsOwnColumnsPrintsTheSamePages)
{
    for (int v = 1; v <= 30; ++v)
        transfer(QDate(YEAR, 2, 1 + v % 28), v, v % 2 ? 600 : 770, v % 3 ? 100 : 120, 10.5 * v);
    const auto printed = [](const report::PageModel& model) {
        QStringList texts;
        for (int p = 0; p < model.pages.size(); ++p)
            for (const report::PageText& t : model.pages[p].texts)
                texts << QStringLiteral("%1 %2 %3 %4 %5").arg(p).arg(t.rect.x()).arg(t.rect.y()).arg(t.bold).arg(t.text);
        return texts;
    };
    for (int variant = 1; variant <= 5; ++variant) {
        BookState b = book(variant, 2, 7);
        b.CIKTI_YERI = 2;
        b.ARALIK_TIPI = 1;
        b.ILK_SAYFA = 1;
        b.SON_SAYFA = 99999;
        prepare(b);
        const auto pages = [&](const QStringList& columns) {
            const report::Dataset rows =
                report::Dataset::fromResultSet(module.Mcn3.select(vardos::QLIS_SQL("GECMIZL01", b, columns)));
            return printed(vardos::journalReport(b, "Deneme", rows).paginate());
        };
        const QStringList all = pages({});
        EXPECT_GT(all.size(), 30) << variant;
        EXPECT_EQ(pages(vardos::journalColumns(b)), all) << variant;
    }
}

// Variant 1 marks each "TL" row of the month by its side: 2 with a credit,
// 1 with a debit alone; rows without an amount, of other units, of other
// months and the document-extraction marks stay as they were. The entry
// numbers go into the same rows in the same pass: every row of an entry's
// voucher, marked or not, takes its number; a voucher without a line (no
// main-account card) and another month keep theirs.
TEST_F(JournalTest, Variant1MarksEachRowOfTheMonthBySide)
{
    account("TL", 153, 1, 1, 30, "MAL"); // no main-account card
    struct Case {
        QDate date;
        int voucher;
        double debit, credit;
        QString unit;
        int markBefore, markAfter;
        int numberAfter;
    };
    const QDate d(YEAR, 3, 9);
    const Case cases[] = {
        {d, 5, 40, 0, "TL", 0, 1, 1},
        {d, 5, 0, 30, "TL", 0, 2, 1},
        {d, 5, 15, 5, "TL", 0, 2, 1},             // both sides: the credit side
        {d, 5, 0, 0, "TL", 7, 7, 1},              // no amount
        {d, 5, 20, 0, "US", 0, 0, 1},             // another unit
        {d, 5, 0, 20, "TL", 445, 445, 1},         // extraction marks are spared
        {d, 5, 20, 0, "TL", 446, 446, 1},
        {d, 5, 10, 0, "TL", 2, 1, 1},             // a mark of an earlier side is rewritten
        {d, 6, 10, 0, "TL", 0, 1, 99},            // marked, but no entry: its number stays
        {d.addMonths(-1), 5, 10, 0, "TL", 0, 0, 99}, // another month
    };
    for (const Case& c : cases) {
        post(c.date, c.voucher, c.voucher == 6 ? 153 : 120, 1, 1, c.debit, c.credit, c.unit);
        company().exec(QStringLiteral("Update MASHAR set HIN4=%1, HMADNO=99 order by HINC desc limit 1").arg(c.markBefore));
    }
    BookState b = book(1, 3);
    prepare(b);
    const db::ResultSet stored = company().select("Select HIN4, HMADNO from MASHAR order by HINC");
    ASSERT_EQ(stored.rowCount(), int(std::size(cases)));
    for (int i = 0; i < stored.rowCount(); ++i) {
        EXPECT_EQ(stored.integer(i, 0), cases[i].markAfter) << i;
        EXPECT_EQ(stored.integer(i, 1), cases[i].numberAfter) << i;
    }
}

// The same voucher in variants 2 and 3 printed: variant 2 writes every
// sub-ledger (its sum in the first explanation amount), variant 3 the
// posting accounts; printed credit lines are indented by 10.
TEST_F(JournalTest, Variants2And3ShowSubLedgersOrPostingAccounts)
{
    transfer(QDate(YEAR, 1, 4), 1, 600, 120, 3);
    const QString credit(10, ' ');
    const QList<Row> expected[] = {
        {{kHeader.arg("04.01.2008"), 1, 40, 1, 0, 0},
         {"120  ALICILAR", 0, 0, 1, 300, 0},
         {"120.00001  YURTİÇİ ALICILAR", 0, 0, 1, 0, 0, 300},
         {credit + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 300},
         {credit + "600.00001", 0, 0, 1, 0, 0, 300}, // no card: no name
         {"00001  Nolu Mahsup fişi gereğince", 0, 0, 1, 0, 0},
         {"", 0, 0, 1, 0, 0}},
        {{kHeader.arg("04.01.2008"), 1, 40, 1, 0, 0},
         {"120  ALICILAR", 0, 0, 1, 300, 0},
         {"120.00001.000001  Ahmet'e Ait", 0, 0, 1, 0, 0, 300},
         {credit + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 300},
         {credit + "600.00001.000001  MAL SATIŞI", 0, 0, 1, 0, 0, 300},
         {"00001  Nolu Mahsup fişi gereğince", 0, 0, 1, 0, 0},
         {"", 0, 0, 1, 0, 0}},
    };
    for (int variant : {2, 3}) {
        BookState b = book(variant, 1);
        b.CIKTI_YERI = 2;
        b.ILK_SAYFA = 1;
        b.SON_SAYFA = 99999;
        prepare(b);
        EXPECT_EQ(rows(), expected[variant - 2]) << variant;
    }
}

// Variant 5 lists the voucher rows under a dated header: code and name
// (credit rows indented by 4), the document date "dd.mm.yy/" and number
// before the explanation; the text route has its own header.
TEST_F(JournalTest, Variant5ListsTheVoucherRows)
{
    transfer(QDate(YEAR, 1, 3), 6, 600, 100, 50);
    company().exec("Update MASHAR set HAC='Peşin satış', HBELNO=' A-12 ', HBELTAR='2008-01-03' where HM11=100");
    company().exec("Update MASHAR set HAC='Satış', HBELNO='', HBELTAR='1899-12-30' where HM11=600");
    const QString line1 = "0|0|100.00001.000001|TL KASASI|03.01.08/A-12 Peşin satış|5000|";
    const QString line2 = "0|0|    600.00001.000001|    MAL SATIŞI|Satış||5000";
    const QString total = "0|50||AYSONU GENEL TOPLAM :||5000|5000";
    struct Case {
        int output, route;
        QStringList rows;
    };
    const Case cases[] = {
        {1, 0, {"1|40|| ------- Tarih :  03.01.2008  ---------------|||", line1, line2, "0|0|||||", total}},
        {2, 1, {"1|40||------ Tarih : 03.01.2008 ------|||", line1, line2, "0|0|||||", "0|45|||||", total}},
    };
    for (const Case& c : cases) {
        BookState b = book(5, 1);
        b.CIKTI_YERI = c.output;
        b.ILK_SAYFA = 1;
        b.SON_SAYFA = 99999;
        prepare(b, c.route);
        const db::ResultSet r = module.Mcn3.select(
            "Select KIN1,KIN2,KHESKOD,KHESAD,KACX2,Round(KBORC*100),Round(KALCK*100) from GECMIZL01 order by KSIR");
        QStringList texts;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int col = 0; col < r.columnCount(); ++col)
                cells << r.text(i, col);
            texts << cells.join('|');
        }
        EXPECT_EQ(texts, c.rows) << c.output;
    }
}

// Variant 1 counts the lines of entries outside the range too, so entry 13
// printed alone breaks where it breaks in the whole book; its page total and
// carried lines are ordinary rows and its continuation line is capitalised.
TEST_F(JournalTest, Variant1RangeKeepsThePagesOfTheWholeBook)
{
    for (int v = 1; v <= 13; ++v)
        transfer(QDate(YEAR, 1, v), v, 600, 100, 1); // 4 lines an entry: the 52nd is entry 13's explanation
    BookState b = book(1, 1);
    b.CIKTI_YERI = 2;
    b.ARALIK_TIPI = 3;
    b.ILK_SAYFA = b.SON_SAYFA = 13;
    prepare(b, 1);
    const Row blank{"", 0, 0, 1, 0, 0};
    const QList<Row> expected = {
        {"D E V i R   :", 0, 50, 1, 1200, 1200},
        {kHeader.arg("13.01.2008"), 13, 40, 1, 0, 0},
        {"100  KASA", 0, 0, 1, 100, 0},
        {kIndent + "600  YURTİÇİ SATIŞLAR", 0, 0, 1, 0, 100},
        {"", 0, 45, 1, 0, 0},
        {"T O P L A M :", 0, 0, 1, 1300, 1300},
        blank, blank, blank, blank,
        {"NAKLİ  YEKUN :", 0, 0, 2, 1300, 1300},
        {"13 Nolu Maddenin Devamı", 0, 0, 2, 0, 0},
        {"00013  Nolu Tahsil fişi gereğince", 0, 0, 2, 0, 0},
        {"", 0, 0, 2, 0, 0},
        {"", 0, 45, 2, 0, 0},
        {"ARA TOPLAM ......... :", 0, 50, 2, 100, 100},
        {"GENEL TOPLAM ....... :", 0, 50, 2, 1300, 1300},
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(companyValue("Select Count(Distinct HMADNO) from MASHAR where HMADNO between 1 and 13"), 13);
}

// The book query cuts a printed book to the requested pages as each
// variant's range modes ask; the screen always reads every row.
TEST(BookQuery, PrintedBooksAreCutToTheRequestedPages)
{
    struct Case {
        int variant, output, range;
        bool filtered;
    };
    const Case cases[] = {
        {1, 2, 1, false}, {1, 2, 2, true},  {1, 2, 3, false}, {2, 2, 0, true},  {3, 2, 0, true},
        {4, 2, 0, true},  {4, 2, 1, true},  {4, 2, 2, true},  {4, 2, 3, false}, {5, 2, 0, true},
        {4, 1, 2, false}, {5, 1, 0, false},
    };
    for (const Case& c : cases) {
        BookState b;
        b.DEFTER_TIPI = c.variant;
        b.CIKTI_YERI = c.output;
        b.ARALIK_TIPI = c.range;
        b.ILK_SAYFA = 2;
        b.SON_SAYFA = 3;
        EXPECT_EQ(vardos::QLIS_SQL("GECMIZL01", b),
                  c.filtered ? "Select * from GECMIZL01 where KIN3>=2 and KIN3<=3 order by KSIR"
                             : "Select * from GECMIZL01 order by KSIR")
            << c.variant << ' ' << c.output << ' ' << c.range;
    }
}

} // namespace

#include "platform/db/ResultSet.h"
#include "tests/vardos/books/BookCompany.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/BookState.h"
#include "vardos/books/EntryWording.h"
#include "vardos/books/LedgerPreparation.h"

#include <QSet>

namespace {

using vardos::BookState;
using vardos::LedgerPreparation;

// One ledger row as the grids and reports read it, amounts in cents.
struct Row {
    int entry, kind, page, m11;
    QString code, name, date, text;
    qint64 debit = 0, credit = 0, db1 = 0, db2 = 0;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.entry << ' ' << r.kind << " p" << r.page << ' ' << r.m11 << " [" << r.code.toStdString() << "] ["
        << r.name.toStdString() << "] [" << r.date.toStdString() << "] [" << r.text.toStdString() << "] " << r.debit << '/'
        << r.credit << ' ' << r.db1 << '/' << r.db2;
}

class LedgerTest : public BookCompany {
protected:
    // The ledger of a month in a variant, on the screen (1) or on paper (2).
    QList<Row> ledger(int variant, int month, int place = 1, int button = 1, int printerRoute = 0)
    {
        book = BookState();
        book.DEFTER_TIPI = variant;
        book.RESMI_AY = month;
        book.AY_BAS_TARIHI = QDate(YEAR, month, 1).toString(QStringLiteral("dd.MM.yyyy"));
        book.AY_SON_TARIHI = QDate(YEAR, month, QDate(YEAR, month, 1).daysInMonth()).toString(QStringLiteral("dd.MM.yyyy"));
        book.CIKTI_YERI = place;
        book.CIKTI_TURU = button;
        book.KASA_REF = cash;
        const vardos::AccountNames names(company().select(vardos::AccountNames::Q11Statement(variant)), variant);
        LedgerPreparation(company(), module.Mcn3, book, names, {QStringLiteral("GECMIZL01"), printerRoute}).KEBIRHAZIRLIK();
        return rows();
    }
    QList<Row> rows()
    {
        const db::ResultSet r = module.Mcn3.select(
            QStringLiteral("Select KIN1,KIN2,KIN3,KM11,KACX3,KHESAD,KACX1,KACX2,Round(KBORC*100),Round(KALCK*100),"
                           "Round(KDB1*100),Round(KDB2*100) from GECMIZL01 order by KSIR"));
        QList<Row> out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << Row{int(r.integer(i, 0)), int(r.integer(i, 1)), int(r.integer(i, 2)), int(r.integer(i, 3)),
                       r.text(i, 4), r.text(i, 5), r.text(i, 6), r.text(i, 7), r.integer(i, 8), r.integer(i, 9),
                       r.integer(i, 10), r.integer(i, 11)};
        return out;
    }

    BookState book;
};

const QString TOTAL = QStringLiteral("          KEBİR  TOPLAMI :");
const QString FORWARD = QStringLiteral("          NAKLİ YEKUN :");

// January on the screen: no carried rows, an account without movement is
// left out, a cash receipt and a payment name their kinds, and two rows of
// one voucher on one account are one movement in variants 1 and 5 but two
// rows with the same entry number in variants 2 and 3.
TEST_F(LedgerTest, JanuaryShowsEachAccountsMovementsAndTotals)
{
    record(1, 1, 100, "KASA");
    record(1, 2, 320, "SATICILAR");
    record(1, 3, 500, "SERMAYE");
    record(1, 4, 600, "YURTİÇİ SATIŞLAR");
    line(cash, QDate(YEAR, 1, 5), 3, 150, 0, 1);
    line(sales, QDate(YEAR, 1, 5), 3, 0, 100, 1);
    line(sales, QDate(YEAR, 1, 5), 3, 0, 50, 1);
    line(supplier, QDate(YEAR, 1, 6), 4, 80.10, 0, 2);
    line(cash, QDate(YEAR, 1, 6), 4, 0, 80.10, 2);
    line(cash, QDate(YEAR, 2, 1), 5, 999, 0, 3); // next month's

    const QString receipt = QStringLiteral("00003  Nolu Tahsil fişi gereğince");
    const QString payment = QStringLiteral("00004  Nolu Ödeme fişi gereğince");
    const QString kasa = QStringLiteral("KASA"), sat = QStringLiteral("SATICILAR"),
                  yis = QStringLiteral("YURTİÇİ SATIŞLAR");
    for (int variant : {1, 2, 3, 5}) {
        QList<Row> expected = {
            {1, 0, 0, 100, {}, kasa, "05.01.2008", receipt, 15000, 0},
            {2, 0, 0, 100, {}, kasa, "06.01.2008", payment, 0, 8010},
            {0, 40, 0, 100, {}, kasa, {}, TOTAL, 15000, 8010},
            {2, 0, 0, 320, {}, sat, "06.01.2008", payment, 8010, 0},
            {0, 40, 0, 320, {}, sat, {}, TOTAL, 8010, 0},
        };
        if (variant == 1 || variant == 5) {
            expected << Row{1, 0, 0, 600, {}, yis, "05.01.2008", receipt, 0, 15000};
        } else {
            expected << Row{1, 0, 0, 600, {}, yis, "05.01.2008", receipt, 0, 10000}
                     << Row{1, 0, 0, 600, {}, yis, "05.01.2008", receipt, 0, 5000};
        }
        const QString grand = variant == 2 || variant == 3 ? QStringLiteral("          GENEL  TOPLAM :")
                                                           : QStringLiteral("     GENEL  TOPLAM  :");
        expected << Row{0, 40, 0, 600, {}, yis, {}, TOTAL, 0, 15000} << Row{0, 48, 0, 0, {}, {}, {}, {}}
                 << Row{0, 50, 0, 0, {}, {}, {}, grand, 23010, 23010};
        EXPECT_EQ(ledger(variant, 1), expected) << "variant " << variant;
        EXPECT_EQ(book.RAPOR_BORC.cents(), 23010);
        EXPECT_EQ(book.RAPOR_ALACAK.cents(), 23010);
    }
}

// After January every account starts with its carried amounts; one carried
// into the month without movement shows only its carried and total rows.
TEST_F(LedgerTest, CarriedAccountWithoutMovementShowsCarriedAndTotalOnly)
{
    record(3, 1, 320, "SATICILAR", 1000.55, 200);
    record(3, 2, 500, "SERMAYE");
    for (int variant : {1, 2, 3, 5}) {
        const QString carried = variant == 2 || variant == 3 ? QStringLiteral("          GEÇEN AYDAN DEVİR :")
                                                             : QStringLiteral("        GEÇEN AYDAN DEVİR :");
        const QList<Row> found = ledger(variant, 3);
        ASSERT_EQ(found.size(), 4) << variant;
        EXPECT_EQ(found.at(0), (Row{0, 40, 0, 320, {}, "SATICILAR", {}, carried, 100055, 20000})) << variant;
        EXPECT_EQ(found.at(1), (Row{0, 40, 0, 320, {}, "SATICILAR", {}, TOTAL, 100055, 20000})) << variant;
        EXPECT_EQ(found.at(3).debit, 100055);
    }
}

// Variant 5 shows "Hes.Kod" from KHESKOD: every row of an account carries
// its code there, the rows carried over a page break too; the rows of no
// account (separator, grand total, rules, blanks) leave it empty. The other
// variants show KM11 and leave KHESKOD empty.
TEST_F(LedgerTest, VariantFiveRowsShowTheAccountCode)
{
    record(3, 1, 100, "KASA", 10, 0);
    record(3, 2, 600, "YURTİÇİ SATIŞLAR");
    for (int v = 1; v <= 60; ++v) {
        line(cash, QDate(YEAR, 3, 1 + v / 3), 100 + v, v, 0, v);
        line(sales, QDate(YEAR, 3, 1 + v / 3), 100 + v, 0, v, v);
    }
    for (const int variant : {5, 1})
        for (const int place : {1, 2}) {
            ledger(variant, 3, place, 2);
            const db::ResultSet r = module.Mcn3.select(QStringLiteral("Select KM11, KHESKOD from GECMIZL01 order by KSIR"));
            QSet<QString> codes;
            for (int i = 0; i < r.rowCount(); ++i) {
                const QString expected = variant == 5 && r.integer(i, 0) != 0 ? r.text(i, 0) : QString();
                EXPECT_EQ(r.text(i, 1), expected) << "variant " << variant << " place " << place << " row " << i;
                codes << r.text(i, 1);
            }
            if (variant == 5)
                EXPECT_EQ(codes, (QSet<QString>{"100", "600", ""})) << place;
        }
}

// On paper a page holds 51 counted lines: the 52nd closes it with the rule,
// "NAKLİ YEKUN" with the account's amounts so far, four blank lines, and
// opens the next page with the same amounts. A break inside the second
// account carries that account's own amounts. The page report prints the
// grand total, so the book ends with the last account.
TEST_F(LedgerTest, FullPageCarriesTheAccountsAmountsForward)
{
    record(1, 1, 100, "KASA");
    record(1, 2, 600, "YURTİÇİ SATIŞLAR");
    for (int v = 1; v <= 60; ++v) {
        line(cash, QDate(YEAR, 1, 1 + v / 3), 100 + v, v, 0, v);
        line(sales, QDate(YEAR, 1, 1 + v / 3), 100 + v, 0, v, v);
    }
    for (int variant : {1, 2}) {
        const int forwardKind = variant == 2 ? 50 : 0;
        const QList<Row> found = ledger(variant, 1, 2, 2);
        // Cash: 51 movements on page 1, the break, 9 movements and its total.
        ASSERT_EQ(found.size(), 51 + 7 + 9 + 1 + 40 + 7 + 20 + 1) << variant;
        const Row rule{0, 45, 1, 0, {}, {}, {}, {}};
        const Row blank1{0, 0, 1, 0, {}, {}, {}, {}};
        const qint64 first51 = 51 * 52 / 2 * 100;
        EXPECT_EQ(found.at(50).entry, 51);
        EXPECT_EQ(found.at(51), rule);
        EXPECT_EQ(found.at(52), (Row{0, forwardKind, 1, 100, {}, "KASA", {}, FORWARD, first51, 0}));
        for (int i = 53; i < 57; ++i)
            EXPECT_EQ(found.at(i), blank1) << i;
        EXPECT_EQ(found.at(57), (Row{0, forwardKind, 2, 100, {}, "KASA", {}, FORWARD, first51, 0}));
        EXPECT_EQ(found.at(58).entry, 52);
        EXPECT_EQ(found.at(58).page, 2);
        EXPECT_EQ(found.at(67), (Row{0, 40, 2, 100, {}, "KASA", {}, TOTAL, 183000, 0}));
        // Page 2 counts the carried line and the line that broke the page
        // as its lines 1 and 2, so the cash total is line 11 and lines 12
        // to 51 hold 40 sales movements before the next break.
        const qint64 first40 = 40 * 41 / 2 * 100;
        EXPECT_EQ(found.at(108).kind, 45);
        EXPECT_EQ(found.at(109), (Row{0, forwardKind, 2, 600, {}, "YURTİÇİ SATIŞLAR", {}, FORWARD, 0, first40}));
        EXPECT_EQ(found.at(114), (Row{0, forwardKind, 3, 600, {}, "YURTİÇİ SATIŞLAR", {}, FORWARD, 0, first40}));
        EXPECT_EQ(found.at(115).entry, 41);
        EXPECT_EQ(found.last(), (Row{0, 40, 3, 600, {}, "YURTİÇİ SATIŞLAR", {}, TOTAL, 0, 183000}));
        EXPECT_EQ(book.KEB_SAYFA, 3);
        EXPECT_EQ(book.RAPOR_BORC.cents(), 183000);
    }
}

// The text route closes the book itself: a rule line, the separator and
// the grand total, on the last page.
TEST_F(LedgerTest, TextRouteClosesTheBookWithTheGrandTotal)
{
    record(1, 1, 100, "KASA");
    line(cash, QDate(YEAR, 1, 2), 7, 12.34, 0, 1);
    const QList<Row> found = ledger(5, 1, 2, 2, 1);
    ASSERT_EQ(found.size(), 5);
    EXPECT_EQ(found.at(2), (Row{0, 45, 1, 0, {}, {}, {}, {}}));
    EXPECT_EQ(found.at(3), (Row{0, 48, 1, 0, {}, {}, {}, {}}));
    EXPECT_EQ(found.at(4), (Row{0, 50, 1, 0, {}, {}, {}, "     GENEL  TOPLAM  :", 1234, 0}));
}

// Variant 4 breaks an account's month into its debit and credit side, each
// into sub-ledger sums and posting rows; the credit side is indented (6
// blanks on the screen, 3 on paper, where dates are short). A row with both
// a debit and a credit counts in the side totals only.
TEST_F(LedgerTest, VariantFourBreaksSidesIntoSubLedgersAndPostings)
{
    record(3, 1, 320, "SATICILAR", 10, 20);
    line(supplier, QDate(YEAR, 3, 4), 9, 40, 0, 11, QStringLiteral("Ödeme"));
    line(supplier2, QDate(YEAR, 3, 5), 10, 5, 0, 12, QStringLiteral("İade"));
    line(supplier, QDate(YEAR, 3, 6), 11, 0, 70, 13, QStringLiteral("Fatura"));
    line(supplier2, QDate(YEAR, 3, 7), 12, 1, 2, 14, QStringLiteral("Düzeltme"));
    struct Case {
        int place, button;
        QString indent, date4, date5, date6;
    };
    const Case cases[] = {
        {1, 1, "      ", "04.03.2008", "05.03.2008", "06.03.2008"},
        {2, 3, "   ", "04.03", "05.03", "06.03"},
    };
    for (const Case& c : cases) {
        const int p = c.place == 1 ? 0 : 1;
        const QString n = QStringLiteral("SATICILAR");
        const QList<Row> expected = {
            {0, 40, p, 320, "320", n, {}, "        GEÇEN AYDAN DEVİR :", 1000, 2000},
            {0, 40, p, 320, "320", n, {}, {}, 4600, 0},
            {0, 42, p, 320, "320.1", "SATICILAR ALT", {}, {}, 0, 0, 0, 4000},
            {11, 0, p, 320, "320.1.5", "Satıcı Veli", c.date4, "Ödeme", 0, 0, 4000, 0},
            {0, 42, p, 320, "320.2", "", {}, {}, 0, 0, 0, 500},
            {12, 0, p, 320, "320.2.1", "Satıcı Can", c.date5, "İade", 0, 0, 500, 0},
            {0, 40, p, 320, c.indent + "320", c.indent + n, {}, {}, 0, 7200},
            {0, 42, p, 320, c.indent + "320.1", c.indent + "SATICILAR ALT", {}, {}, 0, 0, 0, 7000},
            {13, 0, p, 320, c.indent + "320.1.5", c.indent + "Satıcı Veli", c.date6, "Fatura", 0, 0, 7000, 0},
            {0, 40, p, 320, "320  ==============", n + "  ====================================================", {},
             TOTAL, 5600, 9200},
        };
        QList<Row> found = ledger(4, 3, c.place, c.button);
        if (c.place == 1) {
            ASSERT_EQ(found.size(), expected.size() + 2);
            EXPECT_EQ(found.last(), (Row{0, 50, 0, 0, {}, {}, {}, "     GENEL  TOPLAM  :", 5600, 9200}));
            found = found.mid(0, expected.size());
        }
        EXPECT_EQ(found, expected) << c.place;
    }
}

// The wording kind: the opening and the closing voucher by the class their
// rows are stored with, never by their number or the working month (an
// ordinary 99999 on a month's last day pays cash out), and cash on both
// sides or none.
TEST_F(LedgerTest, WordingNamesEachVouchersKind)
{
    constexpr int OPENING = 101, CLOSING = 102;
    line(cash, QDate(YEAR, 1, 1), 1, 10, 0, 1, {}, OPENING);
    line(cash, QDate(YEAR, 1, 2), 1, 10, 0, 2);
    line(cash, QDate(YEAR, 1, 3), 2, 10, 0, 3);
    line(cash, QDate(YEAR, 1, 3), 2, 0, 4, 3);
    line(sales, QDate(YEAR, 1, 4), 3, 10, 0, 4);
    line(cash, QDate(YEAR, 1, 31), 99999, 0, 10, 5);
    line(cash, QDate(YEAR, 12, 31), 99999, 0, 10, 6, {}, CLOSING);
    const vardos::EntryWording wording(company(), QDate(YEAR, 1, 1), QDate(YEAR, 12, 31), cash);
    const auto text = [&](int month, int day, int voucher) {
        return vardos::EntryWording::entryText(voucher, wording.FISTIPBUL(QDate(YEAR, month, day), voucher));
    };
    EXPECT_EQ(text(1, 1, 1), QStringLiteral("00001  Açılış fişi"));
    EXPECT_EQ(text(1, 2, 1), QStringLiteral("00001  Nolu Tahsil fişi gereğince"));
    EXPECT_EQ(text(1, 3, 2), QStringLiteral("00002  Nolu Yevmiye fişi gereğince"));
    EXPECT_EQ(text(1, 4, 3), QStringLiteral("00003  Nolu Mahsup fişi gereğince"));
    EXPECT_EQ(text(1, 31, 99999), QStringLiteral("99999  Nolu Ödeme fişi gereğince"));
    EXPECT_EQ(text(12, 31, 99999), QStringLiteral("99999  Kapanış fişi"));
}

} // namespace

#include "platform/db/ResultSet.h"
#include "tests/vardos/books/BookFixture.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/OfficialRecords.h"

namespace {

using vardos::AccountNames;
using vardos::OfficialRecords;

// One row of a records table, amounts in cents.
struct Row {
    int rsir, rh11;
    QString name;
    qint64 debitCents, creditCents;
    int kind, start;
    bool operator==(const Row&) const = default;
};

class OfficialRecordsTest : public BookTest {
protected:
    OfficialRecords records() { return OfficialRecords(company()); }
    AccountNames names(int variant) { return AccountNames(company().select(AccountNames::Q11Statement(variant)), variant); }

    QList<Row> rowsOf(int month)
    {
        const db::ResultSet r = company().select(
            QStringLiteral("Select RSIR,RH11,RHESAD,Round(RBORC*100),Round(RALCK*100),RTIP1,RIN1 from %1 order by RSIR")
                .arg(OfficialRecords::tableName(month)));
        QList<Row> rows;
        for (int i = 0; i < r.rowCount(); ++i)
            rows << Row{int(r.integer(i, 0)), int(r.integer(i, 1)), r.text(i, 2), r.integer(i, 3), r.integer(i, 4),
                        int(r.integer(i, 5)), int(r.integer(i, 6))};
        return rows;
    }
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.rsir << ' ' << r.rh11 << " '" << r.name.toStdString() << "' " << r.debitCents << '/' << r.creditCents
        << " kind " << r.kind << " start " << r.start;
}

// The proposal counts vouchers (date and number) of "TL" rows from 1 January
// to the end of the month before; 2008 is a leap year, so March counts the
// voucher of 29 February. The months are counted apart: a voucher late on
// the last day of a month and one at midnight of the next count once each.
TEST_F(OfficialRecordsTest, ProposalCountsTheVouchersBeforeTheMonth)
{
    voucherRow(QDate(YEAR, 1, 5), 5101);
    voucherRow(QDate(YEAR, 1, 5), 5101);          // two rows of one voucher count once
    voucherRow(QDate(YEAR, 1, 5), 5301);
    voucherRow(QDate(YEAR, 2, 10), 5301);         // the same number on another date counts again
    voucherRow(QDate(YEAR, 2, 12), 12201, "US");  // other units not at all
    voucherRow(QDate(YEAR, 2, 29), 29201);
    voucherRow(QDate(YEAR, 3, 1), 1101);
    voucherRow(QDate(YEAR - 1, 12, 31), 31101);   // last year's
    voucherRow(QDate(YEAR, 3, 31), 7);
    voucherRow(QDate(YEAR, 4, 1), 7);
    company().exec("Update MASHAR set HTAR='2008-03-31 23:59:59' where HFIS=7 and HAY=3");
    struct Case {
        int month;
        QString proposed;
        QList<int> counted;
    };
    const Case cases[] = {
        {1, "1", {}},             // January needs no query
        {2, "3", {2, 3}},
        {3, "5", {2, 3, 4, 5}},
        {4, "7", {2, 3, 4, 5, 6, 7}},
        {5, "8", {2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        QList<int> counted;
        EXPECT_EQ(records().proposeStartNumber(c.month, YEAR, [&](int n) { counted << n; }), c.proposed) << c.month;
        EXPECT_EQ(counted, c.counted) << c.month;
    }
}

// With no voucher before the month the proposal is empty; confirming an
// empty edit stores 1.
TEST_F(OfficialRecordsTest, NoVoucherBeforeTheMonthProposesNothing)
{
    voucherRow(QDate(YEAR, 6, 1), 1101);
    EXPECT_EQ(records().proposeStartNumber(6, YEAR), QString());
    EXPECT_EQ(OfficialRecords::readStartNumber(QString()), 1);
}

// A start number is a whole number above 0; anything else is refused before
// a row is written.
TEST_F(OfficialRecordsTest, StartNumberIsAWholeNumberAboveZero)
{
    const std::pair<QString, std::optional<int>> cases[] = {
        {"", 1}, {"  ", 1}, {"7", 7}, {" 42 ", 42},
        {"12a", std::nullopt}, {"0", std::nullopt}, {"-3", std::nullopt}, {"1,5", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(OfficialRecords::readStartNumber(typed), expected) << typed.toStdString();
}

// May carries the slots 0-4 (opening balance, January-April) of every
// posting account of a main code; later slots, other units, levels above the
// posting accounts and codes of 50 and below carry nothing and get no row.
TEST_F(OfficialRecordsTest, FormationOfMayCarriesTheSlotsBeforeIt)
{
    account("TL", 100, 0, 0, 1, "KASA");
    const qint64 cash1 = account("TL", 100, 1, 1, 30, "Merkez Kasa");
    const qint64 cash2 = account("TL", 100, 1, 2, 30, "Şube Kasa");
    const qint64 ledger = account("TL", 100, 1, 0, 2, "Kasalar");
    const qint64 supplier = account("TL", 320, 5, 7, 30, "Satıcı");  // no ledger card: empty name
    const qint64 card = account("TL", 50, 1, 1, 30, "Cari");         // 50 and below: no row
    const qint64 dollars = account("US", 102, 1, 1, 30, "Banka $");  // other unit: no row
    account("TL", 600, 0, 0, 1, "SATIŞLAR");                        // no posting account: no row
    slot(cash1, 0, 1000.10, 0);
    slot(cash1, 1, 0.10, 0.20);
    slot(cash1, 4, 0.20, 300.05);
    slot(cash1, 5, 999, 999);    // May itself
    slot(cash1, 13, 999, 999);   // next year
    slot(cash2, 2, 50.5, 0);
    slot(ledger, 2, 999, 999);   // sums of a level above are not posting rows
    slot(supplier, 3, 0, 1234.56);
    slot(card, 1, 999, 999);
    slot(dollars, 1, 999, 999);

    records().form(5, 17, names(3));
    const QList<Row> expected = {
        {1, 100, "KASA", 105090, 30025, 0, 0},
        {2, 320, "", 0, 123456, 0, 0},
        {3, 0, "", 0, 0, 2, 0},
        {4, 0, "GENEL   TOPLAM  :", 105090, 153481, 50, 17},
    };
    EXPECT_EQ(rowsOf(5), expected);
}

// January carries nothing, not even the opening balance.
TEST_F(OfficialRecordsTest, JanuaryCarriesNothing)
{
    account("TL", 100, 0, 0, 1, "KASA");
    slot(account("TL", 100, 1, 1, 30), 0, 500, 100);
    records().form(1, 1, names(3));
    const QList<Row> expected = {
        {1, 100, "KASA", 0, 0, 0, 0},
        {2, 0, "", 0, 0, 2, 0},
        {3, 0, "GENEL   TOPLAM  :", 0, 0, 50, 1},
    };
    EXPECT_EQ(rowsOf(1), expected);
}

// A formation replaces the month's rows; other months keep theirs.
TEST_F(OfficialRecordsTest, FormingTwiceLeavesOnlyTheSecondFormation)
{
    account("TL", 100, 0, 0, 1, "KASA");
    const qint64 cash = account("TL", 100, 1, 1, 30);
    slot(cash, 0, 10, 0);
    records().form(5, 7, names(3));
    records().form(6, 30, names(3));
    account("TL", 120, 0, 0, 1, "ALICILAR");
    slot(account("TL", 120, 1, 1, 30), 1, 25, 0);
    records().form(5, 9, names(3));
    const QList<Row> expected = {
        {1, 100, "KASA", 1000, 0, 0, 0},
        {2, 120, "ALICILAR", 2500, 0, 0, 0},
        {3, 0, "", 0, 0, 2, 0},
        {4, 0, "GENEL   TOPLAM  :", 3500, 0, 50, 9},
    };
    EXPECT_EQ(rowsOf(5), expected);
    EXPECT_EQ(rowsOf(6).size(), 3);
    EXPECT_EQ(rowsOf(6).last().start, 30);
}

// An account name is data: a quote or a "%1" in it is stored as typed.
TEST_F(OfficialRecordsTest, NamesAreStoredAsTyped)
{
    const QString name = QStringLiteral("Ahmet'in %1 KDV'li \"özel\" hesabı");
    account("TL", 191, 0, 0, 1, name);
    account("TL", 191, 1, 1, 30);
    records().form(2, 1, names(2));
    EXPECT_EQ(rowsOf(2).first().name, name);
}

// HESAPOKU: the variants of all levels match the three codes; variant 1
// reads ledger cards only and matches the main code alone.
TEST_F(OfficialRecordsTest, AccountNameLookUpPerVariant)
{
    account("TL", 100, 0, 0, 1, "KASA");
    account("TL", 100, 1, 0, 2, "Kasalar");
    account("TL", 100, 1, 1, 30, "Merkez Kasa");
    account("TL", 40, 0, 0, 1, "Cari");         // code 50 and below: not read
    account("US", 102, 0, 0, 1, "Dolar");       // other unit: not read
    struct Case {
        int variant, m11, m12, m13;
        bool found;
        QString name;
    };
    const Case cases[] = {
        {3, 100, 0, 0, true, "KASA"},        {3, 100, 1, 0, true, "Kasalar"},
        {3, 100, 1, 1, true, "Merkez Kasa"}, {3, 100, 1, 2, false, ""},
        {3, 40, 0, 0, false, ""},            {3, 102, 0, 0, false, ""},
        {1, 100, 0, 0, true, "KASA"},        {1, 100, 1, 1, true, "KASA"},
        {1, 102, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        const AccountNames::Found f = names(c.variant).HESAPOKU(c.m11, c.m12, c.m13);
        EXPECT_EQ(f.found, c.found) << c.variant << ' ' << c.m11 << '.' << c.m12 << '.' << c.m13;
        EXPECT_EQ(f.name, c.name) << c.variant << ' ' << c.m11 << '.' << c.m12 << '.' << c.m13;
    }
}

} // namespace

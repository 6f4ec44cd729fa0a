#include "platform/office/WorkbookReader.h"
#include "tests/vardos/lists/BaBsCompany.h"
#include "vardos/lists/BaBsList.h"

namespace {

using vardos::BaBsOptions;

// The list computation on the server: which counterparties qualify, their
// document counts, the rows and kinds of both list types and sources.
class BaBsList : public BaBsCompany {
protected:
    // The first quarter of 2008, every code, the limits given.
    static BaBsOptions options(double lower, double upper)
    {
        BaBsOptions o;
        o.from = QDate(2008, 1, 1);
        o.to = QDate(2008, 3, 31);
        o.startCode = QStringLiteral("0");
        o.endCode = QStringLiteral("ZZZ");
        o.lower = fmt::Money::fromDouble(lower);
        o.upper = fmt::Money::fromDouble(upper);
        return o;
    }
    bool prepare(const BaBsOptions& o) { return vardos::prepareBaBsList(module.Mcn1, module.Mcn3, listTable(), o); }
};

// Both limits are included; amounts one cent outside are not. With the
// detailed amount source the VAT is listed beside the base but takes no
// part in the test.
TEST_F(BaBsList, LimitsAreIncludedAndVatDoesNotCount)
{
    const QDate day(2008, 2, 10);
    document(counterparty("A1", "Alt Sınır"), day, 8000, "1", 101, 8000, 1440, 18);
    document(counterparty("A2", "Üst Sınır"), day, 9000, "2", 101, 9000, 1620, 18);
    document(counterparty("A3", "Az"), day, 7999.99, "3", 101, 7999.99, 0, 0);
    document(counterparty("A4", "Çok"), day, 9000.01, "4", 101, 9000.01, 0, 0);
    BaBsOptions o = options(8000, 9000);
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows(), (QStringList{"1|0|A1|Alt Sınır|1234567890|1|8000||8000", "2|0|A2|Üst Sınır|1234567890|1|9000||9000",
                                          "3|80||||0|||", "4|60||T O P L A M :||2|17000||17000", "5|80||||0|||"}));
    o.amountSource = 2;
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows(), (QStringList{"1|0|A1|Alt Sınır|1234567890|1|8000|1440|9440",
                                          "2|0|A2|Üst Sınır|1234567890|1|9000|1620|10620", "3|80||||0|||",
                                          "4|60||T O P L A M :||2|17000|3060|20060", "5|80||||0|||"}));
}

// The document count is the number of distinct document numbers; rows
// without a number are one document. A tax number "." is written empty,
// a quote in a name is data.
TEST_F(BaBsList, DocumentCountIsDistinctNumbers)
{
    const qint64 card = counterparty("B1", "O'Neil Ltd", ".");
    document(card, QDate(2008, 1, 5), 100, "A1");
    document(card, QDate(2008, 1, 6), 200, "A1");
    document(card, QDate(2008, 1, 7), 300, "");
    ASSERT_TRUE(prepare(options(0, 1000)));
    EXPECT_EQ(summaryRows().first(), "1|0|B1|O'Neil Ltd||2|600||600");
}

// The rows of the other side, outside the dates or the code range, and
// rows without a card take no part in row source 1; "Alış" lists class 1.
TEST_F(BaBsList, SideDatesAndCodesSelectTheRows)
{
    const qint64 a = counterparty("C1", "Birinci");
    const qint64 b = counterparty("C2", "İkinci");
    document(a, QDate(2008, 1, 5), 100, "1");
    document(a, QDate(2008, 4, 1), 1000, "2");
    document(a, QDate(2008, 1, 5), 50, "3", 1);
    document(b, QDate(2008, 1, 5), 70, "4");
    document(0, QDate(2008, 1, 5), 90, "5");
    BaBsOptions o = options(0, 1000);
    o.endCode = QStringLiteral("C1");
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows().first(), "1|0|C1|Birinci|1234567890|1|100||100");
    EXPECT_EQ(summaryRows().size(), 4);
    o.side = 2;
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows().first(), "1|0|C1|Birinci|1234567890|1|50||50");
}

// With nothing qualifying the list is not ready and the table is empty.
TEST_F(BaBsList, NothingQualifyingLeavesAnEmptyTable)
{
    document(counterparty("D1", "Küçük"), QDate(2008, 1, 5), 100, "1");
    ASSERT_TRUE(prepare(options(0, 1000)));
    EXPECT_FALSE(prepare(options(5000, 9000)));
    EXPECT_TRUE(summaryRows().isEmpty());
}

// Detailed: the document rows with an amount, code, name and tax number on
// the first only, the counterparty's subtotal with its row count, a blank,
// the grand total and a blank.
TEST_F(BaBsList, DetailedListRowsAndKinds)
{
    const qint64 card = counterparty("E1", "Ege Ticaret", "9876543210");
    document(card, QDate(2008, 1, 5), 118, "F-1", 101, 100, 18, 18, 5301);
    document(card, QDate(2008, 2, 7), 236, "F-2", 101, 200, 36, 18, 7302);
    document(card, QDate(2008, 2, 8), 0, "F-3");
    BaBsOptions o = options(0, 1000);
    o.detailed = true;
    o.amountSource = 2;
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(workRows(QStringLiteral("Select KSIR,KIN5,KHESKOD,KHESAD,KACX4,KACX2,KACX3,KIN1,KDB1,KDB2,KDB3,KDB4 from ")
                       + listTable() + QStringLiteral(" order by KSIR")),
              (QStringList{"1|0|E1|Ege Ticaret|9876543210|05.01.08|F-1|5301|100|18|118|18",
                           "2|0||||07.02.08|F-2|7302|200|36|236|18", "3|50||Toplam  :|||2|0|300|54|354|",
                           "4|80||||||0||||", "5|60||GENEL  TOPLAM  :|||2|0|300|54|354|", "6|80||||||0||||"}));
}

// "Geçici dosya": every row of the class in the range, card or not, is
// grouped by its own name; the detailed list keeps the names that qualify.
TEST_F(BaBsList, TemporarySourceGroupsByRowName)
{
    const auto named = [&](double amount, const QString& number, const QString& name, const QString& tax) {
        const qint64 inc = document(0, QDate(2008, 1, 5), amount, number);
        module.Mcn1.exec(QStringLiteral("Update MASHAR set HESAD=%1, HBELVNO=%2 where HINC=%3")
                             .arg(db::sqlText(name), db::sqlText(tax))
                             .arg(inc));
    };
    named(600, "1", "ZEYNEP AŞ", "111");
    named(500, "2", "zeynep aş", "111");
    named(100, "3", "ALİ", "222");
    BaBsOptions o = options(1000, 5000);
    o.rowSource = 2;
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows(), (QStringList{"1|0|ZEYNEP AŞ|ZEYNEP AŞ|111|2|1100||1100", "2|80||||0|||",
                                          "3|60||T O P L A M :||2|1100||1100", "4|80||||0|||"}));
    o.detailed = true;
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(workRows(QStringLiteral("Select KIN5,KHESKOD,KACX3,KDB1 from ") + listTable() + QStringLiteral(" order by KSIR")),
              (QStringList{"0|ZEYNEP AŞ|1|600", "0||2|500", "50||2|1100", "80|||", "60||2|1100", "80|||"}));
}

// "Geçici dosya" with the document date: the groups and their document
// counts both follow the document date, so a row of the voucher month
// whose document lies outside the range counts nowhere.
TEST_F(BaBsList, TemporarySourceFollowsTheDateBasis)
{
    for (const char* number : {"1", "2"}) {
        const qint64 inc = document(0, QDate(2008, 1, 5), 700, QString::fromLatin1(number));
        module.Mcn1.exec(QStringLiteral("Update MASHAR set HESAD='ZEYNEP' where HINC=%1").arg(inc));
    }
    module.Mcn1.exec(QStringLiteral("Update MASHAR set HBELTAR='2007-12-28' where HBELNO='2'"));
    BaBsOptions o = options(1000, 5000);
    o.rowSource = 2;
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows().first(), "1|0|ZEYNEP|ZEYNEP||2|1400||1400");
    o.dateBasis = 2;
    o.lower = fmt::Money::fromDouble(500);
    ASSERT_TRUE(prepare(o));
    EXPECT_EQ(summaryRows().first(), "1|0|ZEYNEP|ZEYNEP||1|700||700");
}

// The fixed workbook of each list type and side: the label and title, the
// headings, every list row from row 7, counts and amounts formatted.
TEST_F(BaBsList, WorkbookOfEachListType)
{
    const qint64 card = counterparty("G1", "Gür Ltd");
    document(card, QDate(2008, 1, 5), 1234.5, "1", 1, 0, 0, 18);
    BaBsOptions o = options(0, 5000);
    o.side = 2;
    ASSERT_TRUE(prepare(o));
    const vardos::ListWorkbook summary = vardos::baBsWorkbook(module.Mcn3.select(vardos::baBsListSql(listTable())), 2,
                                                              false, "007  Deneme Ltd.", "01.01.2008 - 31.03.2008");
    EXPECT_EQ(summary.prefix, "BA");
    EXPECT_EQ(summary.width, 15);
    EXPECT_EQ(summary.headings.value(1), (QStringList{"", "", "", "007  Deneme Ltd."}));
    EXPECT_EQ(summary.headings.value(2), (QStringList{"", "", "", "BS / BA  Listesi   [ 01.01.2008 - 31.03.2008 ]"}));
    EXPECT_EQ(summary.headings.value(4).value(5), " Belge adet");
    EXPECT_EQ(summary.rows.value(0), (QStringList{"", "G1", "1234567890", "Gür Ltd", "", "1", "1.234,50", "", "1.234,50"}));
    EXPECT_EQ(summary.rows.value(2), (QStringList{"", "", "", "T O P L A M :", "", "1", "1.234,50", "", "1.234,50"}));
    o.detailed = true;
    ASSERT_TRUE(prepare(o));
    const vardos::ListWorkbook detailed = vardos::baBsWorkbook(module.Mcn3.select(vardos::baBsListSql(listTable())), 2,
                                                               true, "007  Deneme Ltd.", "01.01.2008");
    EXPECT_EQ(detailed.prefix, "DetBA");
    EXPECT_EQ(detailed.headings.value(1), (QStringList{"", "", "007  Deneme Ltd."}));
    EXPECT_EQ(detailed.rows.value(0),
              (QStringList{"G1", "1234567890", "Gür Ltd", "05.01.08", "1", "10.301", "18,00", "1.234,50", "", "1.234,50"}));
    EXPECT_EQ(detailed.rows.value(1).value(4), "1");
}

} // namespace

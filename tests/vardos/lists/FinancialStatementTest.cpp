#include "tests/vardos/lists/FinancialCompany.h"
#include "vardos/core/SeedLoad.h"
#include "vardos/lists/FinancialStatement.h"

namespace {

using vardos::AmountSource;
using vardos::FinancialLayout;
using vardos::FinancialOptions;

// The month is the number in characters 4-5 of the date; anything else is
// refused before a statement deletes the previous one.
TEST(FinancialStatementMonth, ReadFromTheDateOrRefused)
{
    const QList<std::pair<QString, std::optional<int>>> cases = {
        {"31.03.2008", 3}, {"31.12.2008", 12}, {"01.01.2008", 1}, {"31.13.2008", std::nullopt},
        {"31.00.2008", std::nullopt}, {"31..3.2008", std::nullopt}, {"  .  .    ", std::nullopt}, {"", std::nullopt}};
    for (const auto& [date, month] : cases)
        EXPECT_EQ(vardos::statementMonth(date), month) << date;
}

// Income total lines are named by the sign of their amount; the rest of
// the name after the phrase is dropped.
TEST(FinancialStatementNames, ProfitOrLossPhraseBySign)
{
    struct Case {
        const char* name;
        bool profit;
        const char* shown;
    };
    const Case cases[] = {
        {"DÖNEM KARI VEYA ZARARI", true, "DÖNEM KARI"},
        {"DÖNEM KARI VEYA ZARARI", false, "DÖNEM ZARARI"},
        {"OLAĞAN KAR VEYA ZARAR (x)", true, "OLAĞAN KAR"},
        {"OLAĞAN KAR VEYA ZARAR", false, "OLAĞAN ZARAR"},
        {"C. NET SATIŞLAR", false, "C. NET SATIŞLAR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vardos::profitOrLossName(QString::fromUtf8(c.name), c.profit), QString::fromUtf8(c.shown)) << c.name;
}

class FinancialStatementRun : public FinancialCompany {
protected:
    int balance(int month, AmountSource source = AmountSource::Normal, FinancialLayout layout = FinancialLayout::Summary)
    {
        return statement(month, source, layout).balanceSheet();
    }
    int income(int month, AmountSource source = AmountSource::Normal, FinancialLayout layout = FinancialLayout::Summary)
    {
        return statement(month, source, layout).incomeStatement();
    }
    vardos::FinancialStatement statement(int month, AmountSource source, FinancialLayout layout)
    {
        return vardos::FinancialStatement(module.Mcn1, module.Mcn2, QStringLiteral("GBLAN01"),
                                          FinancialOptions{layout, source, month});
    }
    // The one trade receivable: opening debit 1,000, debits 500 and credits
    // 200 in months 1-3, and a debit in month 4 after the statement date.
    void receivable()
    {
        posting(120, 1, 1, QStringLiteral("Alıcı"), {{0, 1000, 0}, {1, 300, 0}, {2, 200, 150}, {3, 0, 50}, {4, 999, 0}});
    }
};

// An aktif line shows debit minus credit, a pasif line over the same range
// the opposite; previous is the opening slot, current slots 0 … month.
TEST_F(FinancialStatementRun, BalanceLineAmountsBySide)
{
    receivable();
    balanceLine(1, "004", "C. Ticari Alacaklar", "E", 2, {"120-129"});
    balanceLine(2, "503", "B. Ticari Borçlar", "E", 2, {"120-129"});
    EXPECT_EQ(balance(3), 2);
    EXPECT_EQ(statementRows(),
              (QStringList{"C. Ticari Alacaklar|1000.00|1300.00|B. Ticari Borçlar|-1000.00|-1300.00|2|0|0",
                           " AKTİF  (Varlıklar)  TOPLAMI :|1000.00|1300.00| PASİF  (Kaynaklar)  TOPLAMI :|-1000.00|"
                           "-1300.00|50|50|0"}));
    EXPECT_EQ(scalar(prefix + "MUHGEN", "Select count(*) from GBLAN01 where KACX2=' |'"), 1);
}

// Month 12 reads slots 0 … 12, month 1 slots 0 … 1; slots after the month
// and ranges without posting accounts add nothing, zero leaves cells empty.
TEST_F(FinancialStatementRun, BalanceReadsTheSlotsUpToTheMonth)
{
    receivable();
    posting(150, 1, 1, QStringLiteral("Stok"), {{12, 70, 0}});
    balanceLine(1, "004", "Alacak", "E", 2, {"120-129", "150-150"});
    balanceLine(1, "005", "Boş", "E", 2, {"130-139"});
    const QList<std::pair<int, QString>> cases = {{1, "1000.00|1300.00"}, {3, "1000.00|1300.00"},
                                                  {4, "1000.00|2299.00"}, {12, "1000.00|2369.00"}};
    for (const auto& [month, amounts] : cases) {
        balance(month);
        const QStringList rows = statementRows();
        EXPECT_EQ(rows.at(0).section('|', 1, 2), amounts) << month;
        EXPECT_EQ(rows.at(1).section('|', 1, 2), "|") << month;
    }
}

// The manual source reads the ledgers' MALB/MALA of main codes that have
// posting accounts, negated on the pasif side.
TEST_F(FinancialStatementRun, ManualSourceReadsTheLedgerAmounts)
{
    receivable();
    ledger(120, 700, 900);
    ledger(121, 55, 55); // no posting account under 121: not read
    balanceLine(1, "004", "Alacak", "E", 2, {"120-129"});
    balanceLine(2, "503", "Borç", "E", 2, {"120-129"});
    balance(3, AmountSource::Manual);
    EXPECT_EQ(statementRows().at(0), "Alacak|700.00|900.00|Borç|-700.00|-900.00|2|0|0");
}

// The difference of the level-2 totals lands on the marked pasif line
// (named by its sign), once in the pasif total line that names it, and in
// the pasif totals; total lines are not counted twice.
TEST_F(FinancialStatementRun, ProfitOrLossBalancesTheSides)
{
    posting(100, 1, 1, QStringLiteral("Kasa"), {{0, 1000, 0}, {1, 4000, 0}});
    posting(320, 1, 1, QStringLiteral("Satıcı"), {{0, 0, 1000}, {2, 0, 3200}});
    balanceLine(1, "001", "I. DÖNEN", "T", 1, {"002"});
    balanceLine(1, "002", "A. Hazır", "E", 2, {"100-109"});
    balanceLine(2, "501", "III. KISA", "T", 1, {"502", "503"});
    balanceLine(2, "502", "B. Ticari", "E", 2, {"320-329"});
    balanceLine(2, "503", "F. Dönem Net Kârı", "E", 2, {"590-599", "320-329"});
    EXPECT_EQ(balance(3), 4);
    EXPECT_EQ(statementRows(),
              (QStringList{"I. DÖNEN|1000.00|5000.00|III. KISA|1000.00|5000.00|1|0|0",
                           "A. Hazır|1000.00|5000.00|B. Ticari|1000.00|4200.00|2|0|0",
                           "|||   F-Dönem Net KARI||800.00|2|0|0",
                           " AKTİF  (Varlıklar)  TOPLAMI :|1000.00|5000.00| PASİF  (Kaynaklar)  TOPLAMI :|1000.00|"
                           "5000.00|50|50|0"}));

    // More on the pasif side: a loss, shown negative.
    posting(321, 1, 1, QStringLiteral("Satıcı 2"), {{3, 0, 1000}});
    balance(3);
    EXPECT_EQ(statementRows().at(2), "|||   F-Dönem Net ZARARI||-200.00|2|0|0");
    EXPECT_TRUE(statementRows().at(3).endsWith("|1000.00|5000.00|50|50|0"));
}

// Without layout lines only the totals row is written; the previous
// statement is gone.
TEST_F(FinancialStatementRun, EmptyLayoutWritesTheTotalsRowOnly)
{
    module.Mcn2.exec("Insert Into GBLAN01 (KSIR,KAD1) values (9,'eski')");
    EXPECT_EQ(balance(3), 1);
    EXPECT_EQ(statementRows(), QStringList{" AKTİF  (Varlıklar)  TOPLAMI :||| PASİF  (Kaynaklar)  TOPLAMI :|||50|50|0"});
    EXPECT_EQ(income(3), 1);
    EXPECT_EQ(statementRows(), QStringList{"||||||0|0|70"});
}

// An expense line ("-") shows minus its debits of months 1 … m, a revenue
// line its credits; the other side and slot 0 are not read. Previous
// amounts are the ledgers' MALB in both sources. Totals sum earlier lines
// and are named by their sign.
TEST_F(FinancialStatementRun, IncomeLinesAndTotals)
{
    posting(600, 1, 1, QStringLiteral("Satış"), {{0, 0, 999}, {1, 10, 1000}, {3, 0, 500}});
    posting(621, 1, 1, QStringLiteral("Maliyet"), {{1, 400, 5}, {2, 300, 0}, {4, 9999, 0}});
    ledger(600, 111, 222);
    incomeLine("001", "A. BRÜT SATIŞLAR", "E", "+", {"600-602"});
    incomeLine("002", "D. SATIŞLARIN MALİYETİ (-)", "E", "-", {"620-622"});
    incomeLine("003", "DÖNEM KARI VEYA ZARARI", "T", "+", {"001", "002"});
    EXPECT_EQ(income(3), 4);
    EXPECT_EQ(statementRows(), (QStringList{"A. BRÜT SATIŞLAR|111.00|1500.00||||1|1|0",
                                            "D. SATIŞLARIN MALİYETİ (-)||-700.00||||1|2|0",
                                            "DÖNEM KARI|111.00|800.00||||1|3|50", "||||||0|0|70"}));

    // Month 1 reads slot 1 only.
    income(1);
    EXPECT_EQ(statementRows().at(1), "D. SATIŞLARIN MALİYETİ (-)||-400.00||||1|2|0");
    EXPECT_EQ(statementRows().at(2), "DÖNEM KARI|111.00|600.00||||1|3|50");

    // The manual source: the ledgers' MALA as current amount.
    income(3, AmountSource::Manual);
    EXPECT_EQ(statementRows().at(0), "A. BRÜT SATIŞLAR|111.00|222.00||||1|1|0");
    EXPECT_EQ(statementRows().at(2), "DÖNEM KARI|111.00|222.00||||1|3|50");
}

TEST_F(FinancialStatementRun, IncomeTotalBelowZeroIsALoss)
{
    posting(632, 1, 1, QStringLiteral("Genel Yönetim"), {{2, 250, 0}});
    incomeLine("006", "E. FAALİYET GİDERLERİ (-)", "E", "-", {"630-639"});
    incomeLine("014", "DÖNEM KARI VEYA ZARARI", "T", "+", {"006"});
    income(3);
    EXPECT_EQ(statementRows().at(1), "DÖNEM ZARARI||-250.00||||1|2|50");
}

// The shipped layouts on a small company: the balance sheet balances with
// its profit line in both layouts, and the income statement ends on the
// same profit.
TEST_F(FinancialStatementRun, ShippedLayoutsBalance)
{
    vardos::SeedReport report;
    vardos::loadLayouts(module.Mcn2, QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos"), report,
                        [](int, int, const QString&) {});
    ASSERT_TRUE(report.bad.isEmpty());
    posting(100, 1, 1, QStringLiteral("Kasa"), {{0, 10000, 0}, {2, 3000, 0}, {3, 0, 1000}});
    posting(102, 1, 1, QStringLiteral("Banka"), {{1, 2500, 0}});
    posting(320, 1, 1, QStringLiteral("Satıcı"), {{1, 0, 2500}});
    posting(500, 1, 1, QStringLiteral("Sermaye"), {{0, 0, 10000}});
    posting(600, 1, 1, QStringLiteral("Satış"), {{2, 0, 3000}});
    posting(632, 1, 1, QStringLiteral("Gider"), {{3, 1000, 0}});
    for (const FinancialLayout layout : {FinancialLayout::Summary, FinancialLayout::Detailed}) {
        balance(3, AmountSource::Normal, layout);
        const QStringList rows = statementRows();
        const QStringList totals = rows.last().split('|');
        EXPECT_EQ(totals.at(2), "14500.00") << int(layout);
        EXPECT_EQ(totals.at(5), totals.at(2)) << int(layout);
        EXPECT_EQ(totals.at(1), "10000.00") << int(layout);
        EXPECT_EQ(totals.at(4), totals.at(1)) << int(layout);
        EXPECT_EQ(rows.filter("F-Dönem Net KARI||2000.00").size(), 1) << int(layout);

        income(3, AmountSource::Normal, layout);
        EXPECT_EQ(statementRows().filter(QString::fromUtf8("DÖNEM NET KARI||2000.00")).size(), 1) << int(layout);
    }
}

} // namespace

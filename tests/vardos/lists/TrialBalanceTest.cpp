#include "tests/vardos/lists/TrialCompany.h"
#include "vardos/lists/TrialBalance.h"

#include <QRegularExpression>

namespace {

using vardos::SlotRange;
using vardos::TrialBalanceOptions;
using vardos::TrialCalculation;
using vardos::TrialKind;
using vardos::TrialListType;
using vardos::TrialOperation;
using vardos::TrialParts;
using vardos::TrialRun;

constexpr int workingYear = 2008;

// The slots a run reads follow from the kind, the operation, the month and
// whether the year is the next one.
TEST(TrialRunParameters, SlotsFollowTheOptions)
{
    struct Case {
        TrialKind kind;
        TrialOperation operation;
        int month, year;
        int from, to;
        bool nextYear;
        int closingMode;
    };
    const Case cases[] = {
        {TrialKind::Cumulative, TrialOperation::Normal, 3, 2008, 0, 3, false, 0},
        {TrialKind::Monthly, TrialOperation::Normal, 3, 2008, 3, 3, false, 0},
        {TrialKind::Monthly, TrialOperation::Normal, 2, 2009, 14, 14, false, 0},
        {TrialKind::Cumulative, TrialOperation::Normal, 2, 2009, 0, 14, true, 0},
        {TrialKind::Cumulative, TrialOperation::Opening, 0, 2008, 0, 0, false, 0},
        {TrialKind::Monthly, TrialOperation::Opening, 0, 2008, 0, 0, false, 0},
        {TrialKind::Cumulative, TrialOperation::Closing, 12, 2008, 0, 12, false, 1},
        {TrialKind::Monthly, TrialOperation::Closing, 12, 2008, 0, 12, false, 2},
        {TrialKind::Daily, TrialOperation::Closing, 12, 2008, 0, 12, false, 0},
    };
    for (const Case& c : cases) {
        const TrialRun run = TrialRun::of(c.kind, c.operation, c.month, c.year, workingYear);
        EXPECT_EQ(run.from, c.from) << int(c.kind) << int(c.operation) << c.month << c.year;
        EXPECT_EQ(run.to, c.to) << int(c.kind) << int(c.operation) << c.month << c.year;
        EXPECT_EQ(run.nextYear, c.nextYear) << int(c.kind) << int(c.operation) << c.month << c.year;
        EXPECT_EQ(run.closingMode, c.closingMode) << int(c.kind) << int(c.operation) << c.month << c.year;
        EXPECT_EQ(run.daily, c.kind == TrialKind::Daily);
    }
}

// The two calculation types split the next year and the closing runs into
// period and carried slots differently; the results differ on purpose.
TEST(TrialRunParameters, PeriodAndCarriedSlotsByCalculationType)
{
    const TrialRun nextYear = TrialRun::of(TrialKind::Cumulative, TrialOperation::Normal, 2, 2009, workingYear);
    const TrialParts perAccount = TrialParts::of(nextYear, TrialCalculation::PerAccount);
    EXPECT_EQ(perAccount.period, (SlotRange{13, 14}));
    EXPECT_EQ(perAccount.carried, (SlotRange{0, 12}));
    const TrialParts grouped = TrialParts::of(nextYear, TrialCalculation::Grouped);
    EXPECT_EQ(grouped.period, (SlotRange{0, 12}));
    EXPECT_EQ(grouped.carried, (SlotRange{13, 14}));

    const TrialRun closing = TrialRun::of(TrialKind::Monthly, TrialOperation::Closing, 12, 2008, workingYear);
    EXPECT_FALSE(TrialParts::of(closing, TrialCalculation::PerAccount).period);
    EXPECT_FALSE(TrialParts::of(closing, TrialCalculation::Grouped).carried);
}

class TrialBalanceRun : public TrialCompany {
protected:
    static TrialBalanceOptions options(TrialListType type, TrialCalculation calculation, TrialKind kind,
                                       TrialOperation operation, int month, int year = workingYear)
    {
        TrialBalanceOptions o;
        o.type = type;
        o.calculation = calculation;
        o.run = TrialRun::of(kind, operation, month, year, workingYear);
        o.fromKey = QStringLiteral("TL.051.00000.000000");
        o.toKey = QStringLiteral("TL.999.99999.999999");
        return o;
    }
    int compute(const TrialBalanceOptions& o)
    {
        return vardos::TrialBalance(module.Mcn1, module.Mcn3, QStringLiteral("GECMLIS01"), o).run();
    }
    // The amounts of the one account row of a run: debit|credit|balance|letter.
    QString accountAmounts(const TrialBalanceOptions& o)
    {
        compute(o);
        for (const QString& row : trialRows())
            if (row.startsWith(QStringLiteral("0|  ")) && row.split('|').at(1).size() > 10) {
                const QStringList c = row.split('|');
                return QStringList{c.at(3), c.at(4), c.at(7), c.at(8)}.join('|');
            }
        return QStringLiteral("not listed");
    }
};

// Slot sums by kind and operation, both calculation types: cumulative
// from the opening slot, monthly one slot, the opening slot alone, and the
// closing runs with their carried balance on the opposite side.
TEST_F(TrialBalanceRun, AccountColumnsByKindOperationAndCalculation)
{
    // Year debit 100, credit 30; slot 14 is February of the next year.
    posting(120, 1, 1, QStringLiteral("Alıcılar"), {{0, 20, 0}, {2, 0, 30}, {3, 80, 0}, {14, 5, 0}});
    struct Case {
        TrialKind kind;
        TrialOperation operation;
        int month, year;
        const char* perAccount;
        const char* grouped;
    };
    const Case cases[] = {
        {TrialKind::Cumulative, TrialOperation::Normal, 3, 2008, "100.00|30.00|70.00|B", "100.00|30.00|70.00|B"},
        {TrialKind::Cumulative, TrialOperation::Normal, 2, 2008, "20.00|30.00|10.00|A", "20.00|30.00|10.00|A"},
        {TrialKind::Monthly, TrialOperation::Normal, 3, 2008, "80.00||80.00|B", "80.00||80.00|B"},
        {TrialKind::Monthly, TrialOperation::Normal, 2, 2009, "5.00||5.00|B", "5.00||5.00|B"},
        {TrialKind::Cumulative, TrialOperation::Opening, 0, 2008, "20.00||20.00|B", "20.00||20.00|B"},
        {TrialKind::Cumulative, TrialOperation::Closing, 12, 2008, "100.00|100.00||", "100.00|100.00||"},
        {TrialKind::Monthly, TrialOperation::Closing, 12, 2008, "|70.00|70.00|A", "100.00|30.00|70.00|B"},
        // Next year: the carried balance 70 B enters as credit; grouped the
        // other way round (slots 13-14 carried: 5 B as credit).
        {TrialKind::Cumulative, TrialOperation::Normal, 2, 2009, "5.00|70.00|65.00|A", "100.00|35.00|65.00|B"},
    };
    for (const Case& c : cases) {
        const QString where = QStringLiteral("kind %1 operation %2 month %3 year %4")
                                  .arg(int(c.kind)).arg(int(c.operation)).arg(c.month).arg(c.year);
        EXPECT_EQ(accountAmounts(options(TrialListType::Normal, TrialCalculation::PerAccount, c.kind, c.operation,
                                         c.month, c.year)),
                  QString::fromUtf8(c.perAccount))
            << where;
        EXPECT_EQ(accountAmounts(options(TrialListType::Normal, TrialCalculation::Grouped, c.kind, c.operation,
                                         c.month, c.year)),
                  QString::fromUtf8(c.grouped))
            << where;
    }
}

// Which accounts each list type shows: even accounts only in the normal
// and zero lists, accounts without movement only in the zero list (and
// there only per account when they have no period row at all: the grouped
// join finds the cash account's empty row but none for "Hareketsiz").
TEST_F(TrialBalanceRun, ListedAccountsByListType)
{
    posting(120, 1, 1, QStringLiteral("Borçlu"), {{1, 100, 0}});
    posting(120, 1, 2, QStringLiteral("Alacaklı"), {{1, 0, 40}});
    posting(120, 1, 3, QStringLiteral("Eşit"), {{1, 50, 50}});
    posting(120, 1, 4, QStringLiteral("Hareketsiz"), {{5, 9, 0}});
    struct Case {
        TrialListType type;
        TrialCalculation calculation;
        QStringList names;
    };
    const Case cases[] = {
        {TrialListType::Normal, TrialCalculation::PerAccount, {"Borçlu", "Alacaklı", "Eşit"}},
        {TrialListType::DebitBalance, TrialCalculation::PerAccount, {"Borçlu"}},
        {TrialListType::CreditBalance, TrialCalculation::PerAccount, {"Alacaklı"}},
        {TrialListType::EitherBalance, TrialCalculation::PerAccount, {"Borçlu", "Alacaklı"}},
        {TrialListType::ZeroBalance, TrialCalculation::PerAccount, {"Kasa Hesabı", "Eşit", "Hareketsiz"}},
        {TrialListType::ZeroBalance, TrialCalculation::Grouped, {"Kasa Hesabı", "Eşit"}},
        {TrialListType::SubLedger, TrialCalculation::PerAccount, {}},
    };
    const QRegularExpression accountCode(QStringLiteral("^  \\d{3}\\.\\d{5}\\.\\d{6}$"));
    for (const Case& c : cases) {
        compute(options(c.type, c.calculation, TrialKind::Monthly, TrialOperation::Normal, 1));
        QStringList names;
        for (const QString& row : trialRows())
            if (accountCode.match(row.section('|', 1, 1)).hasMatch())
                names << row.section('|', 2, 2);
        EXPECT_EQ(names, c.names) << int(c.type) << int(c.calculation);
    }
}

// A daily run sums the voucher rows of the dates, opening and closing
// vouchers included; the grouped type leaves out accounts without rows.
TEST_F(TrialBalanceRun, DailyRunSumsVoucherRowsOfAllClasses)
{
    const qint64 ref = posting(120, 1, 1, QStringLiteral("Alıcılar"));
    row(ref, QDate(2008, 3, 1), 1, 60, 0, {}, 101);
    row(ref, QDate(2008, 3, 15), 2, 40, 30);
    row(ref, QDate(2008, 4, 1), 3, 1000, 0);
    posting(120, 1, 2, QStringLiteral("Boş"));
    for (const TrialCalculation calculation : {TrialCalculation::PerAccount, TrialCalculation::Grouped}) {
        TrialBalanceOptions o = options(TrialListType::Normal, calculation, TrialKind::Daily, TrialOperation::Normal, 3);
        o.firstDate = QDate(2008, 3, 1);
        o.lastDate = QDate(2008, 3, 31);
        EXPECT_EQ(accountAmounts(o), QStringLiteral("100.00|30.00|70.00|B"));
        o.type = TrialListType::ZeroBalance;
        compute(o);
        EXPECT_EQ(trialRows().filter(QStringLiteral("Boş")).size(), calculation == TrialCalculation::PerAccount ? 1 : 0);
    }
}

// The break levels of the detailed list: groups of the second sub-code and
// sub-ledgers with the sub-ledgers shown, the ledger subtotal with its
// blank row, the grand total with two blank rows; sums of the balance
// sides apart, the balance as their difference.
TEST_F(TrialBalanceRun, DetailedListBreaksAtGroupSubLedgerAndLedger)
{
    account("TL", 120, 0, 0, QStringLiteral("ALICILAR"), "K");
    account("TL", 120, 1, 0, QStringLiteral("Yurt İçi"), "M");
    account("TL", 120, 1, 110000, QStringLiteral("İstanbul"), "N");
    posting(120, 1, 110001, QStringLiteral("Ali"), {{1, 100, 0}});
    posting(120, 1, 110002, QStringLiteral("Veli"), {{1, 0, 30}});
    posting(120, 1, 200001, QStringLiteral("Can"), {{1, 10, 0}});
    posting(120, 2, 1, QStringLiteral("Dış"), {{1, 5, 0}});
    posting(320, 1, 1, QStringLiteral("Satıcı"), {{1, 0, 85}});
    TrialBalanceOptions o = options(TrialListType::Normal, TrialCalculation::PerAccount, TrialKind::Cumulative,
                                    TrialOperation::Normal, 3);
    o.subLedgers = true;
    compute(o);
    const QStringList expected = {
        "0|  120.00001.110001|Ali|100.00||100.00||100.00|B",
        "0|  120.00001.110002|Veli||30.00||30.00|30.00|A",
        "3|  120.00001.11 ...|İstanbul|100.00|30.00|100.00|30.00|70.00|B",
        "0|  120.00001.200001|Can|10.00||10.00||10.00|B",
        "2|  120.00001 -----|Yurt İçi|110.00|30.00|110.00|30.00|80.00|B",
        "0|  120.00002.000001|Dış|5.00||5.00||5.00|B",
        "2|  120.00002 -----||5.00||5.00||5.00|B",
        "1|  120    *********|ALICILAR|115.00|30.00|115.00|30.00|85.00|B",
        "0||||||||",
        "0|  320.00001.000001|Satıcı||85.00||85.00|85.00|A",
        "2|  320.00001 -----|||85.00||85.00|85.00|A",
        "1|  320    *********|||85.00||85.00|85.00|A",
        "0||||||||",
        "60||GENEL  TOPLAM  :|115.00|115.00|115.00|115.00||",
        "0||||||||",
        "0||||||||",
    };
    EXPECT_EQ(trialRows(), QStringList(expected));

    // Without sub-ledgers: no kind 2 and no kind 3 rows.
    o.subLedgers = false;
    compute(o);
    for (const QString& row : trialRows())
        EXPECT_FALSE(row.startsWith("2|") || row.startsWith("3|")) << row;

    // The sub-ledger list keeps the subtotals and the total only.
    o.subLedgers = true;
    o.type = TrialListType::SubLedger;
    compute(o);
    QStringList kinds;
    for (const QString& row : trialRows())
        kinds << row.section('|', 0, 0);
    EXPECT_EQ(kinds, (QStringList{"3", "2", "2", "1", "0", "2", "1", "0", "60", "0", "0"}));
}

// The ledger list widens the range to whole ledgers and writes one row per
// ledger, the spacer before its total in every run.
TEST_F(TrialBalanceRun, LedgerListCoversWholeLedgersOfTheRange)
{
    account("TL", 120, 0, 0, QStringLiteral("ALICILAR"), "K");
    posting(100, 1, 1, QStringLiteral("Kasa"), {{1, 7, 0}});
    posting(120, 1, 1, QStringLiteral("A"), {{1, 10, 0}});
    posting(120, 9, 9, QStringLiteral("B"), {{1, 0, 4}});
    posting(320, 1, 1, QStringLiteral("C"), {{1, 0, 1}});
    posting(320, 3, 1, QStringLiteral("D"), {{1, 0, 2}});
    posting(600, 1, 1, QStringLiteral("E"), {{1, 0, 3}});
    TrialBalanceOptions o = options(TrialListType::Ledger, TrialCalculation::Grouped, TrialKind::Cumulative,
                                    TrialOperation::Normal, 3);
    o.fromKey = QStringLiteral("TL.120.00001.000001");
    o.toKey = QStringLiteral("TL.320.00002.000003");
    compute(o);
    EXPECT_EQ(trialRows(), (QStringList{"0|   120|ALICILAR|10.00|4.00|10.00|4.00|6.00|B",
                                        "0|   320|||3.00||3.00|3.00|A",
                                        "45||||||||",
                                        "60||GENEL TOPLAM :|10.00|7.00|10.00|7.00|3.00|B",
                                        "0||||||||",
                                        "0||||||||"}));
}

// Text printing pages the list itself: five blank rows before the 52nd and
// the 103rd guarded row; then spacer, total and two blank rows. A screen
// run of the same list has neither the spacer nor the blank blocks.
TEST_F(TrialBalanceRun, TextPrinterRunLeavesFiveBlankRowsEveryFiftyOneRows)
{
    // 118 account rows, the ledger subtotal and its blank row: 120 guarded.
    for (int i = 1; i <= 118; ++i)
        posting(120, 1, i, QStringLiteral("Hesap %1").arg(i), {{1, 1, 0}});
    TrialBalanceOptions o = options(TrialListType::Normal, TrialCalculation::Grouped, TrialKind::Cumulative,
                                    TrialOperation::Normal, 3);
    o.printerRun = true;
    o.textPaging = true;
    compute(o);
    const QStringList printed = trialRows();
    const QString blank = QStringLiteral("0||||||||");
    ASSERT_EQ(printed.size(), 120 + 10 + 4);
    for (int i = 51; i < 56; ++i)
        EXPECT_EQ(printed.at(i), blank) << i;
    EXPECT_EQ(printed.at(56).section('|', 1, 1), QStringLiteral("  120.00001.000052"));
    for (int i = 107; i < 112; ++i)
        EXPECT_EQ(printed.at(i), blank) << i;
    EXPECT_EQ(printed.at(112).section('|', 1, 1), QStringLiteral("  120.00001.000103"));
    EXPECT_EQ(printed.mid(printed.size() - 6, 2),
              (QStringList{"1|  120    *********||118.00||118.00||118.00|B", blank}));
    EXPECT_EQ(printed.mid(printed.size() - 4),
              (QStringList{"45||||||||", "60||GENEL  TOPLAM  :|118.00||118.00||118.00|B", blank, blank}));

    o.printerRun = false;
    o.textPaging = false;
    compute(o);
    EXPECT_EQ(trialRows().size(), 118 + 2 + 3);
}

// A unit without posting accounts leaves the table empty, the previous
// rows gone: the grid shows exactly the last computation.
TEST_F(TrialBalanceRun, EmptyRangeLeavesAnEmptyTable)
{
    posting(120, 1, 1, QStringLiteral("A"), {{1, 1, 0}});
    TrialBalanceOptions o = options(TrialListType::Normal, TrialCalculation::PerAccount, TrialKind::Cumulative,
                                    TrialOperation::Normal, 3);
    EXPECT_GT(compute(o), 0);
    o.unit = QStringLiteral("US");
    EXPECT_EQ(compute(o), 0);
    EXPECT_TRUE(trialRows().isEmpty());
}

} // namespace

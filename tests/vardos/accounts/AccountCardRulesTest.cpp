/*
 * Pins down the rules behind an account card by calling free functions with fixed inputs and
 * comparing the results. A ledger code is built from typed text, shown in shortened form and
 * stepped on to the next one. Counterparty data depends on whether the account qualifies, and its
 * codes are proposed, raised and sorted into groups. The larger tests walk a table of cases and
 * print the failing case's input or expected text; no state passes from one test to another.
 */
#include "vardos/accounts/AccountCard.h"

#include <gtest/gtest.h>

namespace {

using namespace vardos;

TEST(AccountCardRules, DisplayCodeLeavesOutZeroSubCodesAndCutsSecondLevelCodes)
{
    struct Case {
        int m11, m12, m13;
        const char* mtip;
        QString shown;
    };
    // The last number is padded to six digits before it is cut, so 12000 becomes 012000 and shows
    // as 012. For type N a zero still shows as 00 instead of being left out, and a single trailing
    // zero is kept, as in 123450.
    const QList<Case> cases{
        {100, 0, 0, "K", "TL.100"},
        {120, 1, 0, "M", "TL.120.00001"},
        {120, 1, 12, "D", "TL.120.00001.000012"},
        {5, 3, 0, "D", "TL.005.00003"},
        // A second-level sub-ledger shows only the significant digits.
        {120, 1, 12000, "N", "TL.120.00001.012"},
        {120, 1, 0, "N", "TL.120.00001.00"},
        {120, 1, 120000, "N", "TL.120.00001.12"},
        {120, 1, 123400, "N", "TL.120.00001.1234"},
        {120, 1, 123450, "N", "TL.120.00001.123450"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayCode(QStringLiteral("TL"), c.m11, c.m12, c.m13, QString::fromLatin1(c.mtip)), c.shown)
            << c.shown.toStdString();
}

TEST(AccountCardRules, KeyIsPaddedAndChecked)
{
    // Spaces around the main code are trimmed and an empty box counts as zero, so the key always
    // has parts of three, five and six digits.
    const CodeBuild b = buildAccountCode(QStringLiteral("US"), QStringLiteral(" 7 "), QString(), QStringLiteral("41"));
    // A failed build must end the test here, before its code is read.
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.code.key, QStringLiteral("US.007.00000.000041"));
    EXPECT_EQ(b.code.main, QStringLiteral("007"));
    EXPECT_EQ(b.code.first, QStringLiteral("00000"));
    EXPECT_EQ(b.code.M13, 41);
    // Too long for its width, or not digits: refused with the box named.
    EXPECT_EQ(buildAccountCode(QStringLiteral("TL"), QStringLiteral("1"), QStringLiteral("100000"), {}).badBox, 1);
    // The bad box is counted from 0 for the main code, so 2 is the second sub-code. The text -1
    // would fit the width and is refused for its sign.
    EXPECT_EQ(buildAccountCode(QStringLiteral("TL"), QStringLiteral("1"), {}, QStringLiteral("-1")).badBox, 2);
    EXPECT_EQ(buildAccountCode(QStringLiteral("TL"), QStringLiteral("99999999999999999999"), {}, {}).badBox, 0);
    // Leading zeros beyond the width are no longer digits of the key.
    EXPECT_EQ(buildAccountCode(QStringLiteral("TL"), QStringLiteral("0120"), QStringLiteral("0000007"), {}).code.key,
              QStringLiteral("TL.120.00007.000000"));
}

TEST(AccountCardRules, CounterpartyQualification)
{
    struct Case {
        const char* unit;
        const char* main;
        bool qualifies;
    };
    // Unit and main code must both match: 120 qualifies under TL but not under US. The low range
    // includes 49 and stops before 50, and empty or partly numeric text is refused.
    const QList<Case> cases{
        {"TL", "1", true},   {"TL", "49", true},  {"TL", "50", false}, {"TL", "120", true}, {"TL", "320", true},
        {"TL", "260", true}, {"TL", "264", true}, {"TL", "121", false}, {"TL", "600", false}, {"US", "120", false},
        {"TL", "", false},   {"TL", "1A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qualifiesForCounterparty(QString::fromLatin1(c.unit), QString::fromLatin1(c.main)), c.qualifies)
            << c.unit << " " << c.main;
}

TEST(AccountCardRules, CounterpartyValuesAtSave)
{
    CounterpartyFields typed;
    // 120 and 320 cards without a code get main code + first sub-code.
    CounterpartyFields c = prepareCounterparty(typed, QStringLiteral("120"), QStringLiteral("7"), QStringLiteral("ALICI"), true);
    // The sub-code is joined as typed, without padding: 120 and 7 give 1207, not 12000007.
    EXPECT_EQ(c.MBAKOD, QStringLiteral("1207"));
    EXPECT_EQ(c.MVERNO, QStringLiteral("."));
    EXPECT_EQ(c.MBATIP1, 1);
    // Eleven characters are also the identity number.
    typed.MBAKOD = QStringLiteral(" K1 ");
    // The length is taken after trimming; with its spaces this text has thirteen characters. The
    // typed values serve all the cases below, so preparing them must leave the input unchanged.
    typed.MVERNO = QStringLiteral(" 12345678901 ");
    typed.MADR1 = QStringLiteral(" Cadde ");
    c = prepareCounterparty(typed, QStringLiteral("1"), QString(), QStringLiteral("KİŞİ"), true);
    EXPECT_EQ(c.MBAKOD, QStringLiteral("K1"));
    EXPECT_EQ(c.MTCKM, QStringLiteral("12345678901"));
    EXPECT_EQ(c.MADR1, QStringLiteral("Cadde"));
    EXPECT_EQ(c.MBATIP1, 1);
    // Without a name the data of a qualifying card is dropped...
    c = prepareCounterparty(typed, QStringLiteral("1"), QString(), QStringLiteral("  "), true);
    EXPECT_TRUE(c.MBAKOD.isEmpty());
    EXPECT_TRUE(c.MTCKM.isEmpty());
    EXPECT_TRUE(c.MADR1.isEmpty());
    EXPECT_EQ(c.MBATIP1, 0);
    // ...while other accounts keep what stands in the boxes.
    c = prepareCounterparty(typed, QStringLiteral("600"), QString(), QString(), false);
    EXPECT_EQ(c.MBAKOD, QStringLiteral("K1"));
    EXPECT_EQ(c.MBATIP1, 0);
}

TEST(AccountCardRules, CounterpartyCodeProposals)
{
    struct Case {
        const char* last;
        Direction direction;
        std::optional<QString> proposal;
    };
    // Only the digits at the end are counted, and their width is kept: 0099 becomes 0100, while 99
    // grows to 100. Text without final digits has no proposal, nor has a step below zero.
    const QList<Case> cases{
        {"ZK0099", Direction::Up, QStringLiteral("ZK0100")},
        {"ZK0099", Direction::Down, QStringLiteral("ZK0098")},
        {"ZK0099", Direction::None, QStringLiteral("ZK0099")},
        {"A99", Direction::Up, QStringLiteral("A100")},
        {"1207", Direction::Up, QStringLiteral("1208")},
        {"", Direction::Up, QStringLiteral("1")},
        {"ABC", Direction::Up, std::nullopt},
        {"A0", Direction::Down, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposeCounterpartyCode(QString::fromLatin1(c.last), c.direction), c.proposal) << c.last;
    // The higher code wins from either position, and the spaces around it are dropped.
    EXPECT_EQ(raisedCounterpartyCode(QStringLiteral("Z9"), QStringLiteral(" ZK0099 ")), QStringLiteral("ZK0099"));
    EXPECT_EQ(raisedCounterpartyCode(QStringLiteral("ZK0099"), QStringLiteral("Z1")), QStringLiteral("ZK0099"));
}

TEST(AccountCardRules, HandedCodeGroups)
{
    // The first letter decides in either case, and 0 means no group.
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("p12")), 1);
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("Z")), 1);
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("m55")), 120);
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("A1")), 120);
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("s1")), 320);
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("T1")), 320);
    EXPECT_EQ(counterpartyGroupOf(QStringLiteral("K1")), 0);
    EXPECT_EQ(counterpartyGroupOf(QString()), 0);
}

TEST(AccountCardRules, NextCodeAfterTheLastSave)
{
    struct Case {
        CodeBoxes saved;
        std::optional<QString> next; // "main/first/second"
    };
    // The last non-zero box is raised and the boxes behind it come back empty, so 120 alone leads
    // to 121. A zero main code, or a second sub-code without a first, has no successor.
    const QList<Case> cases{
        {{"120", "00001", "000005"}, QStringLiteral("120/1/6")},
        {{"120", "00000", "000000"}, QStringLiteral("121//")},
        {{"120", "00003", "000000"}, QStringLiteral("120/4/")},
        {{"000", "00000", "000000"}, std::nullopt},
        {{"120", "00000", "000004"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<CodeBoxes> n = nextCodeAfter(c.saved);
        // Joining the boxes with slashes keeps empty ones visible in the comparison.
        EXPECT_EQ(n ? std::optional<QString>(n->main + '/' + n->first + '/' + n->second) : std::nullopt, c.next)
            << c.saved.main.toStdString() << c.saved.first.toStdString() << c.saved.second.toStdString();
    }
}

TEST(AccountCardRules, LevelsAndSigns)
{
    // The entries are read by index below, so a wrong size must stop the test first.
    ASSERT_EQ(accountLevels().size(), 4);
    EXPECT_EQ(accountLevels()[2].MTIP, QStringLiteral("N"));
    EXPECT_EQ(accountLevels()[2].MTIPX, QStringLiteral("M"));
    EXPECT_EQ(accountLevels()[3].MTIP9, 30);
    EXPECT_EQ(levelItemOf(QStringLiteral("K")), 0);
    EXPECT_EQ(levelItemOf(QStringLiteral("N")), 2);
    EXPECT_EQ(levelItemOf(QString()), DETAIL_LEVEL);
    EXPECT_EQ(signTexts(), (QStringList{QStringLiteral("(  + )"), QStringLiteral("(  -  )")}));
}

} // namespace

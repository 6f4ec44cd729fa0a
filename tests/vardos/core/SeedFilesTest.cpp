/*
 * Checks the readers that turn the seed text files into records for account classes, groups,
 * ledger accounts and the balance and income layouts. The fixture writes a few lines to a
 * temporary file, passes its path to a reader and compares the records, the list of unreadable
 * lines and the messages made from them. A reader's result carries the path, whether the file was
 * found, the records and the bad lines, so one bad line does not cost the others. The last test
 * runs the same readers over the files shipped with the program and checks that their contents fit
 * together.
 */
#include "platform/sys/ProblemList.h"
#include "tests/vardos/SeedFixtures.h"
#include "vardos/core/SeedFiles.h"

#include <QFile>
#include <QSet>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardos;
using fixtures::balanceLine;
using fixtures::incomeLine;

namespace {

class SeedFileReading : public ::testing::Test {
protected:
    // Gives back the full path for a reader to open. The QFile is closed when it goes out of scope
    // on return, so the content is on disk before any reader sees it.
    QString write(const QString& name, const QStringList& lines)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixtures::file(lines));
        return path;
    }
    // Each test has its own folder, which is removed together with the fixture, so equal file
    // names in different tests do not meet.
    QTemporaryDir dir;
};

TEST_F(SeedFileReading, ClassDigitAndTypeLetterGiveClassRows)
{
    const auto file = readClasses(write(QStringLiteral("SINIF.TXT"),
                                        {QStringLiteral("0- NAZIM HESAPLAR"), QStringLiteral("6X GELİR TABLOSU"),
                                         QStringLiteral("3P KISA VADELİ"), QStringLiteral("9Q BİLİNMEYEN")}));
    // Without found and the right count the indexed checks below would reach past the list, so
    // these two stop the test.
    ASSERT_TRUE(file.found);
    ASSERT_EQ(file.records.size(), 4);
    EXPECT_EQ(file.records[0].S2NO, 0);
    EXPECT_EQ(file.records[0].S1NO, 1);
    EXPECT_EQ(file.records[0].S2TP, 4);
    EXPECT_EQ(file.records[0].S2AD, QStringLiteral("NAZIM HESAPLAR"));
    EXPECT_EQ(file.records[1].S1NO, 0);
    EXPECT_EQ(file.records[1].S2TP, 3);
    EXPECT_EQ(file.records[1].S2AD, QStringLiteral("GELİR TABLOSU"));
    EXPECT_EQ(file.records[2].S2TP, 2);
    // An unknown type letter does not make the line unreadable: the record is kept with type 0.
    EXPECT_EQ(file.records[3].S2TP, 0);
}

TEST_F(SeedFileReading, GroupSignFollowsTheNegativeGroups)
{
    // The number stands in two columns, with the type letter after a blank. Group 65 gets sign 2
    // and group 60 sign 1, although both carry the letter T, so the sign comes from the number.
    const auto file = readGroups(write(QStringLiteral("GRUP.TXT"),
                                       {QStringLiteral("65 T SATIŞ İNDİRİMLERİ"), QStringLiteral("60 T BRÜT SATIŞLAR"),
                                        QStringLiteral("   A BAŞLIKSIZ"), QStringLiteral(" 7 P TEK HANE")}));
    ASSERT_EQ(file.records.size(), 4);
    EXPECT_EQ(file.records[0].GUNO, 65);
    EXPECT_EQ(file.records[0].GUAE, 2);
    EXPECT_EQ(file.records[0].GUTP, 3);
    EXPECT_EQ(file.records[1].GUAE, 1);
    // Blank number columns read as group 0, which the load passes over.
    EXPECT_EQ(file.records[2].GUNO, 0);
    // A leading blank is accepted, so " 7" is group 7. A blank after the digit is refused, as the
    // test of unreadable lines shows.
    EXPECT_EQ(file.records[3].GUNO, 7);
    EXPECT_EQ(file.records[3].GUTP, 2);
}

TEST_F(SeedFileReading, LedgerLineGivesKeySignAndName)
{
    // The character after the three digits decides the sign: a minus gives MAE 2, a blank gives 1.
    // It belongs to neither the number nor the name, so "100-Kasa" yields 100 and "Kasa".
    const auto file = readLedgerAccounts(write(QStringLiteral("HPL.TXT"),
                                               {QStringLiteral("100-Kasa"), QStringLiteral("320 SATICILAR")}));
    ASSERT_EQ(file.records.size(), 2);
    EXPECT_EQ(file.records[0].M1KEY, QStringLiteral("TL.100.00000.000000"));
    EXPECT_EQ(file.records[0].M11, 100);
    EXPECT_EQ(file.records[0].MAE, 2);
    EXPECT_EQ(file.records[0].MAD, QStringLiteral("Kasa"));
    EXPECT_EQ(file.records[1].MAE, 1);
}

TEST_F(SeedFileReading, MissingFileIsReportedNotRead)
{
    const auto file = readClasses(dir.path() + QStringLiteral("/SINIF.TXT"));
    EXPECT_FALSE(file.found);
    // The two messages differ in the number of blanks after the path, two here and one for the
    // ledger file. The path is kept in the result although nothing was read.
    EXPECT_EQ(missingSeedFileMessage(file.path), file.path + QStringLiteral("  Dosyası Bulunumadı"));
    EXPECT_EQ(missingLedgerFileMessage(file.path), file.path + QStringLiteral(" Dosyası Bulunumadı"));
}

// Ranges come in pairs of fields; a total line names other lines, "000" names none.
TEST_F(SeedFileReading, BalanceLineKindsGiveTheirContentRows)
{
    // The last argument is the field block, cut into pieces of three characters. For the E line,
    // 100 101 120 129 become the ranges 100 to 101 and 120 to 129; for the T line the pieces are
    // the codes of other lines.
    const auto file = readBalanceLayout(write(
        QStringLiteral("BILAN1.TXT"),
        {balanceLine(QStringLiteral("A1"), 1, QStringLiteral("HAZIR DEĞERLER"), QStringLiteral("E"), 2,
                     QStringLiteral("+"), QStringLiteral("  100101120129")),
         balanceLine(QStringLiteral("AT"), 1, QStringLiteral("TOPLAM"), QStringLiteral("T"), 3, QStringLiteral("+"),
                     QStringLiteral("A1 000A2 ")),
         balanceLine(QStringLiteral("AH"), 2, QStringLiteral("BAŞLIK"), QStringLiteral("H"), 1)}));
    ASSERT_TRUE(file.bad.isEmpty());
    ASSERT_EQ(file.records.size(), 3);
    const LayoutLine& e = file.records[0];
    EXPECT_EQ(e.side, 1);
    EXPECT_EQ(e.code, QStringLiteral("A1   "));
    // The level sets the indent: level 2 gives three blanks here and level 3 gives five for the
    // total below. The name is then filled up to 48 characters.
    EXPECT_EQ(e.name, QStringLiteral("   HAZIR DEĞERLER").leftJustified(48));
    // An E line yields ten ranges whatever its block holds, with zeros in the unused ones. SIRA
    // counts from 1, so the entry at index 9 has 10.
    ASSERT_EQ(e.contents.size(), 10);
    EXPECT_EQ(e.contents[0].BKOD, 100);
    EXPECT_EQ(e.contents[0].EKOD, 101);
    EXPECT_EQ(e.contents[1].BKOD, 120);
    EXPECT_EQ(e.contents[1].EKOD, 129);
    EXPECT_EQ(e.contents[2].BKOD, 0);
    EXPECT_EQ(e.contents[9].SIRA, 10);

    const LayoutLine& t = file.records[1];
    EXPECT_TRUE(t.name.startsWith(QStringLiteral("     TOPLAM")));
    // A T line yields twenty entries, one for each code, where an E line pairs its fields into
    // ten.
    ASSERT_EQ(t.contents.size(), 20);
    EXPECT_EQ(t.contents[0].TOPK, QStringLiteral("A1 "));
    EXPECT_EQ(t.contents[1].TOPK, QString());
    // The field block is trimmed, so the last field loses its blank.
    EXPECT_EQ(t.contents[2].TOPK, QStringLiteral("A2"));
    EXPECT_EQ(file.records[2].contents.size(), 1);
    EXPECT_EQ(file.records[2].side, 2);
}

TEST_F(SeedFileReading, IncomeRangesKeepTheirSideLetters)
{
    // An income field has four characters, three digits and a side letter, so "600A602B" is the
    // range from 600 A to 602 B.
    const auto file = readIncomeLayout(write(
        QStringLiteral("GELIR1.TXT"),
        {incomeLine(QStringLiteral("001"), QStringLiteral("BRÜT SATIŞLAR"), QStringLiteral("E"), 1,
                    QStringLiteral("+"), QStringLiteral("600A602B")),
         incomeLine(QStringLiteral("003"), QStringLiteral("DÖNEM KARI"), QStringLiteral("T"), 2, QStringLiteral("-"),
                    QStringLiteral("001A000 002B"))}));
    ASSERT_TRUE(file.bad.isEmpty());
    const LayoutLine& e = file.records[0];
    EXPECT_EQ(e.KZ, QStringLiteral("K"));
    EXPECT_EQ(e.K, QStringLiteral("KKKKKK"));
    EXPECT_EQ(e.Z, QStringLiteral("ZZZZZZ"));
    EXPECT_EQ(e.contents[0].BKOD, 600);
    EXPECT_EQ(e.contents[0].BW, QStringLiteral("A"));
    EXPECT_EQ(e.contents[0].EKOD, 602);
    EXPECT_EQ(e.contents[0].EW, QStringLiteral("B"));
    const LayoutLine& t = file.records[1];
    EXPECT_EQ(t.sign, QStringLiteral("-"));
    EXPECT_TRUE(t.name.startsWith(QStringLiteral("   DÖNEM KARI")));
    EXPECT_EQ(t.contents[0].TOPK, QStringLiteral("001"));
    EXPECT_EQ(t.contents[0].TW, QStringLiteral("A"));
    // "000" keeps its place as an empty entry, so the code after it stays at index 2 and does not
    // move up.
    EXPECT_EQ(t.contents[1].TOPK, QString());
    EXPECT_EQ(t.contents[1].TW, QString());
    EXPECT_EQ(t.contents[2].TOPK, QStringLiteral("002"));
}

// Lines whose number columns hold anything but digits are listed by file
// and line number; the other lines are read. Blank lines hold no record.
TEST_F(SeedFileReading, UnreadableLinesAreListedAndTheRestRead)
{
    // One row for each reader: the lines to write, how many records must come out, and the numbers
    // of the lines that must be listed as bad.
    struct Case {
        const char* name;
        std::function<std::pair<int, QList<SeedLine>>(const QString&)> read;
        QStringList lines;
        int records;
        QList<int> bad;
    };
    // The readers return different record types, so each is wrapped into a function that gives
    // only the record count and the bad lines. That lets all five stand in one table.
    const auto reader = [](auto read) {
        return [read](const QString& path) {
            const auto f = read(path);
            return std::make_pair(int(f.records.size()), f.bad);
        };
    };
    // Line numbers count from 1 and include blank lines. In HPL.TXT a number shorter than three
    // digits is refused, and so is a letter O in place of a zero. In BILAN1.TXT a digit is not
    // enough for the side: 3 is listed as bad.
    const QList<Case> cases = {
        {"SINIF.TXT", reader(readClasses), {"1A DÖNEN", "XA YANLIŞ", "", "2A DURAN"}, 2, {2}},
        {"GRUP.TXT", reader(readGroups), {"1x A YANLIŞ", "10 A HAZIR", "1  A SONDA BOŞLUK"}, 1, {1, 3}},
        {"HPL.TXT", reader(readLedgerAccounts), {"100 KASA", " 10 KISA", "1O1 HARF"}, 1, {2, 3}},
        {"BILAN1.TXT", reader(readBalanceLayout),
         {balanceLine("A1", 1, "İYİ", "E", 1, "+", "100199"), balanceLine("A2", 3, "TARAFSIZ", "E", 1),
          balanceLine("A3", 1, "HARFLİ ARALIK", "E", 1, "+", "1OO199")},
         1, {2, 3}},
        {"GELIR1.TXT", reader(readIncomeLayout),
         {incomeLine("001", "İYİ", "E", 1, "+", "600A602A"), incomeLine("002", "KÖTÜ", "E", 1, "+", "6X0A602A")},
         1, {2}},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromLatin1(c.name);
        const auto [records, bad] = c.read(write(file, c.lines));
        EXPECT_EQ(records, c.records) << c.name;
        QList<int> lines;
        for (const SeedLine& l : bad) {
            // The bad line carries the bare file name, although the reader was given the full
            // path.
            EXPECT_EQ(l.file, file);
            lines << l.line;
        }
        EXPECT_EQ(lines, c.bad) << c.name;
    }
    EXPECT_EQ(unreadableLinesMessage({{QStringLiteral("GRUP.TXT"), 3}, {QStringLiteral("HPL.TXT"), 12}}),
              QStringLiteral("Şu satırlar okunamadı, yüklenmedi :\nGRUP.TXT  3. satır\nHPL.TXT  12. satır"));

    // A file of another layout is all bad lines: the message names the
    // first and counts the rest, short enough for the screen.
    QList<SeedLine> many;
    for (int line = 1; line <= 5000; ++line)
        many << SeedLine{QStringLiteral("HPL.TXT"), line};
    const QStringList shown = unreadableLinesMessage(many).split('\n');
    // One heading, SHOWN problem lines and the closing count make SHOWN + 2. With 5000 lines and
    // 4990 left over, ten are listed.
    ASSERT_EQ(shown.size(), sys::ProblemList::SHOWN + 2);
    EXPECT_EQ(shown[1], QStringLiteral("HPL.TXT  1. satır"));
    EXPECT_EQ(shown.last(), QStringLiteral("..... ve 4990 satır daha"));
}

} // namespace

namespace {

QString delivered(const char* name) { return QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/") + QLatin1String(name); }

// The seed files shipped with the program read completely, one record a line.
TEST(DeliveredSeedFiles, EveryLineReads)
{
    // Generic over the result type, since each reader has its own record type. The line number in
    // the message is taken from the bad list only when it has an entry, because first() needs one.
    const auto check = [](const char* name, const auto& file) {
        EXPECT_TRUE(file.found) << name;
        EXPECT_TRUE(file.bad.isEmpty()) << name << " line " << (file.bad.isEmpty() ? 0 : file.bad.first().line);
        EXPECT_GT(file.records.size(), 0) << name;
        QFile raw(file.path);
        EXPECT_TRUE(raw.open(QIODevice::ReadOnly));
        // Counts the line ends in the raw bytes, so each line, the last one too, must end in CR
        // LF, and a blank line would make the counts differ.
        EXPECT_EQ(file.records.size(), raw.readAll().count("\r\n")) << name;
    };
    check("SINIF.TXT", readClasses(delivered("SINIF.TXT")));
    check("GRUP.TXT", readGroups(delivered("GRUP.TXT")));
    check("HPL.TXT", readLedgerAccounts(delivered("HPL.TXT")));
    check("BILAN1.TXT", readBalanceLayout(delivered("BILAN1.TXT")));
    check("BILAN2.TXT", readBalanceLayout(delivered("BILAN2.TXT")));
    check("GELIR1.TXT", readIncomeLayout(delivered("GELIR1.TXT")));
    check("GELIR2.TXT", readIncomeLayout(delivered("GELIR2.TXT")));

    // Keys of the chart are unique, and every ledger account's group is a
    // delivered group.
    QSet<QString> keys;
    QSet<int> groups;
    // The groups are collected before the accounts are read, as each account is looked up among
    // them.
    for (const AccountGroup& g : readGroups(delivered("GRUP.TXT")).records)
        groups.insert(g.GUNO);
    for (const LedgerAccount& a : readLedgerAccounts(delivered("HPL.TXT")).records) {
        EXPECT_FALSE(keys.contains(a.M1KEY)) << a.M1KEY.toStdString();
        keys.insert(a.M1KEY);
        // The group is the first two digits of the three-digit account: 320 / 10 gives 32.
        EXPECT_TRUE(groups.contains(a.M11 / 10)) << a.M1KEY.toStdString();
    }
    QSet<int> classes;
    for (const AccountClass& c : readClasses(delivered("SINIF.TXT")).records)
        classes.insert(c.S2NO);
    // The set drops repeated numbers, so ten different classes are needed, not just ten lines.
    EXPECT_EQ(classes.size(), 10);
}

} // namespace

#include "vardos/lists/DocumentExtractor.h"

#include <gtest/gtest.h>

namespace {

using vardos::extractDocument;

struct Case {
    const char16_t* text;
    int pattern;
    int keyword;
    const char16_t* number;
    const char16_t* name;
};

void expectCase(const Case& c, const QString& existing = {})
{
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    const auto found = extractDocument(QString::fromUtf16(c.text), existing);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pattern, c.pattern);
    EXPECT_EQ(found->keyword, c.keyword);
    EXPECT_EQ(found->number, QString::fromUtf16(c.number));
    EXPECT_EQ(found->name, QString::fromUtf16(c.name));
}

// Every spelling of the keyword table, each typed once after a number. Rows
// 18, 30 and 37 can never win: an earlier row (7, 11, 22) fits the same text
// at the same position first. Rows 1-2 start at the digit, so the number
// before them is empty; rows 27 and 35 take the name right after them.
TEST(DocumentExtractor, EverySpellingOfTheTableInTableOrder)
{
    const Case cases[] = {
        {u"4OLU FATURA FIRMA", 1, 1, u"", u"FIRMA"},
        {u"4U FATURA FIRMA", 2, 1, u"", u"FIRMA"},
        {u"4 FAT FIRMA", 3, 3, u"4", u"FIRMA"},
        {u"4 U FAT FIRMA", 4, 3, u"4", u"FIRMA"},
        {u"4 LU FATURA FIRMA", 5, 3, u"4", u"FIRMA"},
        {u"4 OLU FATURA FIRMA", 6, 3, u"4", u"FIRMA"},
        {u"4 NOLU FT FIRMA", 7, 3, u"4", u"FIRMA"},
        {u"4 NOPLU FAT FIRMA", 8, 3, u"4", u"FIRMA"},
        {u"4 OLU FAT FIRMA", 9, 3, u"4", u"FIRMA"},
        {u"4 ONLU FAT FIRMA", 10, 3, u"4", u"FIRMA"},
        {u"4 NOL FAT FIRMA", 11, 3, u"4", u"FIRMA"},
        {u"4 NLU FAT FIRMA", 12, 3, u"4", u"FIRMA"},
        {u"4 NOUL FQAT FIRMA", 13, 3, u"4", u"FIRMA"},
        {u"4 NOLU FAT FIRMA", 14, 3, u"4", u"FIRMA"},
        {u"4 NOLU FAAT FIRMA", 15, 3, u"4", u"FIRMA"},
        {u"4 NOLU AT FIRMA", 16, 3, u"4", u"FIRMA"},
        {u"4 NOLU FAZT FIRMA", 17, 3, u"4", u"FIRMA"},
        {u"4 NOLU FTA FIRMA", 7, 3, u"4", u"FIRMA"},
        {u"4 NOLU FA T FIRMA", 19, 3, u"4", u"FIRMA"},
        {u"4 NOLU  FAT FIRMA", 20, 3, u"4", u"FIRMA"},
        {u"4 N OLU FAT FIRMA", 21, 3, u"4", u"FIRMA"},
        {u"4 NOLU  ADE FAT FIRMA", 22, 3, u"4", u"FIRMA"},
        {u"4 NOLU  ADE FT FIRMA", 23, 3, u"4", u"FIRMA"},
        {u"4 NOU FAT FIRMA", 24, 3, u"4", u"FIRMA"},
        {u"4 N0LU FATURA FIRMA", 25, 3, u"4", u"FIRMA"},
        {u"4 NOLU FİŞ FIRMA", 26, 3, u"4", u"FIRMA"},
        {u"4 NOLU FA.FIRMA", 27, 3, u"4", u"FIRMA"},
        {u"4 NOUL FAT FIRMA", 28, 3, u"4", u"FIRMA"},
        {u"4 NOLŞ  FAT FIRMA", 29, 3, u"4", u"FIRMA"},
        {u"4 NOLUFAT FIRMA", 11, 3, u"4", u"FIRMA"},
        {u"4 NOLUF AT FIRMA", 31, 3, u"4", u"FIRMA"},
        {u"4 NOLUFA T FIRMA", 32, 3, u"4", u"FIRMA"},
        {u"4 NO FAT FIRMA", 33, 3, u"4", u"FIRMA"},
        {u"4 NOLU İAD FAT FIRMA", 34, 3, u"4", u"FIRMA"},
        {u"4 NOLU İAD EFATFIRMA", 35, 3, u"4", u"FIRMA"},
        {u"4 NOLU İAE FAT FIRMA", 36, 3, u"4", u"FIRMA"},
        {u"4 NOLU İADE FAT FIRMA", 22, 3, u"4", u"FIRMA"},
        {u"4 NOLU İADE FA.T FIRMA", 38, 3, u"4", u"FIRMA"},
        {u"4 NOLU İADE AT FIRMA", 39, 3, u"4", u"FIRMA"},
        {u"4 NOLU İADEF AT FIRMA", 40, 3, u"4", u"FIRMA"},
        {u"4 NOLU İAE AT FIRMA", 41, 3, u"4", u"FIRMA"},
        {u"4 NOLUİADE FAT FIRMA", 42, 3, u"4", u"FIRMA"},
        {u"4 NOLU  İADE FAT FIRMA", 43, 3, u"4", u"FIRMA"},
        {u"4 NOU İADE FAT FIRMA", 44, 3, u"4", u"FIRMA"},
    };
    for (const Case& c : cases)
        expectCase(c);
}

// The worked texts users type: a leading word before the number is
// skipped, a digit-anchored spelling takes its digit as the keyword
// position, lower case is found but the name stays as typed, and one
// leading "-" or "." leaves the name.
TEST(DocumentExtractor, ReadsNumberAndNameOfTypedTexts)
{
    const Case cases[] = {
        {u"3798 NOLU FAT. ABC LTD", 14, 6, u"3798", u"ABC LTD"},
        {u"SATIŞ 567 NOLU FAT ABC", 14, 11, u"567", u"ABC"},
        {u"12OLU FATURA XYZ", 1, 2, u"1", u"XYZ"},
        {u"123 NOLU FAT.-ABC", 14, 5, u"123", u"ABC"},
        {u"123 nolu fat abc", 14, 5, u"123", u"abc"},
        {u"123 nolu iade fat", 22, 5, u"123", u""},
        {u"  77 NOLU FAT ŞEN A.Ş.  ", 14, 4, u"77", u"ŞEN A.Ş."},
        // The word right before the keyword is not skipped: p - 2 must pass the first blank.
        {u"AB NOLU FAT X", 14, 4, u"AB", u"X"},
    };
    for (const Case& c : cases)
        expectCase(c);
}

// The scan goes by position: a spelling late in the table that fits
// earlier in the text wins over an early spelling further on.
TEST(DocumentExtractor, EarliestPositionWinsOverTableOrder)
{
    expectCase({u"5 NOLU FAAT KOÇ FAT", 15, 3, u"5", u"KOÇ FAT"});
}

// Only a-z are raised before the comparison: a typed "i" is "I", never
// "İ", so "iade" with the dotted capital spellings does not fit them, and
// "fiş" in lower case is not "FİŞ".
TEST(DocumentExtractor, RaisesOnlyAsciiLetters)
{
    expectCase({u"9 NOLU İADE FA.T Z", 38, 3, u"9", u"Z"});
    EXPECT_FALSE(extractDocument(QStringLiteral("9 nolu fiş z"), {}).has_value());
    EXPECT_FALSE(extractDocument(QStringLiteral("9 nolu ıade at"), {}).has_value());
}

// Nothing fits beyond the end of the text, and a text without a keyword
// gives nothing.
TEST(DocumentExtractor, FindsNothingWithoutAWholeKeyword)
{
    for (const char* text : {"KIRA ODEMESI", "", "   ", "45 NOLU FA", "12 NOLU F"})
        EXPECT_FALSE(extractDocument(QString::fromUtf8(text), {}).has_value()) << text;
}

// A number the row already carries, typed at voucher entry, is kept; only
// the name is read from the text.
TEST(DocumentExtractor, KeepsTheExistingNumber)
{
    expectCase({u"3798 NOLU FAT. ABC LTD", 14, 6, u"A-77", u"ABC LTD"}, QStringLiteral(" A-77 "));
}

} // namespace

#include "ortavi/core/AmountWords.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
    double amount;
    const char16_t* words;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.amount; }

class AmountInWords : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountInWords, WritesLiraAndKurus)
{
    EXPECT_EQ(ortavi::TUTAR_YAZIYLA(GetParam().amount), QString::fromUtf16(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountInWords,
    ::testing::Values(
        AmountCase{1234.56, u"Yalnız= BinİkiYüzOtuzDört YTL= ElliAltı YeniKuruş"},
        AmountCase{12.5, u"Yalnız= Onİki YTL= Elli YeniKuruş"},
        AmountCase{12, u"Yalnız= Onİki YTL= sıfır YeniKuruş"},
        // Kuruş ending in zero keep their tens.
        AmountCase{12.10, u"Yalnız= Onİki YTL= On YeniKuruş"},
        // Nothing of lira: two blanks stand between the fixed pieces.
        AmountCase{0, u"Yalnız=  YTL= sıfır YeniKuruş"},
        AmountCase{0.5, u"Yalnız=  YTL= Elli YeniKuruş"},
        // Decimals that round away leave no kuruş of their own.
        AmountCase{12.999, u"Yalnız= OnÜç YTL= sıfır YeniKuruş"},
        // Rounded decimally, not by the binary value.
        AmountCase{1.005, u"Yalnız= Bir YTL= Bir YeniKuruş"},
        AmountCase{21000, u"Yalnız= YirmiBirBin YTL= sıfır YeniKuruş"},
        AmountCase{1001000, u"Yalnız= BirMilyonBirBin YTL= sıfır YeniKuruş"},
        AmountCase{-12.5, u"Yalnız= EksiOnİki YTL= Elli YeniKuruş"}));

struct DigitsCase {
    const char* digits;
    const char16_t* words;
};

void PrintTo(const DigitsCase& c, std::ostream* os) { *os << '"' << c.digits << '"'; }

class NumberWords : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(NumberWords, JoinsCapitalisedWords)
{
    EXPECT_EQ(ortavi::RAKAM_YAZI(QLatin1String(GetParam().digits)), QString::fromUtf16(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Digits, NumberWords,
    ::testing::Values(DigitsCase{"56", u"ElliAltı"}, DigitsCase{"100", u"Yüz"}, DigitsCase{"1000", u"Bin"},
                      DigitsCase{"1100", u"BinYüz"}, DigitsCase{"2000", u"İkiBin"}, DigitsCase{"10000", u"OnBin"},
                      DigitsCase{"100000", u"YüzBin"}, DigitsCase{"1000000", u"BirMilyon"},
                      DigitsCase{"05", u"Beş"}, DigitsCase{"50", u"Elli"},
                      // Only exactly four digits drop the "Bir" of the thousands.
                      DigitsCase{"1999", u"BinDokuzYüzDoksanDokuz"},
                      DigitsCase{"", u""}, DigitsCase{"000", u""},
                      // The seventh group is named "Trilyar", after "Katrilyon".
                      DigitsCase{"2000000000000000000", u"İkiTrilyar"},
                      DigitsCase{"999999999999999999999",
                                 u"DokuzYüzDoksanDokuzTrilyarDokuzYüzDoksanDokuzKatrilyonDokuzYüzDoksanDokuzTrilyon"
                                 u"DokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuzMilyon"
                                 u"DokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz"},
                      // Beyond seven groups there are no words: the digits stand as they are.
                      DigitsCase{"1234567890123456789012", u"1234567890123456789012"},
                      // Not digits: no words.
                      DigitsCase{"-12", u""}));

// An amount too long for the word groups is written, not crashed on.
TEST(AmountInWordsLimits, HugeAmountKeepsItsDigits)
{
    const QString words = ortavi::TUTAR_YAZIYLA(1e30);
    EXPECT_TRUE(words.startsWith(QStringLiteral("Yalnız= 1000000000000000019884624838656 YTL= ")))
        << words.toStdString();
    EXPECT_TRUE(words.endsWith(QStringLiteral(" YeniKuruş")));
}

} // namespace

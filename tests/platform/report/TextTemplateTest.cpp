#include "platform/report/ReportError.h"
#include "platform/report/TextTemplate.h"

#include <gtest/gtest.h>
#include <span>

namespace {

using report::Dataset;
using report::NamedDataset;
using report::TextTemplate;

const QString VoucherTemplate = QStringLiteral(
    "Fiş yazdırma şablonu (bu satırlar açıklamadır)\n"
    "@LINES 6\n"
    "@HEADER\n"
    "{GecVeri_UST.FAD:20}   Sayfa:{PAGE:2:R}\n"
    "{GecVeri_UST.FA1:20:C}\n"
    "@# the rows: code, name cut to 12, debit right-aligned\n"
    "@DETAIL Fis_LISTE\n"
    "{Fis_LISTE.KHESKOD:10} {Fis_LISTE.KHESAD:12} {Fis_LISTE.KBORC:10::###,##0.00}\n"
    "@SUMMARY\n"
    "Toplam :{GecVeri_UST.FA6:26:R}\n"
    "@FOOTER\n"
    "--- {{sayfa {PAGE}} ---\n");

QList<NamedDataset> voucherData()
{
    Dataset header({QStringLiteral("FAD"), QStringLiteral("FA1"), QStringLiteral("FA6")});
    header.appendRow({QStringLiteral("Şükrü Çağlar Ltd."), QStringLiteral("[ Mahsup Fişi ]"), QStringLiteral("3.702,00")});
    Dataset rows({QStringLiteral("KHESKOD"), QStringLiteral("KHESAD"), QStringLiteral("KBORC")});
    rows.appendRow({QStringLiteral("100.00001"), QStringLiteral("Kasa Hesabı"), 1234.5});
    rows.appendRow({QStringLiteral("120"), QStringLiteral("Alıcılar Çok Uzun Ad"), QVariant()});
    // Amounts may come as text from a query: still formatted.
    rows.appendRow({QStringLiteral("     320"), QStringLiteral("Satıcılar"), QStringLiteral("2467.50")});
    return {{QStringLiteral("GecVeri_UST"), header}, {QStringLiteral("Fis_LISTE"), rows}};
}

// Three rows on pages of six lines: header on each page, rows as long as
// they fit, the summary moved to the next page, blank lines down to the
// footer at the bottom of each page; the file is Windows-1254 with CR LF.
// A template and the refusal it must end in.
struct Refusal {
    const char* source;
    const char* message;
};

// Each template, parsed as "Rapor.fr3" and rendered with `data`, is refused
// with its message.
void expectRefusals(std::span<const Refusal> cases, const QList<NamedDataset>& data = {})
{
    for (const Refusal& c : cases) {
        try {
            TextTemplate::parse(QString::fromUtf8(c.source), QStringLiteral("Rapor.fr3")).render(data);
            ADD_FAILURE() << c.source;
        } catch (const report::ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.source;
        }
    }
}

TEST(TextTemplate, HeaderDetailSummaryAndFooterFillFixedWidthPagesByteForByte)
{
    const report::TextPages pages = TextTemplate::parse(VoucherTemplate).render(voucherData());
    ASSERT_EQ(pages.pages().size(), 2);
    const QByteArray expected =
        "\xDE\xFCkr\xFC \xC7" "a\xF0lar Ltd.      Sayfa: 1\r\n"
        "  [ Mahsup Fi\xFEi ]\r\n"
        "100.00001  Kasa Hesab\xFD    1.234,50\r\n"
        "120        Al\xFD" "c\xFDlar \xC7ok\r\n"
        "     320   Sat\xFD" "c\xFDlar      2.467,50\r\n"
        "--- {sayfa 1} ---\r\n"
        "\xDE\xFCkr\xFC \xC7" "a\xF0lar Ltd.      Sayfa: 2\r\n"
        "  [ Mahsup Fi\xFEi ]\r\n"
        "Toplam :                  3.702,00\r\n"
        "\r\n"
        "\r\n"
        "--- {sayfa 2} ---\r\n";
    EXPECT_EQ(pages.fileBytes(), expected);
}

// Without a page length the text is one endless page: header once, the
// footer right after the summary, no padding.
TEST(TextTemplate, WithoutPageLengthPrintsOneContinuousPage)
{
    QString source = VoucherTemplate;
    source.remove(QStringLiteral("@LINES 6\n"));
    const report::TextPages pages = TextTemplate::parse(source).render(voucherData());
    EXPECT_EQ(pages.text(), QStringLiteral("Şükrü Çağlar Ltd.      Sayfa: 1\n"
                                           "  [ Mahsup Fişi ]\n"
                                           "100.00001  Kasa Hesabı    1.234,50\n"
                                           "120        Alıcılar Çok\n"
                                           "     320   Satıcılar      2.467,50\n"
                                           "Toplam :                  3.702,00\n"
                                           "--- {sayfa 1} ---\n"));
}

// A figure that does not fit its width would print a wrong amount if cut:
// it shows stars instead; a text is cut to the width.
TEST(TextTemplate, TooWideFigureShowsStarsAndTooLongTextIsCut)
{
    Dataset rows({QStringLiteral("N"), QStringLiteral("T")});
    rows.appendRow({1234567.891, QStringLiteral("Çok uzun bir açıklama")});
    const QString out = TextTemplate::parse(QStringLiteral("@DETAIL L\n[{L.N:8::###,##0.00}][{L.T:8}][{L.N:12:L:###,##0.00}]\n"))
                            .render({{QStringLiteral("L"), rows}})
                            .text();
    EXPECT_EQ(out, QStringLiteral("[********][Çok uzun][1.234.567,89]\n"));
}

// A row whose kind column holds a value of a @WHEN band prints that band's
// lines instead of the detail lines (a book's rule line and separator);
// the others print the detail; a band may take more lines than the detail,
// and it is kept whole on a page like any row's block.
TEST(TextTemplate, RowsOfAKindPrintTheirOwnLines)
{
    Dataset rows({QStringLiteral("KIN2"), QStringLiteral("KHESAD"), QStringLiteral("KBORC")});
    rows.appendRow({0, QStringLiteral("Kasa"), 10.0});
    rows.appendRow({45, QVariant(), QVariant()});
    rows.appendRow({50, QStringLiteral("T O P L A M :"), 10.0});
    rows.appendRow({48.0, QVariant(), QVariant()});
    const QString source = QStringLiteral("@LINES 4\n"
                                          "@DETAIL R\n"
                                          "{R.KHESAD:14}{R.KBORC:8::###,##0.00}\n"
                                          "@WHEN R.KIN2=45\n"
                                          "----------------------\n"
                                          "@WHEN R.KIN2=48\n"
                                          "\n"
                                          "======================\n");
    const report::TextPages pages = TextTemplate::parse(source).render({{QStringLiteral("R"), rows}});
    ASSERT_EQ(pages.pages().size(), 2);
    EXPECT_EQ(pages.pages()[0], (QStringList{QStringLiteral("Kasa             10,00"), QStringLiteral("----------------------"),
                                             QStringLiteral("T O P L A M :    10,00"), QString()}));
    EXPECT_EQ(pages.pages()[1].mid(0, 2), (QStringList{QString(), QStringLiteral("======================")}));
}

// Faults of a template are named with the line they stand on.
TEST(TextTemplate, SyntaxFaultsNameTheLine)
{
    const Refusal cases[] = {
        {"@HEADER\nab {X.Y:5\n", "Rapor.fr3, satır 2: alanın kapanış parantezi \"}\" yok."},
        {"@HEADER\n{XY}\n", "Rapor.fr3, satır 2: \"XY\" alanı Veri.Kolon biçiminde yazılmalı."},
        {"@HEADER\n{X.Y:0}\n", "Rapor.fr3, satır 2: \"X.Y\" alanının genişliği geçersiz."},
        {"@HEADER\n{X.Y:4:Z}\n", "Rapor.fr3, satır 2: \"X.Y\" alanının hizası L, R ya da C olmalı."},
        {"@DETAIL\n", "Rapor.fr3, satır 1: @DETAIL ardından veri adı yazılmalı."},
        {"@HEADER\n@BAND\n", "Rapor.fr3, satır 2: Bilinmeyen komut : @BAND"},
        {"@HEADER\n@HEADER\n", "Rapor.fr3, satır 2: @HEADER bir kez yazılabilir."},
        {"@LINES x\n", "Rapor.fr3, satır 1: @LINES ardından sayfa boyu (satır sayısı) yazılmalı."},
        {"@LINES 2\n@HEADER\na\n@FOOTER\nb\n", "Rapor.fr3, satır 1: Sayfa boyu (@LINES) başlık ve dip satırlarına yetmiyor."},
        {"@DETAIL L\n@WHEN L.K\n", "Rapor.fr3, satır 2: @WHEN ardından Veri.Kolon=değer yazılmalı."},
        {"@DETAIL L\n@WHEN L.K=45\n-\n@WHEN L.K=45\n", "Rapor.fr3, satır 4: @WHEN L.K=45 bir kez yazılabilir."},
        {"@DETAIL L\n@WHEN M.K=45\n", "Rapor.fr3, satır 2: @WHEN alanı @DETAIL verisinin bir kolonu olmalı."},
    };
    expectRefusals(cases);
}

// A template is a file anyone can edit: a page length or field width so
// large that filling it would take minutes or all the memory is refused
// with its line; the largest allowed ones still print.
TEST(TextTemplate, HugePageLengthOrFieldWidthIsRefusedWithItsLine)
{
    const Refusal cases[] = {
        {"@LINES 50000000\n", "Rapor.fr3, satır 1: Sayfa boyu (@LINES) en çok 1000 satır olabilir."},
        {"@LINES 1001\n", "Rapor.fr3, satır 1: Sayfa boyu (@LINES) en çok 1000 satır olabilir."},
        {"@HEADER\n{X.Y:2000000000}\n", "Rapor.fr3, satır 2: \"X.Y\" alanının genişliği en çok 1000 karakter olabilir."},
        {"@HEADER\n\n{PAGE:1001:R}\n", "Rapor.fr3, satır 3: \"PAGE\" alanının genişliği en çok 1000 karakter olabilir."},
    };
    expectRefusals(cases);
    const report::TextPages pages =
        TextTemplate::parse(QStringLiteral("@LINES 1000\n@HEADER\n{PAGE:1000:R}\n")).render({});
    ASSERT_EQ(pages.pages().size(), 1);
    EXPECT_EQ(pages.pages()[0].size(), 1000);
    EXPECT_EQ(pages.pages()[0][0], QString(999, u' ') + u'1');
}

// A dataset or column the template names but the caller did not give stops
// the report before any line is made.
TEST(TextTemplate, MissingDatasetOrColumnStopsTheReport)
{
    const Refusal cases[] = {
        {"@DETAIL Miz_LISTE\n{Miz_LISTE.FHESKOD}\n", "Rapor verisi bulunamadı : Miz_LISTE"},
        {"@HEADER\n{GecVeri_UST.FAD}\n", "Rapor verisi bulunamadı : GecVeri_UST"},
        {"@DETAIL Fis_LISTE\n{Fis_LISTE.KYOK}\n", "Rapor alanı bulunamadı : Fis_LISTE.KYOK"},
    };
    Dataset rows({QStringLiteral("KHESKOD")});
    rows.appendRow({QStringLiteral("100")});
    expectRefusals(cases, {{QStringLiteral("fis_liste"), rows}});
}

// "@@" starts a printed line with "@"; a detail block that does not fit the
// rest of a page moves whole to the next page.
TEST(TextTemplate, DetailBlocksStayTogetherAcrossPages)
{
    Dataset rows({QStringLiteral("A")});
    for (const char* v : {"1", "2", "3"})
        rows.appendRow({QString::fromLatin1(v)});
    const QString out = TextTemplate::parse(QStringLiteral("@LINES 5\n@HEADER\nH\n@DETAIL L\n@@{L.A}\n  -\n"))
                            .render({{QStringLiteral("L"), rows}})
                            .text();
    EXPECT_EQ(out, QStringLiteral("H\n@1\n  -\n@2\n  -\n"
                                  "H\n@3\n  -\n\n\n"));
}

} // namespace

namespace {

// A grouped template: title on the first page only, a new page at each
// account, the header showing the account of the page's rows, the footer
// the page's last row, the summary on the last page only.
const QString GroupedTemplate = QStringLiteral(
    "@LINES 7\n"
    "@HEADER\n"
    "Hesap : {L.HESAP:5}  Sayfa:{PAGE:2:R}\n"
    "@TITLE\n"
    "    HESAP EKSTRESİ\n"
    "@NEWPAGE L.HESAP\n"
    "@DETAIL L\n"
    "{L.AD:10} {L.TUTAR:8::###,##0.00}\n"
    "@SUMMARY\n"
    "GENEL TOPLAM\n"
    "@FOOTER\n"
    "-- son: {L.AD}\n");

Dataset groupedRows()
{
    Dataset rows({QStringLiteral("HESAP"), QStringLiteral("AD"), QStringLiteral("TUTAR")});
    const struct {
        const char* account;
        int rows;
    } groups[] = {{"100", 2}, {"120", 7}, {"320", 1}};
    for (const auto& g : groups)
        for (int i = 1; i <= g.rows; ++i)
            rows.appendRow({QString::fromLatin1(g.account), QStringLiteral("%1/%2").arg(g.account).arg(i), 10.0 * i});
    return rows;
}

// Page of seven lines: five rows fit under the header, four under header
// and title. Account 120 runs over two pages, both headed 120.
TEST(TextTemplate, NewPageAtEachChangeOfTheFieldWithItsValueInTheHeader)
{
    const report::TextPages pages = TextTemplate::parse(GroupedTemplate).render({{QStringLiteral("L"), groupedRows()}});
    ASSERT_EQ(pages.pages().size(), 4);
    EXPECT_EQ(pages.text(), QStringLiteral("Hesap : 100    Sayfa: 1\n"
                                           "    HESAP EKSTRESİ\n"
                                           "100/1         10,00\n"
                                           "100/2         20,00\n"
                                           "\n"
                                           "\n"
                                           "-- son: 100/2\n"
                                           "Hesap : 120    Sayfa: 2\n"
                                           "120/1         10,00\n"
                                           "120/2         20,00\n"
                                           "120/3         30,00\n"
                                           "120/4         40,00\n"
                                           "120/5         50,00\n"
                                           "-- son: 120/5\n"
                                           "Hesap : 120    Sayfa: 3\n"
                                           "120/6         60,00\n"
                                           "120/7         70,00\n"
                                           "\n"
                                           "\n"
                                           "\n"
                                           "-- son: 120/7\n"
                                           "Hesap : 320    Sayfa: 4\n"
                                           "320/1         10,00\n"
                                           "GENEL TOPLAM\n"
                                           "\n"
                                           "\n"
                                           "\n"
                                           "-- son: 320/1\n"));
}

// On continuous paper a change still starts a page: footer, then the
// header with the new value, without blank lines between.
TEST(TextTemplate, NewPageOnContinuousPaperRepeatsFooterAndHeader)
{
    QString source = GroupedTemplate;
    source.remove(QStringLiteral("@LINES 7\n"));
    const report::TextPages pages = TextTemplate::parse(source).render({{QStringLiteral("L"), groupedRows()}});
    ASSERT_EQ(pages.pages().size(), 3);
    EXPECT_EQ(pages.pages()[1].first(), QStringLiteral("Hesap : 120    Sayfa: 2"));
    EXPECT_EQ(pages.pages()[1].size(), 9);
    EXPECT_EQ(pages.pages()[1].last(), QStringLiteral("-- son: 120/7"));
    EXPECT_EQ(pages.pages()[2], QStringList({QStringLiteral("Hesap : 320    Sayfa: 3"), QStringLiteral("320/1         10,00"),
                                             QStringLiteral("GENEL TOPLAM"), QStringLiteral("-- son: 320/1")}));
}

// A new-page field must be a column of the detail rows; anything else is
// named with its line, or, for a column the data lacks, by name.
TEST(TextTemplate, NewPageFieldFaultsAreNamed)
{
    const Refusal cases[] = {
        {"@NEWPAGE\n@DETAIL L\n", "Rapor.fr3, satır 1: @NEWPAGE ardından Veri.Kolon yazılmalı."},
        {"@DETAIL L\n@NEWPAGE HESAP\n", "Rapor.fr3, satır 2: @NEWPAGE ardından Veri.Kolon yazılmalı."},
        {"@NEWPAGE U.HESAP\n@DETAIL L\n", "Rapor.fr3, satır 1: @NEWPAGE alanı @DETAIL verisinin bir kolonu olmalı."},
        {"@NEWPAGE L.HESAP\n", "Rapor.fr3, satır 1: @NEWPAGE alanı @DETAIL verisinin bir kolonu olmalı."},
        {"@TITLE\n@TITLE\n", "Rapor.fr3, satır 2: @TITLE bir kez yazılabilir."},
        {"@DETAIL L\n@NEWPAGE l.KYOK\n", "Rapor alanı bulunamadı : L.KYOK"},
    };
    expectRefusals(cases, {{QStringLiteral("L"), groupedRows()}});
}

} // namespace

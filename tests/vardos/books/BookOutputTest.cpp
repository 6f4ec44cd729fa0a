#include "platform/db/ResultSet.h"
#include "platform/report/PageOutput.h"
#include "platform/ui/ResultGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/books/BookCompany.h"
#include "vardos/books/TF4LS7.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::TF4LS7;

// The book form shown on its own, on a company whose records and voucher
// rows the test lays down; prints go to a captured printer.
class BookOutput : public BookCompany {
protected:
    std::unique_ptr<TF4LS7> open(int variant, int month)
    {
        auto form = std::make_unique<TF4LS7>(variant);
        form->show();
        form->CRAY->setCurrentIndex(month - 1);
        return form;
    }
    // The month's records: the accounts, a blank row and the total row.
    void formed(int month, int start, const QList<std::pair<int, QString>>& accounts, double debit = 0, double credit = 0)
    {
        int row = 0;
        for (const auto& [m11, name] : accounts)
            record(month, ++row, m11, name, accounts.size() == 1 ? debit : 0, accounts.size() == 1 ? credit : 0);
        record(month, ++row, 0, {}, 0, 0, 2);
        record(month, ++row, 0, vardos::OfficialRecords::totalCaption(), debit, credit, 50, start);
    }
    // Pages of the last print, and whether a page holds a text.
    static bool has(const report::Page& page, const QString& text) { return page.find(text) != nullptr; }
    QStringList pageNumbers(const report::PageModel& model)
    {
        QStringList numbers;
        for (const report::Page& page : model.pages)
            for (const report::PageText& t : page.texts)
                if (t.text.startsWith(QStringLiteral("Sayfa : ")))
                    numbers << t.text.mid(8);
        return numbers;
    }
    qint64 bookRows() { return module.Mcn3.select(QStringLiteral("Select COUNT(*) from GECMIZL01")).integer(0, 0); }
    void shipTemplate(const QString& name)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/") + name, folder() + QLatin1Char('/') + name));
    }

    // A list printed on the text route through the range panel's whole
    // list: the file the print would save, against the golden file kept
    // beside the test.
    void expectTextPrint(int variant, int month, QRadioButton* TF4LS7::*list, const QString& name)
    {
        auto f = open(variant, month);
        f->RPRN2->click();
        (f.get()->*list)->click();
        f->BUTYAZ->click();
        f->TAMAMSAYFA->click();
        ASSERT_EQ(printer.jobs().size(), 1);
        const QByteArray printed = vardos::FM().Rapor.prepared().fileBytes();
        QFile golden(QStringLiteral(ZEVRA_SOURCE_DIR "/tests/vardos/books/BookOutput/") + name);
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        EXPECT_EQ(printed, golden.readAll()) << printed.toStdString();
    }

    // A printed page as the paper shows it: written as a PDF file and
    // rendered at 100 dots an inch.
    QImage rendered(const report::PageModel& model, int page)
    {
        const QString pdf = folder() + QStringLiteral("/sayfa.pdf");
        EXPECT_TRUE(report::writePdf(model, pdf));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                  QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                                  QString::number(page + 1), QStringLiteral("-singlefile"), pdf,
                                                  folder() + QStringLiteral("/sayfa")});
        render.waitForFinished(60000);
        return QImage(folder() + QStringLiteral("/sayfa.png"));
    }
    // Whether a dark line runs across most of the image's width within a
    // few pixel rows of the height given in millimetres.
    static bool ruleNear(const QImage& image, double mm)
    {
        const int centre = int(mm * 100 / 25.4);
        for (int y = std::max(0, centre - 4); y <= std::min(image.height() - 1, centre + 4); ++y) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
            if (dark > image.width() * 3 / 4)
                return true;
        }
        return false;
    }

    report::CapturedPrints printer;
};

// The screen button checks before it shows: before any list radio it only
// hides the printer panel, the formation choice does nothing, a ledger of
// a month with unnumbered rows and a month whose records were not formed
// give their messages and show nothing.
TEST_F(BookOutput, ScreenButtonChecksBeforeItShows)
{
    formed(3, 1, {{100, QStringLiteral("KASA")}});
    auto f = open(2, 3);
    f->BUTEKRAN->click();
    EXPECT_FALSE(f->PANEL_PR->isVisible());
    EXPECT_FALSE(f->PIKAZ->isVisible());
    EXPECT_FALSE(f->LBAS->isVisible());

    f->PANEL_PR->show();
    f->RBUT1->click();
    f->BUTEKRAN->click();
    EXPECT_TRUE(f->PANEL_PR->isVisible());
    EXPECT_FALSE(f->PIKAZ->isVisible());

    line(cash, QDate(YEAR, 3, 31), 4, 10, 0, 0);
    f->RBUT4->click();
    f->BUTEKRAN->click();
    EXPECT_EQ(f->LLIKZ->text(), QStringLiteral("Önce Yevmiye Defterini işleyiniz ......"));
    EXPECT_TRUE(f->PIKAZ->isVisible());
    EXPECT_FALSE(f->DGKEBIR->isVisible());
    EXPECT_EQ(bookRows(), 0);
    f->TAMIKAZ->click();

    f->CRAY->setCurrentIndex(3);
    f->RBUT2->click();
    f->BUTEKRAN->click();
    EXPECT_TRUE(f->PIKAZ->isVisible());
    EXPECT_EQ(f->LLIKZ->text(), QStringLiteral("Resmi Kayıtların Oluşumunu Çalıştırınız ...."));
    EXPECT_FALSE(f->DGRES->isVisible());
}

// The ledger on the screen in every variant: its title, carried and total
// rows in red, the grand total on green; Esc leaves it and brings the
// printer-route panel back. February 2008 ends on the 29th.
TEST_F(BookOutput, LedgerOnScreenPaintsItsKindsAndEscLeavesIt)
{
    formed(2, 1, {{100, QStringLiteral("KASA")}}, 25, 5);
    line(cash, QDate(YEAR, 2, 29), 8, 12.5, 0, 3);
    for (int variant = 1; variant <= 5; ++variant) {
        auto f = open(variant, 2);
        f->RBUT4->click();
        f->BUTEKRAN->click();
        ASSERT_TRUE(f->DGKEBIR->isVisible()) << variant;
        EXPECT_EQ(f->book.AY_SON_TARIHI, QStringLiteral("29.02.2008"));
        EXPECT_EQ(f->LBAS->text(), QStringLiteral("ŞUBAT / 2008   DEFTERİ  KEBİR"));
        EXPECT_FALSE(f->PANEL_PR->isVisible());
        const ui::ResultSetModel* model = f->DGKEBIR->resultModel();
        // Carried, movement, total, separator, grand total; variant 4 has
        // the side heading and the sub-ledger before its posting row.
        const int movement = variant == 4 ? 3 : 1;
        ASSERT_EQ(model->rowCount(), movement + 4) << variant;
        const auto colour = [&](int row, int role) { return model->index(row, 0).data(role).value<QBrush>().color(); };
        EXPECT_EQ(colour(0, Qt::ForegroundRole), QColor(255, 0, 0));
        EXPECT_EQ(colour(movement + 3, Qt::BackgroundRole), QColor(183, 255, 219));
        EXPECT_FALSE(model->index(movement, 0).data(Qt::ForegroundRole).isValid());
        const int date = variant == 4 ? 4 : 1;
        EXPECT_EQ(model->displayText(movement, date), QStringLiteral("29.02.2008")) << variant;
        keys::press(f->DGKEBIR, Qt::Key_Escape);
        EXPECT_FALSE(f->DGKEBIR->isVisible());
        EXPECT_TRUE(f->PANEL_PR->isVisible());
    }
}

// Two ranges of a ten-page book: the pages printed, numbered as in the
// book, and whether the summary closes them.
struct PageRange {
    QString first, last;
    QStringList numbers;
    bool summary;
};
const PageRange TEN_PAGE_RANGES[] = {
    {"3", "5", {"3", "4", "5"}, false},
    {"8", "10", {"8", "9", "10"}, true},
};

// A ten-page ledger on paper: pages 3 to 5 print as pages 3, 4 and 5
// without the summary, pages 8 to 10 with it; in variants 2, 3 and 5 the
// range is typed and Enter in the last page prints.
TEST_F(BookOutput, PageRangePrintsTheBooksOwnPages)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}});
    for (int v = 1; v <= 470; ++v)
        line(cash, QDate(YEAR, 1, 1 + v % 28), v, 1, 0, v);
    auto f = open(2, 1);
    f->RBUT4->click();
    for (const PageRange& c : TEN_PAGE_RANGES) {
        f->BUTONIZLE->click(); // opens the range panel
        ASSERT_TRUE(f->PANSAYFA->isVisible());
        EXPECT_EQ(f->BSAYFA->text(), QStringLiteral("1"));
        EXPECT_EQ(f->ESAYFA->text(), QStringLiteral("99999"));
        f->BSAYFA->setText(c.first);
        f->ESAYFA->setText(c.last);
        keys::press(f->ESAYFA, Qt::Key_Return);
        EXPECT_FALSE(f->PANSAYFA->isVisible());
        ASSERT_FALSE(printer.jobs().isEmpty());
        const report::PageModel& model = printer.jobs().last().model;
        EXPECT_EQ(pageNumbers(model), c.numbers) << c.first;
        EXPECT_EQ(has(model.pages.last(), QStringLiteral("GENEL TOPLAM : ")), c.summary) << c.first;
    }
    EXPECT_EQ(f->book.KEB_SAYFA, 10);
    EXPECT_EQ(printer.jobs().size(), 2);
}

// Variants 1 and 4 open the panel on "Tüm liste": every page prints, with
// the summary; the grand total is that of the ledger.
TEST_F(BookOutput, WholeListPrintsEveryPageWithTheSummary)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}});
    for (int v = 1; v <= 60; ++v)
        line(cash, QDate(YEAR, 1, 2), v, 0.01 * v, 0, v);
    for (int variant : {1, 4}) {
        auto f = open(variant, 1);
        f->RBUT4->click();
        f->BUTYAZ->click();
        ASSERT_TRUE(f->Ryevbut1->isChecked());
        EXPECT_FALSE(f->BSAYFA->isVisible());
        f->TAMAMSAYFA->click();
        const report::PageModel& model = printer.jobs().last().model;
        EXPECT_EQ(pageNumbers(model), (QStringList{"1", "2"})) << variant;
        EXPECT_TRUE(has(model.pages.last(), QStringLiteral("GENEL TOPLAM : "))) << variant;
        EXPECT_TRUE(has(model.pages.last(), QStringLiteral("18,30"))) << variant;
    }
}

// A first or last page that is not a whole number is refused before
// anything is prepared or printed.
TEST_F(BookOutput, RangeThatIsNoNumberPrintsNothing)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}});
    line(cash, QDate(YEAR, 1, 2), 1, 5, 0, 1);
    auto f = open(3, 1);
    f->RBUT4->click();
    f->BUTYAZ->click();
    f->ESAYFA->setText(QStringLiteral("5a"));
    f->TAMAMSAYFA->click();
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Başlangıç ve bitiş tam sayı olmalıdır ....")});
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_EQ(bookRows(), 0);
}

// The records list prints its account rows only, with their own sums,
// through its page report also on the text route, numbered 1, 2, 3.
TEST_F(BookOutput, RecordsListPrintsAccountRowsWithTheirSums)
{
    QList<std::pair<int, QString>> accounts;
    for (int m = 1; m <= 130; ++m)
        accounts.append({100 + m, QStringLiteral("Hesap %1").arg(m)});
    formed(3, 1, accounts);
    company().exec(QStringLiteral("Update RES03 set RBORC=RH11/100, RALCK=0.5 where RTIP1=0"));
    auto f = open(1, 3);
    f->RPRN2->click();
    f->RBUT2->click();
    f->BUTYAZ->click();
    ASSERT_EQ(printer.jobs().size(), 1);
    const report::PageModel& model = printer.jobs().first().model;
    EXPECT_EQ(pageNumbers(model), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(has(model.pages.first(), QStringLiteral("Hesap 1")));
    EXPECT_TRUE(has(model.pages.last(), QStringLiteral("Genel TOPLAM : ")));
    // 1.01 + ... + 2.30 and 130 times 0.50.
    EXPECT_TRUE(has(model.pages.last(), QStringLiteral("215,15")));
    EXPECT_TRUE(has(model.pages.last(), QStringLiteral("65,00")));
    for (const report::Page& page : model.pages)
        EXPECT_FALSE(has(page, vardos::OfficialRecords::totalCaption()));
}

// The text route looks for its template before it prepares the book: a
// missing one is reported and the previous book rows stay.
TEST_F(BookOutput, MissingTemplateStopsBeforeThePreparation)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}});
    line(cash, QDate(YEAR, 1, 2), 1, 5, 0, 1);
    module.Mcn3.exec(QStringLiteral("Insert Into GECMIZL01 (KSIR, KHESAD) values (1, 'önceki')"));
    auto f = open(2, 1);
    f->RPRN2->click();
    f->RBUT4->click();
    f->BUTYAZ->click();
    f->TAMAMSAYFA->click();
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Rapor şablonu bulunamadı : Rapor_TxKebir2.fr3")});
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_EQ(module.Mcn3.select(QStringLiteral("Select KHESAD from GECMIZL01")).text(0, 0), QStringLiteral("önceki"));
}

// The text route writes the ledger through the shipped template byte for
// byte: the book's page in each page header, the closing rows at the end.
TEST_F(BookOutput, TextRouteWritesTheLedgerThroughItsTemplate)
{
    shipTemplate(QStringLiteral("Rapor_TxKebir1.fr3"));
    formed(3, 1, {{100, QStringLiteral("KASA")}, {600, QStringLiteral("YURTİÇİ SATIŞLAR")}}, 0, 0);
    company().exec(QStringLiteral("Update RES03 set RBORC=1500.25 where RH11=100"));
    company().exec(QStringLiteral("Update PKASA set PKHESREF=%1 where PKSIR=1").arg(cash));
    for (int v = 1; v <= 30; ++v) {
        line(cash, QDate(YEAR, 3, 1 + v % 28), 200 + v, 10.5 * v, 0, 40 + v);
        line(sales, QDate(YEAR, 3, 1 + v % 28), 200 + v, 0, 10.5 * v, 40 + v);
    }
    expectTextPrint(1, 3, &TF4LS7::RBUT4, QStringLiteral("Rapor_TxKebir1.txt"));
}

// A ten-page journal on paper prints the book's own pages: 3 to 5 as
// pages 3, 4 and 5 without the summary, 8 to 10 with it; the summary
// carries the journal's totals.
TEST_F(BookOutput, JournalPageRangeNumbersTheBooksPages)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}, {600, QStringLiteral("YURTİÇİ SATIŞLAR")}});
    for (int v = 1; v <= 160; ++v) {
        line(cash, QDate(YEAR, 1, 2 + v % 27), v, 1, 0, 0);
        line(sales, QDate(YEAR, 1, 2 + v % 27), v, 0, 1, 0);
    }
    auto f = open(5, 1);
    f->RBUT3->click();
    for (const PageRange& c : TEN_PAGE_RANGES) {
        f->BUTYAZ->click();
        f->BSAYFA->setText(c.first);
        f->ESAYFA->setText(c.last);
        f->TAMAMSAYFA->click();
        ASSERT_EQ(f->book.YEV_SAYFA, 10);
        ASSERT_FALSE(printer.jobs().isEmpty());
        const report::PageModel& model = printer.jobs().last().model;
        EXPECT_EQ(pageNumbers(model), c.numbers) << c.first;
        EXPECT_EQ(has(model.pages.last(), QStringLiteral("GENEL TOPLAM : ")), c.summary) << c.first;
        EXPECT_EQ(has(model.pages.last(), QStringLiteral("160,00")), c.summary) << c.first;
    }
}

// On paper the journal's rule line draws its rule: a line runs across the
// page right above the page total "T O P L A M :", none above the lines.
TEST_F(BookOutput, JournalRuleStandsAboveThePageTotal)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}, {600, QStringLiteral("YURTİÇİ SATIŞLAR")}});
    for (int v = 1; v <= 30; ++v) {
        line(cash, QDate(YEAR, 1, 2 + v % 27), v, 1, 0, 0);
        line(sales, QDate(YEAR, 1, 2 + v % 27), v, 0, 1, 0);
    }
    auto f = open(2, 1);
    f->RBUT3->click();
    f->BUTYAZ->click();
    f->TAMAMSAYFA->click();
    ASSERT_EQ(printer.jobs().size(), 1);
    const report::PageModel& model = printer.jobs().first().model;
    ASSERT_GE(model.pages.size(), 2);
    const report::PageText* total = model.pages[0].find(QStringLiteral("T O P L A M :"));
    ASSERT_NE(total, nullptr);
    const QImage page = rendered(model, 0);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(ruleNear(page, total->rect.top()));
    EXPECT_FALSE(ruleNear(page, total->rect.top() - 3 * total->rect.height()));
}

// A variant 1 journal prepared with "Mad.yok" numbers no voucher, so the
// ledger stays refused; its grid paints entry headers red.
TEST_F(BookOutput, JournalWithoutNumbersLeavesTheLedgerRefused)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}, {600, QStringLiteral("YURTİÇİ SATIŞLAR")}});
    line(cash, QDate(YEAR, 1, 2), 1, 7, 0, 0);
    line(sales, QDate(YEAR, 1, 2), 1, 0, 7, 0);
    auto f = open(1, 1);
    f->RMADYOK->click();
    f->RBUT3->click();
    f->BUTEKRAN->click();
    ASSERT_TRUE(f->DGYEV->isVisible());
    EXPECT_EQ(f->LBAS->text(), QStringLiteral("OCAK / 2008   YEVMİYE DEFTERİ"));
    const ui::ResultSetModel* model = f->DGYEV->resultModel();
    int headers = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->rows().integer(r, model->rows().column(QStringLiteral("KIN2"))) == 40) {
            ++headers;
            EXPECT_EQ(model->index(r, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        }
    EXPECT_EQ(headers, 1);
    keys::press(f->DGYEV, Qt::Key_Escape);
    EXPECT_TRUE(f->PANEL_PR->isVisible());

    f->RBUT4->click();
    f->BUTEKRAN->click();
    EXPECT_EQ(f->LLIKZ->text(), QStringLiteral("Önce Yevmiye Defterini işleyiniz ......"));
    EXPECT_FALSE(f->DGKEBIR->isVisible());
}

// The text route writes the journal through the shipped template byte for
// byte, a page header with the book's page number on each page.
TEST_F(BookOutput, TextRouteWritesTheJournalThroughItsTemplate)
{
    shipTemplate(QStringLiteral("Rapor_TxYevmiye4.fr3"));
    formed(3, 12, {{100, QStringLiteral("KASA")}, {320, QStringLiteral("SATICILAR")}, {600, QStringLiteral("YURTİÇİ SATIŞLAR")}});
    company().exec(QStringLiteral("Update RES03 set RBORC=100.10, RALCK=40 where RTIP1=50"));
    company().exec(QStringLiteral("Update PKASA set PKHESREF=%1 where PKSIR=1").arg(cash));
    for (int v = 1; v <= 12; ++v) {
        line(cash, QDate(YEAR, 3, v), 300 + v, 10.25 * v, 0, 0);
        line(sales, QDate(YEAR, 3, v), 300 + v, 0, 10.25 * v, 0);
        line(supplier, QDate(YEAR, 3, v), 400 + v, 3 * v, 0, 0);
        line(cash, QDate(YEAR, 3, v), 400 + v, 0, 3 * v, 0);
    }
    expectTextPrint(4, 3, &TF4LS7::RBUT3, QStringLiteral("Rapor_TxYevmiye4.txt"));
}

// The entry range ("iki madde arası") writes only the entries asked for;
// its pages are numbered from 1 and it closes with the summary.
TEST_F(BookOutput, EntryRangePrintsFromPageOneWithTheSummary)
{
    formed(1, 1, {{100, QStringLiteral("KASA")}, {600, QStringLiteral("YURTİÇİ SATIŞLAR")}});
    for (int v = 1; v <= 3; ++v) {
        line(cash, QDate(YEAR, 1, 2 + v), v, 5, 0, 0);
        line(sales, QDate(YEAR, 1, 2 + v), v, 0, 5, 0);
    }
    auto f = open(4, 1);
    f->RBUT3->click();
    f->BUTYAZ->click();
    f->Ryevbut3->click();
    EXPECT_EQ(f->Lygg->text(), QStringLiteral("Başlangıç / bitiş madde"));
    f->BSAYFA->setText(QStringLiteral("2"));
    f->ESAYFA->setText(QStringLiteral("3"));
    keys::press(f->ESAYFA, Qt::Key_Return);
    ASSERT_EQ(printer.jobs().size(), 1);
    const report::PageModel& model = printer.jobs().first().model;
    EXPECT_EQ(pageNumbers(model), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(has(model.pages.last(), QStringLiteral("Genel TOPLAM : ")));
    EXPECT_FALSE(has(model.pages.first(), QStringLiteral(" -------------  03.01.2008  --------------")));
    EXPECT_TRUE(has(model.pages.first(), QStringLiteral(" -------------  04.01.2008  --------------")));
}

// The records list on the screen: variants 1 to 4 show the blank and the
// total row, the total row on green, amounts in the variant's format;
// variant 5 shows the account rows only.
TEST_F(BookOutput, RecordsListOnScreenShowsItsTotalRowOnGreen)
{
    formed(3, 1, {{100, QStringLiteral("KASA")}}, 1234.5, 0);
    for (int variant : {1, 2, 5}) {
        auto f = open(variant, 3);
        f->RBUT2->click();
        f->BUTEKRAN->click();
        ASSERT_TRUE(f->DGRES->isVisible());
        EXPECT_EQ(f->LBAS->text(), QStringLiteral("MART / 2008   RESMİ KAYITLAR LİSTESİ"));
        const ui::ResultSetModel* model = f->DGRES->resultModel();
        ASSERT_EQ(model->rowCount(), variant == 5 ? 1 : 3) << variant;
        // "###,###.#0" in variant 1, "###,###.##" in the others.
        EXPECT_EQ(model->displayText(0, 3), variant == 1 ? QStringLiteral("1.234,50") : QStringLiteral("1.234,5"));
        if (variant != 5)
            EXPECT_EQ(model->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(183, 255, 219));
        keys::press(f->DGRES, Qt::Key_Escape);
        EXPECT_TRUE(f->PANEL_PR->isVisible());
    }
}

} // namespace

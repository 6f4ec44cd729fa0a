#include "platform/report/PageOutput.h"
#include "platform/report/PagePreview.h"
#include "platform/report/PageReport.h"
#include "platform/report/PdfJoin.h"
#include "platform/report/ReportError.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/Preview.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using report::Align;

// A list as the lists print it: company and title on top, boxed column
// heads, code / name / amount rows, a total in the summary, page numbers.
report::PageReport listReport(int rows)
{
    report::PageReport r;
    r.pageHeader.height = 14;
    r.pageHeader.texts = {{0, 0, 120, QStringLiteral("Şükrü Çağlar"), Align::Left, true, 11, 7},
                          {0, 7, 190, QStringLiteral("HESAP DURUM LİSTESİ"), Align::Center}};
    r.pageHeader.pageTexts = {{150, 0, 40, QStringLiteral("Sayfa : {page} / {pages}"), Align::Right, false, 9, 7}};
    r.name = QStringLiteral("HESAP DURUM LİSTESİ");
    r.columnHeader.height = 6;
    r.columnHeader.boxes = {{0, 0, 30, 6, true}, {30, 0, 120, 6, true}, {150, 0, 40, 6, true}};
    r.columnHeader.texts = {{1, 0, 28, QStringLiteral("Hesap Kodu")}, {31, 0, 118, QStringLiteral("Hesap Adı")},
                            {151, 0, 38, QStringLiteral("Borç"), Align::Right}};
    r.detail.height = 5;
    r.detail.columns = {{QStringLiteral("KOD"), 1, 28}, {QStringLiteral("AD"), 31, 118},
                        {QStringLiteral("TUTAR"), 151, 38, Align::Right, QStringLiteral("###,##0.00")}};
    r.summary.height = 8;
    r.summary.texts = {{100, 1, 50, QStringLiteral("Toplam :"), Align::Right, true},
                       {151, 1, 38, QStringLiteral("9.999.999,99"), Align::Right, true}};
    r.pageFooter.height = 6;
    r.pageFooter.pageTexts = {{0, 0, 190, QStringLiteral("- {page} -"), Align::Center}};

    r.rows = report::Dataset({QStringLiteral("KOD"), QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("KIND")});
    for (int i = 1; i <= rows; ++i) {
        if (i == 100)
            r.rows.appendRow({QString(), QStringLiteral("Ara Toplam"), 123456.78, 60});
        else
            r.rows.appendRow({QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')),
                              i == 1 ? QStringLiteral("Şükrü Çağlar") : QStringLiteral("Müşteri %1").arg(i),
                              i == 7 ? QVariant() : QVariant(1234.56 + i), 0});
    }
    r.rowStyle = [](const report::Dataset& rows, int row) {
        report::RowStyle s;
        s.bold = rows.value(row, QStringLiteral("KIND")).toInt() == 60;
        s.ruleAbove = s.bold;
        return s;
    };
    return r;
}

const report::PageText* findIn(const report::PageModel& model, const QString& text, int* page = nullptr)
{
    for (int p = 0; p < model.pages.size(); ++p)
        if (const report::PageText* t = model.pages[p].find(text)) {
            if (page)
                *page = p;
            return t;
        }
    return nullptr;
}

TEST(PageReport, LongListPaginatesWithPageNumbersBoldSubtotalAndRule)
{
    const report::PageModel model = listReport(200).paginate();
    // 297 - 20 margins - 6 footer - 14 header - 6 column heads leave 251 mm:
    // 50 rows of 5 mm a page, so 200 rows fill four pages and the summary a fifth.
    ASSERT_EQ(model.pages.size(), 5);
    for (int p = 0; p < model.pages.size(); ++p) {
        const report::Page& page = model.pages[p];
        const QString n = QString::number(p + 1);
        EXPECT_TRUE(page.find(QStringLiteral("Sayfa : %1 / 5").arg(n))) << p;
        ASSERT_TRUE(page.find(QStringLiteral("- %1 -").arg(n))) << p;
        EXPECT_NEAR(page.find(QStringLiteral("- %1 -").arg(n))->rect.top(), 281, 1e-9);
        EXPECT_TRUE(page.find(QStringLiteral("Hesap Adı"))) << p;
        EXPECT_EQ(page.boxes.size(), 3);
    }
    // Every row once, in order, none below the footer's top.
    int lastPage = 0;
    double lastY = 0;
    for (int i = 1; i <= 200; ++i) {
        if (i == 100)
            continue;
        int p = -1;
        const report::PageText* t = findIn(model, QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')), &p);
        ASSERT_TRUE(t) << i;
        EXPECT_TRUE(p > lastPage || (p == lastPage && t->rect.top() > lastY)) << i;
        EXPECT_LE(t->rect.bottom(), 281 + 1e-9) << i;
        lastPage = p;
        lastY = t->rect.top();
    }
    // The amount formatted; an empty amount prints nothing.
    EXPECT_TRUE(findIn(model, QStringLiteral("1.235,56")));
    EXPECT_TRUE(findIn(model, QStringLiteral("Müşteri 8")));
    int count = 0;
    for (const report::Page& page : model.pages)
        count += int(page.texts.size());
    // 5 pages x (3 header + 3 heads + 1 footer) + 199 x 3 cells - 1 empty amount
    // + 2 subtotal cells + 2 summary texts.
    EXPECT_EQ(count, 35 + 597 - 1 + 2 + 2);

    // The subtotal row: bold, a rule across the band right on its top.
    int p = -1;
    const report::PageText* subtotal = findIn(model, QStringLiteral("Ara Toplam"), &p);
    ASSERT_TRUE(subtotal);
    EXPECT_TRUE(subtotal->bold);
    EXPECT_TRUE(findIn(model, QStringLiteral("123.456,78"))->bold);
    EXPECT_FALSE(findIn(model, QStringLiteral("Müşteri 99"))->bold);
    ASSERT_EQ(model.pages[p].lines.size(), 1);
    EXPECT_EQ(model.pages[p].lines[0].line, QLineF(10, subtotal->rect.top(), 200, subtotal->rect.top()));
    // The summary after the last row, on the last page only.
    EXPECT_TRUE(model.pages.last().find(QStringLiteral("Toplam :")));
    EXPECT_FALSE(model.pages[3].find(QStringLiteral("Toplam :")));
}

// A long list's figures are formatted in parts side by side before the rows
// are placed: every row must still print its own amount on its own line,
// also where one part ends and the next begins.
TEST(PageReport, LongListPrintsEachRowsAmountOnItsLine)
{
    constexpr int ROWS = 10001;
    const report::PageModel model = listReport(ROWS).paginate();
    const QLocale turkish(QLocale::Turkish);
    int seen = 0;
    for (const report::Page& page : model.pages) {
        QHash<double, QString> amountAt;
        for (const report::PageText& t : page.texts)
            if (qFuzzyCompare(t.rect.left(), 10 + 151))
                amountAt.insert(t.rect.top(), t.text);
        for (const report::PageText& t : page.texts) {
            if (!t.text.startsWith(QStringLiteral("120.")))
                continue;
            const int row = t.text.mid(4).toInt();
            const QString expected = row == 7 ? QString() : turkish.toString(1234.56 + row, 'f', 2);
            EXPECT_EQ(amountAt.value(t.rect.top()), expected) << row;
            ++seen;
        }
    }
    EXPECT_EQ(seen, ROWS - 1);
}

// An empty list still prints its headings (the preview shows the header).
TEST(PageReport, EmptyReportHasOnePageWithHeadings)
{
    const report::PageModel model = listReport(0).paginate();
    ASSERT_EQ(model.pages.size(), 1);
    EXPECT_TRUE(model.pages[0].find(QStringLiteral("Hesap Kodu")));
    EXPECT_TRUE(model.pages[0].find(QStringLiteral("Toplam :")));
    EXPECT_TRUE(model.pages[0].find(QStringLiteral("Sayfa : 1 / 1")));
}

TEST(PageReport, PdfHoldsTurkishLettersAndFigures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(report::writePdf(listReport(200).paginate(), path));
    const QString text = preview::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Şükrü Çağlar"))) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("HESAP DURUM LİSTESİ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Müşteri 200")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.434,56")));
    EXPECT_TRUE(text.contains(QStringLiteral("123.456,78")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa : 5 / 5")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 5);

    // The font travels with the file, so any reader shows the letters.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    fonts.waitForFinished(30000);
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains(QStringLiteral("DejaVuSans"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QRegularExpression(QStringLiteral(" no +(yes|no) +(yes|no) +\\d+ +\\d+\\s*$"),
                                                  QRegularExpression::MultilineOption)))
        << list.toStdString();
}

// Printing without preview paints the same pages on the printer.
TEST(PageReport, PrinterGetsEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yazici.pdf"));
    const report::PageModel model = listReport(120).paginate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    report::preparePrinter(printer, model);
    ASSERT_TRUE(report::paintPages(model, printer));
    const QString text = preview::pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), model.pages.size());
    EXPECT_TRUE(text.contains(QStringLiteral("Müşteri 120")));

    report::CapturedPrints captured;
    ASSERT_TRUE(report::Printing::print(model));
    ASSERT_EQ(captured.jobs().size(), 1);
    EXPECT_EQ(captured.jobs()[0].model.pages.size(), model.pages.size());
    EXPECT_EQ(captured.jobs()[0].model.name, QStringLiteral("HESAP DURUM LİSTESİ"));
}

TEST(PageReport, PreviewShowsThePagesAndReturns)
{
    ui::ModalScripts scripts;
    int previewPages = -1;
    scripts.on(QStringLiteral("QPrintPreviewDialog"), [&](QDialog& d) {
        auto* widget = d.findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(widget);
        widget->updatePreview();
        previewPages = widget->pageCount();
    });
    const report::PageModel model = listReport(200).paginate();
    report::showPreview(model);
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("QPrintPreviewDialog")});
    EXPECT_EQ(previewPages, 5);
}

// A preview opened over a window (a voucher, the journal form) shows a
// page at a readable size, within the screen, not a thumbnail.
TEST(PageReport, PreviewOpensAtAPagesSize)
{
    ui::ModalScripts scripts;
    QWidget form;
    form.resize(1012, 690);
    form.show();
    QRect shown;
    scripts.on(QStringLiteral("QPrintPreviewDialog"), [&](QDialog& d) { shown = d.frameGeometry(); });
    report::showPreview(listReport(10).paginate(), &form);
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_GE(shown.width(), 800);
    EXPECT_GE(shown.height(), screen.height() * 3 / 4);
    EXPECT_TRUE(screen.contains(shown));
}

// The preview is named after the report and its print dialog offers that
// name for the PDF file: the report's own title, made writable when it
// holds "/", and the file holds the pages.
TEST(PageReport, PreviewOffersTheReportsTitleAsAWritablePdfName)
{
    QTemporaryDir dir;
    ui::ModalScripts scripts;
    QString written, caption;
    scripts.on(QStringLiteral("QPrintPreviewDialog"), [&](QDialog& d) {
        caption = d.windowTitle();
        written = preview::saveAsPdf(d, dir.path());
    });
    report::PageReport r = listReport(10);
    r.name = QStringLiteral("KASA  / BANKA LİSTESİ");
    report::showPreview(r.paginate());
    EXPECT_EQ(caption, r.name);
    EXPECT_EQ(written, dir.filePath(QStringLiteral("KASA - BANKA LİSTESİ.pdf")));
    EXPECT_TRUE(preview::pdfText(written).contains(QStringLiteral("Müşteri 10")));
}

// An amount wider than its cell would lose digits if cut at the cell's
// edge; it is drawn smaller and stays whole.
TEST(PageReport, TooWideAmountIsDrawnSmallerNotCut)
{
    report::PageReport r;
    r.detail.columns = {{QStringLiteral("TUTAR"), 0, 14, Align::Right, QStringLiteral("###,##0.00")}};
    r.rows = report::Dataset({QStringLiteral("TUTAR")});
    r.rows.appendRow({123456789.12});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dar.pdf"));
    ASSERT_TRUE(report::writePdf(r.paginate(), path));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>123\\.456\\.789,12<"))
            .match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    // The cell runs from 10 mm to 24 mm, in points.
    const double mm = 72 / 25.4;
    EXPECT_GE(m.captured(1).toDouble(), 10 * mm - 0.5);
    EXPECT_LE(m.captured(2).toDouble(), 24 * mm + 0.5);
}

} // namespace

namespace {

// A receipt-like page: a running page header, the receipt's title only on
// the first page, column heads, the total only on the last page.
report::PageReport titledReport(int rows)
{
    report::PageReport r;
    r.pageHeader.height = 7;
    r.pageHeader.pageTexts = {{150, 0, 40, QStringLiteral("Sayfa : {page} / {pages}"), Align::Right}};
    r.title.height = 20;
    r.title.texts = {{0, 0, 190, QStringLiteral("MAKBUZU"), Align::Center, true, 12},
                     {0, 10, 40, QStringLiteral("No      :")}};
    r.title.fields = {{QStringLiteral("AD"), 40, 10, 40}};
    r.columnHeader.height = 6;
    r.columnHeader.texts = {{0, 0, 150, QStringLiteral(" İ z a h a t ")}};
    r.detail.height = 5;
    r.detail.columns = {{QStringLiteral("AD"), 0, 150}};
    r.summary.height = 8;
    r.summary.texts = {{0, 0, 40, QStringLiteral("TOPLAM :"), Align::Left, true}};
    r.pageFooter.height = 6;
    r.pageFooter.pageTexts = {{0, 0, 190, QStringLiteral("- {page} -"), Align::Center}};
    r.rows = report::Dataset({QStringLiteral("AD")});
    for (int i = 1; i <= rows; ++i)
        r.rows.appendRow({QStringLiteral("Satır %1").arg(i)});
    return r;
}

int countOf(const report::PageModel& model, const QString& text, int* onPage = nullptr)
{
    int count = 0;
    for (int p = 0; p < model.pages.size(); ++p)
        for (const report::PageText& t : model.pages[p].texts)
            if (t.text == text) {
                ++count;
                if (onPage)
                    *onPage = p;
            }
    return count;
}

// The title band belongs to the first page and the summary to the last:
// over three pages each is printed exactly once, the title between the page
// header and the column heads, and later pages give its room to rows.
TEST(PageReport, TitleOnFirstPageAndSummaryOnLastPageOnlyOnce)
{
    // 297 - 20 margins - 6 footer - 7 header - 6 heads leave 258 mm: 51 rows
    // of 5 mm a page, 47 on the first page under the 20 mm title.
    const report::PageModel model = titledReport(47 + 51 + 10).paginate();
    ASSERT_EQ(model.pages.size(), 3);
    int page = -1;
    EXPECT_EQ(countOf(model, QStringLiteral("MAKBUZU"), &page), 1);
    EXPECT_EQ(page, 0);
    // The title's field reads the first row.
    EXPECT_EQ(countOf(model, QStringLiteral("Satır 1"), &page), 2);
    EXPECT_EQ(countOf(model, QStringLiteral("TOPLAM :"), &page), 1);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(countOf(model, QStringLiteral(" İ z a h a t ")), 3);
    EXPECT_EQ(countOf(model, QStringLiteral("Sayfa : 3 / 3")), 1);

    EXPECT_NEAR(model.pages[0].find(QStringLiteral("MAKBUZU"))->rect.top(), 17, 1e-9);
    EXPECT_NEAR(model.pages[0].find(QStringLiteral(" İ z a h a t "))->rect.top(), 37, 1e-9);
    EXPECT_NEAR(model.pages[1].find(QStringLiteral(" İ z a h a t "))->rect.top(), 17, 1e-9);
    EXPECT_TRUE(model.pages[0].find(QStringLiteral("Satır 47")));
    EXPECT_TRUE(model.pages[1].find(QStringLiteral("Satır 48")));
    EXPECT_TRUE(model.pages[1].find(QStringLiteral("Satır 98")));
    EXPECT_TRUE(model.pages[2].find(QStringLiteral("Satır 99")));

    // A single page carries both.
    const report::PageModel one = titledReport(3).paginate();
    ASSERT_EQ(one.pages.size(), 1);
    EXPECT_TRUE(one.pages[0].find(QStringLiteral("MAKBUZU")));
    EXPECT_TRUE(one.pages[0].find(QStringLiteral("TOPLAM :")));
}

// Books and grouped lists start a page at each new value of a column (the
// account, the book's page number): the page header shows the value of the
// row that opens the page, the footer the page's last row; a group longer
// than a page runs on with its own value in the header.
TEST(PageReport, NewPageAtEachChangeOfTheBreakColumnWithItsValueInTheHeader)
{
    report::PageReport r;
    r.pageHeader.height = 10;
    r.pageHeader.texts = {{0, 0, 30, QStringLiteral("Hesap Kodu : ")}};
    r.pageHeader.pageTexts = {{150, 0, 40, QStringLiteral("Sayfa : {page} / {pages}"), Align::Right}};
    r.pageHeader.fields = {{QStringLiteral("HESAP"), 30, 0, 30, Align::Left, QString(), true}};
    r.detail.height = 5;
    r.detail.columns = {{QStringLiteral("AD"), 0, 100},
                        {QStringLiteral("TUTAR"), 100, 40, Align::Right, QStringLiteral("###,##0.00")}};
    r.summary.height = 8;
    r.summary.texts = {{0, 0, 40, QStringLiteral("GENEL TOPLAM")}};
    r.pageFooter.height = 5;
    r.pageFooter.fields = {{QStringLiteral("AD"), 0, 0, 100}};
    r.breakColumn = QStringLiteral("hesap");
    // Books go on numbering where the previous print stopped.
    r.firstPageNumber = 7;
    r.rows = report::Dataset({QStringLiteral("HESAP"), QStringLiteral("AD"), QStringLiteral("TUTAR")});
    const struct {
        const char* account;
        int rows;
    } groups[] = {{"100", 2}, {"120", 60}, {"320", 1}};
    for (const auto& g : groups)
        for (int i = 1; i <= g.rows; ++i)
            r.rows.appendRow({QString::fromLatin1(g.account), QStringLiteral("%1 / %2").arg(g.account).arg(i), 10.0 * i});

    // 297 - 20 - 5 footer - 10 header leave 262 mm: 52 rows of 5 mm.
    const report::PageModel model = r.paginate();
    const struct {
        const char* account;
        const char* first;
        const char* last;
    } pages[] = {{"100", "100 / 1", "100 / 2"},
                 {"120", "120 / 1", "120 / 52"},
                 {"120", "120 / 53", "120 / 60"},
                 {"320", "320 / 1", "320 / 1"}};
    ASSERT_EQ(model.pages.size(), 4);
    for (int p = 0; p < 4; ++p) {
        const report::Page& page = model.pages[p];
        ASSERT_TRUE(page.find(QString::fromLatin1(pages[p].account))) << p;
        EXPECT_TRUE(page.find(QString::fromLatin1(pages[p].account))->bold) << p;
        EXPECT_TRUE(page.find(QStringLiteral("Sayfa : %1 / 10").arg(7 + p))) << p;
        // The first row right under the header; the footer reads the last.
        ASSERT_TRUE(page.find(QString::fromLatin1(pages[p].first))) << p;
        EXPECT_NEAR(page.find(QString::fromLatin1(pages[p].first))->rect.top(), 20, 1e-9) << p;
        EXPECT_EQ(countOf(model, QString::fromLatin1(pages[p].last)), 2) << p;
        ASSERT_TRUE(page.find(QString::fromLatin1(pages[p].last))) << p;
        EXPECT_NEAR(page.texts.last().rect.top(), 282, 1e-9) << p;
        EXPECT_EQ(page.texts.last().text, QString::fromLatin1(pages[p].last)) << p;
    }
    EXPECT_TRUE(model.pages[3].find(QStringLiteral("GENEL TOPLAM")));
}

// A book printed up to a given page leaves the header off the pages beyond
// it; the band left out gives its room to what follows.
TEST(PageReport, BandLeftOutOnAPageTakesNoRoom)
{
    report::PageReport r = titledReport(47 + 51 + 10);
    r.pageHeader.printIf = [](int page) { return page <= 2; };
    const report::PageModel model = r.paginate();
    ASSERT_EQ(model.pages.size(), 3);
    EXPECT_TRUE(model.pages[1].find(QStringLiteral("Sayfa : 2 / 3")));
    EXPECT_EQ(countOf(model, QStringLiteral("Sayfa : 3 / 3")), 0);
    EXPECT_NEAR(model.pages[2].find(QStringLiteral(" İ z a h a t "))->rect.top(), 10, 1e-9);
    EXPECT_NEAR(model.pages[2].find(QStringLiteral("Satır 99"))->rect.top(), 16, 1e-9);
}

// "{page}" and "{pages}" are page numbers only in the report's own page
// texts: a company, a title or a row typed with them prints as written.
TEST(PageReport, UserTextHoldingPagePlaceholdersPrintsAsWritten)
{
    report::PageReport r = titledReport(60);
    r.pageHeader.texts.append({0, 0, 100, QStringLiteral("Firma {page}")});
    r.summary.texts.append({50, 0, 100, QStringLiteral("{pages} / {{page}}")});
    r.rows.appendRow({QStringLiteral("Not {page}")});
    const report::PageModel model = r.paginate();
    ASSERT_EQ(model.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(model.pages[p].find(QStringLiteral("Firma {page}"))) << p;
        EXPECT_TRUE(model.pages[p].find(QStringLiteral("Sayfa : %1 / 2").arg(p + 1))) << p;
    }
    EXPECT_TRUE(model.pages[1].find(QStringLiteral("{pages} / {{page}}")));
    EXPECT_TRUE(model.pages[1].find(QStringLiteral("Not {page}")));
}

// A break column the rows lack would silently print everything on running
// pages; it is named instead.
TEST(PageReport, UnknownBreakColumnIsNamed)
{
    report::PageReport r = titledReport(3);
    r.breakColumn = QStringLiteral("HESAP");
    try {
        r.paginate();
        ADD_FAILURE();
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rapor alanı bulunamadı : HESAP"));
    }
}

} // namespace

namespace {

// Pages of a PDF file (all, or from one to another) as pdftoppm renders
// them.
QList<QImage> renderedPages(const QString& pdf, int dotsPerInch = 150, int first = 1, int last = 9999)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                  QString::number(first), QStringLiteral("-l"), QString::number(last), pdf, pdf});
    render.waitForFinished(60000);
    QList<QImage> pages;
    for (int p = first;; ++p) {
        // pdftoppm pads the page numbers to the width of the last one.
        QImage page;
        for (int width = 1; page.isNull() && width <= 4; ++width)
            page = QImage(pdf + QStringLiteral("-%1.png").arg(p, width, 10, QLatin1Char('0')));
        if (page.isNull())
            return pages;
        pages.append(page);
    }
}

// The texts as QPainter::drawText(rect, flags, text) places them into a
// PDF: measured with the font's metrics and made smaller until they fit.
void writeWithPainterLayout(const report::PageModel& model, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const double scale = 600 / 25.4;
    for (int p = 0; p < model.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const report::PageText& t : model.pages[p].texts) {
            const QRectF target(t.rect.x() * scale, t.rect.y() * scale, t.rect.width() * scale,
                                t.rect.height() * scale);
            QFont font(report::fontFamily(t.monospace));
            font.setBold(t.bold);
            font.setPointSizeF(t.size);
            for (double size = t.size; !t.monospace && size > t.size * 0.6; size *= 0.95) {
                font.setPointSizeF(size);
                if (QFontMetricsF(font, &writer).horizontalAdvance(t.text) <= target.width())
                    break;
            }
            painter.setFont(font);
            const Qt::Alignment align = t.align == Align::Left    ? Qt::AlignLeft
                                        : t.align == Align::Right ? Qt::AlignRight
                                                                  : Qt::AlignHCenter;
            painter.drawText(target, int(align | Qt::AlignVCenter | Qt::TextSingleLine), t.text);
        }
    }
}

// Pages draw each text once shaped and placed by hand, and a text met again
// from what was shaped before; the paper must show exactly what the
// painter's own text layout shows, in every alignment, for texts that fit,
// texts made smaller, texts cut at their place's edge and texts whose
// spaces and tabs count.
TEST(PageReport, TextsLookAsThePainterLaysThemOut)
{
    const QStringList texts = {QStringLiteral("Şükrü Çağlar"),
                               QStringLiteral("Genel TOPLAM : "),
                               QStringLiteral("  önde boşluk"),
                               QStringLiteral("123.456.789,12"),
                               QStringLiteral("iİıI ğĞ üÜ şŞ öÖ çÇ"),
                               QStringLiteral("sekme\tve\nsatır"),
                               QStringLiteral("Çok uzun bir açıklama metni ki hiçbir hücreye sığmaz, sonunda kesilir"),
                               QStringLiteral("WAVA fi ffi")};
    // Narrow to wide places, low to high ones, fixed pitch now and then.
    const double widths[] = {6, 18, 40, 190};
    const double heights[] = {2.5, 4, 7};
    const double sizes[] = {7, 9, 12};
    report::PageModel model;
    model.pages.append(report::Page());
    int n = 0;
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts)
            for (double width : widths)
                for (Align align : {Align::Left, Align::Center, Align::Right}) {
                    if (model.pages.last().texts.size() == 60)
                        model.pages.append(report::Page());
                    const double y = 5 + 4.6 * model.pages.last().texts.size();
                    model.pages.last().texts.append({QRectF(10 + (n % 3) * 0.37, y, width, heights[n % 3]), text, align,
                                                     n % 4 == 0, sizes[n % 3], n % 7 == 0});
                    ++n;
                }
    QTemporaryDir dir;
    const QString drawn = dir.filePath(QStringLiteral("sayfalar.pdf"));
    const QString painted = dir.filePath(QStringLiteral("ressam.pdf"));
    ASSERT_TRUE(report::writePdf(model, drawn));
    writeWithPainterLayout(model, painted);
    const QList<QImage> pages = renderedPages(drawn);
    const QList<QImage> expected = renderedPages(painted);
    ASSERT_EQ(pages.size(), model.pages.size());
    ASSERT_EQ(expected.size(), pages.size());
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p] == expected[p]) << p;
}

// Several PDF files joined into one hold the pages of each in their order,
// drawn as before, with every font still embedded; what cannot be read as
// a PDF writer's file is not joined.
TEST(PageReport, JoinedPdfHoldsThePartsPagesInOrder)
{
    QTemporaryDir dir;
    std::vector<QByteArray> parts;
    QString text;
    QList<QImage> expected;
    for (int rows : {120, 10, 60}) {
        const QString path = dir.filePath(QStringLiteral("parca%1.pdf").arg(rows));
        ASSERT_TRUE(report::writePdf(listReport(rows).paginate(), path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        parts.push_back(file.readAll());
        text += preview::pdfText(path);
        expected += renderedPages(path, 50);
    }
    const QString joined = dir.filePath(QStringLiteral("birlesik.pdf"));
    QFile file(joined);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(report::joinPdfs(parts));
    file.close();
    EXPECT_EQ(preview::pdfText(joined), text);
    const QList<QImage> pages = renderedPages(joined, 50);
    ASSERT_EQ(pages.size(), 3 + 1 + 2);
    ASSERT_EQ(pages.size(), expected.size());
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p] == expected[p]) << p;
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {joined});
    fonts.waitForFinished(30000);
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_EQ(list.count(QStringLiteral("DejaVuSans")), 3 * 2) << list.toStdString();
    EXPECT_FALSE(list.contains(QRegularExpression(QStringLiteral(" no +(yes|no) +(yes|no) +\\d+ +\\d+\\s*$"),
                                                  QRegularExpression::MultilineOption)))
        << list.toStdString();

    EXPECT_TRUE(report::joinPdfs({parts[0], QByteArray("%PDF-1.4 kesik")}).isEmpty());
    EXPECT_TRUE(report::joinPdfs({parts[0], parts[1].left(parts[1].size() / 2)}).isEmpty());
}

// A long document is written by several writers side by side; the file
// reads as what one writer paints, and shows the same pages where one
// writer's part ends and the next one's begins.
TEST(PageReport, LongPdfShowsWhatOneWriterPaints)
{
    // 220 pages: two parts, the second from page 111.
    const report::PageModel model = listReport(50 * 220).paginate();
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("uzun.pdf"));
    const QString painted = dir.filePath(QStringLiteral("tek.pdf"));
    ASSERT_TRUE(report::writePdf(model, written));
    {
        QPdfWriter writer(painted);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        ASSERT_TRUE(report::paintPages(model, writer));
    }
    EXPECT_EQ(preview::pdfText(written), preview::pdfText(painted));
    const QList<QImage> pages = renderedPages(written, 50, 108, 114);
    const QList<QImage> expected = renderedPages(painted, 50, 108, 114);
    ASSERT_EQ(pages.size(), 7);
    ASSERT_EQ(expected.size(), pages.size());
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p] == expected[p]) << p;
    // Readers that repair a damaged file say nothing of it; Ghostscript
    // reports every repair, so the joined file must read without one.
    QProcess strict;
    strict.start(QStringLiteral("gs"), {QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                        QStringLiteral("-sDEVICE=nullpage"), written});
    strict.waitForFinished(120000);
    const QString said = QString::fromUtf8(strict.readAllStandardOutput() + strict.readAllStandardError());
    EXPECT_EQ(strict.exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("warning"), Qt::CaseInsensitive)) << said.toStdString();
}

} // namespace

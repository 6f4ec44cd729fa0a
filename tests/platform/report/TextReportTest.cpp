/*
 * Checks text reports from template file to output: a template in the current folder is loaded,
 * filled from datasets, shown in a preview, then printed or saved, and a designer can rewrite it.
 * Most tests share a fixture that writes real files and compares the bytes read back. Dialogs run
 * modally, so a test registers a script under each dialog's name before opening it, and the script
 * presses the buttons from inside the call. The last test needs no files and measures page layout
 * with real font metrics.
 */
#include "platform/report/PageOutput.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TextPreview.h"
#include "platform/report/TextReport.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Works in a fresh current folder, where the reports look for templates.
class TextReportTest : public ::testing::Test {
protected:
    // The current folder belongs to the whole process, so the old one is kept and put back in
    // TearDown, which runs before m_dir is destroyed and its folder deleted.
    void SetUp() override
    {
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // A failed open ends only this helper, not the calling test. The file is closed and flushed
    // when f goes out of scope, so the report can read it straight after the call.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array for a file that can't be opened, so a missing file and an empty one
    // look the same here.
    QByteArray readFile(const QString& name)
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_previous;
};

// The forms name one template in two letter cases; both find the same file.
TEST_F(TextReportTest, TemplateIsFoundWithoutRegardToLetterCase)
{
    writeFile(QStringLiteral("Rapor_Txfis.fr3"), "@HEADER\nFİŞ\n");
    report::TextReport rapor;
    rapor.loadFromFile(QStringLiteral("Rapor_TxFis.fr3"));
    rapor.prepareReport({});
    EXPECT_EQ(rapor.prepared().text(), QStringLiteral("FİŞ\n"));
    EXPECT_TRUE(rapor.path().endsWith(QStringLiteral("/Rapor_Txfis.fr3")));
}

TEST_F(TextReportTest, MissingTemplateThrowsAndLeavesReportEmpty)
{
    // A good template is loaded first, so the failed load has something to clear; the old template
    // must not stay in use under the new name.
    writeFile(QStringLiteral("Rapor_Txfis.fr3"), "@HEADER\nA\n");
    report::TextReport rapor;
    rapor.loadFromFile(QStringLiteral("Rapor_Txfis.fr3"));
    try {
        rapor.loadFromFile(QStringLiteral("Rapor_TxMiz.fr3"));
        FAIL();
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rapor şablonu bulunamadı : Rapor_TxMiz.fr3"));
    }
    EXPECT_FALSE(rapor.isLoaded());
    EXPECT_THROW(rapor.prepareReport({}), report::ReportError);
    EXPECT_TRUE(rapor.prepared().isEmpty());
}

// Templates written by older tools in Windows-1254 still read right.
TEST_F(TextReportTest, Windows1254TemplateIsRead)
{
    // The load call is told no encoding. In these bytes "Ç" is C7 followed by a plain "a", which
    // is not valid UTF-8, so the content itself rules UTF-8 out.
    writeFile(QStringLiteral("eski.fr3"), sys::encode(QStringLiteral("@HEADER\nÇağrı Şişli\n"), sys::CodePage::Windows1254));
    report::TextReport rapor;
    rapor.loadFromFile(QStringLiteral("eski.fr3"));
    rapor.prepareReport({});
    EXPECT_EQ(rapor.prepared().text(), QStringLiteral("Çağrı Şişli\n"));
}

// A dataset is read when the report is prepared, so it prints what its
// source holds then.
TEST_F(TextReportTest, BoundDatasetIsReadAtPreparation)
{
    // The field asks for A in three columns, right-aligned, so 7 prints as two spaces and "7".
    writeFile(QStringLiteral("t.fr3"), "@DETAIL L\n{L.A:3:R}\n");
    report::Dataset rows({QStringLiteral("A")});
    report::ReportDataset list;
    list.bind(rows, QStringLiteral("L"));
    // The row is added after bind, so a list that copied its rows when bound would print nothing.
    rows.appendRow({7});
    report::TextReport rapor;
    rapor.loadFromFile(QStringLiteral("t.fr3"));
    rapor.prepareReport({&list});
    EXPECT_EQ(rapor.prepared().text(), QStringLiteral("  7\n"));
}

TEST_F(TextReportTest, PreviewShowsTextPrintsAndSavesWindows1254)
{
    const report::TextPages pages({{QStringLiteral("Ödeme Fişi"), QStringLiteral("  12,50")}}, 0);
    const QString target = m_dir.filePath(QStringLiteral("fis.txt"));
    ui::ModalScripts scripts;
    // Must exist before the preview opens, as the Print click inside the script is what fills its
    // jobs.
    report::CapturedPrints printer;
    scripts.on(QStringLiteral("TextPreview"), [&](QDialog& d) {
        auto& preview = static_cast<report::TextPreview&>(d);
        EXPECT_EQ(preview.Text->toPlainText(), QStringLiteral("Ödeme Fişi\n  12,50\n"));
        EXPECT_TRUE(preview.Text->isReadOnly());
        preview.Print->click();
        preview.Save->click();
    });
    // Runs nested inside the preview's script, because the Save click opens this dialog before it
    // returns.
    scripts.on(QStringLiteral("QFileDialog"), [&](QDialog& d) {
        auto& files = static_cast<QFileDialog&>(d);
        auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(target);
        // QFileDialog makes accept protected, so it is called through the public QDialog one;
        // being virtual, it still runs the file dialog's own version.
        static_cast<QDialog&>(files).accept();
    });
    report::TextPreview::show(pages, QStringLiteral("Fiş"));
    EXPECT_EQ(scripts.shown(), (QStringList{QStringLiteral("TextPreview"), QStringLiteral("QFileDialog")}));
    // D6 is "Ö" and FE is "ş" in Windows-1254, and each line ends in CR LF. The literal is split
    // after D6 because the "de" that follows would be read as more hex digits.
    EXPECT_EQ(readFile(QStringLiteral("fis.txt")), QByteArray("\xD6" "deme Fi\xFEi\r\n  12,50\r\n"));
    ASSERT_EQ(printer.jobs().size(), 1);
    const report::PageModel& printed = printer.jobs()[0].model;
    ASSERT_EQ(printed.pages.size(), 1);
    ASSERT_EQ(printed.pages[0].texts.size(), 2);
    EXPECT_EQ(printed.pages[0].texts[1].text, QStringLiteral("  12,50"));
    EXPECT_TRUE(printed.pages[0].texts[1].monospace);
}

// "Kaydet" offers a name made from the title, one that can be written even
// when the title holds "/".
TEST_F(TextReportTest, SaveOffersAWritableNameFromTheTitle)
{
    const report::TextPages pages({{QStringLiteral("Makbuz")}}, 0);
    ui::ModalScripts scripts;
    QString offered;
    scripts.on(QStringLiteral("TextPreview"), [&](QDialog& d) { static_cast<report::TextPreview&>(d).Save->click(); });
    scripts.on(QStringLiteral("QFileDialog"), [&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        offered = name->text();
        // Only the folder is changed; the offered name is kept, so the save itself proves that it
        // can be written.
        name->setText(m_dir.filePath(offered));
        d.accept();
    });
    report::TextPreview::show(pages, QStringLiteral("ZEVRA KONAKLAMA / MAKBUZ"));
    EXPECT_EQ(offered, QStringLiteral("ZEVRA KONAKLAMA - MAKBUZ.txt"));
    EXPECT_EQ(readFile(offered), QByteArray("Makbuz\r\n"));
}

TEST_F(TextReportTest, DesignerEditsAndSavesTheTemplateFile)
{
    writeFile(QStringLiteral("Rapor_TxMiz.fr3"), "@HEADER\nMİZAN\n");
    report::TextReport rapor;
    // Loaded in lower case on purpose: saving must go back to the file as spelled on disk, not
    // create a second one beside it.
    rapor.loadFromFile(QStringLiteral("rapor_txmiz.fr3"));
    ui::ModalScripts scripts;
    scripts.on(QStringLiteral("TemplateDesigner"), [](QDialog& d) {
        auto& designer = static_cast<report::TemplateDesigner&>(d);
        EXPECT_EQ(designer.Editor->toPlainText(), QStringLiteral("@HEADER\nMİZAN\n"));
        // The new text has no final line break, yet the saved file is expected to end with one.
        designer.Editor->setPlainText(QStringLiteral("@HEADER\nMİZAN LİSTESİ"));
        designer.Save->click();
    });
    report::ReportDesigner().design(rapor);
    EXPECT_EQ(readFile(QStringLiteral("Rapor_TxMiz.fr3")), QStringLiteral("@HEADER\nMİZAN LİSTESİ\n").toUtf8());
}

// A faulty template is saved only when the user says so; leaving with
// unsaved changes asks before anything typed is dropped.
TEST_F(TextReportTest, DesignerAsksBeforeSavingFaultyTemplateOrDroppingChanges)
{
    writeFile(QStringLiteral("t.fr3"), "@HEADER\nA\n");
    report::TextReport rapor;
    rapor.loadFromFile(QStringLiteral("t.fr3"));
    ui::ScriptedDialogs dialogs;
    ui::ModalScripts scripts;
    scripts.on(QStringLiteral("TemplateDesigner"), [&](QDialog& d) {
        auto& designer = static_cast<report::TemplateDesigner&>(d);
        // Replaces the text as typing would and leaves the document marked as modified;
        // setPlainText would reset that mark.
        designer.Editor->selectAll();
        designer.Editor->insertPlainText(QStringLiteral("@HEADER\n{YANLIS"));
        dialogs.answer(false); // not saved while faulty
        designer.Save->click();
        EXPECT_EQ(readFile(QStringLiteral("t.fr3")), QByteArray("@HEADER\nA\n"));
        // Answers are used in the order given, so both are queued before the click that raises the
        // two questions.
        dialogs.answer(true); // on leaving: save the changes
        dialogs.answer(true); // and yes, though faulty
        designer.Close->click();
    });
    report::ReportDesigner().design(rapor);
    const QStringList asked = dialogs.texts();
    // One question from Save and two from Close. The indexing below needs all three, hence the
    // assert.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("t.fr3, satır 2: alanın kapanış parantezi")));
    EXPECT_EQ(asked[1], QStringLiteral("Şablondaki değişiklikler kaydedilsin mi?"));
    EXPECT_EQ(readFile(QStringLiteral("t.fr3")), QByteArray("@HEADER\n{YANLIS\n"));
}

// Printed through a page printer, the text keeps its columns: one fixed
// size for every line, small enough that the widest line fits the sheet.
TEST(TextPages, SheetsKeepOneFixedPitchSizeThatFitsTheWidestLine)
{
    const QString wide(136, QLatin1Char('-'));
    const report::TextPages pages({{wide, QStringLiteral("100.00001  Kasa Hesabı"), QStringLiteral("  1.234,50")}}, 0);
    const report::PageModel model = pages.pageModel();
    ASSERT_EQ(model.pages.size(), 1);
    const QList<report::PageText>& texts = model.pages[0].texts;
    ASSERT_EQ(texts.size(), 3);
    for (const report::PageText& t : texts) {
        EXPECT_TRUE(t.monospace);
        EXPECT_EQ(t.size, texts[0].size);
        EXPECT_EQ(t.rect.left(), texts[0].rect.left());
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    // Set before the metrics are made, since they measure in the device's dots.
    device.setResolution(600);
    QFont font(report::fontFamily(true));
    font.setPointSizeF(texts[0].size);
    // Dots to millimetres at 600 per inch: 4500 dots give 4500 * 25.4 / 600 = 190.5 mm.
    const double widthMm = QFontMetricsF(font, &device).horizontalAdvance(wide) * 25.4 / 600;
    EXPECT_LE(widthMm, texts[0].rect.width());
    // The lower bound keeps the size from being needlessly small: the widest line must fill over
    // nine tenths of the width.
    EXPECT_GT(widthMm, texts[0].rect.width() * 0.9);
}

} // namespace

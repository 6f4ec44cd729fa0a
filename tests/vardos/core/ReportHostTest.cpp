/*
 * Checks the report host from end to end: header values and query rows go in, and the preview
 * text, the captured print jobs and the messages shown to the user are read back. The fixture
 * builds a small work table on the test server, opens a query on it and installs its own host
 * behind FM(). A print then fills the header, binds the query under the dataset name its template
 * uses, and shows or prints that template. Faulty and missing templates, the designer and the
 * templates shipped with the program go through the same host.
 */
#include "platform/db/Query.h"
#include "platform/report/PageOutput.h"
#include "platform/report/TextPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/ServerTest.h"
#include "vardos/core/TFM.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

// GecVeri_UST gets its values from fillHeader, and Fis_LISTE must match the name passed to
// bindDatasets. The number after the colon is the field width: 100 is filled up to ten characters,
// and 1500 becomes 1.500,00 set to the right in twelve, which leaves eleven blanks between the
// two.
const QByteArray VoucherTemplate = "@HEADER\n"
                                   "{GecVeri_UST.FKOD} {GecVeri_UST.FAD} {GecVeri_UST.FA1}\n"
                                   "@DETAIL Fis_LISTE\n"
                                   "{Fis_LISTE.KHESKOD:10}{Fis_LISTE.KBORC:12::###,##0.00}\n";

// The voucher print's rows in a work table of the list database, read
// through a query as the printing forms do.
class ReportHost : public ServerTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the database below is created through its admin
        // connection and named with its prefix.
        ServerTest::SetUp();
        admin().exec(QStringLiteral("create database `%1LIS`").arg(prefix));
        lists.setDatabase(prefix + QStringLiteral("LIS"));
        lists.exec(QStringLiteral("create table GECFLS7 (KSIR integer primary key, KHESKOD varchar(40), KBORC double)"));
        lists.exec(QStringLiteral("insert into GECFLS7 values (10001, '100', 1500), (10002, '100.00001', 1500)"));
        // Sorting by KSIR fixes the row order, so the tests can compare whole printed texts.
        Qlis.open(QStringLiteral("Select * from GECFLS7 order by KSIR"));
        // From here on FM() leads to this fixture's host, so a test can print through FM() and
        // inspect host directly.
        vardos::setFM(&host);
    }
    void TearDown() override
    {
        // setFM was given the address of a member, so it is cleared while that member still
        // exists. The list connection is closed before the base class tears down its part.
        vardos::setFM(nullptr);
        lists.disconnect();
        ServerTest::TearDown();
    }

    // One print through the host as the voucher forms drive it.
    bool printVoucher(const QString& company, const QString& title, bool direct = false)
    {
        vardos::FM().fillHeader({{QStringLiteral("FKOD"), QStringLiteral("007")},
                                 {QStringLiteral("FAD"), company},
                                 {QStringLiteral("FA1"), title}});
        // The name has to be the one in the template's @DETAIL line, or its fields would find no
        // dataset.
        vardos::FM().bindDatasets(vardos::FM().Lfis, Qlis, QStringLiteral("Fis_LISTE"));
        return vardos::FM().showReport(QStringLiteral("Rapor_Txfis.fr3"), direct);
    }

    // Runs the next preview and keeps the text it shows.
    void expectPreview(QString* shown)
    {
        // The handler writes through the pointer when the preview opens, so the string must
        // outlive the print. The cast relies on the dialog name alone: a dialog of another class
        // under this name would be read wrongly.
        scripts.on(QStringLiteral("TextPreview"), [shown](QDialog& d) {
            *shown = static_cast<report::TextPreview&>(d).Text->toPlainText();
        });
    }

    // The order of the members matters: Qlis is built on lists, so it must be declared after it,
    // and is then destroyed before it.
    db::Connection lists;
    db::Query Qlis{lists};
    vardos::TFM host;
    ui::ModalScripts scripts;
    ui::ScriptedDialogs dialogs;
};

// The header table is emptied before it is filled again, so the second
// print shows the second header only; the rows are read anew each time.
TEST_F(ReportHost, PrintingTwiceShowsOnlyTheSecondHeader)
{
    writeFile(QStringLiteral("Rapor_Txfis.fr3"), VoucherTemplate);
    QString first, second;
    expectPreview(&first);
    ASSERT_TRUE(printVoucher(QStringLiteral("Birinci Ltd."), QStringLiteral("[ Mahsup Fişi ]")));
    EXPECT_EQ(first, QStringLiteral("007 Birinci Ltd. [ Mahsup Fişi ]\n"
                                    "100           1.500,00\n"
                                    "100.00001     1.500,00\n"));

    lists.exec(QStringLiteral("update GECFLS7 set KBORC=2750.5"));
    // Runs the select from SetUp again, so that the print gets the new amount: 2750.5 is written
    // as 2.750,50.
    Qlis.open();
    // A new handler with its own string keeps the two texts apart, so the first cannot pass for
    // the second.
    expectPreview(&second);
    ASSERT_TRUE(printVoucher(QStringLiteral("İkinci Çağ A.Ş."), QStringLiteral("[ Tahsil Fişi ]")));
    EXPECT_EQ(second, QStringLiteral("007 İkinci Çağ A.Ş. [ Tahsil Fişi ]\n"
                                     "100           2.750,50\n"
                                     "100.00001     2.750,50\n"));
    // Gecust holds the header: two fills must leave one row, not two.
    EXPECT_EQ(host.Gecust.recordCount(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A missing template: a clear message, no preview and nothing printed,
// whether the print was to be previewed or sent straight to the printer.
TEST_F(ReportHost, MissingTemplateShowsMessageAndPrintsNothing)
{
    // Lives across both passes of the loop, so the empty job list at the end covers the preview
    // and the direct print alike.
    report::CapturedPrints printer;
    for (bool direct : {false, true}) {
        // The list of errors is compared as a whole, so the message of the first pass must be gone
        // before the second.
        dialogs.clear();
        EXPECT_FALSE(printVoucher(QStringLiteral("Birinci Ltd."), QStringLiteral("[ Mahsup Fişi ]"), direct));
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Rapor şablonu bulunamadı : Rapor_Txfis.fr3")});
    }
    EXPECT_TRUE(scripts.shown().isEmpty());
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_FALSE(host.Rapor.isLoaded());
}

// A template naming a column the rows lack is reported the same way.
TEST_F(ReportHost, FaultyTemplateShowsMessageAndPrintsNothing)
{
    // GECFLS7 has KSIR, KHESKOD and KBORC but no KALCKX. The template itself is found, so the
    // failure comes from the field and must name dataset and column.
    writeFile(QStringLiteral("Rapor_Txfis.fr3"), "@DETAIL Fis_LISTE\n{Fis_LISTE.KALCKX}\n");
    EXPECT_FALSE(printVoucher(QStringLiteral("Birinci Ltd."), QStringLiteral("[ Mahsup Fişi ]")));
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Rapor alanı bulunamadı : Fis_LISTE.KALCKX")});
    EXPECT_TRUE(scripts.shown().isEmpty());
}

// The bulk print of the update form prints the prepared report without preview.
TEST_F(ReportHost, DirectPrintSendsThePreparedPagesToThePrinter)
{
    writeFile(QStringLiteral("Rapor_Txfis.fr3"), VoucherTemplate);
    report::CapturedPrints printer;
    ASSERT_TRUE(printVoucher(QStringLiteral("Birinci Ltd."), QStringLiteral("[ Mahsup Fişi ]"), true));
    EXPECT_TRUE(scripts.shown().isEmpty());
    // Stops the test here if the count is wrong, since jobs()[0] below needs an element.
    ASSERT_EQ(printer.jobs().size(), 1);
    const report::Page& page = printer.jobs()[0].model.pages.value(0);
    EXPECT_TRUE(page.find(QStringLiteral("007 Birinci Ltd. [ Mahsup Fişi ]")));
    // The nine characters of the code get one blank to fill ten, and the amount has four in front
    // to fill twelve, which makes five blanks.
    EXPECT_TRUE(page.find(QStringLiteral("100.00001     1.500,00")));
}

// The designer double click names the template in another letter case than
// the print; on this file system both reach the one file. A missing laser
// template is reported and no designer opens.
TEST_F(ReportHost, DesignerOpensTheTemplateOrReportsItMissing)
{
    writeFile(QStringLiteral("Rapor_Txfis.fr3"), VoucherTemplate);
    vardos::FM().bindDatasets(vardos::FM().Lfis, Qlis, QStringLiteral("Fis_LISTE"));
    QString opened;
    // The captured string is filled while designReport runs. The editor is looked up by its type,
    // so the dialog needs a QPlainTextEdit among its children.
    scripts.on(QStringLiteral("TemplateDesigner"), [&](QDialog& d) {
        opened = d.findChild<QPlainTextEdit*>()->toPlainText();
    });
    EXPECT_TRUE(vardos::FM().designReport(QStringLiteral("Rapor_TxFis.fr3")));
    EXPECT_EQ(opened, QString::fromUtf8(VoucherTemplate));
    EXPECT_FALSE(vardos::FM().designReport(QStringLiteral("Rapor_Fis.fr3")));
    EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Rapor şablonu bulunamadı : Rapor_Fis.fr3")});
    // Checked after both calls: the one entry belongs to the template that was found.
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TemplateDesigner")});
}

// A form binds its own query and is then closed; the next form's print must
// not read that query any more.
TEST_F(ReportHost, BindingAListLetsGoOfTheOthers)
{
    writeFile(QStringLiteral("Rapor_TxMiz.fr3"), "@DETAIL Miz_LISTE\n{Miz_LISTE.KHESKOD}\n");
    {
        // This query is destroyed at the closing brace while Lfis is still bound to it, which is
        // the state a closed form leaves behind.
        db::Query closedForm(lists, QStringLiteral("Select * from GECFLS7"));
        closedForm.open();
        vardos::FM().bindDatasets(vardos::FM().Lfis, closedForm, QStringLiteral("Fis_LISTE"));
    }
    vardos::FM().bindDatasets(vardos::FM().Lmiz, Qlis, QStringLiteral("Miz_LISTE"));
    EXPECT_FALSE(host.Lfis.isBound());
    // Letting go of the other lists stops short of GecVeri1, which stays bound when the list
    // changes.
    EXPECT_TRUE(host.GecVeri1.isBound());
    QString shown;
    expectPreview(&shown);
    EXPECT_TRUE(vardos::FM().showReport(QStringLiteral("Rapor_TxMiz.fr3")));
    EXPECT_EQ(shown, QStringLiteral("100\n100.00001\n"));
}

// The templates shipped with the program name only columns the work tables
// have, and put each amount under its heading.
TEST_F(ReportHost, ShippedTemplatesPrintUnderTheirHeadings)
{
    // The shipped files are copied as they are into the test folder, so a change in their columns
    // or layout shows up in the checks below.
    for (const char* name : {"Rapor_Txfis.fr3", "Rapor_TxMiz.fr3"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/") + QLatin1String(name),
                                folder() + '/' + QLatin1String(name)));
    lists.exec(QStringLiteral("create table GECFLS8 (KSIR integer primary key, KHESKOD varchar(40), KHESAD varchar(120),"
                              " KACX1 varchar(80), KBORC double, KALCK double)"));
    // KALCK is not given and stays null, and the second row leaves out KBORC instead. Each row
    // thus fills one amount column, and an amount printed in the wrong one is noticed.
    lists.exec(QStringLiteral("insert into GECFLS8 (KSIR, KHESKOD, KHESAD, KACX1, KBORC) values"
                              " (10001, '100.00001.000000', 'Kasa Hesabı', '12.03.26/F-12 Şükrü Çağlar', 1234.5)"));
    lists.exec(QStringLiteral("insert into GECFLS8 (KSIR, KHESKOD, KHESAD, KALCK) values"
                              " (20001, '     600', 'Yurt İçi Satışlar', 1234.5)"));
    db::Query voucherRows(lists, QStringLiteral("Select * from GECFLS8 order by KSIR"));
    voucherRows.open();
    vardos::FM().fillHeader({{QStringLiteral("FKOD"), QStringLiteral("007")},
                             {QStringLiteral("FAD"), QStringLiteral("Şükrü Çağlar Ltd.")},
                             {QStringLiteral("FA1"), QStringLiteral("[ Tahsil Fişi ]")},
                             {QStringLiteral("FA2"), QStringLiteral("12.03.2026")},
                             {QStringLiteral("FA3"), QStringLiteral("15")},
                             {QStringLiteral("FA4"), QStringLiteral("Borç")},
                             {QStringLiteral("FA5"), QStringLiteral("Alacak")},
                             {QStringLiteral("FA6"), QStringLiteral("1.234,50")},
                             {QStringLiteral("FA7"), QStringLiteral("1.234,50")},
                             {QStringLiteral("FA8"), QStringLiteral("1234.50 Tahsil edilmiştir.")}});
    vardos::FM().bindDatasets(vardos::FM().Lfis, voucherRows, QStringLiteral("Fis_LISTE"));
    report::CapturedPrints printer;
    ASSERT_TRUE(vardos::FM().showReport(QStringLiteral("Rapor_Txfis.fr3"), true));
    const QList<QStringList>& fis = vardos::FM().Rapor.prepared().pages();
    ASSERT_EQ(fis.size(), 1);
    // The exact line count comes first, because the checks below address lines by their index.
    ASSERT_EQ(fis[0].size(), 66);
    EXPECT_TRUE(fis[0][0].startsWith(QStringLiteral("007  Şükrü Çağlar Ltd.")));
    EXPECT_TRUE(fis[0][0].endsWith(QStringLiteral("Sayfa :   1")));
    EXPECT_EQ(fis[0][1].trimmed(), QStringLiteral("[ Tahsil Fişi ]"));
    // The debit column takes characters 105 to 119 and, after one blank, the credit column 121 to
    // 135. Both headings end where their amounts end.
    EXPECT_EQ(fis[0][5].mid(105), QStringLiteral("           Borç          Alacak"));
    EXPECT_EQ(fis[0][7].left(55), QStringLiteral("100.00001.000000      Kasa Hesabı").leftJustified(55));
    EXPECT_EQ(fis[0][7].mid(55, 50), QStringLiteral("12.03.26/F-12 Şükrü Çağlar").leftJustified(50));
    EXPECT_EQ(fis[0][7].mid(105), QStringLiteral("       1.234,50"));
    // The null debit prints as blanks: 15 for its column, 1 between the columns and 7 before the
    // eight characters of 1.234,50 make 23.
    EXPECT_EQ(fis[0][8].mid(105), QStringLiteral("                       1.234,50"));
    EXPECT_EQ(fis[0][10].trimmed(), QStringLiteral("Toplam :        1.234,50        1.234,50"));
    // Puts the expected total line together from the debit part of the first row and the credit
    // part of the second, so the totals must stand exactly under the amounts.
    EXPECT_EQ(fis[0][10].mid(105), fis[0][7].mid(105, 15) + ' ' + fis[0][8].mid(121));
    EXPECT_EQ(fis[0][11], QStringLiteral("1234.50 Tahsil edilmiştir."));

    lists.exec(QStringLiteral("create table GECMLIS8 (FKNO integer primary key, FHESKOD varchar(30), FHESA varchar(80),"
                              " FBORC double, FALCK double, FBBAK double, FABAK double, FGBAK double, FGBAKX varchar(2))"));
    // The figures agree with each other: 5000 less 1250.25 is the debit balance 3749.75, so the
    // credit balance FABAK is null.
    lists.exec(QStringLiteral("insert into GECMLIS8 values (1, 'TL.100', 'KASA', 5000, 1250.25, 3749.75, null, 3749.75, 'B')"));
    db::Query trialRows(lists, QStringLiteral("Select * from GECMLIS8 order by FKNO"));
    trialRows.open();
    vardos::FM().fillHeader({{QStringLiteral("FKOD"), QStringLiteral("007")},
                             {QStringLiteral("FAD"), QStringLiteral("Şükrü Çağlar Ltd.")},
                             {QStringLiteral("FA4"), QStringLiteral("[ Normal Mizan ]")}});
    vardos::FM().bindDatasets(vardos::FM().Lmiz, trialRows, QStringLiteral("Miz_LISTE"));
    ASSERT_TRUE(vardos::FM().showReport(QStringLiteral("Rapor_TxMiz.fr3"), true));
    const QStringList miz = vardos::FM().Rapor.prepared().pages().value(0);
    ASSERT_EQ(miz.size(), 7);
    EXPECT_EQ(miz[3], QStringLiteral("Hesap Kodu           Hesap Adı                                   Borç          Alacak"
                                     "     Borç Bakiye   Alacak Bakiye    Genel Bakiye"));
    // Each amount column is 16 characters wide. The null FABAK leaves its 16 blank, so 24 blanks
    // stand before the last 3.749,75.
    EXPECT_EQ(miz[5], QStringLiteral("TL.100               KASA                                    5.000,00        1.250,25"
                                     "        3.749,75                        3.749,75 B"));
    EXPECT_EQ(printer.jobs().size(), 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace

#include "platform/office/WorkbookReader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PickList.h"
#include "tests/support/Keys.h"
#include "tests/support/OwnServer.h"
#include "tests/vardos/lists/TrialCompany.h"
#include "vardos/core/TFM.h"
#include "vardos/lists/TF4LS3.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

using vardos::TF4LS3;

// The trial-balance form shown through the modal runner, over a company
// whose working month is March 2008.
class TrialBalanceForm : public TrialCompany {
protected:
    void SetUp() override
    {
        TrialCompany::SetUp();
        module.Mcn1.exec(QStringLiteral("Update PARAM1 set PRSAY=3, PRSYIL=2008"));
        vardos::setFM(&host);
    }
    void TearDown() override
    {
        vardos::setFM(nullptr);
        TrialCompany::TearDown();
    }
    void run(const std::function<void(TF4LS3&)>& script) { runForm<TF4LS3>(QStringLiteral("TF4LS3"), script); }
    static int rowOf(TF4LS3& f, const QString& code)
    {
        for (int r = 0; r < f.Qtm.recordCount(); ++r)
            if (f.Qtm.value(r, f.Qtm.fieldIndex(QStringLiteral("FHESKOD"))).toString() == code)
                return r;
        return -1;
    }
    // A customer with DEVB 500 (slot 0), a debit of 100 in February and a
    // credit of 800 in March.
    qint64 customer()
    {
        const qint64 ref = account("TL", 120, 1, 1, QStringLiteral("Ali Çınar"), "D", 500, 0);
        slot(ref, 0, 500, 0);
        slot(ref, 2, 100, 0);
        slot(ref, 3, 0, 800);
        row(ref, QDate(2008, 2, 10), 10301, 100, 0, QStringLiteral("Satış"), 1, QStringLiteral("A-15"), QDate(2008, 2, 9));
        row(ref, QDate(2008, 3, 12), 10302, 0, 800, QStringLiteral("Tahsilat"));
        return ref;
    }

    vardos::TFM host;
};

// Opened while the server is out of reach, the form says so and closes;
// opened again once it answers, it shows its options alone. It once stayed
// on the screen with every panel shown at once, taller than the screen.
TEST_F(TrialBalanceForm, OpenedWhileTheServerIsDownClosesAndOpensWholeAgain)
{
    const unsigned nobody = freePortOn(module.Mcn2.host());
    for (db::Connection* c : {&module.Mcn1, &module.Mcn2, &module.Mcn3}) {
        c->disconnect();
        c->setPort(nobody);
    }
    bool shown = false;
    run([&](TF4LS3&) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.errors().size(), 1) << dialogs.errors().join('|');

    for (db::Connection* c : {&module.Mcn1, &module.Mcn2, &module.Mcn3})
        c->setPort(0);
    run([&](TF4LS3& f) {
        shown = true;
        EXPECT_TRUE(f.LUU->isVisible());
        EXPECT_FALSE(f.LU1->isVisible());
        EXPECT_FALSE(f.DG1->isVisible());
        EXPECT_LE(f.frameGeometry().height(), f.screen()->availableGeometry().height());
    });
    EXPECT_TRUE(shown);
}

// The screen run of the show's options (cumulative to the working month,
// per account): the rows with their amounts as "###,###.#0", the labels of
// the result view, totals red and ledger subtotals navy.
TEST_F(TrialBalanceForm, ScreenRunShowsRowsAndTitles)
{
    customer();
    run([&](TF4LS3& f) {
        EXPECT_EQ(f.CBAY->currentText(), QStringLiteral("03"));
        EXPECT_TRUE(f.RDHES2->isChecked());
        f.EKRAN->click();
        EXPECT_TRUE(f.DG1->isVisible());
        EXPECT_FALSE(f.LUU->isVisible());
        EXPECT_EQ(f.LMTIP->text(), QStringLiteral("[ Normal Mizan ]"));
        EXPECT_EQ(f.Laye->text(), QStringLiteral("[  MART / 2008  ]   Kümülatif"));
        EXPECT_EQ(f.LBR1->text(), QStringLiteral("[ TL ]"));
        const int r = rowOf(f, QStringLiteral("  120.00001.000001"));
        ASSERT_GE(r, 0);
        QStringList shown;
        for (int c = 0; c < 8; ++c)
            shown << f.DG1->datasetModel()->displayText(r, c);
        EXPECT_EQ(shown, (QStringList{"  120.00001.000001", QStringLiteral("Ali Çınar"), "600,00", "800,00", "",
                                      "200,00", "200,00", "A"}));
        const auto colour = [&](int row) {
            return f.DG1->datasetModel()->data(f.DG1->datasetModel()->index(row, 0), Qt::ForegroundRole).value<QColor>();
        };
        EXPECT_EQ(colour(rowOf(f, QStringLiteral("  120    *********"))), QColor(0, 0, 128));
        EXPECT_EQ(colour(f.Qtm.recordCount() - 3), QColor(255, 0, 0));
        f.reject();
    });
}

// A daily run with a date that cannot be read says so and keeps the rows
// of the previous run.
TEST_F(TrialBalanceForm, UnreadableDailyDateKeepsThePreviousRows)
{
    customer();
    run([&](TF4LS3& f) {
        f.EKRAN->click();
        const int rows = f.Qtm.recordCount();
        ASSERT_GT(rows, 0);
        f.CIK1->click();
        f.BUTGUN->click();
        f.ME1->setText(QStringLiteral("32.13.2008"));
        f.EKRAN->click();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Tarih hatalı : 32.13.2008"));
        EXPECT_TRUE(f.LUU->isVisible());
        EXPECT_EQ(scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select count(*) from GECMLIS01")), rows);
        f.reject();
    });
}

// The statement of a posting-account row: the carried row from DEVB and
// the vouchers before the start date, the movements with the signed
// running balance, the period and grand totals; "Fişe gir" on the carried
// row opens nothing, on a movement row the voucher; a ledger row opens no
// statement.
TEST_F(TrialBalanceForm, StatementOfTheAccountUnderTheCursor)
{
    customer();
    standIn(QStringLiteral("TF4FIS2"));
    run([&](TF4LS3& f) {
        f.EKRAN->click();
        f.Qtm.moveTo(rowOf(f, QStringLiteral("  120    *********")));
        f.EXTRE->click();
        EXPECT_FALSE(f.DGEXT->isVisible());
        f.Qtm.moveTo(rowOf(f, QStringLiteral("  120.00001.000001")));
        f.EXTRE->click();
        ASSERT_TRUE(f.DGEXT->isVisible());
        EXPECT_EQ(f.LHES2->text(), QStringLiteral("120.00001.000001  Ali Çınar"));
        EXPECT_EQ(f.TAR1->text(), QStringLiteral("01.01.2008"));
        EXPECT_EQ(f.TAR2->text(), QStringLiteral("31.03.2008"));
        EXPECT_EQ(f.Qext.recordCount(), 0);
        f.TAR1->setText(QStringLiteral("01.03.2008"));
        f.LISEXT->click();
        QStringList rows;
        for (int r = 0; r < f.Qext.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << f.DGEXT->datasetModel()->displayText(r, c);
            rows << cells.join('|');
        }
        EXPECT_EQ(rows, (QStringList{QStringLiteral("||D e v i r :|600,00||600,00|B"),
                                     QStringLiteral("12.03.2008|10302|Tahsilat||800,00|-200,00|A"),
                                     QStringLiteral("||||||"),
                                     QStringLiteral("||Toplam  .... :||800,00||"),
                                     QStringLiteral("||Genel Toplam :|600,00|800,00|-200,00|A")}));
        f.Qext.moveTo(0);
        f.BUTFISGEC->click();
        EXPECT_TRUE(opened.isEmpty());
        f.Qext.moveTo(1);
        f.BUTFISGEC->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(vardos::state().GECIS_FIS_NO, 10302);
        // A start date that is no date is told; the statement stays.
        f.TAR1->setText(QStringLiteral("45.45.2008"));
        f.LISEXT->click();
        EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Tarih hatalı : 45.45.2008"));
        EXPECT_EQ(f.Qext.recordCount(), 5);
        f.reject();
    });
}

// The text printer run through the report host, byte for byte: paged by
// the program, spacer, total; and the workbook of the same rows.
TEST_F(TrialBalanceForm, TextPrintAndWorkbook)
{
    customer();
    posting(320, 1, 1, QStringLiteral("Satıcı O'Neil"), {{1, 0, 45.5}});
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/Rapor_TxMiz.fr3"),
                            folder() + QStringLiteral("/Rapor_TxMiz.fr3")));
    QDir().mkpath(folder() + QStringLiteral("/ZEVRA/MUHXLS"));
    vardos::state().YAZICI_TIPI = 1;
    scripts.on(QStringLiteral("TextPreview"), [](QDialog& d) { d.reject(); });
    run([&](TF4LS3& f) {
        f.YAZICI->click();
        QFile golden(QStringLiteral(ZEVRA_SOURCE_DIR "/tests/vardos/lists/TrialBalanceText.txt"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QByteArray expected = golden.readAll().replace(
            "dd.mm.yyyy", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toLatin1());
        EXPECT_EQ(host.Rapor.prepared().fileBytes(), expected);

        f.EKRAN->click();
        f.LISEXCEL2->click();
        const office::SheetCells cells = office::SheetCells::read(folder() + QStringLiteral("/ZEVRA/MUHXLS/Miz0001.xlsx"));
        EXPECT_EQ(cells.cell(2, 1), QStringLiteral("Hesap Kodu"));
        EXPECT_EQ(cells.cell(2, 8), QStringLiteral("."));
        EXPECT_EQ(cells.cell(4, 1), QStringLiteral("  120.00001.000001"));
        EXPECT_EQ(cells.cell(4, 3), QStringLiteral("600,00"));
        EXPECT_EQ(cells.cell(4, 7), QStringLiteral("200,00"));
        EXPECT_EQ(cells.cell(4, 8), QStringLiteral("A"));
        EXPECT_EQ(cells.cell(7, 2), QStringLiteral("Satıcı O'Neil"));
        f.reject();
    });
}

} // namespace

namespace {

// The option handlers: the operation sets the month, the sub-ledger list
// turns the sub-ledgers on, "Günlük" shows the date boxes, and a start
// account typed as codes stays the list's start after "Tüm".
TEST_F(TrialBalanceForm, OptionHandlersAndTypedStartAccount)
{
    posting(120, 1, 1, QStringLiteral("Alıcı"), {{1, 10, 0}});
    posting(320, 1, 1, QStringLiteral("Satıcı"), {{1, 0, 10}});
    run([&](TF4LS3& f) {
        f.BUTACIL->click();
        EXPECT_EQ(f.CBAY->currentText(), QStringLiteral("00"));
        f.BUTNOR->click();
        EXPECT_EQ(f.CBAY->currentText(), QStringLiteral("01"));
        f.BUTKAPAN->click();
        EXPECT_EQ(f.CBAY->currentText(), QStringLiteral("12"));
        f.CMUV->setCurrentIndex(0);
        f.Rbut7->click();
        EXPECT_EQ(f.CMUV->currentText(), QStringLiteral("Evet"));
        EXPECT_FALSE(f.DAILY->isVisible());
        f.BUTGUN->click();
        EXPECT_TRUE(f.DAILY->isVisible());
        EXPECT_EQ(f.ME1->text(), QStringLiteral("01.03.2008"));
        EXPECT_EQ(f.ME2->text(), QStringLiteral("31.03.2008"));
        f.BUTKUM->click();
        f.BUTNOR->click();
        f.RBUT2->click();

        f.RLIS2->click();
        EXPECT_TRUE(f.PANLU->isVisible());
        EXPECT_EQ(f.E11->text(), QStringLiteral("100"));
        EXPECT_EQ(f.E21->text(), QStringLiteral("320"));
        f.E11->setText(QStringLiteral("320"));
        f.E12->clear();
        f.E13->clear();
        QTest::keyClick(f.E13, Qt::Key_Return);
        EXPECT_EQ(f.E1->text(), QStringLiteral("Satıcı"));
        EXPECT_EQ(f.E12->text(), QStringLiteral("00001"));
        f.RLIS1->click();
        EXPECT_FALSE(f.PANLU->isVisible());
        f.EKRAN->click();
        EXPECT_EQ(rowOf(f, QStringLiteral("  120.00001.000001")), -1);
        EXPECT_GE(rowOf(f, QStringLiteral("  320.00001.000001")), 0);
        f.reject();
    });
}

// F3 in the range's pick list empties the search box and moves into it;
// F3 there goes back to the list.
TEST_F(TrialBalanceForm, PickListF3EmptiesTheSearchBox)
{
    posting(320, 1, 1, QStringLiteral("Satıcı"), {{1, 0, 10}});
    run([&](TF4LS3& f) {
        f.RLIS2->click();
        f.EG2->setFocus();
        keys::type(f.EG2, QStringLiteral("320"));
        keys::press(f.EG2, Qt::Key_F3);
        EXPECT_TRUE(f.DG->grid->hasFocus());
        keys::press(f.DG->grid, Qt::Key_F3);
        EXPECT_TRUE(f.EG2->hasFocus());
        EXPECT_TRUE(f.EG2->text().isEmpty());
        f.reject();
    });
}

// Printing the rows of a screen run from the result view: no spacer, no
// paging; on paper (laser) the unit named, the subtotals bold and the
// spacer ruled. The company label opens the laser template, shipped with
// the program.
TEST_F(TrialBalanceForm, ResultViewPrintsTheScreenRowsAsTheyAre)
{
    customer();
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/Rapor_Miz.fr3"),
                            folder() + QStringLiteral("/Rapor_Miz.fr3")));
    QString designed;
    scripts.on(QStringLiteral("TemplateDesigner"),
               [&](QDialog& d) { designed = d.findChild<QPlainTextEdit*>()->toPlainText(); });
    run([&](TF4LS3& f) {
        QTest::mouseDClick(f.LFIR, Qt::LeftButton);
        EXPECT_TRUE(designed.contains(QStringLiteral("@DETAIL Miz_LISTE")));
        EXPECT_TRUE(vardos::FM().showReport(QStringLiteral("Rapor_Miz.fr3")));

        f.EKRAN->click();
        EXPECT_EQ(scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select count(*) from GECMLIS01 where FIN5=45")), 0);
        const report::PageReport paper = f.QR1();
        // The unit prints as the combo shows it, "TL" too.
        EXPECT_NE(paper.paginate().pages.first().find(QStringLiteral("Birim : TL")), nullptr);
        EXPECT_TRUE(paper.rowStyle(paper.rows, rowOf(f, QStringLiteral("  120    *********"))).bold);
        EXPECT_FALSE(paper.rowStyle(paper.rows, rowOf(f, QStringLiteral("  120.00001.000001"))).bold);
        f.YAZICI->click();
        const report::PageReport printed = f.QR1();
        int spacer = -1;
        for (int r = 0; r < printed.rows.rowCount(); ++r)
            if (printed.rowStyle(printed.rows, r).ruleBelow)
                spacer = r;
        EXPECT_EQ(printed.rows.value(spacer, QStringLiteral("FIN5")).toInt(), 45);
        f.reject();
    });
}

} // namespace

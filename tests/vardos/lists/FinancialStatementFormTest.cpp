#include "platform/office/WorkbookReader.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/Fits.h"
#include "tests/support/Keys.h"
#include "platform/ui/ProgressLine.h"
#include "tests/vardos/CompanyLockHold.h"
#include "tests/vardos/lists/FinancialCompany.h"
#include "vardos/lists/ManualAmounts.h"
#include "vardos/lists/TF4LS9.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::TF4LS9;

// The statements form over the list company (month end 31.03.2008) with a
// summary layout of one aktif and one pasif line over the receivable.
class FinancialStatementForm : public FinancialCompany {
protected:
    void SetUp() override
    {
        FinancialCompany::SetUp();
        posting(120, 1, 1, QStringLiteral("Alıcı"), {{0, 1000, 0}, {1, 500, 0}, {3, 0, 200}});
        balanceLine(1, "004", "C. Ticari Alacaklar", "E", 2, {"120-129"});
        balanceLine(2, "503", "B. Ticari Borçlar", "E", 2, {"120-129"});
        incomeLine("001", "A. BRÜT SATIŞLAR", "E", "+", {"600-602"});
        incomeLine("002", "DÖNEM KARI VEYA ZARARI", "T", "+", {"001"});
    }
    void run(const std::function<void(TF4LS9&)>& script) { runForm<TF4LS9>(QStringLiteral("TF4LS9"), script); }

    // Types into the grid's current cell as a person would, then Enter.
    static void enterCell(ui::DataGrid* grid, const QString& text)
    {
        keys::type(grid, text.left(1));
        ASSERT_NE(grid->editor(), nullptr);
        keys::type(grid->editor(), text.mid(1));
        keys::press(grid->editor(), Qt::Key_Return);
    }
    static QStringList shownRow(ui::DataGrid* grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid->datasetModel()->columnCount(); ++c)
            cells << grid->datasetModel()->displayText(row, c);
        return cells;
    }
};

// The form rests its focus on BUTDUR between the steps: it takes the keys
// there but shows nothing, no empty button beside the modes.
TEST_F(FinancialStatementForm, FocusRestsOnAnUnseenHolder)
{
    run([&](TF4LS9& f) {
        EXPECT_EQ(f.focusWidget(), f.BUTDUR);
        EXPECT_TRUE(f.BUTDUR->isVisible());
        EXPECT_TRUE(f.BUTDUR->rect().isEmpty()) << f.BUTDUR->width() << "x" << f.BUTDUR->height();
    });
}

// The balance sheet on screen: the working month ended, so its end is
// proposed; amounts as "###,###.##", the totals row light green, the title
// with the date; the workbook has the pasif line in columns 7-9.
TEST_F(FinancialStatementForm, BalanceSheetOnScreenAndInTheWorkbook)
{
    run([&](TF4LS9& f) {
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Frm : [ F4ls9 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   MALİ  TABLOLAR "));
        EXPECT_FALSE(f.LISEXCEL1->isVisible());
        f.RBUT2->click();
        ASSERT_TRUE(f.PANBIL->isVisible());
        EXPECT_EQ(f.ME1->text(), QStringLiteral("31.03.2008"));
        EXPECT_TRUE(f.RLIS11->isChecked());
        EXPECT_TRUE(f.RNOR->isChecked());
        f.BUTEKRAN->click();
        ASSERT_TRUE(f.DGBLIS->isVisible());
        EXPECT_FALSE(f.PANBIL->isVisible());
        EXPECT_TRUE(f.LISEXCEL1->isVisible());
        EXPECT_EQ(f.LBAS->text(), QStringLiteral("ÖZET  BİLANÇO         T a r i h  :  31.03.2008"));
        EXPECT_EQ(shownRow(f.DGBLIS, 0), (QStringList{"", "1", "C. Ticari Alacaklar", "1.000", "1.300", " |",
                                                      "B. Ticari Borçlar", "-1.000", "-1.300"}));
        EXPECT_EQ(f.DGBLIS->datasetModel()->data(f.DGBLIS->datasetModel()->index(1, 2), Qt::BackgroundRole)
                      .value<QBrush>().color(),
                  QColor(0xB7, 0xFF, 0xDB));
        EXPECT_EQ(f.DGBLIS->currentColumn(), 0);

        // On paper: the title and the amounts as on screen.
        const report::PageModel paper = f.QR1().paginate();
        ASSERT_EQ(paper.pages.size(), 1);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("ÖZET  BİLANÇO         T a r i h  :  31.03.2008")), nullptr);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("-1.300")), nullptr);
        // The header numbers the page "Sayfa No :" and has no date of its
        // own: the title carries the statement's date.
        EXPECT_NE(paper.pages[0].find(QStringLiteral("Sayfa No : 1")), nullptr);
        for (const report::PageText& t : paper.pages[0].texts)
            EXPECT_FALSE(t.text.startsWith(QStringLiteral("Tarih :"))) << t.text.toStdString();

        f.LISEXCEL1->click();
    });
    const QString path = folder() + QStringLiteral("/ZEVRA/MUHXLS/Bil0001.xlsx");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(dialogs.texts().last().endsWith(QStringLiteral("Bil0001.xlsx  Dosyası Hazırlandı ..... ")));
    const office::SheetCells cells = office::SheetCells::read(path);
    EXPECT_EQ(cells.cell(2, 3), QStringLiteral("ÖZET  BİLANÇO       [ 31.03.2008 ]"));
    EXPECT_EQ(cells.cell(4, 3), QStringLiteral(" Aktif (Varlıklar)"));
    EXPECT_EQ(cells.cell(6, 2), QStringLiteral("1"));
    EXPECT_EQ(cells.cell(6, 4), QStringLiteral("1.000,00"));
    EXPECT_EQ(cells.cell(6, 5), QStringLiteral("1.300,00"));
    EXPECT_EQ(cells.cell(6, 7), QStringLiteral("B. Ticari Borçlar"));
    EXPECT_EQ(cells.cell(6, 8), QStringLiteral("-1.000,00"));
    EXPECT_EQ(cells.cell(6, 9), QStringLiteral("-1.300,00"));
}

// "Açılış" changes the titles only; the income statement shows its total
// lines in red, and Esc in its grid goes back to the modes.
TEST_F(FinancialStatementForm, OpeningTitleAndIncomeStatement)
{
    posting(600, 1, 1, QStringLiteral("Satış"), {{2, 0, 400}});
    run([&](TF4LS9& f) {
        f.RBUT3->click();
        f.RLIS12->click();
        f.RACILIS->click();
        f.RLIS11->click();
        f.BUTEKRAN->click();
        ASSERT_TRUE(f.DGGLIS->isVisible());
        EXPECT_EQ(f.LBAS->text(), QStringLiteral("ÖZET  GELİR  TABLOSU         T a r i h  :  Açılış"));
        EXPECT_EQ(shownRow(f.DGGLIS, 1), (QStringList{"2", "", "DÖNEM KARI", "", "400"}));
        EXPECT_EQ(f.DGGLIS->datasetModel()->data(f.DGGLIS->datasetModel()->index(1, 2), Qt::ForegroundRole)
                      .value<QBrush>().color(),
                  QColor(255, 0, 0));
        EXPECT_EQ(f.DGGLIS->currentColumn(), 1);
        const report::PageModel paper = f.QR2().paginate();
        EXPECT_NE(paper.pages.value(0).find(QStringLiteral("DÖNEM KARI")), nullptr);
        EXPECT_NE(paper.pages.value(0).find(QStringLiteral("Sayfa No : 1")), nullptr);
        keys::press(f.DGGLIS, Qt::Key_Escape);
        EXPECT_FALSE(f.DGGLIS->isVisible());
        EXPECT_TRUE(f.LAA->isVisible());
        EXPECT_FALSE(f.RBUT3->isChecked());
    });
}

// A month that does not convert is refused before anything is deleted.
TEST_F(FinancialStatementForm, UnreadableMonthKeepsThePreviousStatement)
{
    module.Mcn2.exec("Insert Into GBLAN01 (KSIR,KAD1) values (1,'önceki')");
    run([&](TF4LS9& f) {
        f.RBUT2->click();
        f.ME1->setText(QStringLiteral("31.13.2008"));
        f.BUTEKRAN->click();
        EXPECT_TRUE(f.PANBIL->isVisible());
        EXPECT_FALSE(f.DGBLIS->isVisible());
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Tarih hatalı : 31.13.2008")});
    EXPECT_EQ(scalar(prefix + "MUHGEN", "Select count(*) from GBLAN01 where KAD1='önceki'"), 1);
}

// Manual amounts: only the amount columns take input, Enter walks previous
// → current → next previous; leaving the grid with Esc or "G e r i" stores
// what was typed. Closing the window stored them too; it leaves them in
// the work table only, and the next preparation shows the stored amounts.
TEST_F(FinancialStatementForm, ManualAmountsAreStoredWhenTheGridIsLeft)
{
    ledger(120, 700, 0);
    ledger(320, 0, 0);
    const struct {
        const char* how;
        std::function<void(TF4LS9&)> leave;
        bool stored;
    } cases[] = {
        {"window closed", [](TF4LS9& f) { f.close(); }, false},
        {"Esc in the grid", [](TF4LS9& f) { keys::press(f.DGMAN, Qt::Key_Escape); }, true},
        {"G e r i", [](TF4LS9& f) { f.CIKX->click(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set MALB=If(M11=120, 700, 0), MALA=0"));
        run([&](TF4LS9& f) {
            f.RBUT1->click();
            ASSERT_TRUE(f.DGMAN->isVisible());
            EXPECT_EQ(shownRow(f.DGMAN, 0), (QStringList{"", "  120", "Kebir", "(  +  )", "700", ""}));
            EXPECT_EQ(f.DGMAN->currentColumn(), 4);
            f.DGMAN->selectColumn(1);
            EXPECT_EQ(f.DGMAN->currentColumn(), 4);
            enterCell(f.DGMAN, QStringLiteral("750"));
            EXPECT_EQ(f.DGMAN->currentColumn(), 5);
            enterCell(f.DGMAN, QStringLiteral("900"));
            EXPECT_EQ(f.DGMAN->currentColumn(), 4);
            EXPECT_EQ(f.Tlis.recNo(), 1);
            enterCell(f.DGMAN, QStringLiteral("-25,5"));
            c.leave(f);
        });
        EXPECT_EQ(scalar(database, "Select Round(MALB*100) from MASTER1 where M1KEY='TL.120.00000.000000'"), c.stored ? 75000 : 70000);
        EXPECT_EQ(scalar(database, "Select Round(MALA*100) from MASTER1 where M1KEY='TL.120.00000.000000'"), c.stored ? 90000 : 0);
        EXPECT_EQ(scalar(database, "Select Round(MALB*100) from MASTER1 where M1KEY='TL.320.00000.000000'"), c.stored ? -2550 : 0);
    }
}

// Leaving the grid stores the amounts the user typed, not every row shown:
// an amount another terminal stored meanwhile on a row left alone stays.
TEST_F(FinancialStatementForm, ManualAmountStoredOnAnotherTerminalMeanwhileStays)
{
    ledger(120, 700, 0);
    ledger(320, 0, 0);
    run([&](TF4LS9& f) {
        f.RBUT1->click();
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set MALB=55 where M1KEY='TL.320.00000.000000'"));
        enterCell(f.DGMAN, QStringLiteral("750"));
        keys::press(f.DGMAN, Qt::Key_Escape);
    });
    EXPECT_EQ(scalar(database, "Select Round(MALB*100) from MASTER1 where M1KEY='TL.120.00000.000000'"), 75000);
    EXPECT_EQ(scalar(database, "Select Round(MALB*100) from MASTER1 where M1KEY='TL.320.00000.000000'"), 5500);
}

// The account rows are the locked writers' rows too: storing the typed
// amounts waits while another terminal holds the company lock, instead of
// writing around it (on a cluster that failed at the commit).
TEST_F(FinancialStatementForm, ManualAmountsAreStoredUnderTheCompanyLock)
{
    ledger(120, 700, 0);
    const QString table = QStringLiteral("GECMIZL") + vardos::state().KULLANICI_EK;
    vardos::loadManualAmounts(module.Mcn1, module.Mcn3, table);
    module.Mcn3.exec(QStringLiteral("Update ") + table + QStringLiteral(" set KDB1=123.45"));
    EXPECT_TRUE(waitsForCompanyLock(database, [&] { vardos::storeManualAmounts(module.Mcn1, module.Mcn3, table, {}); }));
    EXPECT_EQ(scalar(database, "Select Round(MALB*100) from MASTER1 where M1KEY='TL.120.00000.000000'"), 12345);
}

// Loading the manual amounts reports each ledger account's main code, and
// the form shows it on its progress line.
TEST_F(FinancialStatementForm, ManualLoadShowsEachLedgerAccount)
{
    ledger(120, 700, 0);
    ledger(320, 0, 0);
    QStringList seen;
    vardos::loadManualAmounts(module.Mcn1, module.Mcn3, QStringLiteral("GECMIZL") + vardos::state().KULLANICI_EK,
                              [&seen](int done, int total, const QString& item) {
                                  seen << QString::number(done) + QLatin1Char('/') + QString::number(total) + item;
                              });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1/2 Kebir  :     120"), QStringLiteral("2/2 Kebir  :     320")}));
    run([&](TF4LS9& f) {
        f.RBUT1->click();
        EXPECT_EQ(f.BILHAZ->text(), QStringLiteral("Hazırlık2 / 2    Kebir  :     320"));
        EXPECT_FALSE(f.BILHAZ->isVisible());
    });
}

// "G e r i" steps back one view at a time, and closes the form from the
// modes; Enter in the date brings a date after the month end back to it.
TEST_F(FinancialStatementForm, BackStepsThroughTheViews)
{
    bool closed = true;
    run([&](TF4LS9& f) {
        f.RBUT2->click();
        f.ME1->setText(QStringLiteral("15.04.2008"));
        keys::press(f.ME1, Qt::Key_Return);
        EXPECT_EQ(f.ME1->text(), QStringLiteral("31.03.2008"));
        f.BUTEKRAN->click();
        f.CIKX->click();
        EXPECT_FALSE(f.DGBLIS->isVisible());
        EXPECT_FALSE(f.LISEXCEL1->isVisible());
        EXPECT_TRUE(f.LAA->isVisible());
        f.RBUT2->click();
        f.CIKX->click();
        EXPECT_FALSE(f.PANBIL->isVisible());
        closed = !f.isVisible();
        EXPECT_FALSE(closed);
        f.CIKX->click();
        closed = !f.isVisible();
    });
    EXPECT_TRUE(closed);
}

// Layout editing opens on the second line with its contents; a new
// contents row takes the next key and the line's side and code, so it
// stays shown; deleting asks first.
TEST_F(FinancialStatementForm, BalanceLayoutEditing)
{
    balanceLine(1, "001", "I. DÖNEN VARLIKLAR", "T", 1, {"004"});
    run([&](TF4LS9& f) {
        f.RBUT4->click();
        ASSERT_TRUE(f.PNOD->isVisible());
        f.TAMAMOD->click();
        ASSERT_TRUE(f.DGBIL->isVisible());
        EXPECT_FALSE(f.LAA->isVisible());
        EXPECT_EQ(f.LBAS->text(), QStringLiteral("BİLANÇO  TANITIM     [ ÖZET ]"));
        EXPECT_EQ(f.Tbilsab1.recNo(), 1);
        EXPECT_EQ(f.Tbilsab1.text(QStringLiteral("BTKOD")), QStringLiteral("004"));
        EXPECT_TRUE(f.DGDET->isVisible());
        EXPECT_FALSE(f.DGELM->isVisible());
        EXPECT_EQ(f.Tbilsab2.recordCount(), 1);

        keys::press(f.DGDET, Qt::Key_Insert);
        f.DGDET->selectColumn(1);
        enterCell(f.DGDET, QStringLiteral("130"));
        enterCell(f.DGDET, QStringLiteral("139"));
        // Enter after the last range opens the next one, dropped when left untouched.
        EXPECT_EQ(f.Tbilsab2.recordCount(), 3);
        EXPECT_EQ(f.Tbilsab2.state(), db::TableDataset::State::Insert);

        f.Tbilsab1.first();
        EXPECT_TRUE(f.DGELM->isVisible());
        EXPECT_FALSE(f.DGDET->isVisible());

        f.Tbilsab1.next();
        f.DGDET->setFocus();
        dialogs.answer(false);
        keys::press(f.DGDET, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.Tbilsab2.recordCount(), 2);
        keys::press(f.DGBIL, Qt::Key_Escape);
        EXPECT_FALSE(f.DGBIL->isVisible());
        EXPECT_TRUE(f.LAA->isVisible());
    });
    EXPECT_EQ(scalar(prefix + "MUHGEN",
                     "Select count(*) from BILSAB201 where BT2INC=4 and BT2AKPAS=1 and BT2KOD='004' and BT2BKOD=130 "
                     "and BT2EKOD=139"),
              1);
}

// A range's code past its INT column is refused in its cell, naming it:
// eleven digits typed as "Baş.Kod" were once stored as 2147483647, a range
// nobody typed.
TEST_F(FinancialStatementForm, LayoutRangeCodeBeyondItsColumnIsRefused)
{
    run([&](TF4LS9& f) {
        f.RBUT4->click();
        f.TAMAMOD->click();
        ASSERT_TRUE(f.DGDET->isVisible());
        keys::press(f.DGDET, Qt::Key_Insert);
        f.DGDET->selectColumn(1);
        enterCell(f.DGDET, QStringLiteral("99999999999"));
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Baş.Kod: '99999999999' sınırların dışında; "
                                                               "-2147483648 ile 2147483647 arasında olmalı.")});
        EXPECT_EQ(f.DGDET->currentColumn(), 1);
        EXPECT_TRUE(f.Tbilsab2.value(QStringLiteral("BT2BKOD")).isNull()
                    || f.Tbilsab2.integer(QStringLiteral("BT2BKOD")) == 0);
        keys::press(f.DGDET->editor(), Qt::Key_Escape);
        keys::press(f.DGBIL, Qt::Key_Escape);
    });
    EXPECT_EQ(scalar(prefix + "MUHGEN", "Select count(*) from BILSAB201 where BT2BKOD>2000000000"), 0);
}

// A line deleted by Ctrl+Delete takes its contents with it: typed again
// with the same code it starts empty, and the statement shows no amount of
// the accounts the old line held. Balance sheet: the pasif line the layout
// opens on (the next pasif line keeps the new one on its side); income
// statement: its first line, over the sales.
TEST_F(FinancialStatementForm, DeletedLayoutLineTakesItsContents)
{
    posting(600, 1, 1, QStringLiteral("Satış"), {{2, 0, 400}});
    balanceLine(2, "600", "D. Özkaynaklar", "E", 2, {"500-599"});
    struct Case {
        const char* why;
        QRadioButton* TF4LS9::*edit;
        ui::DataGrid* TF4LS9::*lineGrid;
        db::TableDataset TF4LS9::*lines;
        db::TableDataset TF4LS9::*contents;
        int kindColumn;
        QRadioButton* TF4LS9::*show;
        ui::DataGrid* TF4LS9::*statement;
        int nameColumn; // the amounts follow it
        const char *codeField, *code, *count;
    };
    const Case cases[] = {
        {"balance sheet", &TF4LS9::RBUT4, &TF4LS9::DGBIL, &TF4LS9::Tbilsab1, &TF4LS9::Tbilsab2, 2, &TF4LS9::RBUT2,
         &TF4LS9::DGBLIS, 6, "BTKOD", "503", "Select count(*) from BILSAB201 where BT2KOD='503'"},
        {"income statement", &TF4LS9::RBUT5, &TF4LS9::DGGEL, &TF4LS9::Tgelsab1, &TF4LS9::Tgelsab2, 5, &TF4LS9::RBUT3,
         &TF4LS9::DGGLIS, 2, "GLKOD", "001", "Select count(*) from GELSAB201 where GL2KOD='001'"},
    };
    for (const Case& k : cases) {
        const QString code = QString::fromLatin1(k.code);
        run([&](TF4LS9& f) {
            (f.*k.edit)->click();
            f.TAMAMOD->click();
            db::TableDataset& lines = f.*k.lines;
            ASSERT_TRUE(lines.locate(QString::fromLatin1(k.codeField), code)) << k.why;
            ASSERT_GT((f.*k.contents).recordCount(), 0) << k.why;
            ui::DataGrid* grid = f.*k.lineGrid;
            grid->setFocus();
            dialogs.answer(true);
            keys::press(grid, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(scalar(prefix + "MUHGEN", QString::fromLatin1(k.count)), 0) << k.why;

            keys::press(grid, Qt::Key_Insert);
            grid->selectColumn(0);
            enterCell(grid, code);
            enterCell(grid, QStringLiteral("Yeni Satir"));
            grid->selectColumn(k.kindColumn);
            enterCell(grid, QStringLiteral("E"));
            EXPECT_EQ((f.*k.contents).recordCount(), 0) << k.why;
            keys::press(grid, Qt::Key_Escape);

            (f.*k.show)->click();
            f.BUTEKRAN->click();
            ui::DataGrid* statement = f.*k.statement;
            ASSERT_TRUE(statement->isVisible()) << k.why;
            bool found = false;
            for (int row = 0; row < statement->datasetModel()->rowCount(); ++row) {
                const QStringList cells = shownRow(statement, row);
                if (cells.value(k.nameColumn) != QLatin1String("Yeni Satir"))
                    continue;
                found = true;
                EXPECT_EQ(cells.mid(k.nameColumn + 1, 2), (QStringList{"", ""})) << k.why;
            }
            EXPECT_TRUE(found) << k.why;
        });
        EXPECT_EQ(scalar(prefix + "MUHGEN", QString::fromLatin1(k.count)), 0) << k.why;
    }
}

// The layout editor as a user types in it. A line's code changed in place
// takes its contents along, stored together: left under the old code they
// would fall off the statement. A line started by Insert shows its range
// grid, wide and tall enough to type into, as soon as its kind is typed;
// after Ctrl+Del the contents of the line the cursor lands on show alike.
TEST_F(FinancialStatementForm, LayoutContentsFollowTheLineAndStayInView)
{
    struct Case {
        const char* why;
        QRadioButton* TF4LS9::*edit;
        ui::DataGrid* TF4LS9::*lineGrid;
        db::TableDataset TF4LS9::*lines;
        QWidget* TF4LS9::*panel;
        ui::DataGrid* TF4LS9::*ranges;
        ui::DataGrid* TF4LS9::*references;
        int kindColumn;
        const char *codeField, *code, *linesTable, *contentsTable, *contentCode, *contentBegin;
    };
    const Case cases[] = {
        {"balance sheet", &TF4LS9::RBUT4, &TF4LS9::DGBIL, &TF4LS9::Tbilsab1, &TF4LS9::PNBILYAN, &TF4LS9::DGDET,
         &TF4LS9::DGELM, 2, "BTKOD", "503", "BILSAB01", "BILSAB201", "BT2KOD", "BT2BKOD"},
        {"income statement", &TF4LS9::RBUT5, &TF4LS9::DGGEL, &TF4LS9::Tgelsab1, &TF4LS9::PNGELYAN, &TF4LS9::DGGLDET,
         &TF4LS9::DGGLELM, 5, "GLKOD", "001", "GELSAB01", "GELSAB201", "GL2KOD", "GL2BKOD"},
    };
    // A contents grid a user can type into: every column shows, and eight rows.
    const auto usable = [](ui::DataGrid* grid) -> testing::AssertionResult {
        if (!grid->isVisible())
            return testing::AssertionFailure() << grid->objectName().toStdString() << " is hidden";
        const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
        if (rows < 8)
            return testing::AssertionFailure() << grid->objectName().toStdString() << " shows " << rows << " rows";
        return fits::allColumnsShow(grid);
    };
    const auto count = [&](const char* table, const QString& where) {
        return scalar(prefix + "MUHGEN", QStringLiteral("Select count(*) from %1 where %2").arg(QString::fromLatin1(table), where));
    };
    for (const Case& k : cases) {
        const QString code = QString::fromLatin1(k.code);
        const QString contentCode = QString::fromLatin1(k.contentCode);
        run([&](TF4LS9& f) {
            (f.*k.edit)->click();
            f.TAMAMOD->click();
            db::TableDataset& lines = f.*k.lines;
            ui::DataGrid* grid = f.*k.lineGrid;
            ASSERT_TRUE(lines.locate(QString::fromLatin1(k.codeField), code)) << k.why;
            grid->setFocus();
            grid->selectColumn(0);
            enterCell(grid, QStringLiteral("777"));
            EXPECT_EQ(count(k.linesTable, QStringLiteral("%1='777'").arg(k.codeField)), 1) << k.why;
            EXPECT_EQ(count(k.contentsTable, QStringLiteral("%1='777'").arg(contentCode)), 1) << k.why;
            EXPECT_EQ(count(k.contentsTable, QStringLiteral("%1='%2'").arg(contentCode, code)), 0) << k.why;
            EXPECT_TRUE(usable(f.*k.ranges)) << k.why;
            EXPECT_EQ((f.*k.ranges)->model()->rowCount(), 1) << k.why;

            keys::press(grid, Qt::Key_Insert);
            grid->selectColumn(0);
            enterCell(grid, QStringLiteral("888"));
            enterCell(grid, QStringLiteral("Yeni Satir"));
            grid->selectColumn(k.kindColumn);
            enterCell(grid, QStringLiteral("E"));
            EXPECT_TRUE(usable(f.*k.ranges)) << k.why;
            ui::DataGrid* ranges = f.*k.ranges;
            ranges->setFocus();
            keys::press(ranges, Qt::Key_Insert);
            ranges->selectColumn(1);
            enterCell(ranges, QStringLiteral("130"));
            enterCell(ranges, QStringLiteral("139"));
            EXPECT_EQ(count(k.contentsTable, QStringLiteral("%1='888' and %2=130").arg(contentCode, k.contentBegin)),
                      1)
                << k.why;

            grid->setFocus();
            dialogs.answer(true);
            keys::press(grid, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(count(k.linesTable, QStringLiteral("%1='888'").arg(k.codeField)), 0) << k.why;
            EXPECT_EQ(count(k.contentsTable, QStringLiteral("%1='888'").arg(contentCode)), 0) << k.why;
            EXPECT_TRUE((f.*k.panel)->isVisible()) << k.why;
            EXPECT_TRUE(usable((f.*k.ranges)->isVisible() ? f.*k.ranges : f.*k.references)) << k.why;
            keys::press(grid, Qt::Key_Escape);
        });
    }
}

// A new line and its ranges typed as a newcomer types them: Insert with
// the cursor in another column, the code, the name and the kind "E" by
// the Enter walk, then the ranges straight into the empty range grid and
// on by Enter, no Insert. The code once went into the name and the line
// was stored without one, and the ranges had no row to go into.
TEST_F(FinancialStatementForm, NewLineTakesItsCodeAndRangesByTyping)
{
    struct Case {
        const char* why;
        QRadioButton* TF4LS9::*edit;
        ui::DataGrid* TF4LS9::*lineGrid;
        ui::DataGrid* TF4LS9::*ranges;
        int kindColumn;
        const char *lines, *line, *contents;
    };
    const Case cases[] = {
        {"balance sheet", &TF4LS9::RBUT4, &TF4LS9::DGBIL, &TF4LS9::DGDET, 2, "BILSAB01", "BTKOD='444' and BT1AD='Yeni Satır' and BT1D='E'",
         "Select concat(BT2SIRA,':',BT2BKOD,'-',BT2EKOD) from BILSAB201 where BT2KOD='444' order by BT2SIRA"},
        {"income statement", &TF4LS9::RBUT5, &TF4LS9::DGGEL, &TF4LS9::DGGLDET, 5, "GELSAB01", "GLKOD='444' and GLAD='Yeni Satır' and GLT1D='E'",
         "Select concat(GL2SIRA,':',GL2BKOD,'-',GL2EKOD) from GELSAB201 where GL2KOD='444' order by GL2SIRA"},
    };
    for (const Case& k : cases) {
        run([&](TF4LS9& f) {
            (f.*k.edit)->click();
            f.TAMAMOD->click();
            ui::DataGrid* grid = f.*k.lineGrid;
            grid->setFocus();
            grid->selectColumn(1);
            keys::press(grid, Qt::Key_Insert);
            EXPECT_EQ(grid->currentColumn(), 0) << k.why;
            enterCell(grid, QStringLiteral("444"));
            enterCell(grid, QStringLiteral("Yeni Satır"));
            while (grid->currentColumn() < k.kindColumn)
                keys::press(grid, Qt::Key_Return);
            enterCell(grid, QStringLiteral("E"));
            ui::DataGrid* ranges = f.*k.ranges;
            ASSERT_TRUE(ranges->isVisible()) << k.why;
            EXPECT_EQ(ranges->model()->rowCount(), 0) << k.why;
            ranges->setFocus();
            for (const char* code : {"130", "139", "150", "159"})
                enterCell(ranges, QString::fromLatin1(code));
            keys::press(grid, Qt::Key_Escape);
        });
        EXPECT_EQ(scalar(prefix + "MUHGEN", QStringLiteral("Select count(*) from %1 where %2")
                                                .arg(QString::fromLatin1(k.lines), QString::fromUtf8(k.line))),
                  1)
            << k.why;
        const db::ResultSet stored = module.Mcn2.select(QString::fromLatin1(k.contents));
        QStringList shown;
        for (int r = 0; r < stored.rowCount(); ++r)
            shown << stored.text(r, 0);
        EXPECT_EQ(shown, (QStringList{"1:130-139", "2:150-159"})) << k.why;
    }
}

// The income layout opens on its second line, a total line, with the
// reference grid; Esc in the line grid goes back to the modes.
TEST_F(FinancialStatementForm, IncomeLayoutEditing)
{
    run([&](TF4LS9& f) {
        f.RBUT5->click();
        ASSERT_TRUE(f.PNOD->isVisible());
        f.TAMAMOD->click();
        ASSERT_TRUE(f.DGGEL->isVisible());
        EXPECT_EQ(f.LBAS->text(), QStringLiteral("GELİR  TABLOSU  TANITIM     [ ÖZET ]"));
        EXPECT_EQ(f.Tgelsab1.text(QStringLiteral("GLKOD")), QStringLiteral("002"));
        EXPECT_TRUE(f.DGGLELM->isVisible());
        EXPECT_FALSE(f.DGGLDET->isVisible());
        EXPECT_EQ(f.Tgelsab2.text(QStringLiteral("GL2TOPK")), QStringLiteral("001"));
        keys::press(f.DGGEL, Qt::Key_Escape);
        EXPECT_FALSE(f.DGGEL->isVisible());
        EXPECT_TRUE(f.LAA->isVisible());
    });
}

} // namespace

#include "platform/office/WorkbookReader.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/accounts/TF4TAN4.h"
#include "vardos/lists/ListWorkbook.h"

#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::ChartListMode;
using vardos::TF4TAN4;

// Every level has its indent; the two keys the routine leaves open get the
// full key at the sub-ledger's or the posting account's indent.
TEST(ChartDisplayKey, IndentsByLevel)
{
    struct Case {
        ChartListMode mode;
        const char* level;
        int m11, m12, m13;
        QString shown;
    };
    const Case cases[] = {
        {ChartListMode::Chart, "K", 120, 0, 0, "     120"},
        {ChartListMode::Chart, "M", 120, 1, 0, "         120.00001"},
        {ChartListMode::Chart, "N", 120, 1, 120000, "         120.00001.1200"},
        {ChartListMode::Chart, "N", 120, 1, 120001, "         120.00001.120001"},
        {ChartListMode::Chart, "D", 120, 1, 1, "              120.00001.000001"},
        {ChartListMode::Chart, "X", 120, 1, 1, "              120.00001.000001"},
        {ChartListMode::Counterparties, "D", 120, 1, 2, "   120.00001.000002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vardos::chartDisplayKey(c.mode, c.level, c.m11, c.m12, c.m13), c.shown) << c.level << c.m13;
}

// The chart list shown through the modal runner in the mode handed over.
class ChartList : public ListCompany {
protected:
    void SetUp() override
    {
        ListCompany::SetUp();
        account("TL", 120, 0, 0, QStringLiteral("Alıcılar"), "K");
        account("TL", 120, 1, 0, QStringLiteral("Yurtiçi Alıcılar"), "M");
        account("TL", 120, 1, 120000, QStringLiteral("Toptan"), "N");
        account("TL", 120, 1, 1, QStringLiteral("Ahmet'in Bakkalı"), "D");
        account("TL", 45, 1, 1, QStringLiteral("Küçük Kod"), "D");
        account("TL", 120, 1, 2, QStringLiteral("Müşteri Kartı"), "D", 0, 0, 900);
        account("TL", 320, 1, 2, QStringLiteral("Satıcı Kartı"), "D", 0, 0, 901);
    }
    void run(int mode, const std::function<void(TF4TAN4&)>& script)
    {
        vardos::state().MOD_SECIM = mode;
        runForm<TF4TAN4>(QStringLiteral("TF4TAN4"), script);
    }
    QString xlsFolder() const { return folder() + QStringLiteral("/ZEVRA/MUHXLS"); }
};

// Mode 1 lists every level with a name and a main code above 50, whatever
// the range; list types 1 and 2 order by key, 3 by name; Esc first leaves
// the grid, then the form.
TEST_F(ChartList, ChartModeListsLevelsIndented)
{
    // The company's cash account comes with the defaults.
    const QStringList byKey = {"              100.00001.000001", "     120", "         120.00001", "              120.00001.000001",
                               "              120.00001.000002", "         120.00001.1200"};
    run(1, [&](TF4TAN4& f) {
        EXPECT_EQ(vardos::state().MOD_SECIM, 0);
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Frm : [ F4tan4 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  PLANI  LİSTESİ"));
        EXPECT_FALSE(f.Panbss->isVisibleTo(&f));
        EXPECT_EQ(f.MKO1->text(), QStringLiteral("100.00000.000000"));
        f.MKO1->setText(QStringLiteral("000.00000.000000"));
        f.MKO2->setText(QStringLiteral("320.00000.000000"));
        for (int type : {0, 1}) {
            f.CB1->setCurrentIndex(type);
            f.EKRAN->click();
            EXPECT_EQ(column(f.DG, 0), byKey) << type;
        }
        f.CB1->setCurrentIndex(2);
        f.EKRAN->click();
        EXPECT_EQ(column(f.DG, 2), (QStringList{"Ahmet'in Bakkalı", "Alıcılar", "Kasa Hesabı", "Müşteri Kartı", "Toptan",
                                                "Yurtiçi Alıcılar"}));
        const report::PageModel paper = f.QR1().paginate();
        EXPECT_NE(paper.pages[0].find(QStringLiteral("HESAP PLANI LİSTESİ")), nullptr);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("              120.00001.000001")), nullptr);

        keys::press(f.DG, Qt::Key_Escape);
        EXPECT_FALSE(f.DG->isVisibleTo(&f));
        keys::press(f.MKO1, Qt::Key_Escape);
    });
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TF4TAN4")});
}

// Mode 2 lists counterparty cards of the chosen type on the screen only:
// "Müşteri" shows the cards under 120; printing and the workbook do nothing.
TEST_F(ChartList, CounterpartyModeListsCardsOfType)
{
    run(2, [&](TF4TAN4& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4TAN4 ]   ZEVRA MUHASEBE  /   BS, BA  Hesapları "));
        EXPECT_TRUE(f.RTP4->isChecked());
        EXPECT_EQ(f.CBR1->text(), QStringLiteral("TL"));
        EXPECT_FALSE(f.CBR->isVisibleTo(&f));
        f.RTP1->click();
        f.EKRAN->click();
        EXPECT_EQ(column(f.DG2, 3), QStringList{"   120.00001.000002"});
        EXPECT_EQ(column(f.DG2, 2), QStringList{QStringLiteral("Müşteri Kartı")});
        f.YAZICI->click();
        f.LISEXCEL->click();
        f.reject();
    });
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TF4TAN4")});
    EXPECT_FALSE(QDir(xlsFolder()).exists());
}

// The workbook takes the first free counter name, creating the folder when
// missing; its cells read back as the list shows them.
TEST_F(ChartList, WorkbookTakesFirstFreeName)
{
    struct Case {
        QStringList present;
        QString written;
    };
    const Case cases[] = {{{}, "Hplan0001.xlsx"},
                          {{"Hplan0001.xlsx", "Hplan0002.xlsx"}, "Hplan0003.xlsx"},
                          {{"Hplan0002.xlsx"}, "Hplan0001.xlsx"}};
    for (const Case& c : cases) {
        QDir(xlsFolder()).removeRecursively();
        for (const QString& name : c.present) {
            QDir().mkpath(xlsFolder());
            QFile(xlsFolder() + '/' + name).open(QIODevice::WriteOnly);
        }
        dialogs.clear();
        QString written;
        run(1, [&](TF4TAN4& f) {
            written = f.EXCEL_HPL();
            f.reject();
        });
        EXPECT_EQ(written, xlsFolder() + '/' + c.written);
        EXPECT_EQ(dialogs.texts(), QStringList{written + QStringLiteral("  Dosyası Hazırlandı ..... ")});
    }
    const office::SheetCells cells = office::SheetCells::read(xlsFolder() + QStringLiteral("/Hplan0001.xlsx"));
    EXPECT_EQ((QStringList{cells.cell(2, 1), cells.cell(2, 2), cells.cell(2, 3)}),
              (QStringList{"Hesap Kodu", "Tip", QStringLiteral("Hesap Adı")}));
    EXPECT_FALSE(cells.has(1, 1));
    EXPECT_FALSE(cells.has(3, 1));
    EXPECT_EQ(cells.cell(4, 1), QStringLiteral("              100.00001.000001"));
    EXPECT_EQ((QStringList{cells.cell(5, 1), cells.cell(5, 2), cells.cell(5, 3)}),
              (QStringList{"     120", "K", QStringLiteral("Alıcılar")}));
    EXPECT_EQ(cells.cell(7, 1), QStringLiteral("              120.00001.000001"));
    EXPECT_EQ(cells.cell(7, 3), QStringLiteral("Ahmet'in Bakkalı"));
}

// When every counter name is taken the user is told, and nothing is written.
TEST_F(ChartList, AllCounterNamesTakenIsTold)
{
    QDir().mkpath(xlsFolder());
    for (int i = 1; i <= 1000; ++i)
        QFile(xlsFolder() + QStringLiteral("/Hplan%1.xlsx").arg(i, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    run(1, [&](TF4TAN4& f) {
        EXPECT_TRUE(f.EXCEL_HPL().isEmpty());
        f.reject();
    });
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(QDir(xlsFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1000);
    EXPECT_EQ(QFileInfo(xlsFolder() + QStringLiteral("/Hplan0001.xlsx")).size(), 0);
}

// Enter walks unit, start key, end key, list type and back to the start key.
TEST_F(ChartList, EnterWalksTheOptions)
{
    run(1, [&](TF4TAN4& f) {
        f.activateWindow();
        QList<QWidget*> chain = {f.CBR, f.MKO1, f.MKO2, f.CB1, f.MKO1};
        f.CBR->setFocus();
        for (int i = 0; i + 1 < chain.size(); ++i) {
            keys::press(chain[i], Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), chain[i + 1]) << i;
        }
        f.reject();
    });
}

// A save that fails says "SAVE YAPILAMADI" and leaves no file behind.
TEST_F(ChartList, FailedSaveLeavesNoFile)
{
    QDir().mkpath(folder() + QStringLiteral("/ZEVRA"));
    QFile(xlsFolder()).open(QIODevice::WriteOnly); // a file where the folder should be
    run(1, [&](TF4TAN4& f) {
        EXPECT_TRUE(f.EXCEL_HPL().isEmpty());
        f.reject();
    });
    EXPECT_EQ(dialogs.errors(), QStringList{"SAVE YAPILAMADI"});
    EXPECT_EQ(QDir(folder() + QStringLiteral("/ZEVRA")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"MUHXLS"});
}

} // namespace

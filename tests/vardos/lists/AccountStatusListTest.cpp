#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/TF4LS1.h"

#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::TF4LS1;

// The account status list shown through the modal runner.
class AccountStatusList : public ListCompany {
protected:
    void run(const std::function<void(TF4LS1&)>& script)
    {
        runForm<TF4LS1>(QStringLiteral("TF4LS1"), script);
    }

    // The texts of one grid row as shown.
    static QStringList rowTexts(ui::DataGrid* grid, int row)
    {
        QStringList texts;
        for (int c = 0; c < grid->datasetModel()->columnCount(); ++c)
            texts << grid->datasetModel()->displayText(row, c);
        return texts;
    }
    static int rowOf(ui::DataGrid* grid, const QString& firstColumn)
    {
        for (int r = 0; r < grid->datasetModel()->rowCount(); ++r)
            if (grid->datasetModel()->displayText(r, 0) == firstColumn)
                return r;
        return -1;
    }
    // An account with opening debit 1000, in the period debit 200 and
    // credit 500, and opening and closing voucher rows that must not count.
    qint64 rentAccount()
    {
        const qint64 ref = account("TL", 320, 1, 1, QStringLiteral("Kira Ödemeleri"), "D", 1000, 0);
        row(ref, QDate(2008, 1, 1), 1, 999, 0, QStringLiteral("Açılış"), 101);
        row(ref, QDate(2008, 2, 10), 10301, 200, 0, QStringLiteral("Kira"), 1, QStringLiteral(" A-15 "), QDate(2008, 3, 5));
        row(ref, QDate(2008, 3, 10), 10302, 0, 500, QStringLiteral("Kira"), 1, QStringLiteral("A-15"));
        row(ref, QDate(2008, 3, 31), 99999, 0, 777, QStringLiteral("Kapanış"), 102);
        // After the working month: outside the list, inside the statement.
        row(ref, QDate(2008, 4, 2), 20301, 0, 40, QStringLiteral("Kira"));
        return ref;
    }
};

// The list row sums opening and period amounts of ordinary vouchers only;
// each balance filter shows exactly the accounts of its sign.
TEST_F(AccountStatusList, RowsSumOrdinaryVouchersAndFiltersBySign)
{
    rentAccount();
    account("TL", 330, 1, 1, QStringLiteral("Eşit Hesap"), "D", 300, 300);
    const QString rent = QStringLiteral("TL.320.00001.000001"), even = QStringLiteral("TL.330.00001.000001");
    struct Case {
        const char* button;
        bool rentListed, evenListed;
    };
    const Case cases[] = {{"LISTUM", true, true}, {"LISBORC", true, false}, {"LISALACAK", false, false},
                          {"LISBORCALACAK", true, false}, {"LISSIFIR", false, true}};
    run([&](TF4LS1& f) {
        ui::DataGrid* grid = f.panel->DG;
        EXPECT_EQ(rowTexts(grid, rowOf(grid, rent)),
                  (QStringList{rent, QStringLiteral("Kira Ödemeleri"), "1.200,00", "500,00", "700,00", "B"}));
        EXPECT_EQ(rowTexts(grid, rowOf(grid, even)),
                  (QStringList{even, QStringLiteral("Eşit Hesap"), "300,00", "300,00", "", ""}));
        for (const Case& c : cases) {
            f.findChild<QPushButton*>(c.button)->click();
            EXPECT_EQ(rowOf(grid, rent) >= 0, c.rentListed) << c.button;
            EXPECT_EQ(rowOf(grid, even) >= 0, c.evenListed) << c.button;
        }
        f.reject();
    });
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// The statement runs over all dates of ordinary vouchers with a running
// balance; the explanation carries the document date and number when set,
// and zero amounts stay empty in the grid and on paper.
TEST_F(AccountStatusList, StatementOfCurrentAccount)
{
    rentAccount();
    run([&](TF4LS1& f) {
        f.panel->Qtmiz.moveTo(rowOf(f.panel->DG, QStringLiteral("TL.320.00001.000001")));
        f.EKRAN->click();
        EXPECT_TRUE(f.DG2->isVisibleTo(&f));
        EXPECT_FALSE(f.panel->isVisibleTo(&f));
        EXPECT_EQ(f.LH2->text(), QStringLiteral("TL.320.00001.000001  Kira Ödemeleri"));
        EXPECT_EQ(column(f.DG2, 2), (QStringList{"Devir >>", "05.03.08/A-15 Kira", "A-15 Kira", "Kira", "",
                                                 "T O P L A M  >>"}));
        EXPECT_EQ(rowTexts(f.DG2, 0), (QStringList{"", "", "Devir >>", "1.000,00", "", "1.000,00", "B"}));
        EXPECT_EQ(rowTexts(f.DG2, 1),
                  (QStringList{"10.02.2008", "10301", "05.03.08/A-15 Kira", "200,00", "", "1.200,00", "B"}));
        EXPECT_EQ(rowTexts(f.DG2, 3), (QStringList{"02.04.2008", "20301", "Kira", "", "40,00", "660,00", "B"}));
        EXPECT_EQ(rowTexts(f.DG2, 5), (QStringList{"", "", "T O P L A M  >>", "1.200,00", "540,00", "660,00", "B"}));
        // Odd records (the first, third, ...) light yellow, even ones white;
        // the total red on its record's colour.
        const ui::DatasetModel* model = f.DG2->datasetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            EXPECT_EQ(model->index(r, 2).data(Qt::BackgroundRole).value<QBrush>().color(),
                      r % 2 == 0 ? QColor(255, 255, 204) : QColor(Qt::white))
                << r;
        EXPECT_EQ(model->index(5, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        EXPECT_FALSE(f.DG2->alternatingRowColors());

        const report::PageModel paper = f.QR1().paginate();
        ASSERT_EQ(paper.pages.size(), 1);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("Hesap Kodu : TL.320.00001.000001  Kira Ödemeleri")), nullptr);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("05.03.08/A-15 Kira")), nullptr);
        EXPECT_EQ(paper.pages[0].find(QStringLiteral("0,00")), nullptr);

        keys::press(f.DG2, Qt::Key_Escape);
        EXPECT_TRUE(f.panel->isVisibleTo(&f));
        EXPECT_FALSE(f.DG2->isVisibleTo(&f));
        f.reject();
    });
}

// The form opens with its caption, the company label and the unit codes,
// and a name with a quote is listed as stored.
TEST_F(AccountStatusList, ShowsCaptionUnitsAndNamesAsStored)
{
    account("TL", 120, 1, 5, QStringLiteral("O'Neil Ltd."));
    run([&](TF4LS1& f) {
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Frm : [ F4ls1 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  DURUM  LİSTESİ"));
        EXPECT_EQ(f.LFIR->text(), QStringLiteral("007  Deneme Ltd."));
        EXPECT_EQ(f.LFIR2->text(), QStringLiteral("007   Deneme Ltd."));
        EXPECT_EQ(f.CBR->itemText(0), QStringLiteral("TL"));
        EXPECT_TRUE(f.panel->RBUT1->isChecked());
        EXPECT_EQ(f.panel->DG->datasetModel()->displayText(rowOf(f.panel->DG, "TL.120.00001.000005"), 1),
                  QStringLiteral("O'Neil Ltd."));
        f.reject();
    });
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// A server error in the middle of a preparation is shown, and the grid and
// its table keep the earlier list.
TEST_F(AccountStatusList, ServerErrorKeepsEarlierList)
{
    account("TL", 120, 1, 6, QStringLiteral("Sağlam"));
    run([&](TF4LS1& f) {
        const int before = f.panel->Qtmiz.recordCount();
        ASSERT_GT(before, 1);
        module.Mcn3.exec(QStringLiteral("Alter table GECMIZL01 add constraint Bozuk check (KHESAD <> 'Bozuk')"));
        account("TL", 120, 1, 7, QStringLiteral("Bozuk"));
        f.panel->LISTUM->click();
        EXPECT_EQ(dialogs.errors().size(), 1);
        EXPECT_EQ(f.panel->Qtmiz.recordCount(), before);
        EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECMIZL01"), before);
        f.reject();
    });
}

// F1 cycles the sort orders; the search finds the first code (orders 1, 2)
// or name (order 3) that begins with the typed text, in any letter case.
TEST_F(AccountStatusList, SearchFollowsSortOrder)
{
    account("TL", 600, 1, 1, QStringLiteral("Yurtiçi Satışlar"));
    account("TL", 120, 1, 1, QStringLiteral("Alıcılar"));
    account("TL", 770, 1, 1, QStringLiteral("İşletme Giderleri"));
    struct Case {
        int f1Presses;
        const char* radio;
        QString typed;
        QString found;
    };
    const Case cases[] = {{0, "RBUT1", "60", "TL.600.00001.000001"},
                          {1, "RBUT2", "77", "TL.770.00001.000001"},
                          {1, "RBUT3", QStringLiteral("işl"), "TL.770.00001.000001"},
                          {1, "RBUT1", "12", "TL.120.00001.000001"}};
    run([&](TF4LS1& f) {
        for (const Case& c : cases) {
            for (int i = 0; i < c.f1Presses; ++i)
                keys::press(f.panel->DG, Qt::Key_F1);
            EXPECT_TRUE(f.findChild<QRadioButton*>(c.radio)->isChecked()) << c.radio;
            keys::press(f.panel->DG, Qt::Key_F3);
            EXPECT_TRUE(f.panel->EG2->text().isEmpty());
            keys::type(f.panel->EG2, c.typed);
            EXPECT_EQ(f.panel->Qtmiz.text(QStringLiteral("KHESKOD")), c.found) << c.typed;
            keys::press(f.panel->EG2, Qt::Key_F3);
        }
        keys::press(f.panel->DG, Qt::Key_Escape);
    });
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TF4LS1")});
}

} // namespace

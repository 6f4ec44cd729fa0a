#include "platform/report/PageOutput.h"
#include "platform/ui/FormRegistry.h"
#include "tests/support/Keys.h"
#include "tests/vardos/lists/VoucherBook.h"
#include "vardos/lists/AccountList.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/AccountMovement.h"
#include "vardos/lists/TF4LS6.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::MovementRange;

// A small chart: the cash account, bank, capital (moved by the opening voucher only,
// with an opening amount in its card that must not count), sales without
// any row, expenses with a row after the working month.
class AccountMovement : public VoucherBook {
protected:
    void SetUp() override
    {
        VoucherBook::SetUp();
        cash = cashAccount();
        bank = account("TL", 102, 1, 1, QStringLiteral("Banka"));
        capital = account("TL", 500, 1, 1, QStringLiteral("Sermaye"), "D", 999, 0);
        account("TL", 600, 1, 1, QStringLiteral("Satışlar"));
        expense = account("TL", 770, 1, 1, QStringLiteral("Genel Giderler"));
        line(cash, QDate(2008, 1, 1), 1, 1000, 0, QStringLiteral("2007 Yılından Devir"), 101);
        line(capital, QDate(2008, 1, 1), 1, 0, 1000, QStringLiteral("2007 Yılından Devir"), 101);
        line(expense, QDate(2008, 1, 10), 10301, 200, 0, QStringLiteral("Kira"), 1, "A-15", QDate(2008, 1, 9));
        line(bank, QDate(2008, 1, 10), 10301, 0, 200, QStringLiteral("Kira"));
        line(cash, QDate(2008, 1, 10), 10101, 50, 0, QStringLiteral("Tahsilat"));
        line(bank, QDate(2008, 1, 10), 10101, 0, 50, QStringLiteral("Tahsilat"));
        line(expense, QDate(2008, 4, 2), 2301, 30, 0, QStringLiteral("Nisan"));
        line(cash, QDate(2008, 4, 2), 2301, 0, 30, QStringLiteral("Nisan"));
    }

    static MovementRange range(const QDate& from, const QDate& to)
    {
        return {QStringLiteral("TL"), from, to, QStringLiteral("TL.100.00001.000001"), QStringLiteral("TL.770.00001.000001")};
    }

    QStringList result()
    {
        return workRows("Select FIN2,FACX1,FSNO,FHESKOD,FHESA,FAC,FBORC,FALCK,FGBAK,FGBAKX from GECFLIS01 order by FKNO");
    }

    qint64 cash = 0, bank = 0, capital = 0, expense = 0;
};

// The account list counts every voucher class, adds no opening amount and
// writes zero amounts too.
TEST_F(AccountMovement, AccountListCountsAllClassesWithoutOpening)
{
    vardos::AccountListOptions options;
    options.unit = QStringLiteral("TL");
    options.from = QDate(2008, 1, 1);
    options.to = QDate(2008, 3, 31);
    options.allMovements = true;
    vardos::prepareAccountList(module.Mcn1, module.Mcn3, QStringLiteral("GECMIZL01"), options);
    EXPECT_EQ(workRows("Select KM11,KHESKOD,KBORC,KALCK,KBAK,KBW from GECMIZL01 where KM11 in (100,102,500,600,770) order by KSIR"),
              (QStringList{"100|TL.100.00001.000001|1050|0|1050|B", "102|TL.102.00001.000001|0|250|-250|A",
                           "500|TL.500.00001.000001|0|1000|-1000|A", "600|TL.600.00001.000001|0|0|0|",
                           "770|TL.770.00001.000001|200|0|200|B"}));
}

// "Genel Liste": one row per account with rows in the range, by code; an
// account without rows is left out, the opening voucher counts.
TEST_F(AccountMovement, SummaryListsAccountsThatMoved)
{
    vardos::prepareMovementSummary(module.Mcn1, module.Mcn3, QStringLiteral("GECFLIS01"),
                                   range(QDate(2008, 1, 1), QDate(2008, 3, 31)));
    EXPECT_EQ(result(), (QStringList{"0||0|100.00001.000001|Kasa Hesabı||1050|0|1050|B",
                                     "0||0|102.00001.000001|Banka||0|250|-250|A",
                                     "0||0|500.00001.000001|Sermaye||0|1000|-1000|A",
                                     "0||0|770.00001.000001|Genel Giderler||200|0|200|B",
                                     "55||0|||||||", "50||0||T  O  P  L  A  M    :||1250|1250|0|"}));
}

// An empty result still has the spacer and a total of zeros.
TEST_F(AccountMovement, EmptyResultHasSpacerAndZeroTotal)
{
    for (bool detailed : {false, true}) {
        const MovementRange r = range(QDate(2008, 2, 1), QDate(2008, 2, 29));
        if (detailed)
            vardos::prepareMovementDetail(module.Mcn1, module.Mcn3, QStringLiteral("GECFLIS01"), r);
        else
            vardos::prepareMovementSummary(module.Mcn1, module.Mcn3, QStringLiteral("GECFLIS01"), r);
        const QStringList rows = result();
        ASSERT_EQ(rows.size(), 2) << detailed;
        EXPECT_TRUE(rows[0].startsWith("55|"));
        EXPECT_TRUE(rows[1].startsWith("50|")) << rows[1];
        EXPECT_TRUE(rows[1].endsWith("|0|0|0|")) << rows[1];
    }
}

// "Detaylı Liste": rows by date, code and number, the explanation with the
// document data, and one balance running on from account to account.
TEST_F(AccountMovement, DetailRunsBalanceAcrossAccounts)
{
    vardos::prepareMovementDetail(module.Mcn1, module.Mcn3, QStringLiteral("GECFLIS01"),
                                  range(QDate(2008, 1, 1), QDate(2008, 1, 31)));
    EXPECT_EQ(result(),
              (QStringList{"0|01.01.2008|1|100.00001.000001|Kasa Hesabı|2007 Yılından Devir|1000|0|1000|B",
                           "0|01.01.2008|1|500.00001.000001|Sermaye|2007 Yılından Devir|0|1000|0|",
                           "0|10.01.2008|10101|100.00001.000001|Kasa Hesabı|Tahsilat|50|0|50|B",
                           "0|10.01.2008|10101|102.00001.000001|Banka|Tahsilat|0|50|0|",
                           "0|10.01.2008|10301|102.00001.000001|Banka|Kira|0|200|-200|A",
                           "0|10.01.2008|10301|770.00001.000001|Genel Giderler|09.01.08/A-15 Kira|200|0|0|",
                           "55||0|||||||", "50||0|||T  O  P  L  A  M    :|1250|1250|0|"}));
}

// The form, shown through the modal runner.
class AccountMovementList : public AccountMovement {
protected:
    void run(const std::function<void(vardos::TF4LS6&)>& script)
    {
        runForm<vardos::TF4LS6>(QStringLiteral("TF4LS6"), script);
    }
};

// The lists menu reaches the form: the account list counts the opening
// voucher and shows zero amounts blank; the range runs from the first to
// the last account listed, under every balance filter.
TEST_F(AccountMovementList, OpensWithAccountListAndRange)
{
    scripts.on(QStringLiteral("TF4LS6"), [&](QDialog& d) {
        auto& f = static_cast<vardos::TF4LS6&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4ls6 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                  "HESAP  HAREKET  LİSTESİ"));
        EXPECT_EQ(f.MBTAR->text(), QStringLiteral("01.01.2008"));
        EXPECT_EQ(f.METAR->text(), QStringLiteral("31.03.2008"));
        EXPECT_TRUE(f.RLIS1->isChecked());
        EXPECT_EQ(f.MBHES->text(), f.panel->Qtmiz.text("KHESKOD") + " " + f.panel->Qtmiz.text("KHESAD"));
        EXPECT_EQ(f.MEHES->text(), QStringLiteral("TL.770.00001.000001 Genel Giderler"));
        const int capitalRow = column(f.panel->DG, 0).indexOf("TL.500.00001.000001");
        ASSERT_GE(capitalRow, 0);
        EXPECT_EQ(f.panel->DG->datasetModel()->displayText(capitalRow, 2), QString());
        EXPECT_EQ(f.panel->DG->datasetModel()->displayText(capitalRow, 3), QStringLiteral("1.000"));
        f.panel->LISSIFIR->click();
        EXPECT_EQ(f.MBHES->text(), f.MEHES->text());
        f.reject();
    });
    EXPECT_TRUE(ui::FormRegistry::open(QStringLiteral("TF4LS6")));
    EXPECT_TRUE(scripts.unscripted().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// "EKRAN": an end date before the start date becomes the start date; the
// result shows the range, the total in red; Esc goes back to the list.
// Switching the list type alone rebuilds nothing.
TEST_F(AccountMovementList, ScreenShowsResultOfRange)
{
    run([&](vardos::TF4LS6& f) {
        f.panel->Qtmiz.moveTo(column(f.panel->DG, 0).indexOf("TL.100.00001.000001"));
        f.RHBUT1->click();
        f.MBTAR->setText(QStringLiteral("10.01.2008"));
        f.METAR->setText(QStringLiteral("05.01.2008"));
        f.RLIS2->click();
        f.EKRAN->click();
        EXPECT_EQ(f.METAR->text(), QStringLiteral("10.01.2008"));
        EXPECT_EQ(f.LH2->text(), QStringLiteral("TARİH :   10.01.2008   -   10.01.2008"));
        EXPECT_EQ(f.LFIR2->text(), QStringLiteral("007   Deneme Ltd."));
        ASSERT_TRUE(f.DGDETAY->isVisibleTo(&f));
        EXPECT_FALSE(f.panel->isVisibleTo(&f));
        EXPECT_EQ(column(f.DGDETAY, 2), (QStringList{"10101", "10101", "10301", "10301", "", ""}));
        const auto* model = f.DGDETAY->datasetModel();
        EXPECT_EQ(model->data(model->index(5, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
        EXPECT_FALSE(model->data(model->index(4, 0), Qt::ForegroundRole).isValid());
        keys::press(f.DGDETAY, Qt::Key_Escape);
        EXPECT_TRUE(f.panel->isVisibleTo(&f));
        EXPECT_FALSE(f.DGDETAY->isVisibleTo(&f));

        const QStringList before = result();
        f.RLIS1->click();
        EXPECT_EQ(result(), before);
        f.EKRAN->click();
        ASSERT_TRUE(f.DGGENEL->isVisibleTo(&f));
        EXPECT_EQ(column(f.DGGENEL, 1), (QStringList{"100.00001.000001", "102.00001.000001", "770.00001.000001", "", ""}));
        f.CIKIS2->click();
        EXPECT_TRUE(f.LAA->isVisibleTo(&f));
        f.reject();
    });
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// A date field left empty or outside the period is named when left;
// building with an empty one is refused and changes nothing.
TEST_F(AccountMovementList, UnreadableOrOutsideDateIsRefused)
{
    run([&](vardos::TF4LS6& f) {
        f.EKRAN->click();
        f.CIKIS2->click();
        const QStringList before = result();
        f.METAR->setText(QStringLiteral("01.05.2008"));
        f.METARExit();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("TARİH  Dönem Limiti dışındadır .....")});
        f.MBTAR->clear();
        f.EKRAN->click();
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("'__.__.____' geçerli bir tarih değil.")});
        EXPECT_TRUE(f.LAA->isVisibleTo(&f));
        EXPECT_EQ(result(), before);
        f.reject();
    });
}

// "YAZICI " previews the result of the list type without leaving the list.
TEST_F(AccountMovementList, PrinterPreviewsResult)
{
    run([&](vardos::TF4LS6& f) {
        f.YAZICI->click();
        EXPECT_TRUE(f.panel->isVisibleTo(&f));
        const report::PageModel summary = f.QR2().paginate();
        ASSERT_EQ(summary.pages.size(), 1);
        EXPECT_NE(summary.pages[0].find(QStringLiteral("[  Hesap Hareket ] ")), nullptr);
        EXPECT_NE(summary.pages[0].find(QStringLiteral("Sermaye")), nullptr);
        EXPECT_NE(summary.pages[0].find(QStringLiteral("T  O  P  L  A  M    :")), nullptr);
        f.reject();
    });
    EXPECT_EQ(scripts.shown(), (QStringList{QStringLiteral("TF4LS6"), QStringLiteral("QPrintPreviewDialog")}));
}

} // namespace

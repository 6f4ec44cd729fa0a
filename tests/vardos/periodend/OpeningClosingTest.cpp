#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/TF4YAR3.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vardos;

namespace {

// The current company works in 2008, as in the worked examples.
class OpeningClosingForm : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1, 2008);
        selectCompany(1, 2008);
        form = std::make_unique<TF4YAR3>();
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        PeriodEndTest::TearDown();
    }

    VoucherCompany& c() { return *companies.at(1); }
    static fmt::Money M(double amount) { return fmt::Money::fromDouble(amount); }
    void run(QRadioButton* action)
    {
        action->click();
        ASSERT_TRUE(form->PAA->isVisible());
        form->EVET->click();
    }
    void setSlot(qint64 account, int slot, double debit, double credit)
    {
        c().db.exec(QStringLiteral("Update MASTER2 set MBORC=%1, MALCK=%2 where M2REF=%3 and M2SIR=%4")
                        .arg(debit).arg(credit).arg(account).arg(slot));
    }
    // "HTAR|HTARX|HFIS|HSIR|HTIP1|HTIP2|HAC|HBORC|HALCK|HESKOD" of the rows of a class.
    QStringList rows(int voucherClass)
    {
        QStringList out;
        const db::ResultSet rs = c().db.select(QStringLiteral(
            "Select HTAR, HTARX, HFIS, HSIR, HTIP1, HTIP2, HAC, HBORC, HALCK, HESKOD from MASHAR where HTIP2=%1 order by HINC")
                                                  .arg(voucherClass));
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList f;
            f << rs.date(r, 0).toString(Qt::ISODate);
            for (int col = 1; col <= 6; ++col)
                f << rs.text(r, col);
            f << rs.money(r, 7).sqlText() << rs.money(r, 8).sqlText() << rs.text(r, 9);
            out << f.join('|');
        }
        return out;
    }

    std::unique_ptr<TF4YAR3> form;
};

TEST_F(OpeningClosingForm, ShowsTheFourActionsAndAsksFirst)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Frm : [ F4yar3 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                  "AÇILIŞ  -  KAPANIŞ   FİŞİ  OLUŞUM"));
    EXPECT_EQ(form->LFIR->text(), QStringLiteral("001   FİRMA 1"));
    EXPECT_FALSE(form->PAA->isVisible() || form->PBB->isVisible() || form->PCC->isVisible());
    const struct {
        QRadioButton* radio;
        const char* question;
    } cases[] = {{form->RBUT1, "Açılış Fişi Oluştur"}, {form->RBUT2, "Kapanış Fişi Oluştur"},
                 {form->RBUT3, "Açılış Fişi İptal"}, {form->RBUT4, "Kapanış Fişi İptal"}};
    for (const auto& k : cases) {
        k.radio->click();
        EXPECT_TRUE(form->PAA->isVisible());
        EXPECT_EQ(form->LL->text(), QString::fromUtf8(k.question));
    }
    EXPECT_EQ(form->RBUT1->text(), QStringLiteral("Açılış Fişini Oluştur"));
    EXPECT_EQ(form->RBUT4->text(), QStringLiteral("Kapanış Fişini İptal Et"));
    form->HAYIR->click();
    EXPECT_FALSE(form->PAA->isVisible());
    EXPECT_EQ(form->action(), 0);
    EXPECT_FALSE(form->RBUT4->isChecked());
    EXPECT_EQ(c().count(QStringLiteral("Select count(*) from MASHAR")), 0);
}

// One row per account with an opening balance, both sides as they are; the
// cards' amounts and slot 0 already hold them and stay; creating again
// replaces the voucher, and an empty generated row of another year goes.
TEST_F(OpeningClosingForm, OpeningVoucherCarriesTheOpeningBalances)
{
    c().db.exec(QStringLiteral("Update MASTER1 set DEVB=1000, DEVA=250 where MREF=%1").arg(c().bank));
    setSlot(c().bank, 0, 1000, 250);
    c().db.exec(QStringLiteral("Update MASTER1 set DEVB=70 where MREF in (%1, %2)").arg(c().usBank).arg(c().cards.at(0)));
    insertRow(c().db, QDate(2005, 1, 1), 1, c().bank, 0, 0, 0, 0, OpeningVoucher);

    for (int time = 0; time < 2; ++time) {
        // The generated voucher's first row takes the largest key plus two.
        const qint64 largest = c().count(QStringLiteral("Select MAX(HINC) from MASHAR"));
        run(form->RBUT1);
        if (time == 0)
            EXPECT_EQ(c().count(QStringLiteral("Select MIN(HINC) from MASHAR where HTIP2=%1").arg(OpeningVoucher)), largest + 2);
        EXPECT_TRUE(form->PBB->isVisible());
        EXPECT_EQ(form->LBAS->text(), QStringLiteral("[  AÇILIŞ  FİŞİ  ]"));
        EXPECT_EQ(form->MBB->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(form->MAA->text(), QStringLiteral("250,00"));
        EXPECT_EQ(form->MBK->text(), QStringLiteral("750,00 B"));
        EXPECT_EQ(rows(OpeningVoucher),
                  QStringList{QStringLiteral("2008-01-01|01.01.2008|1|20|3|101|2007 Yılından Devir|1000.00|250.00|TL.102.00001.000001")});
        EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVB")), M(1000));
        EXPECT_EQ(c().slot(c().bank, 0).MBORC, M(1000));
        form->TAMAM->click();
        EXPECT_FALSE(form->PBB->isVisible());
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
}

// The closing row closes the balance of slots 0-12 on its other side and is
// posted to the closing amounts; balanced accounts, other units and
// counterparty cards get none, and the next year's months are not counted.
TEST_F(OpeningClosingForm, ClosingVoucherClosesTheYearsBalance)
{
    setSlot(c().bank, 0, 200, 0);
    setSlot(c().bank, 5, 300, 500);
    setSlot(c().bank, 12, 0, 300);
    setSlot(c().bank, 13, 999, 0);
    setSlot(c().customer, 3, 40, 0);
    setSlot(c().sales, 3, 40, 40);
    setSlot(c().usBank, 3, 40, 0);
    setSlot(c().cards.at(0), 3, 40, 0);

    run(form->RBUT2);
    EXPECT_EQ(form->LBAS->text(), QStringLiteral("[  KAPANIŞ FİŞİ  ]"));
    EXPECT_EQ(rows(ClosingVoucher),
              (QStringList{QStringLiteral("2008-12-31|31.12.2008|99999|20|3|102|2008 Yılı Kapanış Maddesi|300.00|0.00|TL.102.00001.000001"),
                           QStringLiteral("2008-12-31|31.12.2008|99999|21|3|102|2008 Yılı Kapanış Maddesi|0.00|40.00|TL.120.00001.000001")}));
    EXPECT_EQ(form->MBB->text(), QStringLiteral("300,00"));
    EXPECT_EQ(form->MAA->text(), QStringLiteral("40,00"));
    EXPECT_EQ(form->MBK->text(), QStringLiteral("260,00 B"));
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVKAPB")), M(300));
    EXPECT_EQ(c().column(c().customer, QStringLiteral("DEVKAPA")), M(40));
    EXPECT_EQ(c().slot(c().bank, 12).MALCK, M(300));   // the period totals are not touched
}

// Cancelling removes only the voucher of the working year (number, class
// and date); another year's closing voucher stays. The closing amounts go
// back with it.
TEST_F(OpeningClosingForm, CancellingRemovesOnlyThisYearsVoucher)
{
    setSlot(c().bank, 5, 300, 0);
    run(form->RBUT2);
    insertRow(c().db, QDate(2007, 12, 31), 99999, c().bank, 5, 0, 0, 0, ClosingVoucher);
    insertRow(c().db, QDate(2008, 12, 15), 99999, c().bank, 6, 0, 0, 0, OrdinaryVoucher);

    run(form->RBUT4);
    EXPECT_TRUE(form->PCC->isVisible());
    EXPECT_EQ(form->PCC->geometry().topLeft(), QPoint(32, 272));
    EXPECT_EQ(form->LLC->text(), QStringLiteral("Kapanış İptal Edildi"));
    EXPECT_EQ(c().count(QStringLiteral("Select count(*) from MASHAR where HFIS=99999")), 2);
    EXPECT_EQ(c().count(QStringLiteral("Select count(*) from MASHAR where HFIS=99999 and HTAR='2008-12-31'")), 0);
    EXPECT_EQ(c().column(c().bank, QStringLiteral("DEVKAPA")), M(0));
    form->TAMAMC->click();
    EXPECT_FALSE(form->PCC->isVisible());

    c().db.exec(QStringLiteral("Update MASTER1 set DEVB=10 where MREF=%1").arg(c().bank));
    run(form->RBUT1);
    run(form->RBUT3);
    EXPECT_EQ(form->LLC->text(), QStringLiteral("Açılış İptal Edildi"));
    EXPECT_EQ(c().count(QStringLiteral("Select count(*) from MASHAR where HTIP2=101")), 0);
}

// Without any TL posting account above main code 50 the earlier voucher
// still goes, and no summary appears.
TEST_F(OpeningClosingForm, CompanyWithoutAccountsShowsNoSummary)
{
    insertRow(c().db, QDate(2008, 1, 1), 1, c().bank, 10, 0, 0, 0, OpeningVoucher);
    c().db.exec(QStringLiteral("Update MASTER1 set MTL='AD'"));
    run(form->RBUT1);
    EXPECT_FALSE(form->PBB->isVisible());
    EXPECT_EQ(c().count(QStringLiteral("Select count(*) from MASHAR")), 0);
}

// A refusal of the server leaves the vouchers as they were and is shown.
TEST_F(OpeningClosingForm, RefusedCreationChangesNothing)
{
    c().db.exec(QStringLiteral("Update MASTER1 set DEVB=10 where MREF=%1").arg(c().bank));
    run(form->RBUT1);
    c().db.exec(QStringLiteral("Update MASTER1 set DEVB=20 where MREF=%1").arg(c().bank));
    c().db.exec(QStringLiteral("CREATE TRIGGER REFUSE_ONE BEFORE INSERT ON MASHAR FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='sunucu reddetti'"));
    run(form->RBUT1);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(QLatin1String("sunucu reddetti")));
    EXPECT_FALSE(form->PBB->isVisible());
    EXPECT_EQ(c().count(QStringLiteral("Select SUM(HBORC) from MASHAR where HTIP2=101")), 10);
}

} // namespace

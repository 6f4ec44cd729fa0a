#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/TF4YAR3.h"
#include "vardos/vouchers/OpeningVoucher.h"
#include "vardos/vouchers/VoucherNumber.h"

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

// A voucher typed under the generated voucher's number in its month (1 on
// 15 January, 99999 on 15 December) would share its identity: the update
// form would read both as one and delete both. It moves to the next free
// number before the generated voucher is written, as the carry moves one,
// and the move is told; deleting it then leaves the generated voucher and
// the totals as they were.
TEST_F(OpeningClosingForm, TypedVoucherUnderTheGeneratedNumberMovesAside)
{
    c().db.exec(QStringLiteral("Update MASTER1 set DEVB=1000 where MREF=%1").arg(c().bank));
    c().db.exec(QStringLiteral("Update MASTER1 set DEVA=1000 where MREF=%1").arg(c().customer));
    setSlot(c().bank, 0, 1000, 0);
    setSlot(c().customer, 0, 0, 1000);
    const QVector<OpeningAmount> balances{{c().bank, QStringLiteral("TL.102.00001.000001"), M(1000), M(0)},
                                          {c().customer, QStringLiteral("TL.120.00001.000001"), M(0), M(1000)}};
    const QString opening = QStringLiteral("15.01.2008 tarihli 1 nolu fiş  2  nolu oldu  -  1 nolu fiş açılış fişidir");
    const struct {
        const char* what;
        QDate date;
        int number, movedTo;
        VoucherClass generated;
        std::function<QString()> write;   // the notice of the move
        QString notice;
    } cases[] = {
        {"services' opening voucher", QDate(2008, 1, 15), 1, 2, OpeningVoucher,
         [&] { run(form->RBUT1); return dialogs.texts().value(dialogs.texts().size() - 1); }, opening},
        {"opening balances", QDate(2008, 1, 15), 1, 2, OpeningVoucher,
         [&] { return writeOpening(c().db, c().period, QStringLiteral("TL"), balances, OpeningScope::VoucherAndBalances).message; },
         opening},
        {"services' closing voucher", QDate(2008, 12, 15), 99999, 100000, ClosingVoucher,
         [&] { run(form->RBUT2); return dialogs.texts().value(dialogs.texts().size() - 1); },
         QStringLiteral("15.12.2008 tarihli 99999 nolu fiş  100000  nolu oldu  -  99999 nolu fiş kapanış fişidir")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The opening voucher of the case before gives number 1 of January back.
        if (k.generated == OpeningVoucher) {
            c().db.exec(QStringLiteral("Delete from MASHAR where HTIP2=%1").arg(OpeningVoucher));
            forgetNumberRuns(c().db);
        }
        const StoreResult typed =
            c().store().saveNew(k.date, k.number, Mahsup, {c().line(c().bank, 40, 0), c().line(c().customer, 0, 40)});
        ASSERT_TRUE(typed.ok) << typed.message.toStdString();
        ASSERT_EQ(typed.number, k.number);

        EXPECT_EQ(k.write(), k.notice);
        const QString generatedRows = QStringLiteral("Select count(*) from MASHAR where HTIP2=%1").arg(k.generated);
        const qint64 generated = c().count(generatedRows);
        EXPECT_GT(generated, 0);
        const QString month = QStringLiteral(" from MASHAR where HYIL=2008 and HAY=%1 and HFIS=%2").arg(k.date.month());
        EXPECT_EQ(c().count(QStringLiteral("Select count(*)") + month.arg(k.number) + QStringLiteral(" and HTIP2<100")), 0);
        EXPECT_EQ(c().count(QStringLiteral("Select count(*)") + month.arg(k.movedTo) + QStringLiteral(" and HTIP2<100")), 2);
        const fmt::Money closing = c().column(c().customer, QStringLiteral("DEVKAPB"));

        const StoreResult deleted = c().store().deleteVoucher({2008, k.date.month(), k.movedTo});
        ASSERT_TRUE(deleted.ok) << deleted.message.toStdString();
        EXPECT_EQ(c().count(generatedRows), generated);
        EXPECT_EQ(c().count(QStringLiteral("Select count(*) from MASHAR where HTIP2<100")), 0);
        EXPECT_EQ(c().column(c().customer, QStringLiteral("DEVKAPB")), closing);
        const QStringList differences = totalsDifferences(totalsFromRows(c().db, 2008), storedTotals(c().db));
        EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
        form->TAMAM->click();
    }
}

} // namespace

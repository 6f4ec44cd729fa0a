#include "platform/db/ResultSet.h"
#include "platform/ui/PickList.h"
#include "tests/vardos/CompanyLockHold.h"
#include "tests/vardos/accounts/ChartFormFixture.h"
#include "vardos/accounts/VatLinks.h"
#include "vardos/accounts/TF4TAN7.h"
#include "vardos/vouchers/LineLookUp.h"

#include <QLabel>
#include <QPushButton>

using namespace vardos;

namespace {

// Company 1 with sale, purchase and VAT accounts besides the small chart.
class VatLinksForm : public ChartFormTest {
protected:
    void SetUp() override
    {
        ChartFormTest::SetUp();
        vat391 = c().addAccount(QStringLiteral("TL"), 391, 1, 1, QStringLiteral("Hesaplanan KDV"));
        sale601 = c().addAccount(QStringLiteral("TL"), 601, 1, 1, QStringLiteral("Yurtdışı Satışlar"));
        advance350 = c().addAccount(QStringLiteral("TL"), 350, 1, 1, QStringLiteral("Alınan Avanslar"));
        goods153 = c().addAccount(QStringLiteral("TL"), 153, 5, 1, QStringLiteral("Satılan Mallar"));
        c().addAccount(QStringLiteral("TL"), 153, 1, 1, QStringLiteral("Ticari Mallar"));
        c().addAccount(QStringLiteral("TL"), 340, 1, 1, QStringLiteral("Alınan Sipariş Avansları"));
        link(c().sales, c().vat, 18, 1);
    }

    void link(qint64 account, qint64 vatAccount, double rate, int kind)
    {
        c().db.exec(QStringLiteral("Update MASTER1 v, MASTER1 m set m.MKARMREF=v.MREF, m.MKARMTL='TL', m.MKARM11=v.M11, "
                                   "m.MKARM12=v.M12, m.MKARM13=v.M13, m.MKARM1KEY=v.M1KEY, m.MKARMAD=v.MAD, m.MKARKOR=%1, "
                                   "m.MKARVY=%2 where v.MREF=%3 and m.MREF=%4")
                        .arg(rate).arg(kind).arg(vatAccount).arg(account));
    }
    // "MKARMREF|MKARMTL|MKARM11|MKARM12|MKARM13|MKARM1KEY|MKARMAD|MKARKOR|MKARVY" of an account.
    QString linkOf(qint64 account)
    {
        const db::ResultSet rs = c().db.select(QStringLiteral(
            "Select MKARMREF, MKARMTL, MKARM11, MKARM12, MKARM13, MKARM1KEY, MKARMAD, MKARKOR, MKARVY from MASTER1 where MREF=%1")
                                                   .arg(account));
        QStringList f;
        for (int col = 0; col < 9; ++col)
            f << rs.text(0, col);
        return f.join('|');
    }

    void run(int mode, const std::function<void(TF4TAN7&)>& script)
    {
        state().MOD_SECIM = mode;
        show<TF4TAN7>(QStringLiteral("TF4TAN7"), script);
        EXPECT_EQ(state().MOD_SECIM, 0);
    }

    static QStringList column(TF4TAN7& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.Tlis.recordCount(); ++r)
            out << f.Tlis.value(r, f.Tlis.fieldIndex(field)).toString();
        return out;
    }
    static void goRow(TF4TAN7& f, const QString& code, int column)
    {
        ASSERT_TRUE(f.Tlis.locate(QStringLiteral("GHESKOD"), code)) << code.toStdString();
        f.DG->selectColumn(column);
    }
    static void enter(TF4TAN7& f, const QString& text) { enterCell(f.DG, text); }

    qint64 vat391 = 0, sale601 = 0, advance350 = 0, goods153 = 0;
};

// Mode 1 lists the sale accounts with their links; 340 and the purchase
// side of 153 are not among them.
TEST_F(VatLinksForm, OutputModeListsSaleAccountsWithTheirLinks)
{
    run(1, [&](TF4TAN7& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4tan7 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   KDV  HESAPLARI TANITIMI"));
        EXPECT_EQ(f.LFIR->text(), QStringLiteral("001   FİRMA 1"));
        EXPECT_EQ(f.LBS->text(), QStringLiteral("[  Hesaplanan  Kdv  ]"));
        EXPECT_EQ(column(f, QStringLiteral("GHESKOD")),
                  (QStringList{"153.00005.000001", "350.00001.000001", "600.00001.000001", "601.00001.000001"}));
        EXPECT_EQ(column(f, QStringLiteral("GKARHESAD")), (QStringList{"", "", "İndirilecek KDV", ""}));
        EXPECT_EQ(column(f, QStringLiteral("GKARKOR")), (QStringList{"0", "0", "18", "0"}));
        EXPECT_EQ(column(f, QStringLiteral("GKARHESKOD")), (QStringList{"", "", "TL.191.00001.000001", ""}));
        EXPECT_EQ(f.DG->currentColumn(), 3) << "the cursor starts on the rate";
        // The pick list offers no sale account.
        const db::TableDataset& pick = f.LPEN2->dataset();
        EXPECT_FALSE(pick.isEmpty());
        for (int r = 0; r < pick.recordCount(); ++r)
            EXPECT_FALSE(QList<int>({600, 601, 350, 153}).contains(pick.value(r, pick.fieldIndex(QStringLiteral("M11"))).toInt()));
        f.reject();
    });
}

// A typed VAT code shows its account's name when it names a TL posting
// account, an empty name otherwise; the save links only the found one, and
// the voucher grid's look-up then carries the rate.
TEST_F(VatLinksForm, TypedVatCodeIsLookedUpAndOnlyAnExistingAccountIsLinked)
{
    run(1, [&](TF4TAN7& f) {
        goRow(f, QStringLiteral("601.00001.000001"), 3);
        enter(f, QStringLiteral("18"));
        EXPECT_EQ(f.DG->currentColumn(), 4);
        enter(f, QStringLiteral("391"));
        enter(f, QStringLiteral("1"));
        enter(f, QStringLiteral("1"));
        EXPECT_EQ(f.Tlis.text(QStringLiteral("GKARHESAD")), QStringLiteral("Hesaplanan KDV"));
        goRow(f, QStringLiteral("350.00001.000001"), 4);
        enter(f, QStringLiteral("392"));
        enter(f, QStringLiteral("1"));
        enter(f, QStringLiteral("1"));
        EXPECT_TRUE(f.Tlis.text(QStringLiteral("GKARHESAD")).isEmpty());
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linkOf(sale601), QStringLiteral("%1|TL|391|1|1|TL.391.00001.000001|Hesaplanan KDV|18|1").arg(vat391));
    EXPECT_EQ(linkOf(advance350), QStringLiteral("0||0|0|0|||0|0"));
    EXPECT_EQ(linkOf(c().sales), QStringLiteral("%1|TL|191|1|1|TL.191.00001.000001|İndirilecek KDV|18|1").arg(c().vat));
    const auto found = HESAPOKU(c().db, LineCode{QStringLiteral("TL"), 601, 1, 1}, LookUpScope::PostingAccounts);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->link.GKARKOR, 18);
    EXPECT_EQ(found->link.GKARHESREF, vat391);
}

// The save writes the rows the user changed, not every row the list
// showed: a link another terminal changed meanwhile on a row left alone
// stays as that terminal stored it.
TEST_F(VatLinksForm, LinkChangedOnAnotherTerminalMeanwhileStays)
{
    run(1, [&](TF4TAN7& f) {
        link(c().sales, c().vat, 20, 1);
        goRow(f, QStringLiteral("601.00001.000001"), 3);
        enter(f, QStringLiteral("18"));
        enter(f, QStringLiteral("391"));
        enter(f, QStringLiteral("1"));
        enter(f, QStringLiteral("1"));
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(linkOf(sale601), QStringLiteral("%1|TL|391|1|1|TL.391.00001.000001|Hesaplanan KDV|18|1").arg(vat391));
    EXPECT_EQ(linkOf(c().sales).section('|', -2), QStringLiteral("20|1"));
}

// F1 copies the rate and the code parts of the row above, one column at a
// time, walking on as Enter does.
TEST_F(VatLinksForm, F1CopiesFromTheRowAbove)
{
    run(1, [&](TF4TAN7& f) {
        goRow(f, QStringLiteral("601.00001.000001"), 3);
        for (int column = 3; column <= 6; ++column) {
            EXPECT_EQ(f.DG->currentColumn(), column);
            keys::press(f.DG, Qt::Key_F1);
        }
        EXPECT_EQ(f.Tlis.text(QStringLiteral("GKARKOR")), QStringLiteral("18"));
        EXPECT_EQ(f.Tlis.text(QStringLiteral("GKARM11")), QStringLiteral("191"));
        EXPECT_EQ(f.Tlis.text(QStringLiteral("GKARHESAD")), QStringLiteral("İndirilecek KDV"));
        // The list keeps exactly its accounts: Down on the last row adds none.
        keys::press(f.DG, Qt::Key_Down);
        EXPECT_EQ(f.Tlis.recordCount(), 4);
        f.CIKX->click();
    });
    EXPECT_EQ(linkOf(sale601), linkOf(c().sales));
}

// The pick list's account becomes the row's VAT account and the cursor
// goes to the next row's rate.
TEST_F(VatLinksForm, TakingFromThePickListFillsTheRow)
{
    run(1, [&](TF4TAN7& f) {
        goRow(f, QStringLiteral("153.00005.000001"), 3);
        keys::type(f.EG2, QStringLiteral("391"));
        EXPECT_EQ(f.LPEN2->dataset().text(QStringLiteral("MAD")), QStringLiteral("Hesaplanan KDV"));
        f.TAM2->click();
        EXPECT_TRUE(f.LPEN2->isVisible());
        EXPECT_EQ(f.Tlis.recNo(), 1);
        EXPECT_EQ(f.DG->currentColumn(), 3);
        EXPECT_EQ(f.Tlis.value(0, f.Tlis.fieldIndex(QStringLiteral("GKARHESAD"))).toString(), QStringLiteral("Hesaplanan KDV"));
        keys::press(f.DG, Qt::Key_F5);
    });
    EXPECT_EQ(linkOf(goods153), QStringLiteral("%1|TL|391|1|1|TL.391.00001.000001|Hesaplanan KDV|0|1").arg(vat391));
}

// Without a kind the form opens nothing; with an empty list the save
// clears nothing; an interrupted voucher's lines stay where they wait.
TEST_F(VatLinksForm, NothingIsClearedWithoutAKindOrRows)
{
    module.Mcn3.exec(QStringLiteral("Insert Into GECFGIR01 (GSIR, GAC, GBORC, GALCK) values (1, 'yarım fiş', 10, 0)"));
    for (int mode : {0, 55}) {
        bool shown = false;
        run(mode, [&](TF4TAN7&) { shown = true; });
        EXPECT_FALSE(shown) << mode;
    }
    c().db.exec(QStringLiteral("Delete from MASTER1 where M11=770 or (M11=153 and M12<>5)"));
    link(c().bank, c().vat, 8, 2);
    run(2, [&](TF4TAN7& f) {
        EXPECT_TRUE(f.Tlis.isEmpty());
        f.CIKX->click();
    });
    EXPECT_EQ(linkOf(c().bank), QStringLiteral("%1|TL|191|1|1|TL.191.00001.000001|İndirilecek KDV|8|2").arg(c().vat));
    run(1, [&](TF4TAN7& f) { f.CIKX->click(); });
    EXPECT_EQ(module.Mcn3.select(QStringLiteral("Select GAC from GECFGIR01")).text(0, 0), QStringLiteral("yarım fiş"));
}

// The links are written into the account rows, which the locked writers
// write too: the save waits while another terminal holds the company lock
// instead of writing around it (on a cluster that failed at the commit).
TEST_F(VatLinksForm, SaveWaitsForTheCompanyLock)
{
    EXPECT_TRUE(waitsForCompanyLock(c().db.database(), [&] {
        vardos::VatLinks::save(c().db, {{sale601, 391, 1, 1, 8}}, {}, 1);
    }));
    EXPECT_EQ(linkOf(sale601).section('|', 2, 4), QStringLiteral("391|1|1"));
}

// A refusal during the save leaves every link of the mode as it was, and
// the form open.
TEST_F(VatLinksForm, FailedSaveKeepsTheLinks)
{
    c().db.exec(QStringLiteral("CREATE TRIGGER REFUSE_ONE BEFORE UPDATE ON MASTER1 FOR EACH ROW "
                               "IF NEW.MREF=%1 AND NEW.MKARVY=1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='sunucu reddetti'; END IF")
                    .arg(sale601));
    const QString before = linkOf(c().sales);
    bool stayed = false;
    run(1, [&](TF4TAN7& f) {
        goRow(f, QStringLiteral("601.00001.000001"), 4);
        enter(f, QStringLiteral("391"));
        enter(f, QStringLiteral("1"));
        enter(f, QStringLiteral("1"));
        f.CIKX->click();
        stayed = f.isVisible();
        f.reject();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(linkOf(c().sales), before);
}

} // namespace

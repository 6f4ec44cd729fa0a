#include "platform/db/SqlText.h"
#include "platform/ui/ResultGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/ChartCopy.h"
#include "vardos/periodend/TF4YAR6.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vardos;

namespace {

// Company 2 is the template.
class ChartCopyTest : public TwoCompanyTest {
protected:
    db::Connection& current() { return companies.at(1)->db; }
    qint64 count(db::Connection& c, const QString& sql) { return c.select(sql).integer(0, 0); }
    qint64 accounts(db::Connection& c) { return count(c, QStringLiteral("Select Count(*) from MASTER1")); }
    // The account's name; empty when there is no such account.
    QString name(db::Connection& c, const QString& key)
    {
        const db::ResultSet rs = c.select(QStringLiteral("Select MAD from MASTER1 where M1KEY=") + db::sqlText(key));
        return rs.rowCount() > 0 ? rs.text(0, 0) : QString();
    }
    int copy() { return ChartCopy(current(), source().db).run(); }
};

// Accounts already in the chart keep their name; every template key the
// chart lacks arrives with its codes, level and name and 21 zero period
// rows, whatever its level; a second run finds nothing to add.
TEST_F(ChartCopyTest, CopiesOnlyMissingKeysWithTheirPeriodRows)
{
    current().exec(QStringLiteral("Update MASTER1 set MAD='Kasa Bizim' where M1KEY='TL.100.00001.000001'"));
    current().exec(QStringLiteral("Delete from MASTER1 where M1KEY='TL.600.00001.000001'"));
    source().addAccount(QStringLiteral("TL"), 320, 1, 7, QStringLiteral("Satıcı O'Neil"));
    source().db.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE) "
                                    "values (900,'TL',320,0,0,'K','K',0,1,'TL.320.00000.000000','Satıcılar',2)"));
    const qint64 before = accounts(current());
    const qint64 maxRef = count(current(), QStringLiteral("Select Max(MREF) from MASTER1"));

    EXPECT_EQ(copy(), 3);

    EXPECT_EQ(accounts(current()), before + 3);
    EXPECT_EQ(name(current(), QStringLiteral("TL.100.00001.000001")), QStringLiteral("Kasa Bizim"));
    EXPECT_EQ(name(current(), QStringLiteral("TL.320.00001.000007")), QStringLiteral("Satıcı O'Neil"));
    const db::ResultSet ledger = current().select(
        QStringLiteral("Select MREF,MTL,M11,M12,M13,MTIP,MTIPX,MTIP9,MAD,MAE,DEVB from MASTER1 where M1KEY='TL.320.00000.000000'"));
    ASSERT_EQ(ledger.rowCount(), 1);
    EXPECT_GT(ledger.integer(0, 0), maxRef);
    EXPECT_EQ(ledger.integer(0, 2), 320);
    EXPECT_EQ(ledger.text(0, 5), QStringLiteral("K"));
    EXPECT_EQ(ledger.integer(0, 7), 1);
    EXPECT_EQ(ledger.integer(0, 9), 2);
    // New accounts' MREFs follow the largest one, each with perAccount 0-20.
    const db::ResultSet perAccount = current().select(QStringLiteral(
        "Select M2REF, Count(*), Min(M2SIR), Max(M2SIR), Sum(MBORC)+Sum(MALCK) from MASTER2 where M2REF>%1 group by M2REF")
                                                     .arg(maxRef));
    ASSERT_EQ(perAccount.rowCount(), 3);
    for (int r = 0; r < perAccount.rowCount(); ++r) {
        EXPECT_EQ(perAccount.integer(r, 1), 21);
        EXPECT_EQ(perAccount.integer(r, 2), 0);
        EXPECT_EQ(perAccount.integer(r, 3), 20);
        EXPECT_EQ(perAccount.real(r, 4), 0.0);
    }

    const qint64 periodRows = count(current(), QStringLiteral("Select Count(*) from MASTER2"));
    EXPECT_EQ(copy(), 0);
    EXPECT_EQ(accounts(current()), before + 3);
    EXPECT_EQ(count(current(), QStringLiteral("Select Count(*) from MASTER2")), periodRows);
}

// An empty chart numbers from the start: the first account MREF 1 and its
// period rows M2INC 1-21, the next account's from 22.
TEST_F(ChartCopyTest, EmptyChartStartsAtTheFirstKeys)
{
    current().exec(QStringLiteral("Delete from MASTER1"));
    current().exec(QStringLiteral("Delete from MASTER2"));
    const QString first = source().db.select(QStringLiteral("Select Min(M1KEY) from MASTER1")).text(0, 0);

    EXPECT_EQ(copy(), accounts(source().db));

    EXPECT_EQ(count(current(), QStringLiteral("Select MREF from MASTER1 where M1KEY=") + db::sqlText(first)), 1);
    const db::ResultSet rows =
        current().select(QStringLiteral("Select M2INC, M2SIR from MASTER2 where M2REF=1 order by M2INC"));
    ASSERT_EQ(rows.rowCount(), 21);
    for (int r = 0; r < 21; ++r) {
        EXPECT_EQ(rows.integer(r, 0), r + 1);
        EXPECT_EQ(rows.integer(r, 1), r);
    }
    EXPECT_EQ(count(current(), QStringLiteral("Select Min(M2INC) from MASTER2 where M2REF=2")), 22);
}

// A key the template holds twice becomes one account, not two.
TEST_F(ChartCopyTest, KeyHeldTwiceInTheTemplateIsCopiedOnce)
{
    source().db.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE) values "
                                    "(901,'TL',335,1,1,'D','D',0,30,'TL.335.00001.000001','Personel A',1),"
                                    "(902,'TL',335,1,1,'D','D',0,30,'TL.335.00001.000001','Personel B',1)"));
    EXPECT_EQ(copy(), 1);
    EXPECT_EQ(count(current(), QStringLiteral("Select Count(*) from MASTER1 where M1KEY='TL.335.00001.000001'")), 1);
}

// The copy is one transaction: when the period rows cannot be written, not
// even the accounts inserted before stay.
TEST_F(ChartCopyTest, FailedCopyLeavesTheChartAsItWas)
{
    source().addAccount(QStringLiteral("TL"), 320, 1, 7, QStringLiteral("Satıcı"));
    // Period rows of new accounts are refused; those present pass.
    current().exec(QStringLiteral("Alter table MASTER2 add constraint NOCOPY check (M2REF <= %1)")
                       .arg(count(current(), QStringLiteral("Select Max(MREF) from MASTER1"))));
    const qint64 before = accounts(current());
    EXPECT_THROW(copy(), db::DbError);
    EXPECT_EQ(accounts(current()), before);
}

// The form: a row taken from the list (Enter) becomes the template, "İşlem"
// copies, and afterwards the progress box is hidden and the button back.
TEST_F(ChartCopyTest, FormCopiesFromTheTakenRow)
{
    source().addAccount(QStringLiteral("TL"), 320, 1, 7, QStringLiteral("Satıcı"));
    TF4YAR6 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4yar6 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                 "ŞABLON  FİRMA  TRANSFER  İŞLEMİ"));
    EXPECT_EQ(form.LFIR->text(), QStringLiteral("001   FİRMA 1"));
    EXPECT_EQ(form.AFNO->text(), QStringLiteral("001"));
    EXPECT_EQ(form.Qfirma.recordCount(), 1);
    EXPECT_FALSE(form.AIS->isVisible());

    form.ISLEMClick(); // nothing chosen yet: nothing happens
    EXPECT_EQ(name(current(), QStringLiteral("TL.320.00001.000007")), QString());

    keys::press(form.GRD, Qt::Key_Return);
    EXPECT_EQ(form.SFNO->text(), QStringLiteral("002"));
    EXPECT_EQ(form.SFAD->text(), QStringLiteral("FİRMA 2"));
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|');
    EXPECT_EQ(name(current(), QStringLiteral("TL.320.00001.000007")), QStringLiteral("Satıcı"));
    EXPECT_FALSE(form.AIS->isVisible());
    EXPECT_TRUE(form.ISLEM->isVisible());
    EXPECT_FALSE(module.Mcn1a.isConnected());

    keys::press(form.GRD, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// A template whose database is gone: the server's message, nothing copied,
// and the form ready again.
TEST_F(ChartCopyTest, MissingTemplateDatabaseIsReportedAndTheFormRecovers)
{
    TF4YAR6 form;
    form.show();
    keys::press(form.GRD, Qt::Key_F5);
    source().db.exec(QStringLiteral("Drop database ") + state().DB_KOK + QStringLiteral("002"));
    const qint64 before = accounts(current());
    form.ISLEM->click();
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(accounts(current()), before);
    EXPECT_FALSE(form.AIS->isVisible());
    EXPECT_TRUE(form.ISLEM->isVisible());
    EXPECT_EQ(module.Mcn1.database(), state().DB_KOK + QStringLiteral("001"));
}

// A single company: the list is empty, taking a row and "İşlem" do nothing.
TEST_F(ChartCopyTest, SingleCompanyOffersNoTemplate)
{
    module.Mcn2.exec(QStringLiteral("Delete from PARFIR where PFNO=2"));
    TF4YAR6 form;
    form.show();
    EXPECT_EQ(form.Qfirma.recordCount(), 0);
    form.TAM2->click();
    EXPECT_EQ(form.SFNO->text(), QString());
    const qint64 before = accounts(current());
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(accounts(current()), before);
}

} // namespace

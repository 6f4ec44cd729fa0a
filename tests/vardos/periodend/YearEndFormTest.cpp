#include "tests/support/Keys.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/core/WorkTables.h"
#include "vardos/periodend/DatabaseRename.h"
#include "vardos/periodend/TF4YARDV.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vardos;
using keys::press;

namespace {

constexpr int Y = 2008;
fmt::Money M(double amount) { return fmt::Money::fromDouble(amount); }

// The year-end form over companies of the old year 2008: companies 1 and
// 3 with their databases, 5 the current one.
class YearEndForm : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        for (int no : {1, 3, 5})
            addCompany(no, Y);
        selectCompany(5, Y);
        state().KULLANICI_EK = QStringLiteral("01");
        createWorkTables(module.Mcn3, state().KULLANICI_EK);
        form.show();
    }
    VoucherCompany& c(int no) { return *companies.at(no); }
    bool exists(const QString& database)
    {
        return admin().select(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(database.toLower())).rowCount() > 0;
    }
    QString newStem() const { return prefix + QStringLiteral("2008_Muh"); }

    TF4YARDV form;
};

// The form as the user meets it: captions and presets, the carry panel
// with the companies of PARFIR, "Devir ( Normal ) " marked.
TEST_F(YearEndForm, ShowsTheCarryPanelWithItsPresets)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4yardv ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                 "YILSONU  DEVİR  İŞLEMLERİ"));
    EXPECT_EQ(form.LFIR->text(), QStringLiteral("005  FİRMA 5"));
    EXPECT_EQ(form.AKTIFDB->text(), QStringLiteral("Aktif db  :  ") + state().DB_KOK);
    EXPECT_EQ(form.DBAD->text(), state().DB_KOK);
    EXPECT_EQ(form.ESYIL->text(), QStringLiteral("2008"));
    EXPECT_EQ(form.YNYIL->text(), QStringLiteral("2009"));
    EXPECT_EQ(form.BNO->text(), QStringLiteral("1"));
    EXPECT_EQ(form.ENO->text(), QStringLiteral("5"));
    EXPECT_TRUE(form.PANDEV->isVisible());
    EXPECT_FALSE(form.PANDIR->isVisible());
    EXPECT_FALSE(form.PANTRN->isVisible());
    EXPECT_TRUE(form.RBUT[0]->isChecked());
    EXPECT_EQ(form.RBUT[0]->text(), QStringLiteral("Devir ( Normal ) "));
    EXPECT_EQ(form.stepSet(), 1);
    EXPECT_EQ(form.PANDIR->pos(), QPoint(7, 112));
}

// Keys of the carry panel: Enter and the arrows go between the two company
// boxes, F1 in the end box copies the start, Esc closes.
TEST_F(YearEndForm, CompanyBoxKeys)
{
    form.BNO->setFocus();
    press(form.BNO, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.ENO);
    form.BNO->setText(QStringLiteral("3"));
    press(form.ENO, Qt::Key_F1);
    EXPECT_EQ(form.ENO->text(), QStringLiteral("3"));
    press(form.ENO, Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.BNO);
    press(form.YNYIL, Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.ENO);
    press(form.ENO, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

// The two other panels take the carry panel's place with their presets;
// their keys follow their tables, and Esc or "G E R İ" brings the carry
// panel back before it closes the form.
TEST_F(YearEndForm, RenameAndTransferPanelsWithTheirKeys)
{
    form.RBUT[5]->click();
    EXPECT_EQ(form.stepSet(), 6);
    EXPECT_TRUE(form.PANDIR->isVisible());
    EXPECT_FALSE(form.PANDEV->isVisible());
    EXPECT_EQ(form.ESDB->text(), QStringLiteral("C:\\M\\Muh"));
    EXPECT_EQ(form.YNDB->text(), QStringLiteral("C:\\M\\2008_Muh"));
    EXPECT_EQ(form.BNOX->text(), QStringLiteral("1"));
    EXPECT_EQ(form.ENOX->text(), QStringLiteral("999"));
    EXPECT_EQ(form.focusWidget(), form.BNOX);
    press(form.ENOX, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.ESDB);
    press(form.ESDB, Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.ENOX);
    press(form.ENOX, Qt::Key_Escape);
    EXPECT_TRUE(form.PANDEV->isVisible());
    EXPECT_FALSE(form.PANDIR->isVisible());

    form.RBUT[6]->click();
    EXPECT_TRUE(form.PANTRN->isVisible());
    EXPECT_EQ(form.TESDB->text(), QStringLiteral("Muh"));
    EXPECT_EQ(form.TYNDB->text(), QStringLiteral("2008_Muh"));
    EXPECT_EQ(form.TESYL->text(), QStringLiteral("2007"));
    EXPECT_EQ(form.TYNYL->text(), QStringLiteral("2008"));
    EXPECT_EQ(form.TBNOX->text(), QStringLiteral("5"));
    EXPECT_EQ(form.TENOX->text(), QStringLiteral("5"));
    EXPECT_FALSE(form.KODYOK->isVisible());
    EXPECT_EQ(form.CYER->currentText(), QStringLiteral("C"));
    EXPECT_EQ(form.CYER->count(), 23);
    EXPECT_EQ(form.CYER->findText(QStringLiteral("Q")), -1);
    EXPECT_EQ(form.focusWidget(), form.TESDB);
    // Up from the new name goes back to the old name, from the start
    // number to the new name.
    for (const auto& [from, key, to] : {std::tuple{form.TYNDB, Qt::Key_Up, form.TESDB},
                                        std::tuple{form.TBNOX, Qt::Key_Up, form.TYNDB},
                                        std::tuple{form.TYNYL, Qt::Key_Down, form.TBNOX},
                                        std::tuple{form.TENOX, Qt::Key_Return, form.TESDB}}) {
        press(from, key);
        EXPECT_EQ(form.focusWidget(), to) << from->objectName().toStdString();
    }
    form.CIKX->click();
    EXPECT_TRUE(form.PANDEV->isVisible());
    EXPECT_TRUE(form.isVisible());
    form.CIKX->click();
    EXPECT_FALSE(form.isVisible());
}

// A carry through the form: the current company is carried with the
// others, the refused ones are named, and the form is ready again.
TEST_F(YearEndForm, CarryRunNamesTheRefusedCompanies)
{
    module.Mcn2.exec(QStringLiteral("update PARFIR set PFYIL=2009 where PFNO=3"));
    form.ISLEM->click();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Firma  -  003 :  çalışma yılı 2009 , 2008 değil  -  devir yapılmadı")}));
    EXPECT_EQ(scalar(state().DB_KOK + QStringLiteral("001"), QStringLiteral("select PRYIL from PARAM1")), 2009);
    EXPECT_EQ(scalar(state().DB_KOK + QStringLiteral("005"), QStringLiteral("select PRYIL from PARAM1")), 2009);
    EXPECT_EQ(scalar(state().DB_KOK + QStringLiteral("003"), QStringLiteral("select PRYIL from PARAM1")), Y);
    EXPECT_EQ(module.Mcn1.database(), state().DB_KOK + QStringLiteral("005"));
    EXPECT_TRUE(form.E1->text().isEmpty());
    EXPECT_EQ(form.focusWidget(), form.BNO);

    // Into any year but the next the carry is refused before it starts.
    dialogs.clear();
    form.YNYIL->setText(QStringLiteral("2011"));
    form.ISLEM->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("!!  Yeni YIL, Aktif YIL'ın bir sonraki yılı olmalı ....")}));
}

// The rename over 1-3 with only 001 and 003 present moves both databases
// with every table and row; the current company's database and a name
// already taken are refused and reported, nothing of them moved.
TEST_F(YearEndForm, RenameMovesTheDatabasesThroughTheServer)
{
    c(1).db.exec(QStringLiteral("Update MASTER1 set MAD='O''Neil' where MREF=%1").arg(c(1).customer));
    const qint64 tables = c(1).db.tables().size();
    const qint64 accounts = c(1).count(QStringLiteral("select count(*) from MASTER1"));
    form.RBUT[5]->click();
    form.ESDB->setText(QStringLiteral("C:\\M\\") + state().DB_KOK);
    form.YNDB->setText(QStringLiteral("C:\\M\\") + newStem());
    form.ENOX->setText(QStringLiteral("3"));
    form.DBISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(form.E11->text(), QStringLiteral("  003"));
    EXPECT_EQ(form.E12->text(), QStringLiteral("  003"));
    for (int no : {1, 3}) {
        EXPECT_FALSE(exists(state().DB_KOK + threeDigits(no)));
        EXPECT_TRUE(exists(newStem() + threeDigits(no)));
    }
    const QString moved = newStem() + QStringLiteral("001");
    EXPECT_EQ(scalar(moved, QStringLiteral("select count(*) from information_schema.TABLES where TABLE_SCHEMA=database()")), tables);
    EXPECT_EQ(scalar(moved, QStringLiteral("select count(*) from MASTER1")), accounts);
    EXPECT_EQ(scalar(moved, QStringLiteral("select count(*) from MASTER1 where MAD='O''Neil'")), 1);

    // 005 is the current company; 004 would land on a name in use.
    c(5).db.exec(QStringLiteral("CREATE DATABASE `%1`").arg(state().DB_KOK + QStringLiteral("004")));
    c(5).db.exec(QStringLiteral("CREATE TABLE `%1`.T (A int)").arg(state().DB_KOK + QStringLiteral("004")));
    c(5).db.exec(QStringLiteral("CREATE DATABASE `%1`").arg(newStem() + QStringLiteral("004")));
    form.BNOX->setText(QStringLiteral("1"));
    form.ENOX->setText(QStringLiteral("6"));
    form.DBISLEM->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().at(0).contains(QStringLiteral("yeni ad kullanılıyor"))) << dialogs.texts().at(0).toStdString();
    EXPECT_TRUE(dialogs.texts().at(0).contains(QStringLiteral("aktif firmanın DBase i"))) << dialogs.texts().at(0).toStdString();
    EXPECT_TRUE(exists(state().DB_KOK + QStringLiteral("004")));
    EXPECT_TRUE(exists(state().DB_KOK + QStringLiteral("005")));
    EXPECT_EQ(form.E11->text(), QStringLiteral("  006"));
    EXPECT_TRUE(form.E12->text().isEmpty());
    EXPECT_EQ(module.Mcn1.database(), state().DB_KOK + QStringLiteral("005"));
}

// Typed names are plain names only: a quote or a blank refuses the run.
TEST_F(YearEndForm, RenameRefusesNamesThatAreNotPlain)
{
    form.RBUT[5]->click();
    form.ESDB->setText(QStringLiteral("C:\\M\\") + state().DB_KOK);
    form.YNDB->setText(QStringLiteral("C:\\M\\x`; DROP"));
    form.ENOX->setText(QStringLiteral("3"));
    form.DBISLEM->click();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(exists(state().DB_KOK + QStringLiteral("001")));
}

// The transfer of one company: the old customer account (opening debit
// 100, months 50 debit and 300 credit) gives a work row of 0/150 and the
// new account opening credit 150 in its card and slot 0; a balanced old
// account gives no row and its new account keeps its opening amounts; a
// key the new database lacks is listed at the end.
TEST_F(YearEndForm, TransferWritesTheOldBalancesIntoTheNewDatabase)
{
    VoucherCompany fresh(newStem() + QStringLiteral("001"), Y + 1);
    VoucherCompany& old = c(1);
    old.db.exec(QStringLiteral("Update MASTER1 set DEVB=100, MAD='Ahmet''e Ltd.' where MREF=%1").arg(old.customer));
    old.db.exec(QStringLiteral("Update MASTER2 set MBORC=50 where M2REF=%1 and M2SIR=2").arg(old.customer));
    old.db.exec(QStringLiteral("Update MASTER2 set MALCK=300 where M2REF=%1 and M2SIR=12").arg(old.customer));
    old.db.exec(QStringLiteral("Update MASTER2 set MBORC=300 where M2REF=%1 and M2SIR=13").arg(old.customer));
    const qint64 onlyOld = old.addAccount(QStringLiteral("TL"), 320, 1, 1, QStringLiteral("Satıcılar"));
    old.db.exec(QStringLiteral("Update MASTER1 set DEVA=12.34 where MREF=%1").arg(onlyOld));
    fresh.db.exec(QStringLiteral("Update MASTER1 set DEVB=77 where MREF=%1").arg(fresh.bank));

    form.RBUT[6]->click();
    form.TESDB->setText(state().DB_KOK);
    form.TYNDB->setText(newStem());
    form.TBNOX->setText(QStringLiteral("1"));
    form.TENOX->setText(QStringLiteral("2"));
    form.TRN_ISLEM->click();

    const db::ResultSet rows = module.Mcn3.select(QStringLiteral("select KHESKOD, KBORC, KALCK, KHESAD, KHESREF from VLIS01 order by KSIR"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, 0), QStringLiteral("TL.120.00001.000001"));
    EXPECT_EQ(rows.money(0, 1), M(0));
    EXPECT_EQ(rows.money(0, 2), M(150));
    EXPECT_EQ(rows.text(0, 3), QStringLiteral("Ahmet'e Ltd."));
    EXPECT_EQ(rows.integer(0, 4), old.customer);
    EXPECT_EQ(fresh.column(fresh.customer, QStringLiteral("DEVB")), M(0));
    EXPECT_EQ(fresh.column(fresh.customer, QStringLiteral("DEVA")), M(150));
    EXPECT_EQ(fresh.slot(fresh.customer, 0), (SlotTotals{M(0), M(150), {}, {}}));
    EXPECT_EQ(fresh.column(fresh.bank, QStringLiteral("DEVB")), M(77));
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("[  !!    bu kod yeni  DBase de tanımlı degil   ]\n\n001 :  TL.320.00001.000001")}));
    EXPECT_FALSE(form.KODYOK->isVisible());
    EXPECT_TRUE(form.TE11->text().isEmpty());
    EXPECT_EQ(module.Mcn1.database(), state().DB_KOK + QStringLiteral("005"));
    // The old database is only read.
    EXPECT_EQ(old.column(old.customer, QStringLiteral("DEVB")), M(100));

    // Old and new the same is refused.
    dialogs.clear();
    form.TYNDB->setText(state().DB_KOK.toLower());
    form.TRN_ISLEM->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("!!  Eski ve yeni DBase adı aynı olamaz ....")}));
}

} // namespace

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/Keys.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/accounts/AccountCard.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/accounts/TF4TAN3.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::TF4TAN3;

// A company database made as the company selection makes it, and the card
// shown through the modal runner with a script.
class AccountCardForm : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        vardos::ProgramState& s = vardos::state();
        s.FIRMA_NO = 7;
        s.FIRMA_ADI = QStringLiteral("ABC");
        s.CALISMA_YILI = 2009;
        s.FIRMA_SECILDI = 1;
        s.SUNUCU_YOLU = folder();
        database = prefix + QStringLiteral("MUH007");
        admin().exec(QStringLiteral("Create Database ") + database);
        module.reconnect(module.Mcn1, database);
        vardos::createCompanyTables(module.Mcn1);
        vardos::writeCompanyDefaults(module.Mcn1, s);
    }
    void TearDown() override
    {
        vardos::setDM(nullptr);
        ShellTest::TearDown();
    }
    qint64 count(const QString& sql) { return scalar(database, sql); }
    qint64 refOf(const QString& key) { return count(QStringLiteral("select MREF from MASTER1 where M1KEY='%1'").arg(key)); }

    // Shows the card and runs the script on it.
    void runCard(const std::function<void(TF4TAN3&)>& script)
    {
        scripts.on(QStringLiteral("TF4TAN3"), [script](QDialog& d) { script(static_cast<TF4TAN3&>(d)); });
        TF4TAN3 form;
        ui::runModal(form);
    }

    QString database;
};

// Types the three code boxes as a person would, Enter after each, which
// leaves the focus in the name box (and so runs the key look-up).
void typeCode(TF4TAN3& f, const QString& main, const QString& first, const QString& second)
{
    keys::type(f.E11, main);
    keys::press(f.E11, Qt::Key_Return);
    keys::type(f.E12, first);
    keys::press(f.E12, Qt::Key_Return);
    keys::type(f.E13, second);
    keys::press(f.E13, Qt::Key_Return);
}

void typeAccount(TF4TAN3& f, const QString& main, const QString& first, const QString& second, const QString& name)
{
    typeCode(f, main, first, second);
    keys::type(f.ED2, name);
}

void saveAccount(TF4TAN3& f, const QString& main, const QString& first, const QString& second, const QString& name)
{
    typeAccount(f, main, first, second, name);
    keys::press(f.ED2, Qt::Key_F5);
}

TEST_F(AccountCardForm, NewPostingAccountGetsOneRowAndItsPeriodRows)
{
    runCard([](TF4TAN3& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4tan3 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  PLANI  TANITIM"));
        EXPECT_EQ(f.CBR->currentText(), QStringLiteral("TL"));
        typeAccount(f, QStringLiteral("600"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("YURT İÇİ SATIŞLAR"));
        EXPECT_EQ(f.cardState(), 1);
        keys::press(f.ED2, Qt::Key_F5);
        EXPECT_EQ(f.cardState(), 0);
        EXPECT_TRUE(f.E11->text().isEmpty());
        EXPECT_EQ(f.LSONH->text(), QStringLiteral("[ 600.00001.000001 ]"));
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.600.00001.000001' and MTL='TL' and M11=600 and M12=1 "
                                   "and M13=1 and MTIP='D' and MTIPX='D' and MTIP9=30 and MAE=1 and MAD='YURT İÇİ SATIŞLAR' and MZIN=1")),
              1);
    const qint64 ref = refOf(QStringLiteral("TL.600.00001.000001"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 21);
    EXPECT_EQ(count(QStringLiteral("select count(distinct M2SIR) from MASTER2 where M2REF=%1 and M2SIR between 0 and 20").arg(ref)), 21);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1 and (MBORC<>0 or MALCK<>0 or MDO1<>0 or MDO2<>0)").arg(ref)), 0);
    // The next posting account takes the next running number.
    runCard([](TF4TAN3& f) { saveAccount(f, "600", "1", "2", "İHRACAT"); });
    EXPECT_EQ(count(QStringLiteral("select MZIN from MASTER1 where M1KEY='TL.600.00001.000002'")), 2);
}

// Which codes make which keys, and which are refused before anything is
// written: a part longer than its width would shift the key's later parts,
// which other forms cut from the key by position.
TEST_F(AccountCardForm, CodeBoxesMakeTheKeyOrAreRefused)
{
    struct Case {
        QString main, first, second, key, message;
    };
    const QList<Case> cases{
        {"5", "", "", "TL.005.00000.000000", {}},
        {" 120 ", "1", "12", "TL.120.00001.000012", {}},
        {"120", "000001", "", "TL.120.00001.000000", {}},
        {"120", "123456", "", {}, "1. ALT HESAP KODU EN ÇOK 5 HANELİ OLABİLİR ...... "},
        {"120", "1", "1234567", {}, "2. ALT HESAP KODU EN ÇOK 6 HANELİ OLABİLİR ...... "},
        {"1200", "", "", {}, "ANA HESAP KODU EN ÇOK 3 HANELİ OLABİLİR ...... "},
        {"12A", "", "", {}, "ANA HESAP KODU YALNIZ RAKAMLARDAN OLUŞMALIDIR ...... "},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        const qint64 before = count(QStringLiteral("select count(*) from MASTER1"));
        runCard([&](TF4TAN3& f) {
            saveAccount(f, c.main, c.first, c.second, QStringLiteral("DENEME"));
        });
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << c.main.toStdString();
            EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='%1' and MAD='DENEME'").arg(c.key)), 1)
                << c.key.toStdString();
        } else {
            EXPECT_EQ(dialogs.texts().value(0), c.message);
            EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1")), before) << c.message.toStdString();
        }
    }
}

// A new card without a main code or a name is let go without a word.
TEST_F(AccountCardForm, NewCardWithoutNameOrMainCodeIsDiscarded)
{
    const qint64 before = count(QStringLiteral("select count(*) from MASTER1"));
    runCard([](TF4TAN3& f) {
        saveAccount(f, "600", "1", "1", "");
        EXPECT_EQ(f.cardState(), 0);
        EXPECT_TRUE(f.E11->text().isEmpty());
        saveAccount(f, "", "1", "1", "ADI VAR");
        EXPECT_EQ(f.cardState(), 0);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1")), before);
}

// F10 after a save proposes the code that follows the one just saved.
TEST_F(AccountCardForm, F10ProposesTheCodeAfterTheLastSave)
{
    struct Case {
        QString main, first, second;
        int level;
        QString e11, e12, e13;
    };
    const QList<Case> cases{
        {"120", "1", "5", 3, "120", "1", "6"},
        {"121", "", "", 0, "122", "", ""},
        {"320", "4", "", 1, "320", "5", ""},
    };
    for (const Case& c : cases) {
        runCard([&](TF4TAN3& f) {
            typeAccount(f, c.main, c.first, c.second, QStringLiteral("HESAP"));
            f.CB1->setCurrentIndex(c.level);
            keys::press(f.ED2, Qt::Key_F5);
            f.E11->setFocus();
            keys::press(f.E11, Qt::Key_F10);
            EXPECT_EQ(f.E11->text(), c.e11);
            EXPECT_EQ(f.E12->text(), c.e12);
            EXPECT_EQ(f.E13->text(), c.e13);
            EXPECT_EQ(f.cardState(), 1) << "the proposal is looked up as a new key";
            // "+" and Enter in the main-code box propose the same.
            f.E11->clear();
            keys::type(f.E11, QStringLiteral("+"));
            keys::press(f.E11, Qt::Key_Return);
            EXPECT_EQ(f.E11->text(), c.e11);
            EXPECT_EQ(f.E12->text(), c.e12);
            EXPECT_EQ(f.E13->text(), c.e13);
        });
    }
}

// F2 in the second sub-code box proposes one after the last one under the
// main code and first sub-code.
TEST_F(AccountCardForm, F2ProposesTheNextSecondSubCode)
{
    runCard([](TF4TAN3& f) {
        saveAccount(f, QStringLiteral("120"), QStringLiteral("1"), QStringLiteral("41"), QStringLiteral("A"));
        typeCode(f, QStringLiteral("120"), QStringLiteral("1"), QString());
        f.E13->setFocus();
        keys::press(f.E13, Qt::Key_F2);
        EXPECT_EQ(f.E13->text(), QStringLiteral("42"));
        f.CIKX->click();
    });
    runCard([](TF4TAN3& f) {
        keys::type(f.E11, QStringLiteral("150"));
        keys::type(f.E12, QStringLiteral("3"));
        keys::press(f.E13, Qt::Key_F2);
        EXPECT_EQ(f.E13->text(), QStringLiteral("1"));
    });
}

TEST_F(AccountCardForm, AccountWithOpeningDebitIsNotDeleted)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "600", "1", "2", "SATIŞ"); });
    const qint64 ref = refOf(QStringLiteral("TL.600.00001.000002"));
    admin().exec(QStringLiteral("update %1.MASTER1 set DEVB=10 where MREF=%2").arg(database).arg(ref));
    runCard([](TF4TAN3& f) {
        typeCode(f, "600", "1", "2");
        EXPECT_EQ(f.cardState(), 3);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("SATIŞ"));
        keys::press(f.ED2, Qt::Key_F9);
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("!!. HESAP  AKTİF.  iPTAL EDEMEZSİNİZ ...... ")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1").arg(ref)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 21);
}

// Period amounts and voucher rows count as movement too.
TEST_F(AccountCardForm, AccountWithPostingsOrVoucherRowsIsNotDeleted)
{
    const QStringList marks{QStringLiteral("update %1.MASTER2 set MALCK=5 where M2REF=%2 and M2SIR=3"),
                            QStringLiteral("insert into %1.MASHAR (HINC,HESREF) values (1,%2)")};
    for (const QString& mark : marks) {
        runCard([](TF4TAN3& f) { saveAccount(f, "610", "1", "1", "İADE"); });
        const qint64 ref = refOf(QStringLiteral("TL.610.00001.000001"));
        admin().exec(mark.arg(database).arg(ref));
        dialogs.clear();
        runCard([](TF4TAN3& f) {
            typeCode(f, "610", "1", "1");
            keys::press(f.ED2, Qt::Key_F9);
        });
        EXPECT_EQ(dialogs.texts().value(0), vardos::activeAccountMessage()) << mark.toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1").arg(ref)), 1);
        admin().exec(QStringLiteral("delete from %1.MASTER1 where MREF=%2").arg(database).arg(ref));
        admin().exec(QStringLiteral("delete from %1.MASTER2 where M2REF=%2").arg(database).arg(ref));
        admin().exec(QStringLiteral("delete from %1.MASHAR").arg(database));
    }
}

TEST_F(AccountCardForm, AccountWithoutMovementIsDeletedWithItsPeriodRows)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "600", "1", "3", "SATIŞ"); });
    const qint64 ref = refOf(QStringLiteral("TL.600.00001.000003"));
    ASSERT_GT(ref, 0);
    // No first: nothing goes.
    dialogs.answer(false);
    runCard([](TF4TAN3& f) {
        typeCode(f, "600", "1", "3");
        keys::press(f.ED2, Qt::Key_F9);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1").arg(ref)), 1);
    dialogs.clear();
    dialogs.answer(true);
    runCard([](TF4TAN3& f) {
        typeCode(f, "600", "1", "3");
        keys::press(f.ED2, Qt::Key_F9);
        EXPECT_EQ(f.cardState(), 0);
    });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("KAYIT SİLİNSİN Mİ ?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral(" KAYIT  SİLİNECEK  "));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1").arg(ref)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 0);
}

TEST_F(AccountCardForm, CounterpartyCardUnder120GetsTheDerivedCode)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "120", "7", "", "ALICI ANONİM");
        EXPECT_TRUE(f.counterpartyFlag());
        EXPECT_FALSE(f.Lkr1->isHidden());
        keys::press(f.ED2, Qt::Key_F5);
    });
    const qint64 ref = refOf(QStringLiteral("TL.120.00007.000000"));
    ASSERT_GT(ref, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and MBAKOD='1207' and MVERNO='.' and MBATIP1=1 "
                                   "and MBAREF=MREF and MBAUNV='ALICI ANONİM' and MTCKM=''").arg(ref)),
              1);
}

// Without a name the counterparty data of a qualifying card is not kept.
TEST_F(AccountCardForm, IncompleteCounterpartyDataIsNotStored)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "1", "20", "", "KART"); });
    const qint64 ref = refOf(QStringLiteral("TL.001.00020.000000"));
    runCard([](TF4TAN3& f) {
        typeCode(f, "1", "20", "");
        f.ED2->clear();
        keys::press(f.ED2, Qt::Key_Return);
        keys::type(f.ED3, QStringLiteral("K20"));
        keys::press(f.ED3, Qt::Key_Return);
        keys::type(f.ED4, QStringLiteral("12345678901"));
        keys::press(f.ED4, Qt::Key_F5);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and MBATIP1=0 and MBAKOD='' and MVERNO='' and MTCKM=''").arg(ref)), 1);
}

TEST_F(AccountCardForm, PlusProposesTheCodeAfterTheLastCounterpartyCode)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "1", "11", "", "ZEKİ KAYA");
        keys::press(f.ED2, Qt::Key_Return);
        keys::type(f.ED3, QStringLiteral("ZK0099"));
        keys::press(f.ED3, Qt::Key_F5);
        EXPECT_EQ(f.lastCounterpartyCode(), QStringLiteral("ZK0099"));

        typeAccount(f, "1", "12", "", "ZERRİN KOÇ");
        keys::press(f.ED2, Qt::Key_Return);
        keys::type(f.ED3, QStringLiteral("+"));
        keys::press(f.ED3, Qt::Key_Return);
        EXPECT_EQ(f.ED3->text(), QStringLiteral("ZK0100"));
        // "-" counts down from the last code.
        f.ED3->clear();
        keys::type(f.ED3, QStringLiteral("-"));
        keys::press(f.ED3, Qt::Key_F10);
        EXPECT_EQ(f.ED3->text(), QStringLiteral("ZK0098"));
        keys::press(f.ED3, Qt::Key_F5);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.001.00011.000000' and MBAKOD='ZK0099' and MBATIP1=1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.001.00012.000000' and MBAKOD='ZK0098'")), 1);
}

// The key is checked right before the insert: a second card that looked
// the key up before the first one saved it does not add a second account.
TEST_F(AccountCardForm, SameKeySavedTwiceMakesOneAccount)
{
    runCard([&](TF4TAN3& first) {
        typeAccount(first, "600", "1", "9", "BİRİNCİ");
        ASSERT_EQ(first.cardState(), 1);
        runCard([](TF4TAN3& second) { saveAccount(second, "600", "1", "9", "İKİNCİ"); });
        first.activateWindow();
        keys::press(first.ED2, Qt::Key_F5);
        EXPECT_EQ(first.ED2->text(), QStringLiteral("BİRİNCİ")) << "what was typed stays";
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.600.00001.000009'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.600.00001.000009' and MAD='İKİNCİ'")), 1);
    EXPECT_EQ(dialogs.texts(), QStringList{vardos::keyTakenMessage(QStringLiteral("TL.600.00001.000009"))});
}

// A new key whose code is changed after the look-up is looked up again,
// so an existing account is read, not inserted a second time.
TEST_F(AccountCardForm, CodeChangedAfterTheLookUpIsLookedUpAgain)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "700", "", "", "YENİ");
        ASSERT_EQ(f.cardState(), 1);
        f.E11->setFocus();
        f.E11->selectAll();
        keys::type(f.E11, QStringLiteral("100"));
        keys::type(f.E12, QStringLiteral("1"));
        keys::type(f.E13, QStringLiteral("1"));
        f.ED2->setFocus();
        EXPECT_EQ(f.cardState(), 3);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
        keys::press(f.ED2, Qt::Key_F5);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.100.00001.000001'")), 1);
}

// Saving straight from the changed code box saves under the new code.
TEST_F(AccountCardForm, CodeChangedAfterTheLookUpSavesUnderTheNewCode)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "700", "", "", "YENİ");
        f.E11->setFocus();
        keys::press(f.E11, Qt::Key_Backspace);
        keys::type(f.E11, QStringLiteral("1"));
        keys::press(f.E11, Qt::Key_F5);
        EXPECT_EQ(f.cardState(), 0);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.701.00000.000000' and MAD='YENİ'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.700.00000.000000'")), 0);
}

TEST_F(AccountCardForm, QuotesInTextsAreData)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "320", "3", "", "O'NEİL LTD");
        keys::press(f.ED2, Qt::Key_Return);
        keys::type(f.ED3, QStringLiteral("S'3"));
        keys::press(f.ED3, Qt::Key_Return);
        keys::press(f.ED4, Qt::Key_Return);
        keys::type(f.ED5, QStringLiteral("Ahmet'in sokağı"));
        keys::press(f.ED5, Qt::Key_F5);
    });
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.320.00003.000000' and MAD='O\\'NEİL LTD' "
                                   "and MBAKOD='S\\'3' and MADR1='Ahmet\\'in sokağı' and MBATIP1=1")),
              1);
}

// Every box of the card that feeds a column takes at most that column's
// width: typing past it keeps the width, and the saved row holds exactly
// what the boxes show, so nothing is cut silently on saving.
TEST_F(AccountCardForm, EveryBoxStopsAtItsColumnWidth)
{
    struct Box {
        QLineEdit* TF4TAN3::*box;
        const char* column;
    };
    const Box boxes[] = {{&TF4TAN3::ED2, "MAD"},   {&TF4TAN3::ED3, "MBAKOD"}, {&TF4TAN3::ED4, "MVERNO"},
                         {&TF4TAN3::ED5, "MADR1"}, {&TF4TAN3::ED6, "MADR2"},  {&TF4TAN3::ED7, "MILCE"},
                         {&TF4TAN3::ED8, "MILI"},  {&TF4TAN3::ED9, "MAIL1"},  {&TF4TAN3::ED10, "MAIL2"},
                         {&TF4TAN3::ED11, "MTEL1"}};
    QStringList shown;
    runCard([&](TF4TAN3& f) {
        typeCode(f, "320", "3", "");
        for (const Box& b : boxes) {
            keys::type(f.*b.box, longText(90));
            shown << (f.*b.box)->text();
            keys::press(f.*b.box, Qt::Key_Return);
        }
        keys::press(f.ED11, Qt::Key_F5);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(shown.size(), std::size(boxes));
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        const QString column = QString::fromLatin1(boxes[i].column);
        EXPECT_EQ(shown[i], longText(columnWidth(database, QStringLiteral("MASTER1"), column))) << boxes[i].column;
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.320.00003.000000' and %1=%2")
                            .arg(column, db::sqlText(shown[i]))),
                  1)
            << boxes[i].column;
    }
}

// Entering a counterparty box of an account that does not qualify warns and
// goes back to the name.
TEST_F(AccountCardForm, CounterpartyBoxesOfOtherAccountsWarn)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "600", "1", "1", "SATIŞ");
        EXPECT_FALSE(f.counterpartyFlag());
        f.ED3->setFocus();
        EXPECT_TRUE(f.ED2->hasFocus());
    });
    EXPECT_EQ(dialogs.texts().value(0), vardos::counterpartyWarning());
}

TEST_F(AccountCardForm, DuplicateCounterpartyCodeWarnsButSaves)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "1", "30", "", "İKİZ");
        keys::press(f.ED2, Qt::Key_Return);
        keys::type(f.ED3, QStringLiteral("Z3"));
        keys::press(f.ED3, Qt::Key_Return);
        EXPECT_TRUE(f.ED3->hasFocus());
        keys::press(f.ED3, Qt::Key_F5);
    });
    const QString warning = vardos::duplicateCodeWarning(QStringLiteral("TL.001.00003.000000"), QStringLiteral("Zz"));
    EXPECT_TRUE(dialogs.texts().contains(warning)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MBAKOD='Z3'")), 2);
}

// The list opened with empty code boxes loads its first account at once;
// a letter jumps to the first name with it, Enter takes it.
TEST_F(AccountCardForm, LookUpListLoadsTheChosenAccount)
{
    runCard([](TF4TAN3& f) {
        f.E11->setFocus();
        keys::press(f.E11, Qt::Key_Up);
        EXPECT_FALSE(f.LPEN2->isHidden());
        EXPECT_TRUE(f.BUL2->isHidden());
        EXPECT_EQ(f.Lgg->text(), QStringLiteral("F1 - Kod"));
        EXPECT_EQ(f.cardState(), 3);
        EXPECT_EQ(f.E11->text(), QStringLiteral("1"));
        EXPECT_EQ(f.E12->text(), QStringLiteral("1"));
        EXPECT_EQ(f.DG2->datasetModel()->displayText(0, 0), QStringLiteral("TL.001.00001"));
        keys::type(f.DG2, QStringLiteral("K"));
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
        EXPECT_EQ(f.E11->text(), QStringLiteral("100"));
        keys::press(f.DG2, Qt::Key_F1);
        EXPECT_EQ(f.Lgg->text(), QStringLiteral("F1 - Kod / ad"));
        keys::press(f.DG2, Qt::Key_Return);
        EXPECT_TRUE(f.LPEN2->isHidden());
        EXPECT_TRUE(f.ED2->hasFocus());
        EXPECT_EQ(f.cardState(), 3);
    });
}

// The third order lists by name and searches the typed start of a name,
// without regard to Turkish letter case.
TEST_F(AccountCardForm, LookUpByNameInTheThirdOrder)
{
    runCard([](TF4TAN3& f) {
        saveAccount(f, "320", "9", "", "ışık ticaret");
        saveAccount(f, "320", "8", "", "zeytin ltd");
    });
    runCard([](TF4TAN3& f) {
        f.BUL2->click();
        f.RBUT3->click();
        EXPECT_EQ(f.Lgg->text(), QStringLiteral("F1 - Hesap adı"));
        // By name "ışık" comes first and is on the card at once.
        EXPECT_EQ(f.ED2->text(), QStringLiteral("ışık ticaret"));
        keys::press(f.DG2, Qt::Key_F3);
        EXPECT_TRUE(f.EG2->hasFocus());
        EXPECT_TRUE(f.ED2->text().isEmpty());
        keys::type(f.EG2, QStringLiteral("ZE"));
        EXPECT_EQ(f.ED2->text(), QStringLiteral("zeytin ltd"));
        EXPECT_EQ(f.E12->text(), QStringLiteral("8"));
        keys::type(f.EG2, QStringLiteral("X"));
        EXPECT_EQ(f.ED2->text(), QStringLiteral("zeytin ltd")) << "no name begins so: the list stays";
        keys::press(f.EG2, Qt::Key_F1);
        EXPECT_EQ(f.Lgg->text(), QStringLiteral("F1 - Kod"));
        EXPECT_TRUE(f.RBUT1->isChecked());
    });
}

TEST_F(AccountCardForm, LookUpSearchesTheMainCodeAsShown)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "5", "", "", "BEŞ"); });
    runCard([](TF4TAN3& f) {
        keys::type(f.E11, QStringLiteral("5"));
        keys::press(f.E11, Qt::Key_F3);
        EXPECT_EQ(f.EG2->text(), QStringLiteral("005"));
        EXPECT_EQ(f.ED2->text(), QStringLiteral("BEŞ"));
        keys::press(f.EG2, Qt::Key_Escape);
        EXPECT_TRUE(f.LPEN2->isHidden());
        EXPECT_EQ(f.cardState(), 0);
        EXPECT_TRUE(f.E11->text().isEmpty());
    });
}

// Moving through the chart saves the card first; a counterparty card's data
// is never carried into the next account.
TEST_F(AccountCardForm, NavigationReadsEachAccountWithItsOwnData)
{
    runCard([](TF4TAN3& f) {
        saveAccount(f, "600", "1", "1", "SATIŞ");
        keys::press(f.E11, Qt::Key_PageUp);
        EXPECT_EQ(f.cardState(), 3);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Zz"));
        EXPECT_EQ(f.ED3->text(), QStringLiteral("Z1"));
        f.NBU99->click();
        EXPECT_EQ(f.ED2->text(), QStringLiteral("SATIŞ"));
        EXPECT_TRUE(f.ED3->text().isEmpty());
        keys::press(f.ED2, Qt::Key_PageDown);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
        keys::press(f.ED2, Qt::Key_PageDown);
        EXPECT_EQ(f.ED3->text(), QStringLiteral("Z10"));
        keys::press(f.ED2, Qt::Key_PageUp);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
        keys::press(f.ED2, Qt::Key_PageUp);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("SATIŞ"));
        EXPECT_TRUE(f.ED3->text().isEmpty());
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.100.00001.000001' and MBAKOD is not null and MBAKOD<>''")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MBAKOD='Z10'")), 1);
}

TEST_F(AccountCardForm, TemplateAddsLedgerAccountsOnceAndUpdatesTheRest)
{
    writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("100 KASA\r\n120 ALICILAR\r\n12X BOZUK\r\n"
                                                                    "600-YURT İÇİ SATIŞLAR\r\n"),
                                                     sys::CodePage::Windows1254));
    const qint64 before = count(QStringLiteral("select count(*) from MASTER1"));
    const qint64 periodRows = count(QStringLiteral("select count(*) from MASTER2"));
    for (int run = 0; run < 2; ++run) {
        dialogs.clear();
        // The second run with another unit shown still finds the "TL" ledgers.
        runCard([run](TF4TAN3& f) {
            if (run == 1)
                f.CBR->setCurrentIndex(1);
            f.SABLON->click();
            // The card shows the first account of the unit shown; "US" has none.
            EXPECT_EQ(f.cardState(), run == 0 ? 3 : 0);
            EXPECT_EQ(f.codeLock(), run == 0 ? 1 : 0);
        });
        EXPECT_EQ(dialogs.texts(), QStringList{vardos::unreadableLinesMessage({{QStringLiteral("HPL.TXT"), 3}})});
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1")), before + 3) << run;
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.600.00000.000000' and MAE=2 and MTIP='K' and MTIP9=1 and MAD='YURT İÇİ SATIŞLAR'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2")), periodRows);
}

// On a terminal the server path is the server's address, no folder: the
// "Şablon " button reads HPL.TXT from the program folder, where the
// company check reads it too.
TEST_F(AccountCardForm, TemplateOnATerminalComesFromTheProgramFolder)
{
    vardos::state().SUNUCU_YOLU = QStringLiteral("192.168.1.10");
    writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("120 ALICILAR\r\n"), sys::CodePage::Windows1254));
    const qint64 before = count(QStringLiteral("select count(*) from MASTER1"));
    runCard([](TF4TAN3& f) { f.SABLON->click(); });
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1")), before + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.120.00000.000000' and MAD='ALICILAR'")), 1);
}

// A ledger key the user made a posting account stays one for every list
// that selects posting accounts: the template sets the level letters,
// name, sign and reference, not the posting level.
TEST_F(AccountCardForm, TemplateKeepsARaisedPostingAccountPosting)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "120", "", "", "ALICILAR TOPLU"); });
    const qint64 ref = refOf(QStringLiteral("TL.120.00000.000000"));
    ASSERT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and MTIP9=30").arg(ref)), 1);
    writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("120 ALICILAR\r\n"), sys::CodePage::Windows1254));
    runCard([](TF4TAN3& f) { f.SABLON->click(); });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and MTIP='K' and MTIPX='K' and MZIN=0 "
                                   "and MAD='ALICILAR' and MAE=1 and MTIP9=30").arg(ref)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 21);
}

// The running number is computed, not typed: an account whose stored
// number differs from the one its card shows (a ledger key raised by hand,
// then set back by the template) takes the shown one at its next save,
// even when only its name was corrected.
TEST_F(AccountCardForm, SaveLeavesTheRunningNumberTheCardShows)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "120", "", "", "ALICILAR TOPLU"); });
    const qint64 ref = refOf(QStringLiteral("TL.120.00000.000000"));
    admin().exec(QStringLiteral("update %1.MASTER1 set MZIN=0 where MREF=%2").arg(database).arg(ref));
    runCard([](TF4TAN3& f) {
        typeCode(f, "120", "", "");
        ASSERT_EQ(f.cardState(), 3);
        f.ED2->setText(QStringLiteral("ALICILAR"));
        keys::press(f.ED2, Qt::Key_F5);
    });
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and MZIN=%1 and MAD='ALICILAR'").arg(ref)), 1);
}

// The cash account on the card, then what a user does next: a missing
// template leaves the card as it was, and a name box emptied by hand or by
// the list's F3 is refused at saving, whether by F5 or by a move (which
// saves first); the card then stays. The stored name survives every case.
TEST_F(AccountCardForm, AccountNameIsNeverLost)
{
    const QString missing = folder() + QStringLiteral("/HPL.TXT  Dosyası Bulunumadı");
    const QString refused = vardos::nameMissingMessage();
    struct Case {
        const char* what;
        std::function<void(TF4TAN3&)> act;
        Qt::Key saveKey;
        QStringList messages;
        int stateAfter;
    };
    const auto templateMissing = [](TF4TAN3& f) {
        typeCode(f, "100", "1", "1");
        f.SABLON->click();
        EXPECT_EQ(f.cardState(), 3);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
    };
    const auto emptiedByHand = [](TF4TAN3& f) {
        typeCode(f, "100", "1", "1");
        f.ED2->selectAll();
        keys::press(f.ED2, Qt::Key_Delete);
    };
    const auto emptiedBySearch = [](TF4TAN3& f) {
        keys::type(f.E11, QStringLiteral("100"));
        keys::press(f.E11, Qt::Key_F3);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
        keys::press(f.DG2, Qt::Key_F3);
        keys::type(f.EG2, QStringLiteral("QQQ"));
        keys::press(f.EG2, Qt::Key_Return);
        EXPECT_TRUE(f.ED2->hasFocus());
        EXPECT_TRUE(f.ED2->text().isEmpty());
    };
    const QList<Case> cases{
        {"missing template, F5", templateMissing, Qt::Key_F5, {missing}, 0},
        {"missing template, next", templateMissing, Qt::Key_PageUp, {missing}, 3},
        {"missing template, previous", templateMissing, Qt::Key_PageDown, {missing}, 3},
        {"emptied, F5", emptiedByHand, Qt::Key_F5, {refused}, 3},
        {"emptied, next", emptiedByHand, Qt::Key_PageUp, {refused}, 3},
        {"emptied by the search, F5", emptiedBySearch, Qt::Key_F5, {refused}, 3},
        {"emptied by the search, previous", emptiedBySearch, Qt::Key_PageDown, {refused}, 3},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        runCard([&](TF4TAN3& f) {
            c.act(f);
            ASSERT_EQ(f.cardState(), 3);
            keys::press(f.ED2, c.saveKey);
            EXPECT_EQ(f.cardState(), c.stateAfter) << c.what;
            if (c.messages.value(0) == refused) {
                // Refused: the card stays on the account, waiting for a name.
                EXPECT_EQ(f.E11->text(), QStringLiteral("100")) << c.what;
                EXPECT_TRUE(f.ED2->hasFocus()) << c.what;
            }
        });
        EXPECT_EQ(dialogs.texts(), c.messages) << c.what;
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.100.00001.000001' and MAD='Kasa Hesabı'")), 1)
            << c.what;
    }
}

// A voucher grid hands over a counterparty code: the card opens on the last
// card of the code's group with the next sub-code.
TEST_F(AccountCardForm, HandedCounterpartyCodeOpensOnItsGroup)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "120", "4", "", "ALICI"); });
    vardos::ProgramState& s = vardos::state();
    s.MOD_SECIM = 2;
    s.GECIS_BSKOD = QStringLiteral(" m55 ");
    runCard([](TF4TAN3& f) {
        EXPECT_EQ(f.E11->text(), QStringLiteral("120"));
        EXPECT_EQ(f.E12->text(), QStringLiteral("5"));
        EXPECT_EQ(f.ED3->text(), QStringLiteral("m55"));
        EXPECT_EQ(f.ED4->text(), QStringLiteral("."));
        EXPECT_EQ(f.lastCounterpartyCode(), QStringLiteral("1204"));
        EXPECT_EQ(f.cardState(), 1);
        keys::type(f.ED2, QStringLiteral("MEHMET"));
        keys::press(f.ED2, Qt::Key_F5);
    });
    EXPECT_EQ(s.MOD_SECIM, 0);
    EXPECT_TRUE(s.GECIS_BSKOD.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.120.00005.000000' and MBAKOD='m55' and MBATIP1=1")), 1);
}

// From a voucher form the card opens on the code last looked up there.
TEST_F(AccountCardForm, VoucherFormOpensTheLookedUpCode)
{
    vardos::ProgramState& s = vardos::state();
    s.FIS_MODU = 1;
    s.GECIS_MTL = QStringLiteral("TL");
    s.GECIS_M11 = 100;
    s.GECIS_M12 = 1;
    s.GECIS_M13 = 1;
    runCard([](TF4TAN3& f) {
        EXPECT_EQ(f.cardState(), 3);
        EXPECT_EQ(f.ED2->text(), QStringLiteral("Kasa Hesabı"));
    });
    s.GECIS_M13 = 2;
    runCard([](TF4TAN3& f) {
        EXPECT_EQ(f.cardState(), 1);
        EXPECT_EQ(f.E13->text(), QStringLiteral("2"));
    });
}

// The unit list starts with "TL" whatever the first unit row holds, and
// leaves out empty units.
TEST_F(AccountCardForm, UnitListBeginsWithTL)
{
    admin().exec(QStringLiteral("update %1.PKASA set PKHTL='XX' where PKSIR=1").arg(database));
    admin().exec(QStringLiteral("update %1.PKASA set PKHTL='' where PKSIR=3").arg(database));
    runCard([](TF4TAN3& f) {
        QStringList units;
        for (int i = 0; i < f.CBR->count(); ++i)
            units << f.CBR->itemText(i);
        EXPECT_EQ(units, (QStringList{"TL", "US", "ST", "AD", "KG", "KL", "CV", "MT", "LT"}));
    });
}

// Ledger accounts have no period rows; counterparty cards have them, since
// the vouchers post their sales and purchase sums there.
TEST_F(AccountCardForm, PeriodRowsFollowTheLevel)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "770", "", "", "GENEL YÖNETİM GİDERLERİ");
        f.CB1->setCurrentIndex(0);
        keys::press(f.ED2, Qt::Key_F5);
        saveAccount(f, "1", "40", "", "KART");
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.770.00000.000000' and MTIP='K' and MTIP9=1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(refOf("TL.770.00000.000000"))), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(refOf("TL.001.00040.000000"))), 21);
}

// An existing account shows its class and group; a "Detay" account keeps
// its level.
TEST_F(AccountCardForm, ReadAccountShowsClassGroupAndKeepsDetailLevel)
{
    module.Mcn2.exec(QStringLiteral("insert into MSINIF (S1NO,S2NO,S2AD,S2TP) values (0,1,'DÖNEN VARLIKLAR',1)"));
    module.Mcn2.exec(QStringLiteral("insert into MGRUP (GUNO,GUAD,GUTP,GUAE) values (10,'HAZIR DEĞERLER',1,1)"));
    runCard([](TF4TAN3& f) {
        typeCode(f, "100", "1", "1");
        EXPECT_EQ(f.ESIN->text(), QStringLiteral("DÖNEN VARLIKLAR"));
        EXPECT_EQ(f.EGRUP->text(), QStringLiteral("HAZIR DEĞERLER"));
        EXPECT_EQ(f.CB1->currentIndex(), vardos::DETAIL_LEVEL);
        f.CB1->setFocus();
        EXPECT_TRUE(f.CB2->hasFocus());
        f.CB1->setCurrentIndex(0);
        EXPECT_EQ(f.CB1->currentIndex(), vardos::DETAIL_LEVEL);
        keys::press(f.CB2, Qt::Key_F5);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.100.00001.000001' and MTIP='D' and MTIP9=30")), 1);
}

// Another terminal posts a voucher to the account while the card asks
// "KAYIT SİLİNSİN Mİ ?". The card found no movement before asking; deleting
// now would leave voucher rows naming no account. The delete asks again
// under the company lock and refuses with the card's own message.
TEST_F(AccountCardForm, AccountPostedToWhileTheQuestionIsOpenIsNotDeleted)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "600", "1", "4", "SATIŞ"); });
    const qint64 ref = refOf(QStringLiteral("TL.600.00001.000004"));
    dialogs.answer(true, [&] {
        admin().exec(QStringLiteral("insert into %1.MASHAR (HINC,HESREF) values (1,%2)").arg(database).arg(ref));
    });
    runCard([](TF4TAN3& f) {
        typeCode(f, "600", "1", "4");
        keys::press(f.ED2, Qt::Key_F9);
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("KAYIT SİLİNSİN Mİ ?"), vardos::activeAccountMessage()}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1").arg(ref)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 21);
}

// A card whose account another card deleted meanwhile writes no orphan
// period rows and keeps what was typed.
TEST_F(AccountCardForm, AccountDeletedMeanwhileIsNotWritten)
{
    runCard([](TF4TAN3& f) { saveAccount(f, "600", "2", "1", "ESKİ"); });
    const qint64 ref = refOf(QStringLiteral("TL.600.00002.000001"));
    runCard([&](TF4TAN3& f) {
        typeCode(f, "600", "2", "1");
        ASSERT_EQ(f.cardState(), 3);
        admin().exec(QStringLiteral("delete from %1.MASTER1 where MREF=%2").arg(database).arg(ref));
        admin().exec(QStringLiteral("delete from %1.MASTER2 where M2REF=%2").arg(database).arg(ref));
        keys::type(f.ED2, QStringLiteral(" YENİ"));
        keys::press(f.ED2, Qt::Key_F5);
        EXPECT_EQ(dialogs.texts().value(0), vardos::accountGoneMessage(QStringLiteral("TL.600.00002.000001")));
        EXPECT_EQ(f.ED2->text(), QStringLiteral("ESKİ YENİ"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(ref)), 0);
        keys::press(f.ED2, Qt::Key_F5);
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M1KEY='TL.600.00002.000001' and MAD='ESKİ YENİ'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(refOf("TL.600.00002.000001"))), 21);
}

// F1 after a save gives back each part of the last saved code.
TEST_F(AccountCardForm, F1RepeatsThePartsOfTheLastSavedCode)
{
    runCard([](TF4TAN3& f) {
        saveAccount(f, "153", "2", "3", "MAL");
        f.E11->setFocus();
        keys::press(f.E11, Qt::Key_F1);
        EXPECT_TRUE(f.E12->hasFocus());
        keys::press(f.E12, Qt::Key_F1);
        EXPECT_EQ(f.E11->text(), QStringLiteral("153"));
        EXPECT_EQ(f.E12->text(), QStringLiteral("00002"));
    });
}

// Another terminal (a connection of its own) changes the card this one
// shows. The save wrote every box back, putting back the other's code and
// tax number under a mere name correction; now only what was typed is
// written, and a value typed over one changed meanwhile, or over one of
// its group (the code and tax number go together), is refused, the card
// showing the account as stored now.
TEST_F(AccountCardForm, SaveBesideAnotherTerminalWritesOnlyWhatWasTyped)
{
    runCard([](TF4TAN3& f) {
        typeAccount(f, "320", "1", "", "SATICI A");
        f.ED3->setText(QStringLiteral("S-1"));
        f.ED4->setText(QStringLiteral("111"));
        keys::press(f.ED2, Qt::Key_F5);
    });
    const qint64 ref = refOf(QStringLiteral("TL.320.00001.000000"));
    ASSERT_GT(ref, 0);
    const QString refused = QStringLiteral("HESAP  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....\r\n\r\n  Kod : TL.320.00001.000000\r\n\r\n"
                                           "Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor.");
    const struct {
        const char* what;
        const char* meanwhile;
        int box; // of the counterparty boxes; -1 the name
        QString typed;
        const char* stored;
        bool refused;
    } cases[] = {
        {"code and tax number changed, name corrected", "MBAKOD='S-2',MVERNO='222'", -1, "SATICI B",
         "MAD='SATICI B' and MBAUNV='SATICI B' and MBAKOD='S-2' and MVERNO='222'", false},
        {"address changed, telephone typed", "MADR1='YENİ ADRES'", 8, "0212", "MADR1='YENİ ADRES' and MTEL1='0212'", false},
        {"tax number changed, tax number typed", "MVERNO='222'", 1, "333", "MVERNO='222' and MBAKOD='S-1'", true},
        {"code changed, tax number typed", "MBAKOD='S-2'", 1, "333", "MVERNO='111' and MBAKOD='S-2'", true},
        {"name changed, name typed", "MAD='BAŞKA'", -1, "SATICI B", "MAD='BAŞKA' and MBAUNV='SATICI A'", true},
    };
    runCard([&](TF4TAN3& f) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            dialogs.clear();
            admin().exec(QStringLiteral("update %1.MASTER1 set MAD='SATICI A',MBAUNV='SATICI A',MBAKOD='S-1',MVERNO='111',"
                                        "MADR1='',MTEL1='' where MREF=%2").arg(database).arg(ref));
            f.TEMIZX();
            typeCode(f, "320", "1", "");
            ASSERT_EQ(f.cardState(), 3);
            ASSERT_EQ(f.ED4->text(), QStringLiteral("111"));
            admin().exec(QStringLiteral("update %1.MASTER1 set %2 where MREF=%3").arg(database, QString::fromUtf8(c.meanwhile)).arg(ref));
            (c.box < 0 ? f.ED2 : (QList<QLineEdit*>{f.ED3, f.ED4, f.ED5, f.ED6, f.ED7, f.ED8, f.ED9, f.ED10, f.ED11}[c.box]))
                ->setText(c.typed);
            keys::press(f.ED2, Qt::Key_F5);
            EXPECT_EQ(dialogs.texts(), c.refused ? QStringList{refused} : QStringList());
            EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and %2").arg(ref).arg(QString::fromUtf8(c.stored))), 1);
            if (c.refused) {
                const db::ResultSet now =
                    admin().select(QStringLiteral("select MAD, MVERNO from %1.MASTER1 where MREF=%2").arg(database).arg(ref));
                EXPECT_EQ(f.cardState(), 3);
                EXPECT_EQ(f.ED2->text(), now.text(0, 0));
                EXPECT_EQ(f.ED4->text(), now.text(0, 1));
            }
        }
    });
}

} // namespace

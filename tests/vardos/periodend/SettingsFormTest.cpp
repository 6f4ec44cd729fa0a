#include "platform/db/SqlText.h"
#include "tests/support/Keys.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/core/GeneralSchema.h"
#include "vardos/periodend/TF4YAR4.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace vardos;

namespace {

constexpr int Y = VoucherCompany::YEAR;

class SettingsForm : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1);
        selectCompany(1);
        insertGeneralParameterRow(module.Mcn2);
    }
    db::Connection& company() { return companies.at(1)->db; }
    qint64 param(const QString& column)
    {
        return company().select(QStringLiteral("Select ") + column + QStringLiteral(" from PARAM1 where PRKEY=1")).integer(0, 0);
    }
    QString backup(const QString& column)
    {
        return company().select(QStringLiteral("Select ") + column + QStringLiteral(" from PAR8YEDEK where PRKEY=1")).text(0, 0);
    }
    qint64 genpar(const QString& column)
    {
        return module.Mcn2.select(QStringLiteral("Select ") + column + QStringLiteral(" from GENPAR1 where GNKEY1=1")).integer(0, 0);
    }
    void setBackupRow(int on, int kind, const QString& folder)
    {
        company().exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=%1, PRYEDTUR=%2, PRYEDYER=%3 where PRKEY=1")
                           .arg(on)
                           .arg(kind)
                           .arg(db::sqlText(folder)));
    }
    // The form on its second page.
    void openBackupPage(TF4YAR4& form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.BUT_YEDEKClick();
    }
};

// A stored variant 0 reads as 1 and an official month 0 shows "00"; years
// outside Y..Y+1 are saved as Y; both parameter rows take the new values.
TEST_F(SettingsForm, FirstPageShowsAndSavesTheStoredSettings)
{
    company().exec(QStringLiteral("Update PARAM1 set PRDEFTIP=0, PRESBAY=0, PRESSAY=12, PRBAY=3, PRSAY=4, PRBYIL=%1, "
                                  "PRSYIL=%2 where PRKEY=1").arg(Y).arg(Y + 1));
    state().HESAP_SIRALAMA = 2;
    TF4YAR4 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4yar4 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                 "GENEL  YARDIMCI  İŞLEMLER"));
    EXPECT_EQ(form.LFIR->text(), QStringLiteral("001  FİRMA 1"));
    EXPECT_EQ(form.EYIL->text(), QString::number(Y));
    EXPECT_TRUE(form.RBUT[0]->isChecked());
    EXPECT_EQ(form.variant(), 1);
    EXPECT_EQ(form.CRESBAY->currentText(), QStringLiteral("00"));
    EXPECT_EQ(form.CBAY->currentText(), QStringLiteral("03"));
    EXPECT_EQ(form.CEYIL->currentText(), QString::number(Y + 1));
    EXPECT_EQ(form.CBYIL->count(), 2);
    EXPECT_EQ(state().HESAP_SIRALAMA, 1);
    EXPECT_TRUE(form.PAN1->isVisible());
    EXPECT_FALSE(form.PAN2->isVisible());

    form.CMUVMIZ->setCurrentIndex(0);
    form.CSIRA->setCurrentIndex(1);
    form.CBYIL->setCurrentText(QString::number(Y + 2));
    form.CRESEYIL->setCurrentText(QString::number(Y - 1));
    keys::press(form.CMUVMIZ, Qt::Key_F5);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|');
    EXPECT_EQ(genpar(QStringLiteral("GNMIZMUV")), 0);
    EXPECT_EQ(state().HESAP_SIRALAMA, 2);
    EXPECT_EQ(param(QStringLiteral("PRDEFTIP")), 1);
    EXPECT_EQ(param(QStringLiteral("PRESBAY")), 0);
    EXPECT_EQ(param(QStringLiteral("PRBAY")), 3);
    EXPECT_EQ(param(QStringLiteral("PRBYIL")), Y);
    EXPECT_EQ(param(QStringLiteral("PRSYIL")), Y + 1);
    EXPECT_EQ(param(QStringLiteral("PRESSYIL")), Y);
}

// The form writes back only what the user changed, so another terminal's
// work done while it was open stays. A year carried meanwhile kept its
// period start only until this form was saved to change a display switch,
// which wrote back the year it had shown. A changed period date whose
// month or year another terminal changed meanwhile is refused, nothing is
// stored and the page shows the stored values; a change beside another
// terminal's different one is stored.
TEST_F(SettingsForm, SaveWritesBackOnlyWhatTheUserChanged)
{
    const QString carry = QStringLiteral("Update PARAM1 Set PRYIL=%1,PRBAY=1,PRBYIL=%1,PRSAY=1,PRSYIL=%1,PRESBAY=0,"
                                         "PRESBYIL=0,PRESSAY=0,PRESSYIL=0 where PRKEY=1").arg(Y + 1);
    const struct {
        const char* what;
        QString meanwhile;
        const char* box;     // the period box the user changes, or none
        QString typed;
        bool refused;
        // PRBYIL, PRBAY, PRSYIL, PRSAY, PRDEFTIP stored afterwards
        QList<qint64> stored;
    } cases[] = {
        {"switch after a year-end", carry, nullptr, {}, false, {Y + 1, 1, Y + 1, 1, 2}},
        {"start month after a year-end", carry, "CBAY", QStringLiteral("04"), true, {Y + 1, 1, Y + 1, 1, 2}},
        {"end month beside a new variant", QStringLiteral("Update PARAM1 set PRDEFTIP=4 where PRKEY=1"), "CEAY",
         QStringLiteral("05"), false, {Y, 1, Y, 5, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company().exec(QStringLiteral("Update PARAM1 set PRYIL=%1,PRBAY=1,PRBYIL=%1,PRSAY=1,PRSYIL=%1,PRDEFTIP=2 "
                                      "where PRKEY=1").arg(Y));
        module.Mcn2.exec(QStringLiteral("Update GENPAR1 set GNMIZMUV=1 where GNKEY1=1"));
        dialogs.clear();
        TF4YAR4 form;
        form.show();
        // Another terminal, while the form is open.
        company().exec(c.meanwhile);
        form.CMUVMIZ->setCurrentIndex(0);
        if (c.box)
            form.findChild<QComboBox*>(QString::fromLatin1(c.box))->setCurrentText(c.typed);
        form.CIKXClick();
        const QList<qint64> stored{param(QStringLiteral("PRBYIL")), param(QStringLiteral("PRBAY")),
                                   param(QStringLiteral("PRSYIL")), param(QStringLiteral("PRSAY")),
                                   param(QStringLiteral("PRDEFTIP"))};
        EXPECT_EQ(stored, c.stored);
        if (c.refused) {
            EXPECT_EQ(dialogs.errors().size(), 1) << dialogs.errors().join('|');
            EXPECT_TRUE(dialogs.errors().value(0).startsWith(QStringLiteral("DÖNEM  BİLGİLERİ  OKUNDUKTAN  SONRA  DEĞİŞMİŞ")));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(genpar(QStringLiteral("GNMIZMUV")), 1);
            EXPECT_EQ(form.CBYIL->currentText(), QString::number(Y + 1));
            EXPECT_EQ(form.CBAY->currentText(), QStringLiteral("01"));
        } else {
            EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|');
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(genpar(QStringLiteral("GNMIZMUV")), 0);
        }
    }
}

// Typed months and years are checked before anything is written: a refusal
// leaves both parameter rows as they were and the form open. The message
// shows the text as typed, a "%1" in it too.
TEST_F(SettingsForm, BadMonthOrYearIsRefusedWithNothingStored)
{
    const struct {
        const char* box;
        QString text;
        QString message = {};
    } cases[] = {{"CBAY", QStringLiteral("13")}, {"CEAY", QStringLiteral("00")}, {"CRESEAY", QStringLiteral("-1")},
                 {"CRESBYIL", QStringLiteral("20x6")},
                 {"CBAY", QStringLiteral("%1"), QStringLiteral("Geçersiz ay : \"%1\"   ( 01 - 12 arası olmalı )")}};
    const qint64 variant = param(QStringLiteral("PRDEFTIP"));
    for (const auto& c : cases) {
        dialogs.clear();
        TF4YAR4 form;
        form.show();
        form.CMUVFIS->setCurrentIndex(0);
        form.RBUT[variant == 4 ? 2 : 3]->click();
        form.findChild<QComboBox*>(QString::fromLatin1(c.box))->setCurrentText(c.text);
        form.CIKXClick();
        EXPECT_EQ(dialogs.errors().size(), 1) << c.box;
        if (!c.message.isEmpty())
            EXPECT_EQ(dialogs.errors().value(0), c.message);
        EXPECT_TRUE(form.isVisible()) << c.box;
        EXPECT_EQ(genpar(QStringLiteral("GNFISMUV")), 1) << c.box;
        EXPECT_EQ(param(QStringLiteral("PRDEFTIP")), variant) << c.box;
    }
}

// The backup boxes are normalised on saving: any "e" means on, anything
// else off; an empty type is 1; a folder typed with single or doubled
// backslashes is stored with single ones. The period dates changed before
// the switch to the second page are not saved.
TEST_F(SettingsForm, BackupRowIsNormalisedOnSaving)
{
    const struct {
        QString onOff;
        QString folder;
        bool on;
    } cases[] = {{QStringLiteral(" e "), QStringLiteral("C:\\MySql\\Data\\"), true},
                 {QStringLiteral("x"), QStringLiteral("C:\\\\MySql\\\\Data\\\\"), false},
                 {QString(), QStringLiteral("O'Neil\\"), false}};
    for (const auto& c : cases) {
        TF4YAR4 form;
        form.show();
        form.CBAY->setCurrentIndex(6);
        form.BUT_YEDEKClick();
        EXPECT_FALSE(form.PAN1->isVisible());
        EXPECT_EQ(form.focusWidget(), form.PAN2->DEVY);
        form.PAN2->DEVY->setText(c.onOff);
        form.PAN2->DET->clear();
        form.PAN2->DBYER->setText(c.folder);
        keys::press(form.PAN2->DBYER, Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.PAN2->DEVY->text(), c.on ? QStringLiteral("E") : QStringLiteral("H"));
        EXPECT_EQ(backup(QStringLiteral("PRYEDVY")).toInt(), c.on ? 1 : 0);
        EXPECT_EQ(backup(QStringLiteral("PRYEDTUR")).toInt(), 1);
        EXPECT_EQ(backup(QStringLiteral("PRDBYER")), c.folder.contains(QStringLiteral("'"))
                                                          ? c.folder
                                                          : QStringLiteral("C:\\MySql\\Data\\"));
        EXPECT_EQ(param(QStringLiteral("PRBAY")), 1);
    }
}

// A backup type that is not a number is refused with a message; the row
// keeps what it had.
TEST_F(SettingsForm, BackupTypeMustBeAWholeNumber)
{
    setBackupRow(1, 2, QStringLiteral("D:\\Yedek\\"));
    TF4YAR4 form;
    openBackupPage(form);
    EXPECT_EQ(form.PAN2->DET->text(), QStringLiteral("2"));
    EXPECT_EQ(form.PAN2->DYYER->text(), QStringLiteral("D:\\Yedek\\"));
    form.PAN2->DET->setText(QStringLiteral("a"));
    form.PAN2->DEVY->setText(QStringLiteral("h"));
    form.CIK2Click();
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(backup(QStringLiteral("PRYEDVY")).toInt(), 1);
}

// Enter, Down and Up walk the six boxes in a ring; each shows its own hint
// while it has the focus; F1 in a folder box puts the example in.
TEST_F(SettingsForm, BackupBoxesRingHintsAndPresets)
{
    TF4YAR4 form;
    openBackupPage(form);
    EXPECT_TRUE(form.PAN2->LSEH1->isVisible());
    EXPECT_FALSE(form.PAN2->LSEH2->isVisible());
    keys::press(form.PAN2->DEVY, Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.PAN2->DYYER);
    EXPECT_TRUE(form.PAN2->Lor4->isVisible());
    EXPECT_FALSE(form.PAN2->LSEH1->isVisible());
    keys::press(form.PAN2->DYYER, Qt::Key_F1);
    EXPECT_EQ(form.PAN2->DYYER->text(), QStringLiteral("D:\\Yedek\\"));
    keys::press(form.PAN2->DYYER, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.PAN2->DEVY);
    for (int i = 0; i < 3; ++i)
        keys::press(form.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.PAN2->DBYER);
    EXPECT_EQ(form.PAN2->Lor2->text(), QStringLiteral("Örnek :   C:\\MySql\\Data\\      f1 >> kopye"));
    keys::press(form.PAN2->DBYER, Qt::Key_F1);
    EXPECT_EQ(form.PAN2->DBYER->text(), QStringLiteral("C:\\MySql\\Data\\"));
}

// The manual backup of the company database.
class ManualBackup : public SettingsForm {
protected:
    void SetUp() override
    {
        SettingsForm::SetUp();
        root = folder() + QStringLiteral("/Yedek");
        target = root + QStringLiteral("/") + prefix + QStringLiteral("MUH001_20090305");
    }
    QString dumpText() const
    {
        QFile f(target + QStringLiteral("/") + prefix + QStringLiteral("MUH001.sql"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void backUp()
    {
        TF4YAR4 form;
        form.setToday(QDate(2009, 3, 5));
        openBackupPage(form);
        form.YEDEKALClick();
    }
    QString root, target;
};

// A backup of type 1 writes the company database into its dated folder; the
// dump loads into an empty database with the same rows. A second backup of
// the day replaces the first.
TEST_F(ManualBackup, CompanyDumpLoadsBackWithTheSameRows)
{
    setBackupRow(1, 1, root + QStringLiteral("\\"));
    backUp();
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    ASSERT_FALSE(dumpText().isEmpty());
    EXPECT_TRUE(module.Mcn1.isConnected());

    const QString copy = prefix + QStringLiteral("COPY");
    ASSERT_EQ(loadDump(target + QStringLiteral("/") + prefix + QStringLiteral("MUH001.sql"), copy), QString());
    const QString rows = QStringLiteral("Select Count(*), Sum(MREF) from %1.MASTER1");
    EXPECT_EQ(scalar(copy, rows.arg(copy)), scalar(copy, rows.arg(prefix + QStringLiteral("MUH001"))));
    EXPECT_GT(scalar(copy, QStringLiteral("Select Count(*) from MASTER2")), 0);

    QFile marker(target + QStringLiteral("/old.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    backUp();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/old.txt")));
    EXPECT_FALSE(dumpText().isEmpty());
}

// A dump that fails keeps the earlier copy of the day where it was and is
// told; the company connection stays open.
TEST_F(ManualBackup, FailedDumpKeepsTheEarlierCopy)
{
    setBackupRow(1, 1, root + QStringLiteral("\\"));
    QDir().mkpath(target);
    QFile earlier(target + QStringLiteral("/earlier.sql"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    state().DB_SUNUCU = QStringLiteral("nohost.invalid");
    backUp();
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(target)) << dialogs.errors().first();
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/earlier.sql")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
    EXPECT_TRUE(module.Mcn1.isConnected());
}

// Backups switched off: the message, and nothing written. A backup folder
// that cannot be made is told.
TEST_F(ManualBackup, OffOrUncreatableFolderWritesNothing)
{
    setBackupRow(0, 1, root + QStringLiteral("\\"));
    backUp();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dikkat :   Yedekleme (E,H) ....  KAPALI  ")});
    EXPECT_FALSE(QDir(root).exists());

    dialogs.clear();
    QFile blocker(root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setBackupRow(1, 1, root + QStringLiteral("\\sub\\"));
    backUp();
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(module.Mcn1.isConnected());
}

} // namespace

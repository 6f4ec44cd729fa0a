#include "ortavi/forms/TFEVBOS.h"
#include "ortavi/forms/TFEVYRD.h"
#include "platform/ui/BackupPanel.h"
#include "platform/ui/ResultGrid.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using ortavi::TFEVBOS;
using ortavi::TFEVYRD;

// The auxiliary operations on a prepared guest database; drive D is a
// folder of the test.
class OrtaviAuxiliary : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
        qputenv("ZEVRA_DRIVE_D", driveD.path().toUtf8());
        module.MCN1.exec(QStringLiteral("Insert into ODA (OINC,OBINA,ODNO,OTEL) values (1,'A',101,0),(2,'A',102,0)"));
    }
    void TearDown() override
    {
        qunsetenv("ZEVRA_DRIVE_D");
        OrtaviForms::TearDown();
    }
    QString backupColumn(const char* column)
    {
        return text(QStringLiteral("select %1 from PAR8YEDEK where PRKEY=1").arg(QLatin1String(column)));
    }
    // Replaces the text of the box that has the focus and moves on by Enter.
    static void retype(QWidget& form, const QString& value)
    {
        static_cast<QLineEdit*>(form.focusWidget())->clear();
        typeHere(form, value);
        pressHere(form, Qt::Key_Return);
    }
    // Opens the backup panel and types the six boxes in their order.
    static void typeSettings(TFEVYRD& f, const QStringList& values)
    {
        f.TBUT13->click();
        ASSERT_EQ(f.focusWidget(), f.PANYEDEK->DEVY);
        for (const QString& value : values)
            retype(f, value);
    }
    static QListWidgetItem* table(QListWidget* list, const QString& name)
    {
        const auto found = list->findItems(name, Qt::MatchFixedString);
        return found.isEmpty() ? nullptr : found.first();
    }

    QTemporaryDir driveD;
};

// Settings left with Esc are stored normalised: "e" is on, an empty kind is
// 1, a doubled backslash reads as one, a quote and blanks are data; the
// panel shows them again as stored.
TEST_F(OrtaviAuxiliary, BackupSettingsLeftWithEscAreStoredAndShownAgain)
{
    struct Case {
        QStringList typed;
        QStringList stored;
        QString shownOnOff;
    };
    const QList<Case> cases{
        {{"e", "", "C", "C:\\MySql\\data\\", "D", "D:\\Yedek\\"},
         {"1", "1", "C", "C:\\MySql\\data\\", "D", "D:\\Yedek\\"},
         "E"},
        {{"x", "2", "E", "E:\\\\MySql\\\\", "D", "D:\\Eski Yedek'ler\\"},
         {"0", "2", "E", "E:\\MySql\\", "D", "D:\\Eski Yedek'ler\\"},
         "H"},
    };
    for (const Case& c : cases) {
        runForm<TFEVYRD>([&](TFEVYRD& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ FEVYRD ]   ZEVRA  KONAKLAMA  / YARDIMCI İŞLEMLER "));
            EXPECT_EQ(f.LFIR->text(), QStringLiteral("ZEVRA Konaklama Programı"));
            EXPECT_EQ(f.focusWidget(), f.EDUR);
            typeSettings(f, c.typed);
            EXPECT_EQ(f.tool(), TFEVYRD::Backup);
            pressHere(f, Qt::Key_Escape);
            EXPECT_EQ(f.tool(), TFEVYRD::None);
            EXPECT_FALSE(f.PANYEDEK->isVisible());
            EXPECT_EQ(f.focusWidget(), f.EDUR);

            f.TBUT13->click();
            EXPECT_EQ(f.PANYEDEK->DEVY->text(), c.shownOnOff);
            EXPECT_EQ(f.PANYEDEK->DET->text(), c.stored[1]);
            EXPECT_EQ(f.PANYEDEK->DYYER->text(), c.stored[5]);
            f.CIKIS->click();
            f.CIKIS->click();
        });
        EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
        int i = 0;
        for (const char* column : {"PRYEDVY", "PRYEDTUR", "PRDBDRV", "PRDBYER", "PRYEDDRV", "PRYEDYER"})
            EXPECT_EQ(backupColumn(column), c.stored[i++]) << column;
    }
}

// A backup kind that is not a whole number is refused with a message; the
// panel stays open and nothing is stored.
TEST_F(OrtaviAuxiliary, BackupKindNotANumberKeepsPanelOpen)
{
    runForm<TFEVYRD>([&](TFEVYRD& f) {
        typeSettings(f, {"E", "b"});
        pressHere(f, Qt::Key_F5);
        ASSERT_EQ(dialogs.errors().size(), 1);
        EXPECT_EQ(f.tool(), TFEVYRD::Backup);
        EXPECT_TRUE(f.PANYEDEK->isVisible());
        EXPECT_EQ(f.focusWidget(), f.PANYEDEK->DET);
        f.PANYEDEK->DET->setText(QStringLiteral("1"));
        pressHere(f, Qt::Key_Escape);
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(backupColumn("PRYEDVY"), QStringLiteral("1"));
}

// "Yedek al " of kind 1 dumps the guest database into D:\Yedek\<db>_20080315;
// the dump loads into an empty database with the same rows and the program
// keeps its connection. Kind 2 takes this installation's three databases,
// into a folder with blanks. Backups off: the warning and no folder.
TEST_F(OrtaviAuxiliary, ManualBackupDumpsIntoDatedFolder)
{
    module.MCN1.exec(QStringLiteral("Insert into MISKAY (MISINC,MISNO,MISTIP9,MISAD,MISOYAD) values (1,1,1,'Ali','KAYA'),"
                                    "(2,2,1,'Ayşe','O''NEİL')"));
    const QString day = QStringLiteral("_20080315");
    runForm<TFEVYRD>([&](TFEVYRD& f) {
        f.setToday(QDate(2008, 3, 15));
        typeSettings(f, {"E", "1", "C", "C:\\MySql\\data\\", "D", "D:\\Yedek\\"});
        f.PANYEDEK->YEDEKAL->click();
        const QString kind1 = driveD.path() + QStringLiteral("/Yedek/") + mainDb() + day;
        ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Yedekleme tamamlandı : ") + QDir::toNativeSeparators(kind1)});
        EXPECT_TRUE(module.MCN1.isConnected());
        ASSERT_EQ(loadDump(kind1 + '/' + mainDb() + QStringLiteral(".sql"), prefix + QStringLiteral("COPY")), QString());
        for (const char* sql : {"select count(*) from ODA", "select count(*) from MISKAY where MISOYAD='O''NEİL'"})
            EXPECT_EQ(scalar(prefix + QStringLiteral("COPY"), QLatin1String(sql)), scalar(mainDb(), QLatin1String(sql))) << sql;

        dialogs.clear();
        f.PANYEDEK->DET->setText(QStringLiteral("2"));
        f.PANYEDEK->DYYER->setText(QStringLiteral("D:\\Yeni Yedek\\"));
        f.PANYEDEK->YEDEKAL->click();
        QFile data(driveD.path() + QStringLiteral("/Yeni Yedek/Data") + day + QStringLiteral("/Data.sql"));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << dialogs.texts().join('|').toStdString();
        const QString dump = QString::fromUtf8(data.readAll());
        for (const QString& name : {mainDb(), mainDb() + QStringLiteral("GEN"), workDb()})
            EXPECT_TRUE(dump.contains(QStringLiteral("`%1`").arg(name))) << name.toStdString();

        dialogs.clear();
        f.PANYEDEK->DEVY->setText(QStringLiteral("h"));
        f.PANYEDEK->DYYER->setText(QStringLiteral("D:\\Kapali\\"));
        f.PANYEDEK->YEDEKAL->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Dikkat :   Yedekleme (E,H) ....  KAPALI  ")});
        EXPECT_FALSE(QFileInfo::exists(driveD.path() + QStringLiteral("/Kapali")));
        f.reject();
    });
    // The backup alone does not save the settings.
    EXPECT_EQ(backupColumn("PRYEDVY"), QStringLiteral("0"));
}

// The SQL command runs on the guest database as typed and says so; a
// statement the server refuses shows its message and no success text.
TEST_F(OrtaviAuxiliary, SqlCommandRunsOrShowsServerMessage)
{
    runForm<TFEVYRD>([&](TFEVYRD& f) {
        pressHere(f, Qt::Key_1);
        EXPECT_EQ(f.tool(), TFEVYRD::SqlCommand);
        ASSERT_TRUE(f.PANSQL->isVisible());
        ASSERT_EQ(f.focusWidget(), f.Memo1);
        QListWidgetItem* oda = table(f.LBT, QStringLiteral("ODA"));
        ASSERT_NE(oda, nullptr);
        QTest::mouseClick(f.LBT->viewport(), Qt::LeftButton, {}, f.LBT->visualItemRect(oda).center());
        EXPECT_NE(table(f.LBF, QStringLiteral("OTEL")), nullptr);

        f.Memo1->setFocus();
        typeHere(f, QStringLiteral("update ODA set OTEL=1"));
        pressHere(f, Qt::Key_F5);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("İŞLEM  UYGULANDI ....")});
        EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from ODA where OTEL=1")), 2);

        dialogs.clear();
        f.MEMOSIL->click();
        typeHere(f, QStringLiteral("update YOKTABLO set OTEL=1"));
        f.MEMOISLEM->click();
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(dialogs.errors().size(), 1);
        EXPECT_TRUE(dialogs.errors()[0].contains(QStringLiteral("YOKTABLO"), Qt::CaseInsensitive)) << dialogs.errors()[0].toStdString();

        pressHere(f, Qt::Key_Escape);
        EXPECT_EQ(f.tool(), TFEVYRD::None);
        EXPECT_FALSE(f.PANSQL->isVisible());
        pressHere(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
}

// Key 2 opens the query form: a double click on a table writes its
// statement, F5 shows its rows. Back in the menu the tool stays open until
// the first Esc; the second closes the form.
TEST_F(OrtaviAuxiliary, QueryFormShowsTableRows)
{
    scripts.on(QStringLiteral("TFEVBOS"), [this](QDialog& d) {
        auto& f = static_cast<TFEVBOS&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ FEVBOS ]   ZEVRA /  BOŞ FORM"));
        EXPECT_TRUE(f.RBUT1->isChecked());
        QListWidgetItem* oda = table(f.LBT, QStringLiteral("ODA"));
        ASSERT_NE(oda, nullptr);
        const QPoint at = f.LBT->visualItemRect(oda).center();
        QTest::mouseClick(f.LBT->viewport(), Qt::LeftButton, {}, at);
        EXPECT_GT(f.LBF->count(), 0);
        QTest::mouseDClick(f.LBT->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("Select * From ") + oda->text());
        EXPECT_EQ(f.LBF->count(), 0);
        keys::press(f.Memo1, Qt::Key_F5);
        ASSERT_FALSE(f.DG5->isHidden());
        EXPECT_EQ(f.DG5->model()->rowCount(), 2);
        keys::press(f.Memo1, Qt::Key_Escape);
    });
    runForm<TFEVYRD>([&](TFEVYRD& f) {
        pressHere(f, Qt::Key_2);
        EXPECT_EQ(scripts.shown().last(), QStringLiteral("TFEVBOS"));
        EXPECT_EQ(f.tool(), TFEVYRD::SqlQuery);
        EXPECT_EQ(f.focusWidget(), f.EDUR);
        pressHere(f, Qt::Key_Escape);
        EXPECT_EQ(f.tool(), TFEVYRD::None);
        EXPECT_TRUE(f.isVisible());
        pressHere(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
}

} // namespace

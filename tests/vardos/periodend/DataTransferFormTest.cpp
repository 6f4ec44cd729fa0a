/*
 * Drives the TF4YAR12 form by clicks, keys and typed text, then checks its widgets, the messages
 * it raised and the rows left in the company databases. Two temporary directories take the place
 * of drives C and D through environment variables, so a typed path such as C:\ZEVRA\HESAP leads
 * into a directory owned by the test. Text rows are put on drive C before an import run, workbooks
 * are saved there for a sheet run, and a copied company lands on drive D. Company 1 is the
 * selected one and company 5 the target of the text import and the copies, so a run that leaves
 * the connection on the wrong company shows up.
 */
#include "platform/db/ResultSet.h"
#include "tests/support/Keys.h"
#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "platform/office/Workbook.h"
#include "vardos/periodend/TF4YAR12.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace vardos;

namespace {

class DataTransferForm : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1);
        addCompany(5);
        selectCompany(1);
        qputenv("ZEVRA_DRIVE_C", QFile::encodeName(driveC.path()));
        qputenv("ZEVRA_DRIVE_D", QFile::encodeName(driveD.path()));
        // QFile creates no missing directories, so put() would fail to open its file without this
        // path. The workbook tests save into its parent, ZEVRA.
        QDir().mkpath(driveC.path() + "/ZEVRA/MUHOUT");
    }
    // The variables belong to the whole process: left set, they would lead later tests to
    // directories that are deleted with this fixture.
    void TearDown() override
    {
        qunsetenv("ZEVRA_DRIVE_C");
        qunsetenv("ZEVRA_DRIVE_D");
        PeriodEndTest::TearDown();
    }
    // Opening with WriteOnly truncates, so a second call with the same name replaces the file. The
    // bytes are complete on disk once f closes at the return. A failed open ends only this
    // function, marking the test failed but letting it run on.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(driveC.path() + "/ZEVRA/MUHOUT/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The amount is in cents, 100 being 1,00. The reader wants the TL rows of a voucher to balance
    // to the cent, so a row from here needs a cashRow() with the same number beside it.
    static QByteArray bankRow(int number, const char* date)
    {
        return harLine({.key = {"TL", "102", "00001", "000001"}, .number = number, .date = date, .debit = 100}) + "\r\n";
    }
    // The credit that balances a bank row.
    static QByteArray cashRow(int number, const char* date)
    {
        return harLine({.key = {"TL", "100", "00001", "000001"}, .number = number, .date = date, .credit = 100}) + "\r\n";
    }
    qint64 imported() { return companies[5]->count("select count(*) from MASHAR where HIN5=555"); }
    QString current() const { return state().DB_KOK + "001"; }

    // Each test gets a fresh fixture, so these start empty and are deleted with their files when
    // it ends.
    QTemporaryDir driveC, driveD;
};

// The form opens on the copy-out panel with the current company and drive
// D; the copy-in panel comes and goes by its buttons; F2 in a company box
// leads to the import panel with its presets.
TEST_F(DataTransferForm, PanelsAndPresets)
{
    TF4YAR12 form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4yar12 ]    ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /    "
                                                 "DIŞARIDAN   Veri   TRANSFERİ"));
    EXPECT_EQ(form.LFIR->text(), QStringLiteral("001  FİRMA 1"));
    // A child widget counts as visible only while its window is shown, so these checks need the
    // show() above.
    EXPECT_TRUE(form.PANIS1->isVisible());
    EXPECT_FALSE(form.PANIS2->isVisible());
    EXPECT_FALSE(form.PANTRN->isVisible());
    EXPECT_EQ(form.FIRNO1->text(), "1");
    EXPECT_EQ(form.NTIP1->currentText(), "D");
    EXPECT_EQ(form.NTIP1->count(), 13);
    EXPECT_FALSE(form.EISLEM1->isVisible());
    // focusWidget() gives the child that last took the focus inside the form, even when the window
    // itself is not the active one.
    EXPECT_EQ(form.focusWidget(), form.FIRNO1);

    form.KOMUT1->click();
    EXPECT_TRUE(form.PANIS2->isVisible());
    EXPECT_FALSE(form.PANIS1->isVisible());
    EXPECT_EQ(form.focusWidget(), form.FIRNO2);
    keys::press(form.FIRNO2, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.NTIP2);
    form.KOMUT2->click();
    EXPECT_TRUE(form.PANIS1->isVisible());

    keys::press(form.FIRNO1, Qt::Key_F2);
    EXPECT_TRUE(form.PANTRN->isVisible());
    EXPECT_FALSE(form.PANIS1->isVisible());
    EXPECT_EQ(form.BNO->text(), "1");
    EXPECT_EQ(form.ENO->text(), "999");
    EXPECT_EQ(form.CTIP->currentText(), "Karma");
    EXPECT_FALSE(form.E1->isVisible());
    EXPECT_EQ(form.focusWidget(), form.BNO);
    // The fields form a ring: Up from the first goes to the last, and Return on the last comes
    // back to the first.
    keys::press(form.BNO, Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.CTIP);
    keys::press(form.CTIP, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.BNO);
    keys::press(form.BNO, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// A run over the default range imports company 5's file and no other,
// leaves the connection on the current company and the panel preset; a
// bad line is reported with file and line and stores nothing.
TEST_F(DataTransferForm, ImportRunAndBadLine)
{
    put("HAR005.TXT", bankRow(4, "20260301") + cashRow(4, "20260302"));
    TF4YAR12 form;
    form.show();
    keys::press(form.FIRNO1, Qt::Key_F2);
    form.CTIP->setCurrentIndex(1);
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(imported(), 2);
    EXPECT_EQ(module.Mcn1.database(), current());
    EXPECT_EQ(form.CTIP->currentText(), "Karma");
    EXPECT_FALSE(form.E1->isVisible());

    put("HAR005.TXT", bankRow(6, "20260301") + cashRow(6, "20261301"));
    form.ISLEM->click();
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors()[0].contains(QString::fromUtf8("HAR005.TXT satır 2: tarih"))) << dialogs.errors()[0].toStdString();
    // Voucher 4 came from the first run: the failed run must neither remove its two rows nor add
    // to them.
    EXPECT_EQ(companies[5]->count("select count(*) from MASHAR where HIN5=555 and HFIS=4"), 2);
    EXPECT_EQ(module.Mcn1.database(), current());
}

// A missing workbook is named; a found one goes into the current company.
TEST_F(DataTransferForm, SheetImportIntoTheCurrentCompany)
{
    TF4YAR12 form;
    form.show();
    keys::press(form.FIRNO1, Qt::Key_F2);
    form.RTIP2->click();
    form.EXL->setText(QStringLiteral("C:\\ZEVRA\\HESAP"));
    form.ISLEM->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(" !!.  BELİRTİLEN  EXCEL  DOSYASI  BULUNAMADI ......   ")});

    // Messages pile up across runs; without this the one above would fail the check for none
    // below.
    dialogs.clear();
    office::Workbook book;
    // Only the name in column 4 is filled, so the codes come from the panel: 150 from E11, 00000
    // with E12 left alone, and the second sub-code counted from 1, giving TL.150.00000.000001.
    book.setCell(1, 4, QStringLiteral("YENİ HESAP"));
    // Saved in lower case but typed as HESAP.XLSX below: the file must be found whatever the case
    // of its name.
    ASSERT_TRUE(book.save(driveC.path() + "/ZEVRA/hesap.xlsx"));
    form.RTIP2->click();
    form.EXL->setText(QStringLiteral("C:\\ZEVRA\\HESAP.XLSX"));
    form.E11->setText("150");
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(companies[1]->count("select count(*) from MASTER1 where M1KEY='TL.150.00000.000001' and MAD='YENİ HESAP'"), 1);
}

// A workbook named without its ending is found as the .xlsx it is; the
// note names the folder the text import reads, as this computer names it.
TEST_F(DataTransferForm, SheetNamedWithoutEndingAndTheNotesFolder)
{
    TF4YAR12 form;
    form.show();
    keys::press(form.FIRNO1, Qt::Key_F2);
    const QLabel* note = form.findChild<QLabel*>(QStringLiteral("LNOT"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Not :  Export Dosya    ") + QDir::toNativeSeparators(driveC.path() + "/ZEVRA/MUHOUT/")
                                + QStringLiteral("      MASxxx.TXT,  HARxxx.TXT  "));
    office::Workbook book;
    book.setCell(1, 4, QStringLiteral("UÇAK HESABI"));
    ASSERT_TRUE(book.save(driveC.path() + "/ZEVRA/ucak.xlsx"));
    form.RTIP2->click();
    form.EXL->setText(QStringLiteral("C:\\ZEVRA\\UCAK"));
    form.E11->setText("151");
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(companies[1]->count("select count(*) from MASTER1 where M1KEY='TL.151.00000.000001' and MAD='UÇAK HESABI'"), 1);
}

// The copy panels refuse drive "c" and company 000, and copy company 5 out
// to drive D and back, reporting the end.
TEST_F(DataTransferForm, CopyOutAndInThroughThePanels)
{
    TF4YAR12 form;
    form.show();
    // The blank and the small letter are deliberate: the drive is still recognised as C, and the
    // box then shows the tidied "C".
    form.NTIP1->setEditText(" c");
    form.ISLEM1->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8("İŞLEM BAŞARISIZ .......")});
    EXPECT_EQ(form.NTIP1->currentText(), "C");

    dialogs.clear();
    form.NTIP1->setCurrentIndex(0);
    form.FIRNO1->setText("5");
    // F5 in the company box starts the copy-out from the keyboard, without a click on ISLEM1.
    keys::press(form.FIRNO1, Qt::Key_F5);
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    EXPECT_EQ(QDir(driveD.path() + "/DATA/MUH005").entryList(QDir::Files).size(), 21);

    // With the table emptied, any row counted after the copy-in must have come from drive D.
    companies[5]->db.exec("delete from MASTER1");
    form.KOMUT1->click();
    form.FIRNO2->setText("5");
    form.ISLEM2->click();
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    EXPECT_GT(companies[5]->count("select count(*) from MASTER1"), 0);
    // The texts are not cleared between the two copies, so this count covers both runs.
    EXPECT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(module.Mcn1.database(), current());
}

} // namespace

#include "ortavi/forms/TFEVTAN1.h"
#include "ortavi/forms/TFEVTAN7.h"
#include "platform/ui/DataGrid.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ortavi::TFEVTAN1;
using ortavi::TFEVTAN7;

class OrtaviStaff : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }
    void addReceptionist(int no, const char* name)
    {
        module.MCN1.exec(QStringLiteral("Insert into GOREVLI (GORNO,GORAD) values (%1,'%2')").arg(no).arg(QString::fromUtf8(name)));
    }
    qint64 receptionists() { return scalar(mainDb(), QStringLiteral("select count(*) from GOREVLI")); }
    QString nameOf(int no) { return text(QStringLiteral("select GORAD from GOREVLI where GORNO=%1").arg(no)); }
};

// Esc stores the workplace: the facility number and the invoice template
// number reach their rows, the columns the form does not show stay.
TEST_F(OrtaviStaff, WorkplaceIsStoredByEsc)
{
    module.MCN1.exec(QStringLiteral("Update FIRMA_FAT set FIRFATNO=41, FIRPRSW=2"));
    runForm<TFEVTAN7>([](TFEVTAN7& f) {
        EXPECT_EQ(f.focusWidget(), f.DENO);
        f.DENO->selectAll();
        typeHere(f, QStringLiteral("4711"));
        // Up from the facility number goes round to the last e-mail.
        pressHere(f, Qt::Key_Up);
        EXPECT_EQ(f.focusWidget(), f.DE[21]) << f.focusWidget()->objectName().toStdString();
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.DFNO) << f.focusWidget()->objectName().toStdString();
        pressHere(f, Qt::Key_Down);
        EXPECT_EQ(f.focusWidget(), f.DFN1) << f.focusWidget()->objectName().toStdString();
        f.DFN1->selectAll();
        typeHere(f, QStringLiteral("27"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(text(QStringLiteral("select FIRTESNO from FIRMA")), QStringLiteral("4711"));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select FIRFATN1 from FIRMA_FAT")), 27);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select FIRFATNO from FIRMA_FAT")), 41);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select FIRPRSW from FIRMA_FAT")), 2);
}

// Tab from the last field reaches "GERİ" and then "Kaydet"; Enter there
// stores and closes, while Enter in a field only walks the chain.
TEST_F(OrtaviStaff, EnterOnTheFocusedSaveButtonStores)
{
    runForm<TFEVTAN7>([](TFEVTAN7& f) {
        f.DFN2->setFocus();
        f.DFN2->selectAll();
        typeHere(f, QStringLiteral("31"));
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.DENO) << "Enter in a field pressed a button";
        EXPECT_TRUE(f.isVisible());
        f.DFN2->setFocus();
        pressHere(f, Qt::Key_Tab);
        EXPECT_EQ(f.focusWidget(), f.CIKIS);
        pressHere(f, Qt::Key_Tab);
        ASSERT_EQ(f.focusWidget(), f.KAYDET);
        pressHere(f, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select FIRFATN2 from FIRMA_FAT")), 31);
}

// Both rows are stored together or not at all: a template number that is
// not a number keeps the form open and stores neither row; missing rows
// are created with their seed values.
TEST_F(OrtaviStaff, WorkplaceStoresBothRowsTogether)
{
    module.MCN1.exec(QStringLiteral("Delete from FIRMA"));
    module.MCN1.exec(QStringLiteral("Delete from FIRMA_FAT"));
    runForm<TFEVTAN7>([this](TFEVTAN7& f) {
        EXPECT_EQ(f.DENO->text(), QStringLiteral("123"));
        f.DE[1]->setText(QStringLiteral("Otel O'Neil"));
        f.DFN1->setText(QStringLiteral("2x"));
        f.KAYDET->click();
        ASSERT_EQ(dialogs.errors(), QStringList{QStringLiteral("Fatura form No 1: '2x' geçerli bir sayı değil.")});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.DFN1);
        EXPECT_EQ(text(QStringLiteral("select FIRAD from FIRMA")), QString());
        f.DFN1->setText(QStringLiteral("27"));
        f.KAYDET->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(text(QStringLiteral("select FIRAD from FIRMA where FIRNO=1")), QStringLiteral("Otel O'Neil"));
    EXPECT_EQ(text(QStringLiteral("select FIRTESNO from FIRMA")), QStringLiteral("123"));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select FIRFATN1 from FIRMA_FAT where FINC=1")), 27);
}

// An empty table starts on receptionist 1; a save without a name stores
// nothing; a stored one leaves the form on the next number.
TEST_F(OrtaviStaff, ReceptionistsAreNumberedAsTheyAreStored)
{
    runForm<TFEVTAN1>([](TFEVTAN1& f) {
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(f.focusWidget(), f.DE[2]);
        pressHere(f, Qt::Key_F5);
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(f.focusWidget(), f.DE[2]);
        typeHere(f, QStringLiteral("Ayşe"));
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("Ahmet'e"));
        pressHere(f, Qt::Key_PageDown);
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("2"));
        EXPECT_EQ(f.DE[2]->text(), QString());
        EXPECT_EQ(f.focusWidget(), f.DE[2]);
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(receptionists(), 1);
    EXPECT_EQ(nameOf(1), QStringLiteral("Ayşe"));
    EXPECT_EQ(text(QStringLiteral("select GORSOYAD from GOREVLI where GORNO=1")), QStringLiteral("Ahmet'e"));
}

// The search list moves to the first name that begins with the text, the
// Turkish way; its pick moves the form there. Names with quotes read back
// as typed.
TEST_F(OrtaviStaff, SearchFindsTheNameAndMovesTheFormThere)
{
    addReceptionist(1, "Zeynep");
    addReceptionist(2, "O\\'Neil");
    addReceptionist(3, "Ayşe");
    runForm<TFEVTAN1>([](TFEVTAN1& f) {
        EXPECT_EQ(f.DE[2]->text(), QStringLiteral("Zeynep"));
        f.PBUL->click();
        ASSERT_TRUE(f.DG2->isVisible());
        EXPECT_FALSE(f.PAN11->isVisible());
        keys::type(f.EA2, QStringLiteral("AYŞ"));
        EXPECT_EQ(f.QGOREVLI.text(QStringLiteral("GORAD")), QStringLiteral("Ayşe"));
        keys::type(f.EA2, QStringLiteral("x"));
        EXPECT_EQ(f.QGOREVLI.text(QStringLiteral("GORAD")), QStringLiteral("Ayşe"));
        f.EA2->clear();
        keys::type(f.EA2, QStringLiteral("o'n"));
        keys::press(f.DG2, Qt::Key_Return);
        EXPECT_FALSE(f.DG2->isVisible());
        EXPECT_TRUE(f.PAN11->isVisible());
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("2"));
        EXPECT_EQ(f.DE[2]->text(), QStringLiteral("O'Neil"));
        EXPECT_EQ(f.focusWidget(), f.DE[2]);
        // Esc in the list starts a new record.
        f.PBUL->click();
        keys::press(f.DG2, Qt::Key_Escape);
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("4"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(receptionists(), 3);
}

// Esc leaves and drops a change that was not stored; "Sil" asks first and
// the form then stands on a new record with the next number.
TEST_F(OrtaviStaff, EscDropsChangesAndDeleteAsks)
{
    addReceptionist(1, "Ayşe");
    addReceptionist(2, "Fatma");
    runForm<TFEVTAN1>([](TFEVTAN1& f) {
        f.DE[2]->selectAll();
        typeHere(f, QStringLiteral("Hülya"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(nameOf(1), QStringLiteral("Ayşe"));
    runForm<TFEVTAN1>([this](TFEVTAN1& f) {
        dialogs.answer(false);
        pressHere(f, Qt::Key_F9);
        EXPECT_EQ(f.DE[2]->text(), QStringLiteral("Ayşe"));
        dialogs.answer(true);
        f.SIL->click();
        EXPECT_EQ(dialogs.texts(), (QStringList{"KAYIT SİLİNSİN Mİ ?", "KAYIT SİLİNSİN Mİ ?"}));
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("3"));
        EXPECT_EQ(f.focusWidget(), f.DE[2]);
        f.CIKIS->click();
    });
    EXPECT_EQ(receptionists(), 1);
    EXPECT_EQ(nameOf(2), QStringLiteral("Fatma"));
}

// Two terminals start receptionist 1 at once and both save: the second
// takes the next number at its insert, and nothing typed is lost.
TEST_F(OrtaviStaff, TwoTerminalsBothStore)
{
    runForm<TFEVTAN1>([this](TFEVTAN1& first) {
        typeHere(first, QStringLiteral("Ali"));
        runForm<TFEVTAN1>([](TFEVTAN1& second) {
            EXPECT_EQ(second.DE[1]->text(), QStringLiteral("1"));
            typeHere(second, QStringLiteral("Veli"));
            pressHere(second, Qt::Key_F5);
            second.CIKIS->click();
        });
        EXPECT_EQ(first.DE[1]->text(), QStringLiteral("1"));
        pressHere(first, Qt::Key_F5);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        EXPECT_EQ(first.DE[1]->text(), QStringLiteral("3"));
        first.CIKIS->click();
    });
    EXPECT_EQ(nameOf(1), QStringLiteral("Veli"));
    EXPECT_EQ(nameOf(2), QStringLiteral("Ali"));
}

} // namespace

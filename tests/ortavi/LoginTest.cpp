#include "ortavi/core/DefaultUser.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/forms/TFEVGIR.h"
#include "ortavi/forms/TFEVTAB.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ortavi::TFEVGIR;

class OrtaviLogin : public OrtaviForms {
protected:
    // Shows the login with a script and returns the modal result.
    int login(std::function<void(TFEVGIR&)> script)
    {
        scripts.on(QStringLiteral("TFEVGIR"), [script](QDialog& d) { script(static_cast<TFEVGIR&>(d)); });
        TFEVGIR form;
        return ui::runModal(form);
    }
    QStringList workTables() { return module.MCN3.tables(); }
};

// The highest marker file presets the list; the default key pressed twice
// logs that user in and makes that user's work tables.
TEST_F(OrtaviLogin, DefaultKeyTwiceLogsInMarkedUserWithItsWorkTables)
{
    writeMarker(3);
    writeMarker(7);
    const int result = login([](TFEVGIR& f) {
        EXPECT_EQ(f.CB1->count(), 20);
        EXPECT_EQ(f.CB1->currentText(), QStringLiteral("ZEVRA7"));
        keys::press(f.ED1, Qt::Key_F8);
        EXPECT_EQ(f.count(), 1);
        keys::press(f.ED1, Qt::Key_F8);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const ortavi::ProgramState& s = ortavi::state();
    EXPECT_EQ(s.GIRIS_DURUM, 1);
    EXPECT_EQ(s.KULLANICI_NO, 7);
    EXPECT_EQ(s.KULLANICI_EK, QStringLiteral("07"));
    EXPECT_EQ(s.KULLANICI_ADI, QStringLiteral("ZEVRA7"));
    const QStringList tables = workTables();
    for (const char* t : {"GECODA07", "GECSINIF07", "GUNKALAN07", "GECODA", "GECSINIF", "GUNKALAN"})
        EXPECT_TRUE(tables.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
    EXPECT_FALSE(tables.contains(QStringLiteral("gecoda01"), Qt::CaseInsensitive));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PAR8YEDIZ")), 1200);
    // The work folders exist after the login has been shown.
    for (const char* sub : {"", "/TXT", "/YEDEK", "/YEDEK/ODA"})
        EXPECT_TRUE(QFile::exists(ortavi::DefaultUser::workFolder() + QLatin1String(sub))) << sub;
}

// A different key between the two keys of the pair starts the pair again;
// a wrong first key is ignored.
TEST_F(OrtaviLogin, WrongSecondKeyStartsPairAgain)
{
    module.MCN1.exec(QStringLiteral("insert into PARKUL (KULNO, KULAD, KULF1, KULF2) values (1, 'Ayşe', 116, 117)"));
    const int result = login([](TFEVGIR& f) {
        EXPECT_EQ(f.CB1->currentText(), QStringLiteral("Ayşe"));
        keys::press(f.ED1, Qt::Key_F6); // wrong first key: ignored
        EXPECT_EQ(f.count(), 0);
        keys::press(f.ED1, Qt::Key_F5);
        keys::press(f.ED1, Qt::Key_F8); // wrong second key
        EXPECT_EQ(f.count(), 0);
        keys::press(f.ED1, Qt::Key_F6); // a second key alone does nothing
        EXPECT_EQ(f.count(), 0);
        EXPECT_TRUE(f.isVisible());
        keys::press(f.ED1, Qt::Key_F5);
        keys::press(f.ED1, Qt::Key_F6);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ortavi::state().KULLANICI_ADI, QStringLiteral("Ayşe"));
}

// A code user types a code and confirms it with one more key; Enter only
// moves to the user list.
TEST_F(OrtaviLogin, CodeUserLogsInWithCodeAndOneMoreKey)
{
    module.MCN1.exec(QStringLiteral("insert into PARKUL (KULNO, KULAD, KULF1, KULF2, KULAC1, KULAC2) values "
                                    "(2, 'Kasa', 0, 0, 'gül', 'x9')"));
    const int result = login([](TFEVGIR& f) {
        f.CB1->setCurrentIndex(1);
        keys::type(f.ED1, QStringLiteral("gül"));
        keys::press(f.ED1, Qt::Key_Return);
        EXPECT_EQ(f.count(), 0);
        EXPECT_EQ(f.focusWidget(), f.CB1);
        EXPECT_TRUE(f.isVisible());
        keys::press(f.ED1, Qt::Key_Space);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ortavi::state().KULLANICI_NO, 2);
    EXPECT_EQ(ortavi::state().KULLANICI_EK, QStringLiteral("02"));
}

// A code user whose first code is empty is let in at the first key; a
// long name is cut to ten characters in the program state.
TEST_F(OrtaviLogin, CodeUserWithEmptyCodeIsAcceptedAtFirstKey)
{
    module.MCN1.exec(QStringLiteral("insert into PARKUL (KULNO, KULAD, KULF1, KULF2, KULAC1, KULAC2) values "
                                    "(1, 'Gece Resepsiyonu', 0, 0, '', 'abc')"));
    const int result = login([](TFEVGIR& f) { keys::type(f.ED1, QStringLiteral("q")); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ortavi::state().KULLANICI_ADI, QStringLiteral("Gece Resep"));
}

struct HiddenCommand {
    const char* text;
    bool opensReset;
};

void PrintTo(const HiddenCommand& c, std::ostream* os) { *os << c.text; }

class OrtaviHiddenCommand : public OrtaviLogin, public ::testing::WithParamInterface<HiddenCommand> {};

// Only "VEK" and "vek" open the table reset; afterwards the field is empty
// and the focus is in the user list.
TEST_P(OrtaviHiddenCommand, OpensTableResetOnlyInOneLetterCase)
{
    const HiddenCommand c = GetParam();
    login([&](TFEVGIR& f) {
        keys::type(f.ED1, QLatin1String(c.text));
        keys::press(f.ED1, Qt::Key_Return);
        EXPECT_EQ(f.ED1->text().isEmpty(), c.opensReset);
        EXPECT_EQ(f.focusWidget(), f.CB1);
        f.CIKXClick();
    });
    EXPECT_EQ(scripts.shown().contains(QStringLiteral("TFEVTAB")), c.opensReset);
    EXPECT_EQ(ortavi::state().GIRIS_DURUM, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrtaviHiddenCommand,
                         ::testing::Values(HiddenCommand{"VEK", true}, HiddenCommand{"vek", true},
                                           HiddenCommand{"Vek", false}, HiddenCommand{"vEK", false}));

// "Evet" empties the chosen table only; "Hayır" empties nothing.
TEST_F(OrtaviLogin, TableResetEmptiesChosenTable)
{
    prepareSchema();
    module.MCN1.exec(QStringLiteral("insert into GOREVLI (GORNO, GORAD) values (1, 'Ali'), (2, 'Veli')"));
    module.MCN1.exec(QStringLiteral("insert into HGRUP (HGNO, HGAD) values (1, 'Lokanta')"));
    scripts.on(QStringLiteral("TFEVTAB"), [](QDialog& d) {
        auto& f = static_cast<ortavi::TFEVTAB&>(d);
        f.PBUT[6]->click();
        EXPECT_EQ(f.L1->text(), QStringLiteral("HİZMET BİRİMLERİ"));
        f.IPHAYIR->click();
        EXPECT_EQ(f.choice(), 0);
        f.PBUT[1]->click();
        EXPECT_FALSE(f.PNA->isHidden());
        f.IPEVET->click();
        EXPECT_FALSE(f.PNB->isHidden());
        f.KAPAT->click();
        f.CIKIS->click();
    });
    login([](TFEVGIR& f) {
        keys::type(f.ED1, QStringLiteral("VEK"));
        keys::press(f.ED1, Qt::Key_Return);
        f.CIKXClick();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from GOREVLI")), 0);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from HGRUP")), 1);
}

// A schema step that fails keeps the user out: the error is shown, the
// form stays open, and closing it logs nobody in.
TEST_F(OrtaviLogin, FailedSchemaStepKeepsUserOut)
{
    // A view where the guest cards belong: it cannot take the added columns.
    module.MCN1.exec(QStringLiteral("create view MISKAY as select 1 as MISINC"));
    const int result = login([](TFEVGIR& f) {
        keys::press(f.ED1, Qt::Key_F8);
        keys::press(f.ED1, Qt::Key_F8);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ortavi::state().GIRIS_DURUM, 0);
        f.CIKXClick();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(ortavi::state().GIRIS_DURUM, 0);
}

// F5 in the user list makes the chosen user this computer's default.
TEST_F(OrtaviLogin, F5InUserListWritesOnlyMarkerOfChosenUser)
{
    writeMarker(4);
    login([](TFEVGIR& f) {
        f.CB1->setCurrentIndex(11);
        keys::press(f.CB1, Qt::Key_F5);
        f.CIKXClick();
    });
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Kullanıcı No:  12   Kullanıcı ADI : ZEVRA12 Olarak Tanımlandı ...")});
    EXPECT_FALSE(QFile::exists(ortavi::DefaultUser::markerPath(4)));
    EXPECT_TRUE(QFile::exists(ortavi::DefaultUser::markerPath(12)));
    EXPECT_EQ(ortavi::DefaultUser::preset(), 12);
}

TEST_F(OrtaviLogin, EscInCodeFieldClosesWithoutLogin)
{
    const int result = login([](TFEVGIR& f) { keys::press(f.ED1, Qt::Key_Escape); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(ortavi::state().GIRIS_DURUM, 0);
}

} // namespace

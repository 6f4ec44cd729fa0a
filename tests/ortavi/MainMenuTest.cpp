#include "ortavi/core/ProgramState.h"
#include "ortavi/forms/TFEVANA.h"
#include "ortavi/forms/TFEVGIR.h"
#include "ortavi/forms/TFEVWEB.h"
#include "platform/db/DailyBackup.h"
#include "platform/sys/SingleCopy.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Calculator.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using ortavi::TFEVANA;

class OrtaviMainMenu : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        menu = std::make_unique<TFEVANA>();
    }
    void TearDown() override
    {
        menu.reset();
        OrtaviForms::TearDown();
    }
    // Starts the menu and logs the preset user in with the default key pair.
    void start()
    {
        ASSERT_TRUE(menu->FormCreate());
        scripts.on(QStringLiteral("TFEVGIR"), [](QDialog& d) {
            auto& f = static_cast<ortavi::TFEVGIR&>(d);
            keys::press(f.ED1, Qt::Key_F8);
            keys::press(f.ED1, Qt::Key_F8);
        });
        menu->show();
        QApplication::processEvents();
    }
    void menuKey(Qt::Key key) { keys::press(menu->Edur, key); }

    std::unique_ptr<TFEVANA> menu;
};

TEST_F(OrtaviMainMenu, CreationFillsProgramState)
{
    writeFile(QStringLiteral("PATH.TXT"), "\\\\sunucu\r\nresepsiyon\r\n");
    ASSERT_TRUE(menu->FormCreate());
    const ortavi::ProgramState& s = ortavi::state();
    EXPECT_EQ(s.PROGRAM_BASLIK, QStringLiteral("KONAKLAMA  OTOMASYONU  V-2.0."));
    EXPECT_EQ(s.PROGRAM_DIZINI, folder());
    EXPECT_EQ(s.DB_KOK, mainDb());
    EXPECT_EQ(s.DB_SUNUCU, QStringLiteral("\\\\sunucu"));
    EXPECT_EQ(s.DB_KULLANICI, QStringLiteral("resepsiyon"));
    EXPECT_EQ(s.DB_SIFRE, QString());
    EXPECT_EQ(s.ANA_TERMINAL, 0);
    EXPECT_EQ(s.KULLANICI_NO, 1);
    EXPECT_EQ(s.KULLANICI_EK, QStringLiteral("01"));
    EXPECT_EQ(s.BINLIK_AYRACI, QStringLiteral("."));
    EXPECT_EQ(menu->YIL, QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(menu->LIP->text().startsWith(QStringLiteral("Ip: ")) || menu->LIP->text() == QStringLiteral("..."));
    EXPECT_FALSE(menu->KUTF->isHidden());
    EXPECT_TRUE(menu->Kut1->isHidden());
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Frm : [ FEVANA ]   ZEVRA  KONAKLAMA / ANA MENÜ "));
}

TEST_F(OrtaviMainMenu, SecondCopyIsRefused)
{
    sys::SingleCopy running(QStringLiteral("ORTAVI"));
    ASSERT_TRUE(running.acquired());
    EXPECT_FALSE(menu->FormCreate());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Program şu an çalışmakta.")});
}

TEST_F(OrtaviMainMenu, FirstShowLogsInAndShowsUser)
{
    writeMarker(7);
    start();
    const ortavi::ProgramState& s = ortavi::state();
    EXPECT_EQ(s.GIRIS_DURUM, 2);
    EXPECT_EQ(s.KULLANICI_EK, QStringLiteral("07"));
    EXPECT_EQ(menu->VL4->text(), QStringLiteral("7 - Ana"));
    EXPECT_EQ(menu->VL5->text(), QStringLiteral("ZEVRA7"));
    EXPECT_TRUE(menu->VL1P->text().startsWith(QStringLiteral("Pr : ")));
    EXPECT_TRUE(menu->isVisible());

    // A later show neither logs in again nor resets the user.
    menu->hide();
    menu->show();
    EXPECT_EQ(scripts.shown().count(QStringLiteral("TFEVGIR")), 1);
    EXPECT_EQ(s.GIRIS_DURUM, 3);
}

// The key catcher holds the menu's focus and takes its keys, but shows no
// box on the menu: it has no size.
TEST_F(OrtaviMainMenu, KeyCatcherHoldsTheFocusUnseen)
{
    start();
    EXPECT_TRUE(menu->Edur->isVisible());
    EXPECT_TRUE(menu->Edur->size().isEmpty()) << menu->Edur->width() << "x" << menu->Edur->height();
    EXPECT_EQ(menu->focusWidget(), menu->Edur);
}

TEST_F(OrtaviMainMenu, ClosedLoginEndsProgram)
{
    ASSERT_TRUE(menu->FormCreate());
    scripts.on(QStringLiteral("TFEVGIR"), [](QDialog& d) { static_cast<ortavi::TFEVGIR&>(d).CIKXClick(); });
    menu->show();
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(ortavi::state().GIRIS_DURUM, 0);
}

// Esc closes an open panel first; on the main panel it asks, and only Yes ends.
TEST_F(OrtaviMainMenu, EscClosesPanelThenAsksToExit)
{
    start();
    menuKey(Qt::Key_F1);
    EXPECT_FALSE(menu->Kut1->isHidden());
    EXPECT_TRUE(menu->KUTF->isHidden());
    menuKey(Qt::Key_Escape);
    EXPECT_TRUE(menu->Kut1->isHidden());
    EXPECT_FALSE(menu->KUTF->isHidden());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    dialogs.answer(false);
    menuKey(Qt::Key_Escape);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("PROGRAMDAN ÇIKIYORSUNUZ  ?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("ÇIKIS"));
    EXPECT_TRUE(menu->isVisible());

    dialogs.answer(true);
    menu->CIKIS->click();
    EXPECT_FALSE(menu->isVisible());
}

// F-keys mean the definitions on the definitions panel and nothing else;
// digits act only on the main panel, keypad digits never.
TEST_F(OrtaviMainMenu, MenuKeysFollowOpenPanel)
{
    start();
    menuKey(Qt::Key_F1);
    keys::press(menu->Edur, Qt::Key_2);
    menuKey(Qt::Key_F7);
    EXPECT_EQ(scripts.shown(), (QStringList{"TFEVGIR", "TFEVTAN8"}));
    EXPECT_FALSE(menu->Kut1->isHidden());

    menuKey(Qt::Key_Escape);
    keys::press(menu->Edur, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(menu->ABUT[6]->styleSheet().isEmpty());
    keys::press(menu->Edur, Qt::Key_5);
    EXPECT_FALSE(menu->ABUT[6]->styleSheet().isEmpty()); // marked as used last
}

// F1 to F6 of the definitions panel open the definition forms, each under
// its own caption.
TEST_F(OrtaviMainMenu, DefinitionKeysOpenTheirForms)
{
    const std::pair<const char*, const char16_t*> forms[] = {
        {"TFEVTAN7", u"Frm : [ FEVTAN7 ]   ZEVRA - KONAKLAMA  / İŞYERİ TANITIM"},
        {"TFEVTAN1", u"Frm : [ FEVTAN1 ]   ZEVRA KONAKLAMA / GÖREVLİLER"},
        {"TFEVTAN2", u"Frm : [ FEVTAN2 ]   ZEVRA - KONAKLAMA /  HİZMET  BİRİMLERİ"},
        {"TFEVTAN3", u"Frm : [ FEVTAN3 ]   ZEVRA - KONAKLAMA   /  GRUP SINIFLARI"},
        {"TFEVTAN6", u"Frm : [ FEVTAN6 ]   ZEVRA  -  KONAKLAMA  OTOMASYONU  /  ODA FİYATLARI"},
        {"TFEVTAN5", u"Frm : [ FEVTAN5 ]   ZEVRA - KONAKLAMA  / ODA TANITIM "}};
    QStringList captions;
    for (const auto& [form, caption] : forms)
        scripts.on(QLatin1String(form), [&captions](QDialog& d) {
            captions << d.windowTitle();
            d.reject();
        });
    start();
    menuKey(Qt::Key_F1);
    for (int n = 0; n < 6; ++n)
        menuKey(Qt::Key(Qt::Key_F1 + n));
    QStringList expected;
    for (const auto& [form, caption] : forms)
        expected << QString::fromUtf16(caption);
    EXPECT_EQ(captions, expected);
    EXPECT_TRUE(scripts.unscripted().isEmpty());
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// Key 2 opens the stays board; keys 4 to 7 the receipt revenue, room
// revenue, current guests and past stays lists.
TEST_F(OrtaviMainMenu, FrontDeskKeysOpenStaysAndTheFourLists)
{
    start();
    for (Qt::Key key : {Qt::Key_2, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7})
        menuKey(key);
    EXPECT_EQ(scripts.shown(), (QStringList{"TFEVGIR", "TFEVYAT", "TFEVLS4", "TFEVLS1", "TFEVLS2", "TFEVLS3"}));
}

// Key 1 opens the guest card from the menu: no guest chosen, menu mode,
// and the template number decides which card: 27 the short one.
TEST_F(OrtaviMainMenu, GuestCardKeyResetsHandOverAndReadsTemplateNumber)
{
    QStringList opened;
    for (const char* form : {"TFEVTAN4", "TFEVTAN427"}) {
        const QString name = QString::fromLatin1(form);
        ui::FormRegistry::add(name, [&opened, name](QWidget*) {
            opened << name;
            return std::make_unique<QDialog>();
        });
    }
    start();
    module.MCN1.exec(QStringLiteral("update FIRMA_FAT set FIRFATN1=27"));
    ortavi::state().SECILI_MISAFIR = 12;
    ortavi::state().KART_MODU = 1;
    keys::press(menu->Edur, Qt::Key_1);
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 0);
    EXPECT_EQ(ortavi::state().KART_MODU, 0);
    EXPECT_EQ(menu->FIRFATN1, 27);

    module.MCN1.exec(QStringLiteral("update FIRMA_FAT set FIRFATN1=1"));
    keys::press(menu->Edur, Qt::Key_1);
    EXPECT_EQ(opened, (QStringList{"TFEVTAN427", "TFEVTAN4"}));
}

TEST_F(OrtaviMainMenu, CalculatorPanelComputes)
{
    start();
    menu->HMAK->click();
    ASSERT_FALSE(menu->HESAP->isHidden());
    keys::type(menu->Hesap, QStringLiteral("12,5*4="));
    EXPECT_EQ(menu->Hesap->display(), QStringLiteral("50"));
    menu->HESKAPAT->click();
    EXPECT_TRUE(menu->HESAP->isHidden());
}

// A web link opens the browser at its fixed address, read-only; the year
// link uses the year of the start-up day.
TEST_F(OrtaviMainMenu, WebLinkOpensBrowserAtFixedAddress)
{
    start();
    menu->WEB->click();
    EXPECT_FALSE(menu->PanWeb->isHidden());
    QString shown;
    bool readOnly = false;
    scripts.on(QStringLiteral("TFEVWEB"), [&](QDialog& d) {
        auto& f = static_cast<ortavi::TFEVWEB&>(d);
        shown = f.UWEB->text();
        readOnly = f.UWEB->isReadOnly();
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("frm : [ fevweb ]  ZEVRA  -  KONAKLAMA  OTOMASYONU  V-2.0.  /   WEB  LİNKLERİ"));
        f.WEBCIK->click();
    });
    menu->WBUTON[7]->click();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/kurlar/kur") + menu->YIL + QStringLiteral(".html")));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(ortavi::state().SERBEST_GEZINTI, 0);

    // Free browsing: an editable address, and the mode is used up.
    scripts.on(QStringLiteral("TFEVWEB"), [&](QDialog& d) {
        auto& f = static_cast<ortavi::TFEVWEB&>(d);
        readOnly = f.UWEB->isReadOnly();
        EXPECT_EQ(ortavi::state().SERBEST_GEZINTI, 0);
    });
    menu->WBUTON[10]->click();
    EXPECT_FALSE(readOnly);
}

// The daily backup after a login: switched on in the settings, copying to
// C:\Yedek\ (the test's own drive C).
class OrtaviDailyBackup : public OrtaviMainMenu {
protected:
    void SetUp() override
    {
        OrtaviMainMenu::SetUp();
        prepareSchema();
    }
    void switchOn(int kind)
    {
        module.MCN1.exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=1, PRYEDTUR=%1 where PRKEY=1").arg(kind));
    }
    // The check a later login runs.
    void checkAgain()
    {
        menu->YEDEK_KONTROL();
        ASSERT_TRUE(menu->backup().waitForFinished());
    }
    QString target(const QString& name) const
    {
        return driveC.path() + QStringLiteral("/Yedek/") + name + '_' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    }
};

// The login makes the day's copy once: a second check on the same day finds the
// dated folder and dumps nothing. The "Data" kind holds this installation's
// three databases from one snapshot.
TEST_F(OrtaviDailyBackup, LoginDumpsOncePerDay)
{
    switchOn(2);
    QSignalSpy finished(&menu->backup(), &db::DailyBackup::finished);
    start();
    ASSERT_TRUE(menu->backup().waitForFinished());
    ASSERT_EQ(finished.size(), 1);
    ASSERT_TRUE(finished[0][0].toBool()) << finished[0][2].toString().toStdString();
    QFile dump(target(QStringLiteral("Data")) + QStringLiteral("/Data.sql"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dump.readAll());
    for (const QString& name : {mainDb(), mainDb() + QStringLiteral("GEN"), workDb()})
        EXPECT_TRUE(text.contains(QStringLiteral("CREATE DATABASE /*!32312 IF NOT EXISTS*/ `%1`").arg(name),
                                  Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("`Test`"), Qt::CaseInsensitive));

    checkAgain();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// A dump that fails (the server cannot be reached) leaves no dated folder,
// is told in an error box while the menu goes on, and the next login makes
// the day's copy.
TEST_F(OrtaviDailyBackup, FailedDumpIsReportedAndNextLoginTriesAgain)
{
    start();
    switchOn(1);
    const QString host = ortavi::state().DB_SUNUCU;
    ortavi::state().DB_SUNUCU = QStringLiteral("nohost.invalid");
    checkAgain();
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors()[0].startsWith(QStringLiteral("Günlük yedek alınamadı : ") + target(mainDb())));
    EXPECT_FALSE(QFileInfo::exists(target(mainDb())));
    EXPECT_FALSE(QFileInfo::exists(target(mainDb()) + QStringLiteral(".part")));
    EXPECT_TRUE(menu->isVisible());

    ortavi::state().DB_SUNUCU = host;
    checkAgain();
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(QFileInfo(target(mainDb()) + '/' + mainDb() + QStringLiteral(".sql")).isFile());
}

} // namespace

#include "platform/db/SqlText.h"
#include "platform/sys/TextCodec.h"
#include "platform/ui/Calculator.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/SeedFixtures.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/accounts/TF4TAN3.h"
#include "vardos/shell/AccessBox.h"
#include "platform/db/DailyBackup.h"
#include "vardos/shell/MenuButtons.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4GIR.h"
#include "vardos/shell/TF4HPL.h"
#include "vardos/shell/TF4MEN.h"
#include "vardos/shell/TF4YRD.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using vardos::state;

// The whole road of a start: login, company selection, main menu.
class MainMenu : public ShellTest {
protected:
    // The base fixture comes first because folder() is used right after it. The data files are
    // written before FormCreate so that the menu finds them when it is built. The menu stays
    // hidden here: login and company selection begin with show(), and each test registers its own
    // scripts before that.
    void SetUp() override
    {
        ShellTest::SetUp();
        fixtures::writeSmallSet(folder());
        writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("100 KASA\r\n600 YURT İÇİ SATIŞLAR\r\n"),
                                                        sys::CodePage::Windows1254));
        menu = std::make_unique<vardos::TF4MEN>();
        ASSERT_TRUE(menu->FormCreate());
    }
    // Takes down in the reverse order of SetUp: the menu goes while the base fixture it was built
    // on still stands.
    void TearDown() override
    {
        menu.reset();
        ShellTest::TearDown();
    }

    // Only registers the script; nothing happens until TF4GIR opens. The user number is captured
    // by value because the script runs after this function has returned. The box counts from 0, so
    // user 2 is picked as index 1.
    void logInAs(int user)
    {
        scripts.on(QStringLiteral("TF4GIR"), [user](QDialog& d) {
            auto& f = static_cast<vardos::TF4GIR&>(d);
            f.CB1->setCurrentIndex(user - 1);
            keys::press(f.ED1, Qt::Key_F8);
            keys::press(f.ED1, Qt::Key_F8);
        });
    }
    // Registers a script that creates a company and then chooses it. F5 on the grid begins the new
    // entry, F5 in the year field ends it, and Enter on the grid chooses the company. The strings
    // are captured by value since they are used only when TF4FIR opens.
    void chooseNewCompany(const QString& no, const QString& name, const QString& year)
    {
        scripts.on(QStringLiteral("TF4FIR"), [=](QDialog& d) {
            auto& f = static_cast<vardos::TF4FIR&>(d);
            keys::press(f.GRD, Qt::Key_F5);
            keys::type(f.ED1, no);
            keys::type(f.ED2, name);
            // The year field is emptied first, so the typed year does not join text already
            // standing there.
            f.ED4->clear();
            keys::type(f.ED4, year);
            keys::press(f.ED4, Qt::Key_F5);
            keys::press(f.GRD, Qt::Key_Return);
        });
    }
    // Enter on the grid chooses the company under the cursor.
    void chooseCurrentCompany()
    {
        scripts.on(QStringLiteral("TF4FIR"),
                   [](QDialog& d) { keys::press(static_cast<vardos::TF4FIR&>(d).GRD, Qt::Key_Return); });
    }
    // Login as user 1, company 1 "ABC" of 2009.
    void start()
    {
        logInAs(1);
        chooseNewCompany(QStringLiteral("1"), QStringLiteral("ABC"), QStringLiteral("2009"));
        // Login and company selection both run inside show(): FIRMA_NO is checked straight after
        // it, with no event processing between. Both scripts must therefore be registered by now.
        menu->show();
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        ASSERT_EQ(state().FIRMA_NO, 1);
    }
    // The database name ends in the company number with three digits, here fixed to 001. Tests
    // that use it must have chosen company 1.
    QString companyDb() const { return prefix + QStringLiteral("MUH001"); }
    // Changes the stored month behind the menu's back; state() follows only at the next company
    // selection. Mcn1 must already stand on the company database, so this is called after start().
    void setWorkingMonth(int month, int year)
    {
        module.Mcn1.exec(QStringLiteral("Update PARAM1 set PRSAY=%1, PRSYIL=%2 where PRKEY=1").arg(month).arg(year));
    }

    // Owned by the fixture. Tests that need other start conditions reset it and build a new one
    // before showing it.
    std::unique_ptr<vardos::TF4MEN> menu;
};

TEST_F(MainMenu, StartLogsInChoosesCompanyAndShowsIt)
{
    start();
    EXPECT_EQ(scripts.shown(), (QStringList{"TF4GIR", "TF4FIR"}));
    // The company number is padded to three digits and followed by two spaces, so 1 and ABC give
    // "001  ABC".
    EXPECT_EQ(menu->LFIR->text(), QStringLiteral("001  ABC"));
    EXPECT_EQ(menu->VL4->text(), QStringLiteral("1 - Ana"));
    EXPECT_EQ(menu->VL5->text(), QStringLiteral("ZEVRA1"));
    EXPECT_EQ(menu->VL1P->text(), QStringLiteral("Pr : ") + folder());
    EXPECT_EQ(state().GIRIS_DURUM, 2);
    // A new company of 2009 starts in January: the period begins on 01.01 and the month ends on
    // 31.01. The entry limit lies half a year past the end of that year, on 30.06.2010.
    EXPECT_EQ(state().DONEM_BASI, QStringLiteral("01.01.2009"));
    EXPECT_EQ(state().AY_SONU, QStringLiteral("31.01.2009"));
    EXPECT_EQ(state().GIRIS_SINIRI, QStringLiteral("30.06.2010"));
    EXPECT_EQ(module.Mcn1.database(), companyDb());
    EXPECT_EQ(menu->focusWidget(), menu->FISX);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenu, TerminalUserTwoIsShownAsSuch)
{
    // The menu from SetUp was created without PATH.TXT. It is dropped and built again once the
    // file exists, which turns the user label from "Ana" to "Ter".
    menu.reset();
    writeFile(QStringLiteral("PATH.TXT"), "127.0.0.1\r\n");
    menu = std::make_unique<vardos::TF4MEN>();
    ASSERT_TRUE(menu->FormCreate());
    logInAs(2);
    chooseNewCompany(QStringLiteral("3"), QStringLiteral("XYZ"), QStringLiteral("2010"));
    menu->show();
    EXPECT_EQ(menu->VL4->text(), QStringLiteral("2 - Ter"));
    EXPECT_EQ(menu->VL5->text(), QStringLiteral("ZEVRA2"));
    EXPECT_EQ(state().KULLANICI_EK, QStringLiteral("02"));
    EXPECT_EQ(menu->LFIR->text(), QStringLiteral("003  XYZ"));
}

TEST_F(MainMenu, NobodyLoggingInEndsTheProgram)
{
    scripts.on(QStringLiteral("TF4GIR"),
               [](QDialog& d) { keys::press(static_cast<vardos::TF4GIR&>(d).ED1, Qt::Key_Escape); });
    menu->show();
    // Lets pending events run, so that a close requested during show() has taken effect before
    // visibility is checked.
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    // The company selection is never reached when login is given up, and unlike Esc in the menu
    // itself this exit asks no question.
    EXPECT_EQ(scripts.shown(), QStringList{"TF4GIR"});
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MainMenu, EscAsksToLeaveAndNoStays)
{
    start();
    // No answer has been prepared, so the question counts as No and the menu stays.
    keys::press(menu->EDUR, Qt::Key_Escape);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("PROGRAMDAN ÇIKIYORSUNUZ  ?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral(" Ç I K I Ş "));
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(state().GIRIS_DURUM, 100);
    EXPECT_EQ(menu->focusWidget(), menu->EDUR);

    // Prepares a Yes for the next question. This time Esc comes from FISX, which shows that both
    // key fields lead to the same question.
    dialogs.answer(true);
    keys::press(menu->FISX, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
}

// Leaving the first company selection asks to leave; No keeps the menu
// without a company.
TEST_F(MainMenu, LeavingTheCompanySelectionAsksToLeave)
{
    logInAs(1);
    scripts.on(QStringLiteral("TF4FIR"),
               [](QDialog& d) { keys::press(static_cast<vardos::TF4FIR&>(d).GRD, Qt::Key_Escape); });
    menu->show();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("PROGRAMDAN ÇIKIYORSUNUZ  ?")});
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    // FIRMA_NO 0 means that no company is chosen.
    EXPECT_EQ(state().FIRMA_NO, 0);
}

TEST_F(MainMenu, KeysOpenTheirAreas)
{
    start();
    standIn(QStringLiteral("TF4FIS1"));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The key goes to FISX when true, otherwise to EDUR. The two fields react differently to
        // some keys.
        bool onFisx;
        const char* form; // nullptr: the key does nothing there
    };
    // The field decides in several rows: F1 opens TF4HPL from EDUR but nothing from FISX, while 4
    // opens TF4YRD from FISX but nothing from EDUR. Digits and function keys are also crossed: 4
    // and F5 lead to TF4YRD, 5 and F4 to TF4FIR.
    const Case cases[] = {
        {Qt::Key_1, {}, false, "TF4HPL"},       {Qt::Key_1, Qt::KeypadModifier, true, "TF4HPL"},
        {Qt::Key_F1, {}, false, "TF4HPL"},      {Qt::Key_F1, {}, true, nullptr},
        {Qt::Key_2, {}, false, "TF4FIS1"},      {Qt::Key_F2, {}, false, "TF4FIS1"},
        {Qt::Key_3, {}, true, "TF4LIS"},        {Qt::Key_F3, {}, false, "TF4LIS"},
        {Qt::Key_3, Qt::KeypadModifier, false, "TF4LIS"},
        {Qt::Key_4, {}, true, "TF4YRD"},        {Qt::Key_4, {}, false, nullptr},
        {Qt::Key_F5, {}, false, "TF4YRD"},      {Qt::Key_5, {}, true, "TF4FIR"},
        {Qt::Key_5, {}, false, nullptr},        {Qt::Key_F4, {}, false, "TF4FIR"},
    };
    for (const Case& c : cases) {
        // scripts.shown() keeps growing from start() on, so only the entries past this mark belong
        // to the current key.
        const qsizetype before = scripts.shown().size();
        opened.clear();
        if (c.form && QLatin1String(c.form) == QLatin1String("TF4FIR"))
            chooseCurrentCompany();
        keys::press(c.onFisx ? static_cast<QWidget*>(menu->FISX) : menu->EDUR, c.key, c.modifiers);
        // Stand-ins are plain dialogs; they count by the form they stand for.
        QStringList now = scripts.shown().mid(before);
        now.removeAll(QStringLiteral("QDialog"));
        for (const Opened& o : opened)
            now << o.form;
        const std::string what = QTest::toString(QKeySequence(c.key | c.modifiers).toString());
        EXPECT_EQ(now, c.form ? QStringList{QString::fromLatin1(c.form)} : QStringList()) << what;
        if (c.form)
            EXPECT_EQ(menu->focusWidget(), menu->EDUR) << what;
        // Each round begins with the focus on FISX. Otherwise the check for EDUR could pass on the
        // focus left by the round before.
        menu->FISX->setFocus();
    }
    // Keys that do nothing are not typed into the key catcher either.
    EXPECT_TRUE(menu->EDUR->text().isEmpty());
    // Voucher entry is opened as the entry form, without a voucher request.
    EXPECT_EQ(state().FIS_MODU, 1);
    // The last row of the table is F4, and its button FF4 carries the mark; HPL carries none
    // although the first rows opened TF4HPL. A row added at the end of the table changes what is
    // expected here.
    EXPECT_TRUE(vardos::isMarkedUsed(menu->FF4));
    EXPECT_FALSE(vardos::isMarkedUsed(menu->HPL));
}

// Key 2 opens voucher entry with FIS_MODU 1 and GECIS_KODU 0; however the
// form is left, FIS_MODU is 0 again, so the account card opened next takes
// its own road (the code typed lands in the code box), not a voucher form's.
TEST_F(MainMenu, VoucherKeyOpensEntryAndLeavesTheCardItsOwnRoad)
{
    start();
    // A value other than 0, so that the 0 seen inside the form proves the menu cleared it.
    state().GECIS_KODU = 20;
    // -1 is a value the test never expects, so a script that did not run cannot pass for a right
    // result.
    int modeShown = -1, codeShown = -1;
    // The values are read while the form is open, since FIS_MODU is already back at 0 once the key
    // press returns.
    scripts.on(QStringLiteral("TF4FIS1"), [&](QDialog&) {
        modeShown = state().FIS_MODU;
        codeShown = state().GECIS_KODU;
    });
    keys::press(menu->EDUR, Qt::Key_2);
    EXPECT_EQ(modeShown, 1);
    EXPECT_EQ(codeShown, 0);
    EXPECT_EQ(state().FIS_MODU, 0);

    bool ownRoad = false;
    // The two scripts nest: key 3 inside TF4HPL opens TF4TAN3, whose script runs before the first
    // one ends.
    scripts.on(QStringLiteral("TF4HPL"), [](QDialog& d) { keys::press(static_cast<vardos::TF4HPL&>(d).EDUR, Qt::Key_3); });
    scripts.on(QStringLiteral("TF4TAN3"), [&](QDialog& d) {
        auto& card = static_cast<vardos::TF4TAN3&>(d);
        // Typing goes to whichever field has the focus, so the text lands in E11 only if the card
        // put the cursor there by itself. The result is kept in ownRoad because the card is
        // examined while it is still open.
        keys::type(card.focusWidget(), QStringLiteral("100"));
        ownRoad = card.E11->text() == QLatin1String("100") && card.ED2->text().isEmpty() && card.cardState() == 0;
    });
    keys::press(menu->EDUR, Qt::Key_1);
    EXPECT_EQ(scripts.shown(), (QStringList{QStringLiteral("TF4GIR"), QStringLiteral("TF4FIR"), QStringLiteral("TF4FIS1"),
                                            QStringLiteral("TF4HPL"), QStringLiteral("TF4TAN3")}));
    EXPECT_TRUE(ownRoad);
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
}

TEST_F(MainMenu, ServicesMenuRefusesUsersToUserTwoAndRereadsSettings)
{
    menu.reset();
    menu = std::make_unique<vardos::TF4MEN>();
    ASSERT_TRUE(menu->FormCreate());
    logInAs(2);
    chooseNewCompany(QStringLiteral("1"), QStringLiteral("ABC"), QStringLiteral("2009"));
    menu->show();
    // The starting value is 2, so the 1 expected later can only come from reading the settings
    // again.
    EXPECT_EQ(state().KDV_MODU, 2);
    standIn(QStringLiteral("TF4YAR10"));
    scripts.on(QStringLiteral("TF4YRD"), [this](QDialog& d) {
        keys::press(static_cast<vardos::TF4YRD&>(d).EDUR, Qt::Key_A);
        // The users form (for user 1) could change the output type and VAT mode.
        module.Mcn2.exec(QStringLiteral("Update PARKUL set PKULPRN=1, PKULVY6=1 where PKULNO=2"));
    });
    keys::press(menu->EDUR, Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("!!  Bu Tanıtımlara Sadece 1 Nolu Kullanıcı Yetkilidir.")});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(state().YAZICI_TIPI, 1);
    EXPECT_EQ(state().KDV_MODU, 1);

    // A VAT mode outside 1-2 reads as 2.
    module.Mcn2.exec(QStringLiteral("Update PARKUL set PKULVY6=7 where PKULNO=2"));
    // Opens TF4YRD again without the earlier script's update, which would put PKULVY6 back to 1
    // and hide the rule tested here.
    keys::press(menu->EDUR, Qt::Key_F5);
    EXPECT_EQ(state().KDV_MODU, 2);
}

TEST_F(MainMenu, PeriodDatesFollowTheWorkingMonth)
{
    start();
    struct Case {
        int month;
        int year;
        const char* monthEnd;
    };
    // February of a leap year; a month outside 1-12 in PARAM1 must not crash.
    const Case cases[] = {{2, 2008, "29.02.2008"}, {2, 2009, "28.02.2009"}, {12, 2009, "31.12.2009"},
                          {13, 2009, "31.12.2009"}, {0, 2009, "31.01.2009"}};
    // Months outside the range go to the nearest end: 13 is taken as December and gives
    // 31.12.2009, 0 as January and gives 31.01.2009. February 2008 ends on the 29th.
    for (const Case& c : cases) {
        // The month is stored first and the company chosen afterwards, because the selection is
        // what reads it into state().
        setWorkingMonth(c.month, c.year);
        chooseCurrentCompany();
        keys::press(menu->EDUR, Qt::Key_F4);
        EXPECT_EQ(state().AY_SONU, QString::fromLatin1(c.monthEnd)) << c.month << "/" << c.year;
        // The start of the period does not follow the working month, not even when the stored year
        // is 2008.
        EXPECT_EQ(state().DONEM_BASI, QStringLiteral("01.01.2009"));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MainMenu, YearEndNeedsAnAccessCode)
{
    start();
    standIn(QStringLiteral("TF4YARDV"));
    // F7 shows the access box inside the menu instead of opening the year-end form directly.
    keys::press(menu->EDUR, Qt::Key_F7);
    ASSERT_FALSE(menu->YETKI->isHidden());
    keys::type(menu->YETKI->UYETKI, QStringLiteral("zq"));
    keys::press(menu->YETKI->UYETKI, Qt::Key_Return);
    // A refused entry leaves the box open for another try, and the form stays closed.
    EXPECT_FALSE(menu->YETKI->isHidden());
    EXPECT_TRUE(opened.isEmpty());
    // Letters are compared as capitals.
    keys::type(menu->YETKI->UYETKI, QStringLiteral("w"));
    keys::press(menu->YETKI->UYETKI, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(menu->YETKI->isHidden());
    EXPECT_EQ(menu->focusWidget(), menu->EDUR);
}

TEST_F(MainMenu, WebLinkPanelHandsTheAddressToTheWebForm)
{
    start();
    QString handedAddress;
    int handedMode = -1;
    // The factory notes the address and mode at the moment the form is created, so the menu must
    // have set both in state() before it asks for the form.
    ui::FormRegistry::add(QStringLiteral("TF4WEB"), [&](QWidget*) {
        handedAddress = state().WEB_ADRES;
        handedMode = state().MOD_SECIM;
        return std::make_unique<QDialog>();
    });

    // A blank first line leaves the custom button hidden.
    writeFile(QStringLiteral("WEB.TXT"), "  \r\nwww.ornek.com.tr\r\n");
    menu->WEB->click();
    EXPECT_FALSE(menu->PANWEB->isHidden());
    EXPECT_EQ(menu->PANWEB->pos(), QPoint(773, 120));
    EXPECT_TRUE(menu->WEBLINK[10]->isHidden());

    // The first line of WEB.TXT is the caption of button 10, the second its address. Both are
    // trimmed at the ends and read as Windows-1254. The file is rewritten between two clicks on
    // WEB, so it must be read at the click and not once at start.
    writeFile(QStringLiteral("WEB.TXT"), sys::encode(QStringLiteral(" Şirket Sitesi \r\n www.ornek.com.tr/iç \r\n"),
                                                     sys::CodePage::Windows1254));
    menu->WEB->click();
    ASSERT_FALSE(menu->WEBLINK[10]->isHidden());
    EXPECT_EQ(menu->WEBLINK[10]->text(), QStringLiteral("Şirket Sitesi"));
    menu->WEBLINK[10]->click();
    EXPECT_EQ(handedAddress, QStringLiteral("www.ornek.com.tr/iç"));
    EXPECT_EQ(handedMode, 0);
    EXPECT_TRUE(menu->PANWEB->isHidden());

    menu->WEB->click();
    menu->WEBLINK[6]->click();
    EXPECT_EQ(handedAddress, QStringLiteral("www.tcmb.gov.tr/kurlar/kur%1.html").arg(QDate::currentDate().year()));
    menu->WEB->click();
    menu->WEBLINK[9]->click();
    // Link 9 hands over mode 1 with an empty address, where button 10 gave mode 0. The empty
    // address also shows that the one from link 6 was not left behind.
    EXPECT_EQ(handedMode, 1);
    EXPECT_TRUE(handedAddress.isEmpty());

    // Esc with the panel open only closes the panel.
    menu->WEB->click();
    keys::press(menu->EDUR, Qt::Key_Escape);
    EXPECT_TRUE(menu->PANWEB->isHidden());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A web link reached with Tab opens with Enter, as a click opens it: the
// menu is no dialog, so its buttons get no Enter of Qt's own.
TEST_F(MainMenu, EnterOnAFocusedWebLinkOpensIt)
{
    start();
    int handedMode = -1;
    ui::FormRegistry::add(QStringLiteral("TF4WEB"), [&](QWidget*) {
        handedMode = state().MOD_SECIM;
        return std::make_unique<QDialog>();
    });
    // hasFocus() is true only in the active window, so the test waits for activation before it
    // moves the focus.
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    menu->WEB->click();
    menu->WEBLINK[8]->setFocus();
    // Tab, rather than setFocus(), carries the focus from link 8 to link 9, so the tab order of
    // the links is tested too.
    keys::press(menu->WEBLINK[8], Qt::Key_Tab);
    ASSERT_TRUE(menu->WEBLINK[9]->hasFocus());
    keys::press(menu->WEBLINK[9], Qt::Key_Return);
    EXPECT_EQ(handedMode, 1);
    EXPECT_TRUE(menu->PANWEB->isHidden());
}

TEST_F(MainMenu, CalculatorPanelOpensAtZeroAndCloses)
{
    start();
    menu->HMAK->click();
    ASSERT_FALSE(menu->HESAP->isHidden());
    // Leaves a 7 on the display before the panel is closed by a second click on HMAK. Reopening
    // must show 0 and not the old number.
    menu->HESMAK->press('7');
    menu->HMAK->click();
    EXPECT_TRUE(menu->HESAP->isHidden());
    menu->HMAK->click();
    EXPECT_EQ(menu->HESMAK->display(), QStringLiteral("0"));
    menu->CIKHES->click();
    EXPECT_TRUE(menu->HESAP->isHidden());
    EXPECT_EQ(menu->focusWidget(), menu->EDUR);
}

TEST_F(MainMenu, ClockShowsTodayWithoutLeadingZeros)
{
    start();
    // Called directly so that the test need not wait for a tick; Timer1 is checked separately for
    // being active.
    menu->Timer1Timer();
    const QDate today = QDate::currentDate();
    // Day and month are plain numbers: 5 March 2010 reads 5/3/2010. The time label is only checked
    // for having text.
    EXPECT_EQ(menu->VL2->text(), QStringLiteral("%1/%2/%3").arg(today.day()).arg(today.month()).arg(today.year()));
    EXPECT_FALSE(menu->VL3->text().isEmpty());
    EXPECT_TRUE(menu->Timer1->isActive());
}

// With the backup on, the first selection of the day dumps the company
// database into its dated folder; the dump loads back into an empty
// database with the same rows. A second selection that day copies nothing.
TEST_F(MainMenu, FirstCompanySelectionOfTheDayBacksUpTheCompany)
{
    start();
    const QString backupRoot = folder() + QStringLiteral("/Yedek");
    // The backup is switched on only after start(), so the selection below is the first one that
    // sees it.
    module.Mcn1.exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=1, PRYEDYER=%1 where PRKEY=1").arg(db::sqlText(backupRoot)));
    // The apostrophe tests the quoting in the dump, the Turkish letters its character set. Either
    // one damaged would show in the checksum of MASTER1.
    module.Mcn1.exec(QStringLiteral("Update MASTER1 set MAD=%1 where M11=100").arg(db::sqlText(QStringLiteral("O'Neil Kasası Ğüşiöç"))));

    chooseCurrentCompany();
    keys::press(menu->EDUR, Qt::Key_F4);
    // The backup goes on after the key press returns, so it must end before the dump is looked at.
    ASSERT_TRUE(menu->backup().waitForFinished());
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    const QString target = backupRoot + '/' + companyDb() + '_' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString dump = target + '/' + companyDb() + QStringLiteral(".sql");
    ASSERT_TRUE(QFileInfo(dump).isFile());

    const QString copy = prefix + QStringLiteral("COPY");
    // loadDump returns an error text; an empty one means that the dump was loaded.
    ASSERT_EQ(loadDump(dump, copy), QString());
    for (const char* table : {"MASTER1", "MASTER2", "PKASA", "FONKTUS", "PARAM1", "PAR8YEDEK", "PAR8YEDIZ"}) {
        const QString sum = QStringLiteral("CHECKSUM TABLE %1").arg(QLatin1String(table));
        EXPECT_EQ(scalar(companyDb(), QStringLiteral("select count(*) from ") + table),
                  scalar(copy, QStringLiteral("select count(*) from ") + table)) << table;
        // The checksum statement names its table without a database, so the connection must be
        // moved to the right one each time. Equal checksums show that the contents agree and not
        // just the number of rows. Afterwards the connection goes back to Test.
        admin().exec(QStringLiteral("USE `%1`").arg(companyDb()));
        const QString original = admin().select(sum).text(0, 1);
        admin().exec(QStringLiteral("USE `%1`").arg(copy));
        EXPECT_EQ(admin().select(sum).text(0, 1), original) << table;
        admin().exec(QStringLiteral("USE Test"));
    }

    const QDateTime written = QFileInfo(dump).lastModified();
    chooseCurrentCompany();
    keys::press(menu->EDUR, Qt::Key_F4);
    // Checked without waiting: a second selection on the same day must not even start a backup.
    // The unchanged file time and the single entry in the backup folder confirm it.
    EXPECT_FALSE(menu->backup().isRunning());
    EXPECT_EQ(QFileInfo(dump).lastModified(), written);
    EXPECT_EQ(QDir(backupRoot).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

TEST_F(MainMenu, DoubleClickOnContactLineOpensSqlConsole)
{
    start();
    // Rejecting closes the console at once, so the double click returns to the test.
    scripts.on(QStringLiteral("TF4BOS"), [](QDialog& d) { d.reject(); });
    QTest::mouseDClick(menu->LB3, Qt::LeftButton);
    EXPECT_EQ(scripts.shown().last(), QStringLiteral("TF4BOS"));
}

// A backup that cannot be made must not pass in silence: the menu shows
// the failure through the message boxes, names the day's folder and keeps
// the company chosen. One case cannot create the backup folder (a plain
// file stands where a folder is needed), the other finds no dump tool.
TEST_F(MainMenu, FailedDailyBackupShowsItsErrorBox)
{
    start();
    writeFile(QStringLiteral("blocked"), "a file, not a folder");
    // An existing folder with nothing in it: with PATH set to it, no program can be found. It has
    // to live through the whole loop, as QTemporaryDir deletes its folder when destroyed.
    const QTemporaryDir emptyPath;
    struct Case {
        const char* name;
        QString backupFolder;
        QByteArray path; // the PATH the program sees; empty: unchanged
        QString reason;
    };
    const Case cases[] = {
        {"unreachable folder", folder() + QStringLiteral("/blocked/Yedek"), {},
         QStringLiteral("Yedekleme klasörü oluşturulamadı : ") + folder() + QStringLiteral("/blocked/Yedek")},
        {"no dump tool", folder() + QStringLiteral("/Yedek"), emptyPath.path().toUtf8(),
         QStringLiteral("Yedekleme programı (mariadb-dump) bulunamadı.")},
    };
    const QByteArray path = qgetenv("PATH");
    for (const Case& c : cases) {
        // Each case must see only its own error box.
        dialogs.clear();
        module.Mcn1.exec(QStringLiteral("Update PAR8YEDEK set PRYEDVY=1, PRYEDYER=%1 where PRKEY=1").arg(db::sqlText(c.backupFolder)));
        if (!c.path.isEmpty())
            qputenv("PATH", c.path);
        chooseCurrentCompany();
        keys::press(menu->EDUR, Qt::Key_F4);
        // PATH is put back before the next ASSERT, which may leave the test early and would
        // otherwise pass the changed PATH on to later tests. The search for the dump tool must
        // therefore happen within the key press.
        qputenv("PATH", path);
        ASSERT_TRUE(menu->backup().waitForFinished());
        const QString target = c.backupFolder + '/' + companyDb() + '_' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Günlük yedek alınamadı : ") + target + '\n' + c.reason}) << c.name;
        // A failed backup leaves no dated folder behind, also in the second case, where the backup
        // folder itself can be created.
        EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
        EXPECT_EQ(state().FIRMA_NO, 1) << c.name;
        EXPECT_TRUE(menu->isVisible()) << c.name;
    }
}

// The access box of the year-end opens also by a double click on the
// program folder line; Esc in it gives up and opens nothing.
TEST_F(MainMenu, DoubleClickOnProgramFolderOpensAccessBoxAndEscClosesIt)
{
    start();
    standIn(QStringLiteral("TF4YARDV"));
    ASSERT_TRUE(menu->YETKI->isHidden());
    QTest::mouseDClick(menu->VL1P, Qt::LeftButton);
    ASSERT_FALSE(menu->YETKI->isHidden());
    EXPECT_EQ(menu->focusWidget(), menu->YETKI->UYETKI);
    EXPECT_TRUE(menu->YETKI->UYETKI->text().isEmpty());

    // An unfinished entry, left standing to show that Esc discards it.
    keys::type(menu->YETKI->UYETKI, QStringLiteral("kz"));
    keys::press(menu->YETKI->UYETKI, Qt::Key_Escape);
    EXPECT_TRUE(menu->YETKI->isHidden());
    EXPECT_EQ(menu->focusWidget(), menu->EDUR);
    EXPECT_TRUE(opened.isEmpty());
    // Esc there is not the menu's Esc: nothing asks to leave the program.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(menu->isVisible());

    // Opened again, the field starts empty: the typed part is not kept.
    QTest::mouseDClick(menu->VL1P, Qt::LeftButton);
    EXPECT_TRUE(menu->YETKI->UYETKI->text().isEmpty());
    keys::type(menu->YETKI->UYETKI, QStringLiteral("kzj"));
    keys::press(menu->YETKI->UYETKI, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
}

} // namespace

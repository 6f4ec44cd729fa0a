#include "tests/support/Keys.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/shell/AccessBox.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/shell/MenuButtons.h"
#include "vardos/shell/TF4HPL.h"
#include "vardos/shell/TF4LIS.h"
#include "vardos/shell/TF4YRD.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using vardos::state;

class SubMenus : public ShellTest {
protected:
    // The key of an item as typed on the main row of the keyboard.
    static Qt::Key keyOf(QChar c)
    {
        return c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    }

    // Only the button of the last item run is red.
    static void expectOnlyMarked(const vardos::SubMenu& menu, QChar key, const QString& keys)
    {
        for (QChar k : keys)
            EXPECT_EQ(vardos::isMarkedUsed(menu.button(k)), k == key) << QString(k);
    }
};

TEST_F(SubMenus, ChartMenuOpensEachItemWithItsHandOver)
{
    struct Case {
        QChar key;
        const char* form;
        int mode;
    };
    // Items 4/5 and 8/9 open the same form in two modes.
    const Case cases[] = {{'1', "TF4TAN1", 0}, {'2', "TF4TAN2", 0}, {'3', "TF4TAN3", 0},
                          {'4', "TF4TAN4", 1}, {'5', "TF4TAN4", 2}, {'6', "TF4TAN5", 0},
                          {'7', "TF4TAN6", 0}, {'8', "TF4TAN7", 1}, {'9', "TF4TAN7", 2}};
    for (const char* form : {"TF4TAN1", "TF4TAN2", "TF4TAN3", "TF4TAN4", "TF4TAN5", "TF4TAN6", "TF4TAN7"})
        standIn(QString::fromLatin1(form));

    vardos::TF4HPL menu;
    menu.show();
    EXPECT_EQ(menu.windowTitle(),
              QStringLiteral("Frm : [ F4hpl ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI   /   HESAP  PLANI"));
    EXPECT_EQ(menu.LFIR->text(), QStringLiteral("000  "));
    EXPECT_EQ(menu.button('4')->text(), QStringLiteral(" 4 - HESAP PLANI LİSTESİ  "));
    for (const Case& c : cases) {
        opened.clear();
        state().MOD_SECIM = 0;
        keys::press(menu.EDUR, keyOf(c.key));
        EXPECT_EQ(opened, (QList<Opened>{{QString::fromLatin1(c.form), c.mode, 0}})) << QString(c.key);
        expectOnlyMarked(menu, c.key, QStringLiteral("123456789"));
        EXPECT_EQ(menu.focusWidget(), menu.EDUR);
    }
    // The digits of the numeric pad run the same items.
    opened.clear();
    keys::press(menu.EDUR, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(opened, (QList<Opened>{{QStringLiteral("TF4TAN4"), 2, 0}}));

    keys::press(menu.EDUR, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

// A form not built yet opens no window and hands nothing over: the values
// an item would set for its form stay as they were, so the next form does
// not read them as meant for itself. The item still marks its button.
TEST_F(SubMenus, ItemWhoseFormIsNotBuiltOpensNothingAndLeavesTheState)
{
    // The lists menu's voucher request, before and after. The trial balance
    // is built; taken out, it stands for an item with hand-over steps whose
    // form is missing.
    ui::FormRegistry::remove(QStringLiteral("TF4LS3"));
    state().MOD_SECIM = 7;
    state().GECIS_KODU = 20;
    vardos::TF4LIS menu;
    menu.show();
    keys::press(menu.EDUR, keyOf('3'));
    EXPECT_TRUE(scripts.shown().isEmpty());
    EXPECT_TRUE(vardos::isMarkedUsed(menu.button('3')));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(state().MOD_SECIM, 7);
    EXPECT_EQ(state().GECIS_KODU, 20);
}

// The chart menu's third item is the real account card.
TEST_F(SubMenus, ChartMenuOpensTheAccountCard)
{
    vardos::createCompanyTables(module.Mcn1);
    vardos::writeCompanyDefaults(module.Mcn1, state());
    QString caption;
    scripts.on(QStringLiteral("TF4TAN3"), [&](QDialog& d) {
        caption = d.windowTitle();
        d.reject();
    });
    vardos::TF4HPL menu;
    menu.show();
    keys::press(menu.EDUR, Qt::Key_3);
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TF4TAN3")});
    EXPECT_EQ(caption, QStringLiteral("Frm : [ F4tan3 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  PLANI  TANITIM"));
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(QLatin1Char('|')).toStdString();
}

TEST_F(SubMenus, ServicesMenuOpensItsItems)
{
    struct Case {
        QChar key;
        const char* form;
    };
    const Case cases[] = {{'1', "TF4YAR1"}, {'2', "TF4YAR2"}, {'3', "TF4YAR3"}, {'4', "TF4YAR4"},
                          {'5', "TF4YAR5"}, {'6', "TF4YAR6"}, {'7', "TF4YAR7"}, {'8', "TF4YAR8"},
                          {'9', "TF4YAR9"}, {'A', "TF4YAR10"}, {'C', "TF4YAR12"}};
    for (const Case& c : cases)
        standIn(QString::fromLatin1(c.form));
    vardos::TF4YRD menu;
    menu.show();
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Frm : [ F4yrd ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   YARDIMCI  İŞLEMLER"));
    EXPECT_TRUE(menu.YETKI->isHidden());
    for (const Case& c : cases) {
        opened.clear();
        keys::press(menu.EDUR, keyOf(c.key));
        EXPECT_EQ(opened, (QList<Opened>{{QString::fromLatin1(c.form), 0, 0}})) << QString(c.key);
        expectOnlyMarked(menu, c.key, QStringLiteral("123456789AC"));
    }
}

TEST_F(SubMenus, UsersItemIsForUserOneOnly)
{
    standIn(QStringLiteral("TF4YAR10"));
    state().KULLANICI_NO = 2;
    vardos::TF4YRD menu;
    menu.show();
    keys::press(menu.EDUR, Qt::Key_A);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("!!  Bu Tanıtımlara Sadece 1 Nolu Kullanıcı Yetkilidir.")});

    state().KULLANICI_NO = 1;
    keys::press(menu.EDUR, Qt::Key_A);
    EXPECT_EQ(opened, (QList<Opened>{{QStringLiteral("TF4YAR10"), 0, 0}}));
}

TEST_F(SubMenus, FreeStatementsOpenOnlyAfterAnAccessCode)
{
    standIn(QStringLiteral("TF4YAR11"));
    vardos::TF4YRD menu;
    menu.show();
    keys::press(menu.EDUR, Qt::Key_B);
    ASSERT_FALSE(menu.YETKI->isHidden());
    EXPECT_EQ(menu.focusWidget(), menu.YETKI->UYETKI);

    // A wrong code leaves the box open; the codes keep their letter case.
    keys::type(menu.YETKI->UYETKI, QStringLiteral("~~^"));
    keys::press(menu.YETKI->UYETKI, Qt::Key_Return);
    EXPECT_FALSE(menu.YETKI->isHidden());
    EXPECT_TRUE(opened.isEmpty());

    menu.YETKI->UYETKI->clear();
    keys::type(menu.YETKI->UYETKI, QStringLiteral(" ~~^^ "));
    keys::press(menu.YETKI->UYETKI, Qt::Key_Return);
    EXPECT_EQ(opened, (QList<Opened>{{QStringLiteral("TF4YAR11"), 0, 0}}));
    EXPECT_TRUE(menu.YETKI->isHidden());
    EXPECT_TRUE(vardos::isMarkedUsed(menu.button('B')));

    // B shows the box and hides it again; Esc in it gives up.
    keys::press(menu.EDUR, Qt::Key_B);
    keys::press(menu.EDUR, Qt::Key_B);
    EXPECT_TRUE(menu.YETKI->isHidden());
    keys::press(menu.EDUR, Qt::Key_B);
    keys::press(menu.YETKI->UYETKI, Qt::Key_Escape);
    EXPECT_TRUE(menu.YETKI->isHidden());
    EXPECT_EQ(menu.focusWidget(), menu.EDUR);
}

TEST_F(SubMenus, TrialBalanceAndVoucherControlGetNoVoucherRequest)
{
    // A list may leave a request for the voucher form behind; the menu
    // clears it before and after.
    const auto leavesRequest = [] { state().GECIS_KODU = 20; };
    standIn(QStringLiteral("TF4LS3"), leavesRequest);
    standIn(QStringLiteral("TF4LS5"), leavesRequest);
    vardos::TF4LIS menu;
    menu.show();
    for (Qt::Key key : {Qt::Key_3, Qt::Key_5}) {
        state().GECIS_KODU = 20;
        keys::press(menu.EDUR, key);
        EXPECT_EQ(opened.last().code, 0);
        EXPECT_EQ(state().GECIS_KODU, 0);
    }
    // The declaration item only marks its button.
    opened.clear();
    keys::press(menu.EDUR, Qt::Key_8);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(vardos::isMarkedUsed(menu.button('8')));
}

// The whole lists menu as the user meets it: caption, every button, and
// each item with what it hands over. Items without a hand-over must leave
// MOD_SECIM and GECIS_KODU as they were; only the trial balance and the
// voucher control clear the voucher request.
TEST_F(SubMenus, ListsMenuShowsItsButtonsAndOpensEachItemWithItsHandOver)
{
    vardos::createCompanyTables(module.Mcn1);
    vardos::writeCompanyDefaults(module.Mcn1, state());
    module.Mcn1.exec(QStringLiteral("Update PARAM1 set PRDEFTIP=4 where PRKEY=1"));
    struct Case {
        QChar key;
        const char* caption;
        const char* form; // nullptr: the item opens nothing
        int mode;
        int code;
    };
    constexpr int leftMode = 3;
    constexpr int leftCode = 20;
    const Case cases[] = {
        {'1', " 1- HESAP DURUM            ", "TF4LS1", leftMode, leftCode},
        {'2', " 2- HESAP EKSTRESİ         ", "TF4LS2", leftMode, leftCode},
        {'3', " 3- MİZAN LİSTESİ             ", "TF4LS3", leftMode, 0},
        {'4', " 4- KASA DEFTERİ              ", "TF4LS4", leftMode, leftCode},
        {'5', " 5- FİŞ KONTROL                ", "TF4LS5", leftMode, 0},
        {'6', " 6- HESAP HAREKET         ", "TF4LS6", leftMode, leftCode},
        // The book variant comes from PRDEFTIP, not from what was left.
        {'7', " 7- RESMİ DEFTER            ", "TF4LS74", 4, leftCode},
        {'8', " 8- K.D.V. BEYANNAME   ", nullptr, 0, 0},
        {'9', " 9- MALİ TABLOLAR        ", "TF4LS9", leftMode, leftCode},
        {'A', " A- Bs / Ba  LİSTESİ           ", "TF4LS11", leftMode, leftCode},
    };
    for (const Case& c : cases)
        if (c.form)
            standIn(QString::fromUtf8(c.form));
    // A book form closed plainly leaves MOD_SECIM 0, which ends the loop.
    standIn(QStringLiteral("TF4LS74"), [] { state().MOD_SECIM = 0; });

    state().FIRMA_NO = 7;
    state().FIRMA_ADI = QStringLiteral("Çağ Ltd");
    vardos::TF4LIS menu;
    menu.show();
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Frm : [ F4LIS ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   LİSTELER"));
    EXPECT_EQ(menu.LFIR->text(), QStringLiteral("007  Çağ Ltd"));
    EXPECT_EQ(menu.CIKIS->text(), QStringLiteral("G E R İ"));
    EXPECT_EQ(menu.focusWidget(), menu.EDUR);
    for (const Case& c : cases) {
        ASSERT_NE(menu.button(c.key), nullptr) << QString(c.key);
        EXPECT_EQ(menu.button(c.key)->text(), QString::fromUtf8(c.caption)) << QString(c.key);
    }
    EXPECT_EQ(menu.button('B'), nullptr);

    for (const Case& c : cases) {
        opened.clear();
        state().MOD_SECIM = leftMode;
        state().GECIS_KODU = leftCode;
        keys::press(menu.EDUR, keyOf(c.key));
        const QList<Opened> expected =
            c.form ? QList<Opened>{{QString::fromUtf8(c.form), c.mode, c.code}} : QList<Opened>{};
        EXPECT_EQ(opened, expected) << QString(c.key);
        expectOnlyMarked(menu, c.key, QStringLiteral("123456789A"));
        EXPECT_EQ(menu.focusWidget(), menu.EDUR) << QString(c.key);
    }
    // The pad's digits run the same items.
    opened.clear();
    keys::press(menu.EDUR, Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

class OfficialBooks : public SubMenus {
protected:
    void SetUp() override
    {
        SubMenus::SetUp();
        vardos::createCompanyTables(module.Mcn1);
        vardos::writeCompanyDefaults(module.Mcn1, state());
    }
    void setBookVariant(int variant)
    {
        module.Mcn1.exec(QStringLiteral("Update PARAM1 set PRDEFTIP=%1 where PRKEY=1").arg(variant));
    }
    // Book forms that, when closed, hand over the next variants in turn
    // (0 for a plain close).
    void booksSwitchTo(QList<int> next)
    {
        auto queue = std::make_shared<QList<int>>(std::move(next));
        for (int v = 1; v <= 5; ++v)
            standIn(vardos::officialBookForm(v),
                    [queue] { state().MOD_SECIM = queue->isEmpty() ? 0 : queue->takeFirst(); });
    }
    QStringList booksOpened() const
    {
        QStringList forms;
        for (const Opened& o : opened)
            forms << o.form;
        return forms;
    }
};

TEST_F(OfficialBooks, LoopFollowsTheVariantsTheBooksHandOver)
{
    struct Case {
        int stored;
        QList<int> switches;
        QStringList forms;
    };
    // No stored variant opens variant 1; switching from 5 leads to 1.
    const Case cases[] = {
        {0, {}, {"TF4LS71"}},
        {2, {3}, {"TF4LS72", "TF4LS73"}},
        {5, {1, 2}, {"TF4LS75", "TF4LS71", "TF4LS72"}},
    };
    vardos::TF4LIS menu;
    menu.show();
    for (const Case& c : cases) {
        opened.clear();
        setBookVariant(c.stored);
        booksSwitchTo(c.switches);
        keys::press(menu.EDUR, Qt::Key_7);
        EXPECT_EQ(booksOpened(), c.forms) << c.stored;
        EXPECT_EQ(state().MOD_SECIM, 0);
        EXPECT_TRUE(vardos::isMarkedUsed(menu.button('7')));
    }
}

// A stored variant without a book form, above 5 or below 0, ends the loop
// with a message instead of repeating or leaving MOD_SECIM behind.
TEST_F(OfficialBooks, VariantOutsideZeroToFiveStopsTheLoop)
{
    booksSwitchTo({});
    vardos::TF4LIS menu;
    menu.show();
    for (int stored : {7, -1}) {
        dialogs.clear();
        setBookVariant(stored);
        keys::press(menu.EDUR, Qt::Key_7);
        EXPECT_TRUE(opened.isEmpty()) << stored;
        EXPECT_EQ(state().MOD_SECIM, 0) << stored;
        EXPECT_EQ(dialogs.texts().size(), 1) << stored;
        EXPECT_TRUE(menu.isVisible());
    }
}

TEST_F(OfficialBooks, BookFormNotBuiltStopsTheLoop)
{
    setBookVariant(3);
    vardos::TF4LIS menu;
    menu.show();
    keys::press(menu.EDUR, Qt::Key_7);
    EXPECT_EQ(state().MOD_SECIM, 0);
    EXPECT_TRUE(menu.isVisible());
}

} // namespace

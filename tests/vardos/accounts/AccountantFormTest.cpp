#include "platform/db/ResultSet.h"
#include "tests/vardos/accounts/ChartFormFixture.h"
#include "vardos/accounts/TF4YAR8.h"
#include "vardos/accounts/TF4YAR9.h"

#include <QFrame>

#include <QLineEdit>
#include <QPushButton>

using namespace vardos;

namespace {

class AccountantForm : public ChartFormTest {
protected:
    void run(const std::function<void(TF4YAR8&)>& script) { show<TF4YAR8>(QStringLiteral("TF4YAR8"), script); }
    QStringList rows()
    {
        const db::ResultSet rs = module.Mcn2.select(QStringLiteral("Select GNKEY1, GNMUHAD, GNMUHSOY, GNMUHODA from GENPAR1"));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)}.join('|');
        return out;
    }
};

// Without its row the first save stores one row as typed; Esc saves, and
// Enter goes round the fields.
TEST_F(AccountantForm, MissingRowIsStoredAtTheFirstSave)
{
    module.Mcn2.exec(QStringLiteral("Delete from GENPAR1"));
    run([&](TF4YAR8& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4yar8 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   S.M.M.M.   TANITIM"));
        keys::type(f.DE[1], QStringLiteral("Ahmet'in"));
        for (int n = 1; n <= 5; ++n)
            keys::press(f.DE[n], Qt::Key_Return);
        keys::type(f.DE[6], QStringLiteral("İST-123"));
        keys::press(f.DE[6], Qt::Key_Return);
        EXPECT_TRUE(f.DE[1]->hasFocus()) << "after the last field back to the first";
        keys::press(f.DE[1], Qt::Key_Escape);
    });
    EXPECT_EQ(rows(), QStringList{"1|Ahmet'in||İST-123"});
}

// "Vazgeç" neither saves nor closes; "Kayıt" saves and stays.
TEST_F(AccountantForm, CancelNeitherSavesNorCloses)
{
    module.Mcn2.exec(QStringLiteral("Delete from GENPAR1"));
    module.Mcn2.exec(QStringLiteral("Insert Into GENPAR1 (GNKEY1, GNMUHAD) values (1, 'Eski')"));
    run([&](TF4YAR8& f) {
        EXPECT_EQ(f.DE[1]->text(), QStringLiteral("Eski"));
        keys::type(f.DE[2], QStringLiteral("Yılmaz"));
        f.VAZGEC->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(rows(), QStringList{"1|Eski||"});
        f.KAYDET->click();
        EXPECT_EQ(rows(), QStringList{"1|Eski|Yılmaz|"});
        keys::type(f.DE[6], QStringLiteral("9"));
        f.reject();
    });
    EXPECT_EQ(rows(), QStringList{"1|Eski|Yılmaz|"}) << "closing the window saves nothing";
}

// A user who Tabs from the last field to "Kayıt" saves with Enter; Enter
// in a field only walks the fields, even after the button had the focus.
TEST_F(AccountantForm, EnterOnTheFocusedSaveButtonSaves)
{
    module.Mcn2.exec(QStringLiteral("Delete from GENPAR1"));
    module.Mcn2.exec(QStringLiteral("Insert Into GENPAR1 (GNKEY1, GNMUHAD) values (1, 'Eski')"));
    run([&](TF4YAR8& f) {
        f.DE[6]->setFocus();
        keys::type(f.DE[6], QStringLiteral("İST-9"));
        keys::press(f.DE[6], Qt::Key_Tab);
        ASSERT_EQ(f.focusWidget(), f.KAYDET);
        keys::press(f.KAYDET, Qt::Key_Return);
        EXPECT_EQ(rows(), QStringList{"1|Eski||İST-9"});
        EXPECT_TRUE(f.isVisible());
        f.DE[2]->setFocus();
        keys::type(f.DE[2], QStringLiteral("Yılmaz"));
        keys::press(f.DE[2], Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.DE[3]);
        EXPECT_EQ(rows(), QStringList{"1|Eski||İST-9"}) << "Enter in a field pressed a button";
        f.reject();
    });
}

} // namespace

namespace {

// The taxpayer card and the declaration parameters of company 1.
class TaxpayerForm : public ChartFormTest {
protected:
    void run(int mode, const std::function<void(TF4YAR9&)>& script)
    {
        state().MOD_SECIM = mode;
        show<TF4YAR9>(QStringLiteral("TF4YAR9"), script);
        EXPECT_EQ(state().MOD_SECIM, 0);
    }
    QString value(const QString& table, const QString& columns)
    {
        const db::ResultSet rs = c().db.select(QStringLiteral("Select %1 from %2").arg(columns, table));
        QStringList f;
        for (int r = 0; r < rs.rowCount(); ++r)
            for (int col = 0; col < rs.columnCount(); ++col)
                f << rs.text(r, col);
        return f.join('|');
    }
};

// Opened from the BA/BS lists: only the declaration page, without
// "Mükellef"; leaving without "Kayıt" keeps BEYPARAM as it was.
TEST_F(TaxpayerForm, DeclarationModeLeavesWithoutSaving)
{
    const QString before = value(QStringLiteral("BEYPARAM"), QStringLiteral("BEY_VDAKOD, BEY_TIP, BEY_YIL, BEY_ULKE"));
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F5}) {
        run(55, [&](TF4YAR9& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4yar9 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   MÜKELLEF  BİLGİLERİ"));
            EXPECT_TRUE(f.PAN1C->isVisible());
            EXPECT_FALSE(f.PAN1A->isVisible());
            EXPECT_FALSE(f.MUKELLEF->isVisible());
            EXPECT_TRUE(f.edit(QStringLiteral("MUK_VERNO"))->hasFocus());
            EXPECT_EQ(f.edit(QStringLiteral("BEY_TIP"))->text(), QStringLiteral("Yıllık"));
            keys::type(f.edit(QStringLiteral("BEY_VDAKOD")), QStringLiteral("034"));
            keys::press(f.edit(QStringLiteral("BEY_VDAKOD")), leave);
            EXPECT_FALSE(f.isVisible());
        });
    }
    EXPECT_EQ(value(QStringLiteral("BEYPARAM"), QStringLiteral("BEY_VDAKOD, BEY_TIP, BEY_YIL, BEY_ULKE")), before);
}

// From the services menu: "Beyan" stores the card first, each field in its
// own column; "G e r i" on the panel stores it and returns to the card.
TEST_F(TaxpayerForm, CardIsSavedBeforeTheDeclarationPage)
{
    run(0, [&](TF4YAR9& f) {
        EXPECT_TRUE(f.PAN1A->isVisible());
        EXPECT_FALSE(f.MUKELLEF->isHidden());
        EXPECT_TRUE(f.edit(QStringLiteral("MUAD"))->hasFocus());
        keys::type(f.edit(QStringLiteral("MUISIL")), QStringLiteral("İzmir"));
        keys::type(f.edit(QStringLiteral("MUMESLEK")), QStringLiteral("Mali Müşavir"));
        f.BEYANNAME->click();
        EXPECT_TRUE(f.PAN1C->isVisible());
        EXPECT_EQ(value(QStringLiteral("MUKELLEF"), QStringLiteral("MUISIL, MUISILCE, MUMESLEK, MUVNO")),
                  QStringLiteral("İzmir||Mali Müşavir|"));
        QLineEdit* year = f.edit(QStringLiteral("BEY_YIL"));
        year->selectAll();
        keys::type(year, QStringLiteral("2009"));
        f.CIKIS2->click();
        EXPECT_TRUE(f.PAN1A->isVisible());
        EXPECT_TRUE(f.isVisible());
        f.CIKIS->click();
    });
    EXPECT_EQ(value(QStringLiteral("BEYPARAM"), QStringLiteral("BEY_YIL")), QStringLiteral("2009"));
}

// The stored "no date" values show as empty date fields, and saving the
// card leaves them as they are; a real date shows as it is.
TEST_F(TaxpayerForm, NoDateShowsAsAnEmptyField)
{
    c().db.exec(QStringLiteral("Update MUKELLEF set MUBASTAR='1899-12-31', MUBITTAR='1899-12-30', MUDOGTAR='2001-05-06'"));
    run(0, [&](TF4YAR9& f) {
        const QStringList shown{f.edit(QStringLiteral("MUBASTAR"))->text(), f.edit(QStringLiteral("MUBITTAR"))->text(),
                                f.edit(QStringLiteral("MUDOGTAR"))->text()};
        EXPECT_EQ(shown, (QStringList{"..", "..", "06.05.2001"}));
        f.KAYDET->click();
        EXPECT_EQ(dialogs.errors(), QStringList());
        f.CIKIS->click();
    });
    EXPECT_EQ(value(QStringLiteral("MUKELLEF"), QStringLiteral("date_format(MUBASTAR, '%d.%m.%Y'), date_format(MUBITTAR, "
                                                                "'%d.%m.%Y'), date_format(MUDOGTAR, '%d.%m.%Y')")),
              QStringLiteral("31.12.1899|30.12.1899|06.05.2001"));
}

// A date that cannot be read is refused with a message and the card keeps
// what was typed; without its row the first save stores one.
TEST_F(TaxpayerForm, UnreadableDateIsRefusedAndMissingRowIsStored)
{
    c().db.exec(QStringLiteral("Delete from MUKELLEF"));
    run(0, [&](TF4YAR9& f) {
        keys::type(f.edit(QStringLiteral("MUAD")), QStringLiteral("Ayşe'nin Dükkanı"));
        f.edit(QStringLiteral("MUBASTAR"))->setCursorPosition(0);
        keys::type(f.edit(QStringLiteral("MUBASTAR")), QStringLiteral("32132009"));
        f.KAYDET->click();
        EXPECT_EQ(dialogs.errors(), QStringList{"Baş. Tarihi: '32.13.2009' geçerli bir tarih değil."});
        EXPECT_EQ(c().count(QStringLiteral("select count(*) from MUKELLEF")), 0);
        EXPECT_EQ(f.edit(QStringLiteral("MUAD"))->text(), QStringLiteral("Ayşe'nin Dükkanı"));
        QLineEdit* date = f.edit(QStringLiteral("MUBASTAR"));
        date->clear();
        date->setCursorPosition(0);
        keys::type(date, QStringLiteral("01022009"));
        f.KAYDET->click();
        EXPECT_EQ(dialogs.errors().size(), 1) << dialogs.errors().join('|').toStdString();
        f.CIKIS->click();
    });
    EXPECT_EQ(value(QStringLiteral("MUKELLEF"), QStringLiteral("MUKEY, MUAD, date_format(MUBASTAR, '%d.%m.%Y')")),
              QStringLiteral("1|Ayşe'nin Dükkanı|01.02.2009"));
}

} // namespace

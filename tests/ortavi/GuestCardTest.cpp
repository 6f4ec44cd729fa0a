#include "ortavi/core/ProgramState.h"
#include "ortavi/forms/TFEVTAN4.h"
#include "ortavi/forms/TFEVTAN427.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PickList.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QComboBox>
#include <type_traits>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ortavi::GuestCardForm;
using ortavi::TFEVTAN4;
using ortavi::TFEVTAN427;

class OrtaviGuestCard : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }
    // Opens a card as an opener does: the full one unless asked for.
    template <class Card = TFEVTAN4>
    void openCard(int mode, int selected, std::type_identity_t<std::function<void(Card&)>> script)
    {
        ortavi::state().KART_MODU = mode;
        ortavi::state().SECILI_MISAFIR = selected;
        runForm<Card>(std::move(script));
    }
    void addCard(int no, const char* name, const char* surname, int kind = 1)
    {
        module.MCN1.exec(QStringLiteral("Insert into MISKAY (MISINC,MISNO,MISTIP9,MISAD,MISOYAD,MISTIP,MNKANGR) values "
                                        "(%1,%1,%2,%3,'%4',3,5)")
                             .arg(no)
                             .arg(kind)
                             .arg(name ? QStringLiteral("'%1'").arg(QString::fromUtf8(name)) : QStringLiteral("NULL"),
                                  QString::fromUtf8(surname)));
    }
    qint64 cards() { return scalar(mainDb(), QStringLiteral("select count(*) from MISKAY")); }
    qint64 column(const char* name, int misno)
    {
        return scalar(mainDb(), QStringLiteral("select %1 from MISKAY where MISNO=%2").arg(QLatin1String(name)).arg(misno));
    }
    static QLineEdit* edit(GuestCardForm& f, const char* name) { return static_cast<QLineEdit*>(f.fields.value(QLatin1String(name))); }
};

// A guest typed on the full card from the menu is stored with its codes
// (the chosen type, the first items and the empty blood group) and today's
// arrival; the fresh card left at once after the save is not stored.
TEST_F(OrtaviGuestCard, FullCardStoresTypedGuestAndNoEmptyCard)
{
    openCard(0, 0, [](TFEVTAN4& f) {
        EXPECT_FALSE(f.YATIS->isVisible());
        EXPECT_EQ(f.focusWidget(), f.fields["CB1"]);
        EXPECT_EQ(edit(f, "DE1")->text(), QStringLiteral("1"));
        typeHere(f, QStringLiteral("2"));
        EXPECT_EQ(static_cast<QComboBox*>(f.fields["CB1"])->currentText(), QStringLiteral("2-Kamu Görevlisi"));
        pressHere(f, Qt::Key_Return);
        pressHere(f, Qt::Key_Return);
        ASSERT_EQ(f.focusWidget(), f.fields["DE2"]);
        typeHere(f, QStringLiteral("Mehmet"));
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("Kaya"));
        pressHere(f, Qt::Key_F5);
        EXPECT_EQ(f.focusWidget(), f.fields["DE2"]);
        EXPECT_EQ(edit(f, "DE1")->text(), QStringLiteral("2"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(cards(), 1);
    EXPECT_EQ(text(QStringLiteral("select concat(MISAD,' ',MISOYAD) from MISKAY where MISNO=1")), QStringLiteral("Mehmet Kaya"));
    const QList<std::pair<const char*, int>> expected{{"MISTIP", 2},   {"MISTIP9", 1}, {"MISCINS", 1},
                                                      {"MNMEDENI", 1}, {"MNDINI", 1},  {"MNKANGR", 11}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(column(name, 1), value) << name;
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select MGIRTAR=CURDATE() from MISKAY")), 1);
}

// A new card is saved only with its number, name and surname: a missing
// surname moves the focus to the name and stores nothing.
TEST_F(OrtaviGuestCard, SaveWithoutSurnameStoresNothing)
{
    openCard(0, 0, [](TFEVTAN4& f) {
        edit(f, "DE2")->setFocus();
        typeHere(f, QStringLiteral("Ali"));
        pressHere(f, Qt::Key_Return);
        pressHere(f, Qt::Key_F5);
        EXPECT_EQ(f.focusWidget(), f.fields["DE2"]);
        f.VAZGEC->click();
        f.CIKIS->click();
    });
    EXPECT_EQ(cards(), 0);
}

// Check-in with no guest chosen opens a new card: confirmed without a
// surname it stores nothing and hands back 0; with a surname the card is
// stored and its number handed back.
TEST_F(OrtaviGuestCard, CheckInOfNewGuestHandsBackStoredNumber)
{
    addCard(4, "Veli", "DEMİR");
    openCard(1, 0, [](TFEVTAN4& f) {
        EXPECT_EQ(f.YATIS->text(), QStringLiteral("Yatış Onay"));
        EXPECT_EQ(edit(f, "DE1")->text(), QStringLiteral("5"));
        edit(f, "DE2")->setFocus();
        typeHere(f, QStringLiteral("Ali"));
        f.YATIS->click();
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 0);
    EXPECT_EQ(cards(), 1);

    openCard(1, 0, [](TFEVTAN4& f) {
        edit(f, "DE3")->setFocus();
        typeHere(f, QStringLiteral("Yılmaz"));
        f.YATIS->click();
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 5);
    EXPECT_EQ(text(QStringLiteral("select MISOYAD from MISKAY where MISNO=5")), QStringLiteral("Yılmaz"));
}

// Check-in of a known guest opens that card and Esc hands it back unchanged;
// a number that has no card of kind 1 opens a new card, so Esc never hands
// back an unrelated guest. The receipt's look-up captions the button its way.
TEST_F(OrtaviGuestCard, CheckInOpensChosenGuestOrNewCard)
{
    addCard(3, "Ali", "KAYA");
    addCard(7, "Veli", "DEMİR");
    addCard(9, "Firma", "A.Ş.", 2);
    openCard(1, 7, [](TFEVTAN4& f) {
        EXPECT_EQ(edit(f, "DE2")->text(), QStringLiteral("Veli"));
        EXPECT_EQ(static_cast<QComboBox*>(f.fields["CB1"])->currentIndex(), 2);
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 7);
    EXPECT_EQ(column("MNKANGR", 7), 5);

    openCard(1, 9, [](TFEVTAN4& f) {
        EXPECT_EQ(edit(f, "DE2")->text(), QString());
        EXPECT_EQ(edit(f, "DE1")->text(), QStringLiteral("10"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 9);
    EXPECT_EQ(cards(), 3);

    openCard(2, 0, [](TFEVTAN4& f) {
        EXPECT_EQ(f.YATIS->text(), QStringLiteral("işlem Onay"));
        EXPECT_EQ(edit(f, "DE2")->text(), QStringLiteral("Ali"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 3);
}

// Numbers count customers written by the receipt form too: after a kind-2
// row numbered 40 the next card is 41.
TEST_F(OrtaviGuestCard, NumberingCountsCustomerRows)
{
    addCard(40, "Firma", "LTD", 2);
    openCard(0, 0, [](TFEVTAN4& f) {
        EXPECT_EQ(edit(f, "DE1")->text(), QStringLiteral("41"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(cards(), 1);
}

// The search lists named cards of kind 1 only; by surname "kay" finds
// "KAYA", and taking the row shows that card.
TEST_F(OrtaviGuestCard, SurnameSearchFindsNamedCards)
{
    addCard(1, "Veli", "DEMİR");
    addCard(2, nullptr, "ADSIZ");
    addCard(3, "Ali", "KAYA");
    addCard(4, "Firma", "KAYALAR", 2);
    openCard(0, 0, [](TFEVTAN4& f) {
        const QRect note = f.fields["DE20"]->geometry();
        pressHere(f, Qt::Key_F3);
        ASSERT_TRUE(f.PN3->isVisible());
        EXPECT_FALSE(f.PAN1->isVisible());
        EXPECT_FALSE(f.identityCard->isVisible());
        // The fields keep their place; the list stands beside them, whole.
        EXPECT_EQ(f.fields["DE20"]->geometry(), note);
        EXPECT_FALSE(f.PN3->geometry().intersects(note));
        EXPECT_TRUE(f.rect().contains(f.PN3->geometry()));
        EXPECT_EQ(f.PN3->dataset().recordCount(), 2);
        f.PN3->orderButtons[1]->click();
        EXPECT_EQ(f.PN3->hint->text(), QStringLiteral("Soyad "));
        f.PN3->searchBox->setFocus();
        typeHere(f, QStringLiteral("kay"));
        EXPECT_EQ(f.PN3->dataset().text(QStringLiteral("MISOYAD")), QStringLiteral("KAYA"));
        pressHere(f, Qt::Key_Return);
        EXPECT_FALSE(f.PN3->isVisible());
        EXPECT_EQ(edit(f, "DE3")->text(), QStringLiteral("KAYA"));
        EXPECT_EQ(f.focusWidget(), f.fields["DE2"]);
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(cards(), 4);
}

// The short card stores the kind of identity document and keeps the
// marital status and blood group that the full card wrote; its key chain
// goes from the telephone back to the identity number.
TEST_F(OrtaviGuestCard, ShortCardKeepsCodesItDoesNotShow)
{
    addCard(7, "Veli", "DEMİR");
    openCard(1, 7, [](TFEVTAN4& f) {
        f.fields["CB3"]->setFocus();
        typeHere(f, QStringLiteral("3"));
        pressHere(f, Qt::Key_Escape);
    });
    ASSERT_EQ(column("MNMEDENI", 7), 3);
    openCard<TFEVTAN427>(1, 7, [](TFEVTAN427& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ FEVTAN427 ]   ZEVRA - KONAKLAMA /  MİSAFİR KAYIT"));
        EXPECT_FALSE(f.fields.contains(QStringLiteral("CB3")));
        f.fields["DE12"]->setFocus();
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.fields["DE29"]);
        f.fields["CB4"]->setFocus();
        typeHere(f, QStringLiteral("P"));
        EXPECT_EQ(static_cast<QComboBox*>(f.fields["CB4"])->currentText(), QStringLiteral("Pasapart"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 7);
    EXPECT_EQ(column("MNMEDENI", 7), 3);
    EXPECT_EQ(column("MNKANGR", 7), 5);
    EXPECT_EQ(column("MNDINI", 7), 3);

    // A new short card stores the hidden codes as 1 and 11.
    openCard<TFEVTAN427>(1, 0, [](TFEVTAN427& f) {
        edit(f, "DE3")->setFocus();
        typeHere(f, QStringLiteral("Kaya"));
        f.YATIS->click();
    });
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 8);
    EXPECT_EQ(column("MNMEDENI", 8), 1);
    EXPECT_EQ(column("MNKANGR", 8), 11);
}

// With template 27 the full card hides the notes, deposits and most of the
// identity card; a key that would land on a hidden field walks on from it
// as that field would: Enter in the register row reaches the name (the
// issue date's next), Up in the guest number the register row, Enter in
// the tax number the identity serial.
TEST_F(OrtaviGuestCard, TemplateTwentySevenWalksPastHiddenFields)
{
    module.MCN1.exec(QStringLiteral("Update FIRMA_FAT set FIRFATN1=27"));
    openCard(0, 0, [](TFEVTAN4& f) {
        ASSERT_FALSE(f.fields["CB4"]->isVisible());
        struct Step {
            const char* from;
            Qt::Key key;
            const char* to;
        };
        const Step steps[] = {{"DE39", Qt::Key_Return, "DE2"}, {"DE39", Qt::Key_Down, "DE2"},
                              {"DE1", Qt::Key_Up, "DE39"},     {"DE19", Qt::Key_Return, "DE28"},
                              {"DE28", Qt::Key_Up, "DE19"},    {"DE16", Qt::Key_Up, "DE19"}};
        for (const Step& s : steps) {
            f.fields[QLatin1String(s.from)]->setFocus();
            pressHere(f, s.key);
            EXPECT_EQ(f.focusWidget(), f.fields[QLatin1String(s.to)]) << s.from << " " << s.key;
        }
        f.VAZGEC->click();
        f.CIKIS->click();
    });
}

// Both cards are registered under the names the openers use.
TEST_F(OrtaviGuestCard, BothCardsAreRegistered)
{
    for (const char* name : {"TFEVTAN4", "TFEVTAN427"}) {
        scripts.on(QString::fromLatin1(name), [](QDialog& d) { d.reject(); });
        EXPECT_TRUE(ui::FormRegistry::open(QString::fromLatin1(name))) << name;
    }
}

// A birth date the system cannot read is refused with a message naming
// the field; the card stays on the screen with what was typed and nothing
// is stored.
TEST_F(OrtaviGuestCard, UnreadableDateKeepsCardOnScreen)
{
    openCard(0, 0, [this](TFEVTAN4& f) {
        edit(f, "DE2")->setFocus();
        typeHere(f, QStringLiteral("Ali"));
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("Kaya"));
        edit(f, "DE33")->setFocus();
        edit(f, "DE33")->home(false);
        typeHere(f, QStringLiteral("32132020"));
        pressHere(f, Qt::Key_F5);
        ASSERT_EQ(dialogs.errors().size(), 1);
        EXPECT_TRUE(dialogs.errors().first().startsWith(QStringLiteral("Doğum Tarihi"))) << dialogs.errors().first().toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(edit(f, "DE2")->text(), QStringLiteral("Ali"));
        EXPECT_EQ(cards(), 0);
        f.VAZGEC->click();
        f.CIKIS->click();
    });
    EXPECT_EQ(cards(), 0);
}

} // namespace

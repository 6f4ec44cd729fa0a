#include "ortavi/core/DefaultUser.h"
#include "ortavi/core/NightBoard.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/forms/TFEVLS2.h"
#include "ortavi/forms/TFEVTAN4.h"
#include "ortavi/forms/TFEVYAT.h"
#include "platform/format/DateText.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/ortavi/StaysHouse.h"
#include "tests/support/Fits.h"
#include "tests/support/Keys.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ortavi::TFEVYAT;

class OrtaviStaysForm : public StaysHouse<OrtaviForms> {
protected:
    // Types a night into the date field and enters it by Enter.
    static void enterNight(TFEVYAT& f, const QDate& night = Night)
    {
        f.ME1->setFocus();
        f.ME1->setText(fmt::dateText(night));
        pressHere(f, Qt::Key_Return);
    }
    // The texts a grid column shows, joined by "|".
    static QString shown(ui::DataGrid* grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->datasetModel()->displayText(r, column);
        return out.join('|');
    }
    QString stays(const QString& columns)
    {
        return joined(module.MCN1, QStringLiteral("select concat_ws(',',%1) from KALAN order by KINC").arg(columns));
    }
    // Another terminal, on a connection of its own, empties bed A-101/1 of
    // the night and checks guest 7 in on it, partly paid by card.
    void guestSevenTakesTheBed()
    {
        db::Connection other;
        other.pointAt(mainDb(), {module.MCN1.host(), module.MCN1.user(), module.MCN1.password()});
        other.exec(QStringLiteral("delete from KALAN where KTAR='2009-01-02' and KBINA='A' and KODA=101 and KSIRA=1"));
        rows::insert(other, rows::Stay{.night = Night, .room = 101, .bed = 1, .guest = 7, .name = "Veli", .fee = 60,
                                       .paid = 20, .kodtip = 2});
    }
};

// A night without stays lists every room with all beds free, every bed
// empty, and no full room; Esc goes back to the date stage with today, and
// Esc there leaves.
TEST_F(OrtaviStaysForm, EmptyNightShowsFreeRoomsAndBeds)
{
    runForm<TFEVYAT>([](TFEVYAT& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ FEVYAT ]   ZEVRA - KONAKLAMA / YATIŞ İŞLEMLERİ"));
        EXPECT_EQ(f.focusWidget(), f.ME1);
        EXPECT_FALSE(f.PENA->isVisible());
        enterNight(f);
        EXPECT_TRUE(f.PENA->isVisible());
        EXPECT_FALSE(f.ISLEM1->isVisible());
        EXPECT_TRUE(f.BUTCIK->isVisible());
        EXPECT_TRUE(f.ME1->isReadOnly());
        EXPECT_EQ(f.focusWidget(), f.DG2);
        EXPECT_EQ(f.LU->text(), QStringLiteral("Tüm ODA Kayıtları"));
        EXPECT_EQ(shown(f.DG2, 1), QStringLiteral("101|102"));
        EXPECT_EQ(shown(f.DG2, 2), QStringLiteral("3|1"));
        EXPECT_EQ(shown(f.DG2, 3), QStringLiteral("0|0"));
        EXPECT_EQ(shown(f.DG2, 4), QStringLiteral("3|1"));
        EXPECT_EQ(f.LO->text(), QStringLiteral("ODA NO :  A - 101"));
        EXPECT_EQ(shown(f.DG1, 1), QStringLiteral("  <<  BOŞ  >>|  <<  BOŞ  >>|  <<  BOŞ  >>"));
        EXPECT_EQ(f.LODA->text(), QStringLiteral("A 101  ref: 1"));
        EXPECT_TRUE(f.ROD9->isChecked());
        f.BUTKAL->click();
        EXPECT_EQ(f.LU->text(), QStringLiteral("Dolu ODA Kayıtları"));
        EXPECT_EQ(f.DG2->model()->rowCount(), 0);
        pressHere(f, Qt::Key_Escape);
        EXPECT_FALSE(f.PENA->isVisible());
        EXPECT_FALSE(f.ME1->isReadOnly());
        EXPECT_EQ(f.ME1->text(), fmt::dateText(QDate::currentDate()));
        pressHere(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The rooms grid paints its free-beds column " BOŞ" apart from the others,
// on screen as in the model, so the eye finds the free rooms.
TEST_F(OrtaviStaysForm, FreeBedsColumnIsHighlighted)
{
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        QAbstractItemModel* rooms = f.DG2->model();
        ASSERT_EQ(rooms->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" BOŞ"));
        ASSERT_EQ(rooms->rowCount(), 2);
        const QImage shot = f.DG2->viewport()->grab().toImage();
        // The second room: the first one is the current row, painted as such.
        const auto paintAt = [&](int column) {
            const QRect cell = f.DG2->visualRect(rooms->index(1, column));
            return shot.pixelColor(cell.left() + 3, cell.top() + 3);
        };
        for (int c = 0; c < rooms->columnCount(); ++c) {
            const QVariant background = rooms->index(1, c).data(Qt::BackgroundRole);
            if (c == 2) {
                EXPECT_TRUE(background.isValid());
                EXPECT_NE(paintAt(c), paintAt(1));
            } else {
                EXPECT_FALSE(background.isValid()) << c;
                EXPECT_EQ(paintAt(c), paintAt(1)) << c;
            }
        }
    });
}

// Check-in opens the guest card in mode 1 with the bed's guest (none for a
// free bed) and writes the guest it hands back at the room's rate for the
// guest's type; the board comes back on the same room and bed.
TEST_F(OrtaviStaysForm, CheckInWritesHandedBackGuest)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .type = 2, .name = "Ayşe", .surname = "Demir"});
    scripts.on(QStringLiteral("TFEVTAN4"), [](QDialog& card) {
        EXPECT_EQ(ortavi::state().KART_MODU, 1);
        EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 0);
        ortavi::state().SECILI_MISAFIR = 5;
        card.reject();
    });
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        f.DG1->setFocus();
        goCell(f.DG1, 1, 1);
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.DG1);
        EXPECT_EQ(f.Qgeckal.recNo(), 1);
        EXPECT_EQ(shown(f.DG1, 1), QStringLiteral("  <<  BOŞ  >>|Ayşe|  <<  BOŞ  >>"));
        EXPECT_EQ(f.MUC1->text(), QStringLiteral("65,5"));
        f.BUTKISMEN->click();
        EXPECT_EQ(f.LU->text(), QStringLiteral("Kısmen BOŞ ODA Kayıtları"));
        EXPECT_EQ(shown(f.DG2, 1), QStringLiteral("101"));
        f.CIKIS1->click();
    });
    EXPECT_EQ(scripts.shown(), (QStringList{"TFEVYAT", "TFEVTAN4"}));
    EXPECT_EQ(stays(QStringLiteral("KBINA,KODA,KSIRA,KMISNO,KAD,KALBORC,KALALC,KALBAK,KODTIP,KGIRTAR=KTAR,KCIKTAR=KTAR")),
              QStringLiteral("A,101,2,5,Ayşe,65.5,0,65.5,9,1,1"));
    EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 0);
}

// On an occupied bed the real card opens on the bed's guest; confirming it
// writes the card's copy again while the payment stays. With template 27
// the short card is the one opened.
TEST_F(OrtaviStaysForm, CheckInAgainOpensCardOnBedsGuest)
{
    rows::insert(module.MCN1, rows::Card{.no = 4, .type = 1, .name = "Ali", .surname = "Kaya", .father = "Veli"});
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Eski", .fee = 70, .paid = 70, .kodtip = 3});
    scripts.on(QStringLiteral("TFEVTAN4"), [](QDialog& d) {
        auto& card = static_cast<ortavi::TFEVTAN4&>(d);
        EXPECT_EQ(card.card.TbMISAFIR.integer(QStringLiteral("MISNO")), 4);
        card.YATIS->click();
    });
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_F5);
        EXPECT_TRUE(f.ROD3->isChecked());
        f.CIKIS1->click();
    });
    EXPECT_EQ(stays(QStringLiteral("KSIRA,KMISNO,KAD,KSOYAD,KNBABA,KALBORC,KALALC,KODTIP")),
              QStringLiteral("1,4,Ali,Kaya,Veli,70,70,3"));

    module.MCN1.exec(QStringLiteral("update FIRMA_FAT set FIRFATN1=27"));
    scripts.on(QStringLiteral("TFEVTAN427"), [](QDialog& d) { d.reject(); });
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_Return);
        f.CIKIS1->click();
    });
    EXPECT_EQ(scripts.shown().last(), QStringLiteral("TFEVTAN427"));
}

// A room without beds has no bed to check into: moving onto it lists no
// bed, and check-in opens no card and writes nothing.
TEST_F(OrtaviStaysForm, RoomWithoutBedsOpensNoCard)
{
    rows::insert(module.MCN1, rows::Room{.no = 103, .beds = 0});
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        goCell(f.DG2, 2, 0);
        EXPECT_EQ(f.LO->text(), QStringLiteral("ODA NO :  A - 103"));
        EXPECT_EQ(f.DG1->model()->rowCount(), 0);
        f.BUTISLEM->click();
        f.CIKIS1->click();
    });
    EXPECT_EQ(scripts.shown(), (QStringList{"TFEVYAT"}));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from KALAN")), 0);
}

// A stay without a fee shows the room's rate while it keeps 0; choosing
// cash, F1 in the fee and Enter (leaving the edit saves) stores the fee
// paid in full, balance 0, cash.
TEST_F(OrtaviStaysForm, PayInFullByF1AndLeavingTheFee)
{
    stay({.room = 101, .bed = 1, .guest = 4, .type = 1, .name = "Ali", .fee = 0});
    runForm<TFEVYAT>([this](TFEVYAT& f) {
        enterNight(f);
        EXPECT_EQ(shown(f.DG1, 3).section('|', 0, 0), QStringLiteral("50"));
        EXPECT_EQ(stays(QStringLiteral("KALBORC")), QStringLiteral("0"));
        f.ROD1->click();
        f.MUC1->setFocus();
        pressHere(f, Qt::Key_F1);
        EXPECT_EQ(f.MUC2->text(), QStringLiteral("50"));
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.MUC2);
        EXPECT_EQ(stays(QStringLiteral("KALBORC,KALALC,KALBAK,KODTIP")), QStringLiteral("50,50,0,1"));
        EXPECT_EQ(f.MUC3->text(), QString());
        EXPECT_TRUE(f.ROD1->isChecked());
        EXPECT_EQ(shown(f.DG1, 4).section('|', 0, 0), QStringLiteral("50"));
        // Typing a paid amount above the fee and saving stores a negative balance.
        f.MUC2->setText(QStringLiteral("1.500"));
        f.ODEME_KAYDET->click();
        EXPECT_EQ(stays(QStringLiteral("KALBORC,KALALC,KALBAK,KODTIP")), QStringLiteral("50,1500,-1450,1"));
        f.MUC2->setText(QStringLiteral("12,3,4"));
        f.ODEME_KAYDET->click();
        f.CIKIS1->click();
    });
    EXPECT_EQ(dialogs.errors(), (QStringList{QStringLiteral("'12,3,4' geçerli bir sayı değil.")}));
    EXPECT_EQ(stays(QStringLiteral("KALALC")), QStringLiteral("1500"));
}

// Cancel asks first; No keeps the stay, Yes deletes only that night's row.
TEST_F(OrtaviStaysForm, CancelAsksThenDeletesThatNightOnly)
{
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Ali"});
    stay({.night = Night.addDays(-1), .room = 101, .bed = 1, .guest = 4, .name = "Ali"});
    dialogs.answer(false);
    dialogs.answer(true);
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_F9);
        EXPECT_EQ(shown(f.DG1, 1).section('|', 0, 0), QStringLiteral("Ali"));
        pressHere(f, Qt::Key_Delete);
        EXPECT_EQ(shown(f.DG1, 1).section('|', 0, 0), QStringLiteral("  <<  BOŞ  >>"));
        EXPECT_EQ(f.focusWidget(), f.DG1);
        f.CIKIS1->click();
    });
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("ODA KAYDI SİLİNSİN Mİ ?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("İPTAL"));
    EXPECT_EQ(stays(QStringLiteral("date(KTAR)")), QStringLiteral("2009-01-01"));
}

// Another terminal cancels the guest and checks someone else in on the bed
// while "ODA KAYDI SİLİNSİN Mİ ?" is open. The cancel asks again under the
// stays' lock, finds another guest than the one the user confirmed, and
// deletes nothing; the board shows the bed as it is now.
TEST_F(OrtaviStaysForm, CancelKeepsAGuestCheckedInWhileTheQuestionIsOpen)
{
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Ali"});
    dialogs.answer(true, [this] { guestSevenTakesTheBed(); });
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_F9);
        EXPECT_EQ(shown(f.DG1, 1).section('|', 0, 0), QStringLiteral("Veli"));
        EXPECT_EQ(f.focusWidget(), f.DG1);
        f.CIKIS1->click();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("ODA KAYDI SİLİNSİN Mİ ?"), ortavi::bedChangedMessage()}));
    EXPECT_EQ(stays(QStringLiteral("KSIRA,KMISNO,KAD,KALBORC,KALALC,KODTIP")), QStringLiteral("1,7,Veli,60,20,2"));
}

// The bed was free when the guest card opened; another terminal checks
// someone in on it before the card closes. Writing the card's guest would
// take over that stay with its payment: nothing is written.
TEST_F(OrtaviStaysForm, CheckInKeepsAGuestCheckedInWhileTheCardIsOpen)
{
    rows::insert(module.MCN1, rows::Card{.no = 5, .type = 2, .name = "Ayşe"});
    scripts.on(QStringLiteral("TFEVTAN4"), [this](QDialog& card) {
        ortavi::state().SECILI_MISAFIR = 5;
        guestSevenTakesTheBed();
        card.reject();
    });
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(shown(f.DG1, 1).section('|', 0, 0), QStringLiteral("Veli"));
        f.CIKIS1->click();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{ortavi::bedChangedMessage()}));
    EXPECT_EQ(stays(QStringLiteral("KSIRA,KMISNO,KAD,KALBORC,KALALC,KODTIP")), QStringLiteral("1,7,Veli,60,20,2"));
}

// A payment typed for the guest shown is not stored on the stay of a guest
// another terminal put on the bed meanwhile; the panel shows that stay.
TEST_F(OrtaviStaysForm, PaymentIsNotStoredOnAnotherGuestsStay)
{
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Ali", .fee = 50});
    runForm<TFEVYAT>([this](TFEVYAT& f) {
        enterNight(f);
        EXPECT_EQ(f.MUC1->text(), QStringLiteral("50"));
        f.MUC2->setText(QStringLiteral("50"));
        guestSevenTakesTheBed();
        f.ODEME_KAYDET->click();
        EXPECT_EQ(f.MUC1->text(), QStringLiteral("60"));
        EXPECT_EQ(f.MUC2->text(), QStringLiteral("20"));
        EXPECT_TRUE(f.ROD2->isChecked());
        f.CIKIS1->click();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{ortavi::bedChangedMessage()}));
    EXPECT_EQ(stays(QStringLiteral("KSIRA,KMISNO,KAD,KALBORC,KALALC,KODTIP")), QStringLiteral("1,7,Veli,60,20,2"));
}

// The board shows A-101/1 with 100 owed and nothing paid; another desk
// takes the 100 in cash meanwhile. Leaving "Oda Ücreti" with Enter would
// store what the panel showed and wipe the payment: the stay as stored when
// the board was read is compared under the lock, nothing is written, the
// user is told and the panel shows the payment.
TEST_F(OrtaviStaysForm, PaymentTakenOnAnotherDeskIsNotOverwrittenByTheBoard)
{
    stay({.room = 101, .bed = 1, .guest = 4, .name = "Ali", .fee = 100});
    runForm<TFEVYAT>([this](TFEVYAT& f) {
        enterNight(f);
        EXPECT_EQ(f.MUC1->text(), QStringLiteral("100"));
        EXPECT_EQ(f.MUC2->text(), QString());
        db::Connection other;
        other.pointAt(mainDb(), {module.MCN1.host(), module.MCN1.user(), module.MCN1.password()});
        other.exec(QStringLiteral("update KALAN set KALALC=100, KALBAK=0, KODTIP=1 where KSIRA=1"));
        f.MUC1->setFocus();
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.MUC2->text(), QStringLiteral("100"));
        EXPECT_TRUE(f.ROD1->isChecked());
        f.CIKIS1->click();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{ortavi::bedChangedMessage()}));
    EXPECT_EQ(stays(QStringLiteral("KMISNO,KALBORC,KALALC,KALBAK,KODTIP")), QStringLiteral("4,100,100,0,1"));
}

// Earlier nights of the guest, newest first 40 and 40 unpaid, then a paid
// one: the previous balance 80, and with the fee of the night 80 plus it.
TEST_F(OrtaviStaysForm, PreviousBalanceBesideThePayment)
{
    stay({.room = 101, .bed = 1, .guest = 4, .fee = 65});
    for (int d = 1; d <= 3; ++d)
        stay({.night = Night.addDays(-d), .room = 102, .guest = 4, .fee = 40, .paid = d == 3 ? 40.0 : 0.0});
    runForm<TFEVYAT>([](TFEVYAT& f) {
        enterNight(f);
        EXPECT_TRUE(f.Panbak->isVisible());
        EXPECT_EQ(f.mut1->text(), QStringLiteral("80"));
        EXPECT_EQ(f.Mut2->text(), QStringLiteral("145"));
        f.DG1->setFocus();
        pressHere(f, Qt::Key_Down);
        EXPECT_FALSE(f.Panbak->isVisible());
        f.CIKIS1->click();
    });
}

// The copy opens behind an access code: a refused code says nothing and
// leaves the panel open; "kzj" copies the night before and shows the night.
TEST_F(OrtaviStaysForm, AccessCodeThenCopyOfPreviousNight)
{
    stay({.night = Night.addDays(-1), .room = 101, .bed = 1, .guest = 4, .name = "Ali", .fee = 40});
    stay({.night = Night.addDays(-1), .room = 102, .bed = 1, .guest = 5, .name = "Veli", .fee = 45});
    runForm<TFEVYAT>([](TFEVYAT& f) {
        f.ME1->setText(fmt::dateText(Night));
        f.BUT_KOPYA->click();
        EXPECT_TRUE(f.Panyet->isVisible());
        EXPECT_EQ(f.focusWidget(), f.Eyet);
        typeHere(f, QStringLiteral("K"));
        f.Yet_Ok->click();
        EXPECT_TRUE(f.Panyet->isVisible());
        EXPECT_FALSE(f.PENA->isVisible());
        pressHere(f, Qt::Key_Escape);
        EXPECT_FALSE(f.Panyet->isVisible());
        EXPECT_EQ(f.focusWidget(), f.ME1);
        f.BUT_KOPYA->click();
        EXPECT_TRUE(f.Eyet->text().isEmpty());
        typeHere(f, QStringLiteral("kzj"));
        f.Yet_Ok->click();
        EXPECT_FALSE(f.Panyet->isVisible());
        EXPECT_TRUE(f.PENA->isVisible());
        EXPECT_EQ(f.focusWidget(), f.DG2);
        EXPECT_EQ(shown(f.DG2, 3), QStringLiteral("1|1"));
        f.BUTCIK->click();
        f.CIKIS1->click();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("TOPLAM  >>   2  kişi aktarıldı ....   ")}));
    EXPECT_EQ(stays(QStringLiteral("date(KTAR),KAD,KALALC,KALBAK,KODTIP")),
              QStringLiteral("2009-01-01,Ali,0,40,0|2009-01-01,Veli,0,45,0|2009-01-02,Ali,0,40,9|2009-01-02,Veli,0,45,9"));
}

// A guest checked in on 12.12 and carried to 13.12 by the copy is sent to
// the police as arriving on 12.12, while the board of 13.12 and the stays
// stay as the copy wrote them: the copied night with the fee open.
TEST_F(OrtaviStaysForm, CopiedGuestIsReportedWithTheNightHeArrived)
{
    const QDate arrived(2026, 12, 12), copied(2026, 12, 13);
    rows::setWorkplace(module.MCN1, QStringLiteral("Otel"), {}, QStringLiteral("4711"));
    rows::insert(module.MCN1, rows::Card{.no = 5, .type = 2, .name = "Ayşe", .surname = "Demir", .identity = "12345678901"});
    QDir().mkpath(ortavi::DefaultUser::workFolder());
    scripts.on(QStringLiteral("TFEVTAN4"), [](QDialog& card) {
        ortavi::state().SECILI_MISAFIR = 5;
        card.reject();
    });
    runForm<TFEVYAT>([&](TFEVYAT& f) {
        enterNight(f, arrived);
        f.DG1->setFocus();
        goCell(f.DG1, 1, 1);
        pressHere(f, Qt::Key_Return);
        f.CIKIS1->click();
    });
    runForm<TFEVYAT>([&](TFEVYAT& f) {
        f.ME1->setText(fmt::dateText(copied));
        f.BUT_KOPYA->click();
        typeHere(f, QStringLiteral("kzj"));
        f.Yet_Ok->click();
        ASSERT_TRUE(f.PENA->isVisible());
        EXPECT_EQ(shown(f.DG1, 1), QStringLiteral("  <<  BOŞ  >>|Ayşe|  <<  BOŞ  >>"));
        EXPECT_EQ(shown(f.DG1, 3).section('|', 1, 1), QStringLiteral("65,5"));
        EXPECT_EQ(shown(f.DG1, 5).section('|', 1, 1), QStringLiteral("65,5"));
        f.BUTCIK->click();
        f.CIKIS1->click();
    });
    EXPECT_EQ(stays(QStringLiteral("date(KTAR),KSIRA,KALBORC,KALALC,KALBAK,date(KGIRTAR)=date(KTAR)")),
              QStringLiteral("2026-12-12,2,65.5,0,65.5,1|2026-12-13,2,65.5,0,65.5,1"));

    QString body;
    runForm<ortavi::TFEVLS2>([&](ortavi::TFEVLS2& f) {
        f.ME1->setText(fmt::dateText(copied));
        f.BUTXML->click();
        body = f.Memo1->toPlainText();
        f.CIKIS->click();
    });
    EXPECT_TRUE(body.contains(QStringLiteral("GelisTarihi=\"2026-12-12 00:00:00\""))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Tarih=\"2026-12-13 "))) << body.toStdString();
}

// A copy the server refuses half way shows the server's message and leaves
// the night as it was; a date that cannot be read stays on the date stage.
TEST_F(OrtaviStaysForm, RefusedCopyAndUnreadableDateChangeNothing)
{
    stay({.night = Night.addDays(-1), .room = 101, .bed = 1, .guest = 4, .fee = 40});
    stay({.night = Night.addDays(-1), .room = 102, .bed = 1, .guest = 5, .fee = 45});
    module.MCN1.exec(QStringLiteral("create trigger KALAN_REFUSE before insert on KALAN for each row "
                                    "if NEW.KODA=102 then signal sqlstate '45000' set message_text='ikinci satir'; end if"));
    runForm<TFEVYAT>([](TFEVYAT& f) {
        f.ME1->setText(fmt::dateText(Night));
        f.BUT_KOPYA->click();
        typeHere(f, QStringLiteral("kzj"));
        f.Yet_Ok->click();
        f.ME1->setText(QStringLiteral("31.02.2009"));
        f.ME1->setFocus();
        pressHere(f, Qt::Key_Return);
        EXPECT_FALSE(f.PENA->isVisible());
        f.CIKIS1->click();
        f.CIKIS1->click();
    });
    ASSERT_EQ(dialogs.errors().size(), 2);
    EXPECT_TRUE(dialogs.errors()[0].contains(QStringLiteral("ikinci satir")));
    EXPECT_EQ(dialogs.errors()[1], QStringLiteral("'31.02.2009' geçerli bir tarih değil."));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from KALAN where KTAR='2009-01-02'")), 0);
}

// At its normal size the board shows every column without scrolling
// sideways, each heading whole ("TOPLAM" too) and the amounts whole, the
// names sharing what is left; the date and amount fields hold theirs.
TEST_F(OrtaviStaysForm, BoardShowsEveryColumnAndValueWhole)
{
    runForm<TFEVYAT>([](TFEVYAT& f) {
        fits::showAt(f, {1040, 700});
        EXPECT_EQ(f.size(), QSize(1040, 700));
        EXPECT_TRUE(fits::field(f.ME1, QStringLiteral("00.00.0000")));
        enterNight(f);
        const QString amount = QStringLiteral("9.999.999,99");
        for (QLineEdit* field : {f.MUC1, f.MUC2, f.MUC3, f.mut1, f.Mut2})
            EXPECT_TRUE(fits::field(field, amount));
        for (int c = 0; c < f.DG2->model()->columnCount(); ++c)
            EXPECT_TRUE(fits::column(f.DG2, c, QStringLiteral("9999")));
        for (int c : {0, 3, 4, 5, 6})
            EXPECT_TRUE(fits::column(f.DG1, c, c >= 3 && c <= 5 ? amount : QString()));
        for (const QTableView* grid : {f.DG1, f.DG2})
            EXPECT_TRUE(fits::allColumnsShow(grid));
        f.reject();
    });
}

} // namespace

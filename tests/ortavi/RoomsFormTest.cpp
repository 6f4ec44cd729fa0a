#include "ortavi/forms/TFEVTAN5.h"
#include "ortavi/forms/TFEVTAN6.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Navigator.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ortavi::TFEVTAN5;
using ortavi::TFEVTAN6;

class OrtaviRooms : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }
    void addRoom(int key, const char* building, int number, int beds = 2, int extra = 0)
    {
        module.MCN1.exec(QStringLiteral("Insert into ODA (OINC,OBINA,ODNO,OYATAK,OEKYATAK,OTYATAK) values (%1,'%2',%3,%4,%5,%6)")
                             .arg(key)
                             .arg(QLatin1String(building))
                             .arg(number)
                             .arg(beds)
                             .arg(extra)
                             .arg(beds + extra));
    }
    qint64 rooms() { return scalar(mainDb(), QStringLiteral("select count(*) from ODA")); }
    qint64 room(const char* column, const QString& where = QStringLiteral("1=1"))
    {
        return scalar(mainDb(), QStringLiteral("select %1 from ODA where %2").arg(QLatin1String(column), where));
    }
};

// The whole road of a room: prices typed in the price list become the
// rates of a new room, and every field of the room form reaches its column.
TEST_F(OrtaviRooms, NewRoomTakesPriceListRatesAndEveryField)
{
    runForm<TFEVTAN6>([](TFEVTAN6& f) {
        const QStringList prices{"100", "85", "70", "55", "0"};
        for (int r = 0; r < prices.size(); ++r) {
            goCell(f.DG, r, TFEVTAN6::Price);
            enterCell(f.DG, prices[r]);
        }
        keys::press(f.DG, Qt::Key_Escape);
    });
    runForm<TFEVTAN5>([this](TFEVTAN5& f) {
        // An empty table: the form stands on a new room.
        EXPECT_EQ(f.focusWidget(), f.CB1);
        keys::press(f.CB1, Qt::Key_Backspace);
        typeHere(f, QStringLiteral("B"));
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("12"));
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.CB[2]);
        typeHere(f, QStringLiteral("2"));
        pressHere(f, Qt::Key_Down);
        typeHere(f, QStringLiteral("2"));
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("1"));
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.DETEL);
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("1")); // bath "1-VAR"
        pressHere(f, Qt::Key_Return);
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.CB[7]);
        f.CB[7]->setCurrentIndex(2); // the telephone's empty third item, picked with the mouse
        EXPECT_EQ(f.DE[2]->text(), QStringLiteral("100"));
        pressHere(f, Qt::Key_F5);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(f.TbODA.state(), db::TableDataset::State::Insert);
        EXPECT_EQ(f.focusWidget(), f.CB1);
        EXPECT_EQ(f.CB1->currentText(), QStringLiteral("A"));
        EXPECT_EQ(f.CB[5]->currentText(), QStringLiteral("0-YOK"));
        pressHere(f, Qt::Key_Escape);
    });
    ASSERT_EQ(rooms(), 1);
    EXPECT_EQ(text(QStringLiteral("select OBINA from ODA")), QStringLiteral("B"));
    const std::pair<const char*, qint64> expected[] = {
        {"ODNO", 12},     {"OKATNO", 2},    {"OYATAK", 2},    {"OEKYATAK", 1},  {"OTYATAK", 3},
        {"OBANYO", 1},    {"OTUV", 0},      {"OTEL", 2},      {"OUCRET1", 100}, {"OUCRET2", 85},
        {"OUCRET3", 70},  {"OUCRET4", 55},  {"OUCRET5", 0},   {"OUCRET6", 0},   {"OUCRET10", 0},
        {"OINC", 1}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(room(column), value) << column;
}

// A room the building or the number is missing from is not stored, with
// only the focus moved: a new one, and a stored one whose number is
// changed to 0 (it would be deleted as a placeholder when the form is left).
TEST_F(OrtaviRooms, RoomWithoutBuildingOrNumberIsNotStored)
{
    addRoom(1, "A", 7);
    runForm<TFEVTAN5>([this](TFEVTAN5& f) {
        EXPECT_EQ(f.DE1->text(), QStringLiteral("7"));
        f.DE1->setFocus();
        f.DE1->selectAll();
        typeHere(f, QStringLiteral("0"));
        f.KAYDET->click();
        EXPECT_EQ(f.focusWidget(), f.DE1);
        EXPECT_EQ(f.TbODA.state(), db::TableDataset::State::Edit);

        f.VAZGEC->click();
        EXPECT_EQ(f.focusWidget(), f.CB1);
        keys::press(f.CB1, Qt::Key_Backspace);
        pressHere(f, Qt::Key_Return);
        typeHere(f, QStringLiteral("5"));
        pressHere(f, Qt::Key_Return);
        pressHere(f, Qt::Key_F5);
        EXPECT_EQ(f.focusWidget(), f.DE1);
        EXPECT_EQ(f.DE1->text(), QStringLiteral("5"));
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(rooms(), 1);
    EXPECT_EQ(room("ODNO"), 7);
}

// Deleting asks first; No keeps the room, Yes deletes it.
TEST_F(OrtaviRooms, DeleteAsksFirst)
{
    addRoom(1, "A", 7);
    runForm<TFEVTAN5>([this](TFEVTAN5& f) {
        EXPECT_EQ(f.focusWidget(), f.CB[2]);
        dialogs.answer(false);
        pressHere(f, Qt::Key_F9);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("KAYIT SİLİNSİN Mİ ?"));
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("KAYIT"));
        EXPECT_EQ(f.focusWidget(), f.CB[2]);
        EXPECT_EQ(rooms(), 1);
        dialogs.answer(true);
        f.IPTAL->click();
        EXPECT_EQ(rooms(), 0);
        EXPECT_EQ(f.TbODA.state(), db::TableDataset::State::Insert);
        EXPECT_EQ(f.focusWidget(), f.CB1);
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(rooms(), 0);
}

// F3 lists the rooms by building and number; Enter on a row moves the
// room form there.
TEST_F(OrtaviRooms, RoomListMovesTheFormToThePickedRoom)
{
    addRoom(1, "B", 3);
    addRoom(2, "A", 9, 3, 1);
    addRoom(3, "A", 2);
    runForm<TFEVTAN5>([](TFEVTAN5& f) {
        f.CB1->setFocus();
        pressHere(f, Qt::Key_F3);
        ASSERT_TRUE(f.DG->isVisible());
        EXPECT_FALSE(f.NAV->isVisible());
        EXPECT_EQ(f.focusWidget(), f.DG);
        QStringList listed;
        for (int r = 0; r < 3; ++r)
            listed << f.DG->datasetModel()->displayText(r, 0) + f.DG->datasetModel()->displayText(r, 1);
        EXPECT_EQ(listed, (QStringList{"A2", "A9", "B3"}));
        pressHere(f, Qt::Key_Down);
        pressHere(f, Qt::Key_Return);
        EXPECT_FALSE(f.DG->isVisible());
        EXPECT_TRUE(f.NAV->isVisible());
        EXPECT_EQ(f.focusWidget(), f.CB[2]);
        EXPECT_EQ(f.CB1->currentText(), QStringLiteral("A"));
        EXPECT_EQ(f.DE1->text(), QStringLiteral("9"));
        EXPECT_EQ(f.CB[3]->currentText(), QStringLiteral("3"));
        pressHere(f, Qt::Key_Escape);
    });
}

// No placeholder is stored: an empty table stays empty after the form was
// opened and left; placeholders of old (number 0) are removed on leaving.
TEST_F(OrtaviRooms, LeavingStoresNoPlaceholderAndRemovesOldOnes)
{
    runForm<TFEVTAN5>([](TFEVTAN5& f) { f.CIKIS->click(); });
    EXPECT_EQ(rooms(), 0);
    addRoom(1, "A", 0);
    addRoom(2, "A", 4);
    runForm<TFEVTAN5>([](TFEVTAN5& f) { pressHere(f, Qt::Key_Escape); });
    EXPECT_EQ(rooms(), 1);
    EXPECT_EQ(room("ODNO"), 4);
}

// Total beds is computed at every save, also when only a rate changed; a
// rate is kept in whole cents.
TEST_F(OrtaviRooms, TotalBedsIsComputedAtEverySave)
{
    addRoom(1, "A", 4, 2, 1);
    module.MCN1.exec(QStringLiteral("Update ODA set OTYATAK=9"));
    runForm<TFEVTAN5>([](TFEVTAN5& f) {
        f.DE[2]->setFocus();
        f.DE[2]->selectAll();
        typeHere(f, QStringLiteral("1.250,555"));
        f.KAYDET->click();
        f.CIKIS->click();
    });
    EXPECT_EQ(room("OTYATAK"), 3);
    EXPECT_EQ(text(QStringLiteral("select OUCRET1 from ODA")), QStringLiteral("1250.56"));
}

// A floor or rate that is not a number is refused with a message naming
// the field; nothing is stored and the room stays on the screen.
TEST_F(OrtaviRooms, NotANumberIsRefusedNamingTheField)
{
    runForm<TFEVTAN5>([this](TFEVTAN5& f) {
        keys::press(f.CB1, Qt::Key_Return);
        typeHere(f, QStringLiteral("8"));
        f.CB[2]->setCurrentIndex(f.CB[2]->count() - 1); // the floor list's empty item
        f.KAYDET->click();
        ASSERT_EQ(dialogs.errors().size(), 1);
        EXPECT_EQ(dialogs.errors()[0], QStringLiteral("Kat No: bir sayı girilmelidir."));
        EXPECT_EQ(f.focusWidget(), f.CB[2]);
        f.CB[2]->setCurrentIndex(1);
        f.DE[3]->setText(QStringLiteral("12x"));
        f.KAYDET->click();
        ASSERT_EQ(dialogs.errors().size(), 2);
        EXPECT_EQ(dialogs.errors()[1], QStringLiteral("Kamu Görevlisi: '12x' geçerli bir sayı değil."));
        EXPECT_EQ(f.focusWidget(), f.DE[3]);
        EXPECT_EQ(f.DE1->text(), QStringLiteral("8"));
        f.DE[3]->setText(QStringLiteral("12"));
        f.KAYDET->click();
        EXPECT_EQ(dialogs.errors().size(), 2);
        f.CIKIS->click();
    });
    EXPECT_EQ(rooms(), 1);
    EXPECT_EQ(room("OKATNO"), 1);
    EXPECT_EQ(room("OUCRET2"), 12);
}

// A rate that is no number or more than an amount holds to the cent, and a
// room number past its INT column, are refused naming the field; the room
// keeps its stored values. They were once stored without a word: a rate of
// "inf" as -92233720368547758.08, a room number of "1e10" as 2147483647.
TEST_F(OrtaviRooms, RateOrNumberBeyondItsColumnIsRefusedNamingTheField)
{
    addRoom(1, "A", 7);
    const QString rateRange = QStringLiteral("sınırların dışında; -9.999.999.999.999,99 ile 9.999.999.999.999,99 arasında olmalı.");
    struct Case {
        bool rate; // the member's rate, or the room number
        QString typed;
        QString refusal;
    };
    const QList<Case> cases{
        // The rate field takes fourteen characters: eighteen nines are fourteen.
        {true, "999999999999999999", "Üye: '99999999999999' " + rateRange},
        {true, "99999999999999999999", "Üye: '99999999999999' " + rateRange},
        {true, "inf", QStringLiteral("Üye: 'inf' geçerli bir sayı değil.")},
        {true, "-inf", QStringLiteral("Üye: '-inf' geçerli bir sayı değil.")},
        {true, "nan", QStringLiteral("Üye: 'nan' geçerli bir sayı değil.")},
        {true, "1e300", QStringLiteral("Üye: '1e300' geçerli bir sayı değil.")},
        {false, "1e10", QStringLiteral("Oda No: '1e10' geçerli bir sayı değil.")},
        {false, "-1e10", QStringLiteral("Oda No: '-1e10' geçerli bir sayı değil.")},
        {false, "9e99", QStringLiteral("Oda No: '9e99' geçerli bir sayı değil.")},
        {false, "inf", QStringLiteral("Oda No: 'inf' geçerli bir sayı değil.")},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        runForm<TFEVTAN5>([&](TFEVTAN5& f) {
            QLineEdit* edit = c.rate ? f.DE[2] : f.DE1;
            edit->setFocus();
            edit->selectAll();
            typeHere(f, c.typed);
            f.KAYDET->click();
            EXPECT_EQ(dialogs.errors(), QStringList{c.refusal}) << c.typed.toStdString();
            EXPECT_EQ(f.focusWidget(), edit) << c.typed.toStdString();
            f.VAZGEC->click();
            f.CIKIS->click();
        });
        EXPECT_EQ(room("ODNO"), 7) << c.typed.toStdString();
        EXPECT_EQ(room("OUCRET1"), 0) << c.typed.toStdString();
    }
}

// The price list numbers an inserted row after the last one; Enter on the
// last column of the last row only changes the column, to the first one
// typed into ("Sıra" is the program's).
TEST_F(OrtaviRooms, PriceListInsertAndEnterOnLastRow)
{
    runForm<TFEVTAN6>([](TFEVTAN6& f) {
        ASSERT_EQ(f.DG->model()->rowCount(), 10);
        goCell(f.DG, 9, TFEVTAN6::Price);
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.DG->currentIndex().row(), 9);
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN6::Kind));
        f.NAV1->button(ui::Navigator::Insert)->click();
        const int row = f.DG->currentIndex().row();
        EXPECT_EQ(f.DG->datasetModel()->displayText(row, TFEVTAN6::No), QStringLiteral("11"));
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN6::Kind));
        enterCell(f.DG, QStringLiteral("Öğrenci"));
        f.CIKIS->click();
    });
    EXPECT_EQ(text(QStringLiteral("select OFAD from ODFIYAT where OFNO=11")), QStringLiteral("Öğrenci"));
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from ODFIYAT")), 11);
}

// The price list typed row after row with Enter: each name and price lands
// in its own column. The walk once went on to the next row's "Sıra", where
// the name was refused, and the price became the name.
TEST_F(OrtaviRooms, PriceListTypedRowAfterRowWithEnter)
{
    runForm<TFEVTAN6>([](TFEVTAN6& f) {
        goCell(f.DG, 0, TFEVTAN6::Kind);
        for (const QString& typed : {QStringLiteral("Tek Kişilik"), QStringLiteral("100"), QStringLiteral("Çift Kişilik"),
                                     QStringLiteral("150")})
            enterCell(f.DG, typed);
        EXPECT_EQ(f.DG->currentIndex().row(), 2);
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN6::Kind));
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(text(QStringLiteral("select group_concat(concat(OFNO,':',OFAD,':',OFIYAT) order by OFNO separator '|') "
                                  "from ODFIYAT where OFNO<=3")),
              QStringLiteral("1:Tek Kişilik:100|2:Çift Kişilik:150|3::0"));
}

// The price list typed from the first key, as it opens: the cursor stands
// on the kind, not on the program's "Sıra". The kind typed there vanished,
// and the row was stored one column off (the price as its kind, price 0).
TEST_F(OrtaviRooms, PriceListTypedFromTheFirstKey)
{
    runForm<TFEVTAN6>([](TFEVTAN6& f) {
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN6::Kind));
        enterCell(f.DG, QStringLiteral("Tek Kişilik"));
        enterCell(f.DG, QStringLiteral("1000"));
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(text(QStringLiteral("select concat(OFAD,':',OFIYAT) from ODFIYAT where OFNO=1")), QStringLiteral("Tek Kişilik:1000"));
}

} // namespace

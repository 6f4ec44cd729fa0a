#include "ortavi/forms/TFEVTAN8.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

namespace {

using ortavi::TFEVTAN8;

class OrtaviUsersForm : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }
    void run(std::function<void(TFEVTAN8&)> script)
    {
        scripts.on(QStringLiteral("TFEVTAN8"), [script](QDialog& d) { script(static_cast<TFEVTAN8&>(d)); });
        TFEVTAN8 form;
        ui::runModal(form);
    }
    qint64 user(int no, const char* column)
    {
        return scalar(mainDb(), QStringLiteral("select %1 from PARKUL where KULNO=%2").arg(QLatin1String(column)).arg(no));
    }
};

// The login key pair is set by pressing the keys themselves in the key
// columns; a digit is typed, not stored as a key.
TEST_F(OrtaviUsersForm, FunctionKeyInKeyColumnIsStoredAsItsCode)
{
    run([](TFEVTAN8& f) {
        ASSERT_EQ(f.DG->rowCount(), 20);
        f.DG->setCurrentCell(1, TFEVTAN8::Key1);
        keys::press(f.DG, Qt::Key_F5);
        f.DG->setCurrentCell(1, TFEVTAN8::Key2);
        keys::press(f.DG, Qt::Key_F12);
        EXPECT_EQ(f.DG->item(1, TFEVTAN8::Key2)->text(), QStringLiteral("123"));
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        // Outside the key columns a function key stores nothing.
        f.DG->setCurrentCell(2, TFEVTAN8::Name);
        keys::press(f.DG, Qt::Key_F5);
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(user(2, "KULF1"), 116);
    EXPECT_EQ(user(2, "KULF2"), 123);
    EXPECT_EQ(user(3, "KULF1"), 119);
}

// A row added without a number is stored with number 0 and KULBIL 0; a
// quote in a name is data.
TEST_F(OrtaviUsersForm, NewRowIsStoredWithNumberAsKulbil)
{
    run([](TFEVTAN8& f) {
        f.NAV[4]->click();
        EXPECT_EQ(f.state(), TFEVTAN8::Inserting);
        EXPECT_EQ(f.DG->rowCount(), 21);
        const int row = f.DG->currentRow();
        EXPECT_EQ(f.DG->item(row, TFEVTAN8::No)->text(), QStringLiteral("0"));
        f.DG->item(row, TFEVTAN8::Name)->setText(QStringLiteral("O'Neil %1"));
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        f.NAV[4]->click();
        f.DG->item(f.DG->currentRow(), TFEVTAN8::No)->setText(QStringLiteral("25"));
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=0 and KULBIL=0 and "
                                              "KULAD='O\\'Neil %1'")),
              1);
    EXPECT_EQ(user(25, "KULBIL"), 25);
}

// Renumbering a stored user keeps one row; a number already taken is
// refused with the server's message and what was typed stays on screen.
TEST_F(OrtaviUsersForm, NumberChangeUpdatesStoredRowAndDuplicateIsRefused)
{
    run([this](TFEVTAN8& f) {
        f.DG->item(19, TFEVTAN8::No)->setText(QStringLiteral("30"));
        f.DG->item(19, TFEVTAN8::Name)->setText(QStringLiteral("Yirmi"));
        f.DG->item(18, TFEVTAN8::No)->setText(QStringLiteral("1"));
        EXPECT_EQ(dialogs.errors().size(), 1);
        EXPECT_EQ(f.DG->item(18, TFEVTAN8::No)->text(), QStringLiteral("1"));
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=30 and KULAD='Yirmi'")), 1);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL")), 20);
    EXPECT_EQ(user(19, "KULNO"), 19);
}

// A new row left untouched is dropped, not stored as a user 0.
TEST_F(OrtaviUsersForm, UntouchedNewRowIsDroppedWhenLeft)
{
    run([](TFEVTAN8& f) {
        f.DG->setCurrentCell(5, TFEVTAN8::Name);
        f.NAV[4]->click();
        EXPECT_EQ(f.DG->rowCount(), 21);
        f.NAV[2]->click();
        QApplication::processEvents();
        EXPECT_EQ(f.DG->rowCount(), 20);
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL")), 20);
}

TEST_F(OrtaviUsersForm, DeleteAsksFirst)
{
    run([this](TFEVTAN8& f) {
        f.DG->setCurrentCell(4, TFEVTAN8::Name);
        dialogs.answer(false);
        f.NAV[5]->click();
        EXPECT_EQ(f.DG->rowCount(), 20);
        dialogs.answer(true);
        f.NAV[5]->click();
        EXPECT_EQ(f.DG->rowCount(), 19);
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=5")), 0);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL")), 19);
}

// Enter walks the columns and, from the last one, the first column of the next row.
TEST_F(OrtaviUsersForm, EnterWalksColumnsThenNextRow)
{
    run([](TFEVTAN8& f) {
        f.DG->setCurrentCell(0, TFEVTAN8::Note3);
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN8::Note4));
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.DG->currentRow(), 1);
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN8::No));
        f.CIKIS->click();
    });
}

} // namespace

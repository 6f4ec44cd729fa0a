#include "ortavi/forms/TFEVTAN8.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Navigator.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Keys.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using ortavi::TFEVTAN8;

class OrtaviUsersForm : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }
    void run(std::function<void(TFEVTAN8&)> script) { runForm<TFEVTAN8>(std::move(script)); }
    static void go(TFEVTAN8& f, int row, int column) { goCell(f.DG, row, column); }
    static QString shown(TFEVTAN8& f, int row, int column) { return f.DG->datasetModel()->displayText(row, column); }
    static int rows(TFEVTAN8& f) { return f.DG->model()->rowCount(); }
    static void enter(TFEVTAN8& f, const QString& text) { enterCell(f.DG, text); }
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
        ASSERT_EQ(rows(f), 20);
        go(f, 1, TFEVTAN8::Key1);
        keys::press(f.DG, Qt::Key_F5);
        go(f, 1, TFEVTAN8::Key2);
        keys::press(f.DG, Qt::Key_F12);
        EXPECT_EQ(shown(f, 1, TFEVTAN8::Key2), QStringLiteral("123"));
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        // Also while digits are being typed there: the key replaces them.
        go(f, 2, TFEVTAN8::Key1);
        keys::type(f.DG, QStringLiteral("4"));
        ASSERT_NE(f.DG->editor(), nullptr);
        keys::press(f.DG->editor(), Qt::Key_F6);
        EXPECT_EQ(f.DG->editor(), nullptr);
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        // Outside the key columns a function key stores nothing.
        go(f, 2, TFEVTAN8::Name);
        keys::press(f.DG, Qt::Key_F5);
        keys::press(f.DG, Qt::Key_Escape);
    });
    EXPECT_EQ(user(2, "KULF1"), 116);
    EXPECT_EQ(user(2, "KULF2"), 123);
    EXPECT_EQ(user(3, "KULF1"), 117);
    EXPECT_EQ(user(4, "KULF1"), 119);
}

// A row added without a number is stored with number 0 and KULBIL 0; a
// quote in a name is data.
TEST_F(OrtaviUsersForm, NewRowIsStoredWithNumberAsKulbil)
{
    run([](TFEVTAN8& f) {
        f.NAV1->button(ui::Navigator::Insert)->click();
        EXPECT_EQ(f.state(), TFEVTAN8::Inserting);
        EXPECT_EQ(rows(f), 21);
        const int row = f.DG->currentIndex().row();
        EXPECT_EQ(shown(f, row, TFEVTAN8::No), QStringLiteral("0"));
        go(f, row, TFEVTAN8::Name);
        enter(f, QStringLiteral("O'Neil %1"));
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        // Typed and not yet stored when the form closes: stored then.
        f.NAV1->button(ui::Navigator::Insert)->click();
        go(f, f.DG->currentIndex().row(), TFEVTAN8::No);
        keys::type(f.DG, QStringLiteral("2"));
        keys::type(f.DG->editor(), QStringLiteral("5"));
        f.CIKIS->setFocus(); // as the click on it does
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=0 and KULBIL=0 and "
                                              "KULAD='O\\'Neil %1'")),
              1);
    EXPECT_EQ(user(25, "KULBIL"), 25);
}

// Renumbering a stored user keeps one row; a number already taken is
// refused with the server's message and what was typed stays on screen,
// also when the row is left, until it is corrected.
TEST_F(OrtaviUsersForm, NumberChangeUpdatesStoredRowAndDuplicateIsRefused)
{
    run([this](TFEVTAN8& f) {
        go(f, 19, TFEVTAN8::No);
        enter(f, QStringLiteral("30"));
        enter(f, QStringLiteral("Yirmi"));
        go(f, 18, TFEVTAN8::No);
        enter(f, QStringLiteral("1"));
        EXPECT_EQ(dialogs.errors().size(), 1);
        EXPECT_EQ(shown(f, 18, TFEVTAN8::No), QStringLiteral("1"));
        keys::press(f.DG, Qt::Key_Down);
        EXPECT_EQ(dialogs.errors().size(), 2);
        EXPECT_EQ(f.DG->currentIndex().row(), 18);
        EXPECT_EQ(shown(f, 18, TFEVTAN8::No), QStringLiteral("1"));
        f.CIKIS->click();
        EXPECT_EQ(dialogs.errors().size(), 3);
        EXPECT_TRUE(f.isVisible());
        f.DG->selectColumn(TFEVTAN8::No);
        enter(f, QStringLiteral("19"));
        f.CIKIS->click();
        EXPECT_EQ(dialogs.errors().size(), 3);
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=30 and KULAD='Yirmi'")), 1);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL")), 20);
    EXPECT_EQ(user(19, "KULNO"), 19);
}

// The name and note cells take no more than their columns hold, so the
// stored user is what the grid showed: nothing is cut on saving.
TEST_F(OrtaviUsersForm, TextCellsStopAtTheirColumnWidth)
{
    const struct {
        TFEVTAN8::Column column;
        const char* field;
    } cells[] = {{TFEVTAN8::Name, "KULAD"}, {TFEVTAN8::Note1, "KULAC1"}, {TFEVTAN8::Note4, "KULAC4"}};
    QStringList shownTexts;
    run([&](TFEVTAN8& f) {
        for (const auto& c : cells) {
            go(f, 2, c.column);
            enter(f, longText(74));
            shownTexts << shown(f, 2, c.column);
        }
        f.CIKIS->click();
    });
    ASSERT_EQ(shownTexts.size(), std::size(cells));
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        const QString field = QString::fromLatin1(cells[i].field);
        EXPECT_EQ(shownTexts[i], longText(columnWidth(mainDb(), QStringLiteral("PARKUL"), field))) << cells[i].field;
        EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=3 and %1=%2")
                                       .arg(field, db::sqlText(shownTexts[i]))),
                  1)
            << cells[i].field;
    }
}

// A new row left untouched is dropped, not stored as a user 0.
TEST_F(OrtaviUsersForm, UntouchedNewRowIsDroppedWhenLeft)
{
    run([](TFEVTAN8& f) {
        go(f, 5, TFEVTAN8::Name);
        f.NAV1->button(ui::Navigator::Insert)->click();
        EXPECT_EQ(rows(f), 21);
        // Enter walks the new row without storing it.
        keys::press(f.DG, Qt::Key_Return);
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.state(), TFEVTAN8::Inserting);
        f.NAV1->button(ui::Navigator::Next)->click();
        EXPECT_EQ(rows(f), 20);
        EXPECT_EQ(f.state(), TFEVTAN8::Browsing);
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL")), 20);
}

TEST_F(OrtaviUsersForm, DeleteAsksFirst)
{
    run([this](TFEVTAN8& f) {
        go(f, 4, TFEVTAN8::Name);
        dialogs.answer(false);
        f.NAV1->button(ui::Navigator::Delete)->click();
        EXPECT_EQ(rows(f), 20);
        dialogs.answer(true);
        f.NAV1->button(ui::Navigator::Delete)->click();
        EXPECT_EQ(rows(f), 19);
        f.CIKIS->click();
    });
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL where KULNO=5")), 0);
    EXPECT_EQ(scalar(mainDb(), QStringLiteral("select count(*) from PARKUL")), 19);
}

// Enter walks the columns and, from the last one, the first column of the next row.
TEST_F(OrtaviUsersForm, EnterWalksColumnsThenNextRow)
{
    run([](TFEVTAN8& f) {
        go(f, 0, TFEVTAN8::Note3);
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN8::Note4));
        keys::press(f.DG, Qt::Key_Return);
        EXPECT_EQ(f.DG->currentIndex().row(), 1);
        EXPECT_EQ(f.DG->currentColumn(), int(TFEVTAN8::No));
        f.CIKIS->click();
    });
}

} // namespace

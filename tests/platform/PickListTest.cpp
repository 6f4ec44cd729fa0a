#include "platform/ui/DataGrid.h"
#include "platform/ui/PickList.h"
#include "tests/support/Keys.h"
#include "tests/support/ServerTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// A pick list over a small table of cards, in two orders: by code and by name.
class PickList : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        const QString database = prefix + QStringLiteral("PICK");
        admin().exec(QStringLiteral("Create Database ") + database);
        connection.setDatabase(database);
        connection.exec(QStringLiteral("create table CARI (CKEY integer not null primary key, CAD varchar(20))"));
        connection.exec(QStringLiteral("insert into CARI values (1, 'zeytin'), (2, 'Şeker'), (3, 'ışık'), (12, 'armut'), "
                                       "(25, 'Çay')"));
        list = std::make_unique<ui::PickList>(nullptr, connection,
                                              QList<ui::PickOrder>{{QStringLiteral("Kod"), QStringLiteral("F1 - Kod"),
                                                                    QStringLiteral("CKEY")},
                                                                   {QStringLiteral("Ad"), QStringLiteral("F1 - Ad"),
                                                                    QStringLiteral("CAD")}});
        list->setColumns({{QStringLiteral("CKEY"), QStringLiteral("Kod")}, {QStringLiteral("CAD"), QStringLiteral("Ad")}});
        list->query = [](int order) {
            return QStringLiteral("select CKEY, CAD from CARI order by ") + (order == 0 ? "CKEY" : "CAD");
        };
        list->nameField = QStringLiteral("CAD");
        list->onRowChanged = [this] { reached << current(); };
        list->onTake = [this] { taken = current(); };
        list->onCancel = [this] { cancelled = true; };
    }

    QString current() { return list->dataset().text(QStringLiteral("CAD")); }

    db::Connection connection;
    std::unique_ptr<ui::PickList> list;
    QStringList reached;
    QString taken;
    bool cancelled = false;
};

// Opened without a search text, the list shows the first order from its
// first row, and the form hears that row at once.
TEST_F(PickList, OpensInTheFirstOrderOnItsFirstRow)
{
    list->open();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->hint->text(), QStringLiteral("F1 - Kod"));
    EXPECT_TRUE(list->orderButtons[0]->isChecked());
    EXPECT_EQ(list->dataset().recordCount(), 5);
    EXPECT_EQ(current(), QStringLiteral("zeytin"));
    EXPECT_EQ(reached.value(0), QStringLiteral("zeytin"));
}

// Typing moves to the first row whose search column begins with the typed
// text, letter by letter; a text no row begins with leaves the cursor.
TEST_F(PickList, TypingSearchesTheColumnOfTheOrder)
{
    list->open();
    keys::type(list->searchBox, QStringLiteral("2"));
    EXPECT_EQ(current(), QStringLiteral("Şeker"));
    keys::type(list->searchBox, QStringLiteral("5"));
    EXPECT_EQ(current(), QStringLiteral("Çay"));
    keys::type(list->searchBox, QStringLiteral("9"));
    EXPECT_EQ(current(), QStringLiteral("Çay"));
    // In the name order the search ignores Turkish letter case.
    list->searchBox->clear();
    list->setOrder(1);
    keys::type(list->searchBox, QStringLiteral("IŞ"));
    EXPECT_EQ(current(), QStringLiteral("ışık"));
}

// A search text given at opening goes to its row with the focus in the grid.
TEST_F(PickList, OpeningWithSearchTextGoesToItsRow)
{
    list->open(QStringLiteral("12"));
    EXPECT_EQ(list->searchBox->text(), QStringLiteral("12"));
    EXPECT_EQ(current(), QStringLiteral("armut"));
    EXPECT_EQ(reached.last(), QStringLiteral("armut"));
}

// A letter key in the grid jumps to the first name with that letter, the
// Turkish letters included, whatever the order.
TEST_F(PickList, LetterKeyInTheGridJumpsToTheName)
{
    list->open();
    keys::type(list->grid, QStringLiteral("ş"));
    EXPECT_EQ(current(), QStringLiteral("Şeker"));
    keys::type(list->grid, QStringLiteral("ç"));
    EXPECT_EQ(current(), QStringLiteral("Çay"));
    keys::type(list->grid, QStringLiteral("a"));
    EXPECT_EQ(current(), QStringLiteral("armut"));
}

// F1 steps through the orders, each with its radio button, hint and rows;
// a click on a radio button chooses its order.
TEST_F(PickList, F1ChangesTheOrder)
{
    list->open();
    keys::press(list->grid, Qt::Key_F1);
    EXPECT_EQ(list->order(), 1);
    EXPECT_EQ(list->hint->text(), QStringLiteral("F1 - Ad"));
    EXPECT_TRUE(list->orderButtons[1]->isChecked());
    EXPECT_EQ(current(), QStringLiteral("armut"));
    keys::press(list->searchBox, Qt::Key_F1);
    EXPECT_EQ(list->order(), 0);
    EXPECT_EQ(current(), QStringLiteral("zeytin"));
    list->orderButtons[1]->click();
    EXPECT_EQ(list->order(), 1);
}

// F3 in the grid starts a new search: the box is emptied before the focus
// goes there, so what is typed next is not added to the last search text
// (which would match nothing); the form's own F3 hook still runs. F3 in
// the box goes back to the grid.
TEST_F(PickList, F3InTheGridStartsANewSearch)
{
    int hooked = 0;
    list->onSearchKey = [&] { ++hooked; };
    list->open(QStringLiteral("12"));
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    ASSERT_EQ(current(), QStringLiteral("armut"));
    keys::press(list->grid, Qt::Key_F3);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(list->searchBox->text().isEmpty());
    EXPECT_TRUE(list->searchBox->hasFocus());
    keys::type(list->searchBox, QStringLiteral("3"));
    EXPECT_EQ(current(), QStringLiteral("ışık"));
    keys::press(list->searchBox, Qt::Key_F3);
    EXPECT_TRUE(list->grid->hasFocus());
    EXPECT_EQ(list->searchBox->text(), QStringLiteral("3"));
}

// Enter takes the row and Esc gives up; both close the list.
TEST_F(PickList, EnterTakesAndEscGivesUp)
{
    list->open(QStringLiteral("3"));
    keys::press(list->grid, Qt::Key_Return);
    EXPECT_EQ(taken, QStringLiteral("ışık"));
    EXPECT_FALSE(list->isVisible());
    list->open();
    keys::press(list->searchBox, Qt::Key_Escape);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(list->isVisible());
}

} // namespace

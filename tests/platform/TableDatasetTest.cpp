#include "platform/db/TableDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordBinder.h"
#include "platform/format/ConversionError.h"
#include "tests/support/Keys.h"
#include "tests/support/ServerTest.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

class TableDataset : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        database = prefix + QStringLiteral("DS");
        admin().exec(QStringLiteral("Create Database ") + database);
        connection.setDatabase(database);
        connection.exec(QStringLiteral("create table CARI (CKEY integer not null primary key, CAD varchar(10), "
                                       "CTUT double precision default 0, CTAR datetime)"));
        connection.exec(QStringLiteral("insert into CARI values (1, 'Bir', 1.5, '2009-01-02'), (3, 'Üç', 0, null), (2, 'İki', 2, null)"));
        rows.setTable(QStringLiteral("CARI"), QStringLiteral("CKEY"));
        rows.open();
    }
    QString database;
    db::Connection connection;
    db::TableDataset rows{connection};
};

TEST_F(TableDataset, BrowsesInKeyOrderAndLocates)
{
    EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.text(QStringLiteral("cad")), QStringLiteral("Bir"));
    EXPECT_EQ(rows.value(QStringLiteral("CTAR")).toDate(), QDate(2009, 1, 2));
    QStringList walked;
    for (rows.first(); !rows.eof(); rows.next())
        walked << rows.text(QStringLiteral("CAD"));
    EXPECT_EQ(walked, (QStringList{"Bir", "İki", "Üç"}));
    EXPECT_TRUE(rows.locate(QStringLiteral("CAD"), QStringLiteral("üç")));
    EXPECT_EQ(rows.integer(QStringLiteral("CKEY")), 3);
    EXPECT_TRUE(rows.locate(QStringLiteral("CKEY"), 2));
    EXPECT_EQ(rows.recNo(), 1);
    EXPECT_FALSE(rows.locate(QStringLiteral("CKEY"), 9));
    EXPECT_EQ(rows.recNo(), 1);
}

// Post writes at once, by the key, and shows the row as the server stored it.
TEST_F(TableDataset, PostWritesInsertAndUpdateAtOnce)
{
    int newRecords = 0;
    rows.onNewRecord = [&] { ++newRecords; rows.setValue(QStringLiteral("CTUT"), 7.25); };
    rows.append();
    EXPECT_EQ(rows.state(), db::TableDataset::State::Insert);
    rows.setValue(QStringLiteral("CKEY"), 4);
    rows.setValue(QStringLiteral("CAD"), QStringLiteral("O'Neil Dört Uzun")); // longer than the column
    rows.post();
    EXPECT_EQ(newRecords, 1);
    EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);
    EXPECT_EQ(rows.text(QStringLiteral("CAD")), QStringLiteral("O'Neil Dör"));
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CKEY=4 and CTUT=7.25")), 1);

    ASSERT_TRUE(rows.locate(QStringLiteral("CKEY"), 2));
    rows.edit();
    rows.setValue(QStringLiteral("CTAR"), QDate(2010, 6, 30));
    rows.post();
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CKEY=2 and CAD='İki' and CTAR='2010-06-30'")), 1);
}

TEST_F(TableDataset, CancelAndDelete)
{
    rows.append();
    rows.setValue(QStringLiteral("CKEY"), 9);
    rows.cancel();
    EXPECT_EQ(rows.recordCount(), 3);
    rows.first();
    rows.edit();
    rows.setValue(QStringLiteral("CAD"), QStringLiteral("Değişti"));
    rows.cancel();
    EXPECT_EQ(rows.text(QStringLiteral("CAD")), QStringLiteral("Bir"));
    rows.remove();
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI")), 2);
    // A new row without its key is refused, nothing written.
    rows.append();
    EXPECT_THROW(rows.post(), db::DbError);
    rows.cancel();
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI")), 2);
}

TEST_F(TableDataset, QueryWithoutTableIsReadOnly)
{
    db::TableDataset list(connection);
    list.setSql(QStringLiteral("select CAD, CTUT from CARI order by CTUT desc"));
    list.open();
    EXPECT_TRUE(list.isReadOnly());
    EXPECT_EQ(list.text(QStringLiteral("CAD")), QStringLiteral("İki"));
    EXPECT_THROW(list.edit(), db::DbError);
}

// The grid's current row is the dataset's, both ways, and it shows formats.
TEST_F(TableDataset, GridFollowsTheDataset)
{
    ui::DataGrid grid;
    grid.setDataset(rows, {{QStringLiteral("CAD"), QStringLiteral("Adı"), {}},
                           {QStringLiteral("CTUT"), QStringLiteral("Tutar"), QStringLiteral("###,###.##")}});
    grid.show();
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tutar"));
    EXPECT_EQ(grid.datasetModel()->displayText(0, 1), QStringLiteral("1,5"));
    EXPECT_EQ(grid.datasetModel()->displayText(2, 1), QString()); // zero shows blank
    rows.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(rows.recNo(), 1);
    connection.exec(QStringLiteral("insert into CARI (CKEY, CAD) values (0, 'Sıfır')"));
    rows.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(rows.text(QStringLiteral("CAD")), QStringLiteral("İki")); // same key after refresh
    EXPECT_EQ(grid.currentIndex().row(), 2);
    int taken = 0;
    grid.onKeyDown = [&](int key, Qt::KeyboardModifiers) { return key == 116 && ++taken; };
    QTest::keyClick(&grid, Qt::Key_F5);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(rows.recNo(), 3);
}

class EditableGrid : public TableDataset {
protected:
    void SetUp() override
    {
        TableDataset::SetUp();
        grid.setEditable(true);
        grid.setDataset(rows, {{QStringLiteral("CKEY"), QStringLiteral("No"), {}},
                               {QStringLiteral("CAD"), QStringLiteral("Adı"), {}},
                               {QStringLiteral("CTUT"), QStringLiteral("Tutar"), QStringLiteral("###,###.##")}});
        grid.show();
    }
    // Types into the cell under the cursor as a person would: the first key
    // opens the editor, the rest go to it.
    void typeInCell(const QString& text)
    {
        keys::type(&grid, text.left(1));
        ASSERT_NE(grid.editor(), nullptr);
        keys::type(grid.editor(), text.mid(1));
    }
    qint64 stored(const QString& where) { return scalar(database, QStringLiteral("select count(*) from CARI where ") + where); }

    ui::ScriptedDialogs dialogs;
    ui::DataGrid grid;
};

// A text cell takes no control characters: a paste carrying a tab and a
// bell is stored without them.
TEST_F(EditableGrid, TextCellTakesNoControlCharacters)
{
    grid.setCurrentIndex(grid.model()->index(0, 1));
    typeInCell(QStringLiteral("Al"));
    grid.editor()->insert(QStringLiteral("i\tVe\x07li"));
    EXPECT_EQ(grid.editor()->text(), QStringLiteral("AliVeli"));
    keys::press(grid.editor(), Qt::Key_Down);
    EXPECT_EQ(stored(QStringLiteral("CKEY=1 and CAD='AliVeli'")), 1);
}

// What is typed stays in the row until the row is left; then it is posted
// once. Arrow keys pressed in the editor reach the grid.
TEST_F(EditableGrid, TypedCellIsPostedWhenTheRowIsLeft)
{
    grid.setCurrentIndex(grid.model()->index(0, 1));
    typeInCell(QStringLiteral("Çiğdem"));
    EXPECT_EQ(stored(QStringLiteral("CAD='Bir'")), 1);
    keys::press(grid.editor(), Qt::Key_Right); // moves in the text, not the grid
    EXPECT_EQ(grid.currentColumn(), 1);
    keys::press(grid.editor(), Qt::Key_Down);
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(rows.recNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);
    EXPECT_EQ(stored(QStringLiteral("CKEY=1 and CAD='Çiğdem'")), 1);
    // An amount typed with the screen's marks; Enter keeps the row in edit.
    grid.selectColumn(2);
    typeInCell(QStringLiteral("1.234,5"));
    keys::press(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(rows.state(), db::TableDataset::State::Edit);
    EXPECT_EQ(grid.datasetModel()->displayText(1, 2), QStringLiteral("1.234,5"));
    // Esc in the grid takes the edit back.
    keys::press(&grid, Qt::Key_Escape);
    EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);
    EXPECT_EQ(grid.datasetModel()->displayText(1, 2), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// A row the server refuses keeps what was typed, and the cursor stays on
// it, until it is corrected.
TEST_F(EditableGrid, RefusedRowKeepsTheCursorAndTheTypedText)
{
    grid.setCurrentIndex(grid.model()->index(1, 0));
    typeInCell(QStringLiteral("3")); // the key of another row
    keys::press(grid.editor(), Qt::Key_Up);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(rows.recNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.datasetModel()->displayText(1, 0), QStringLiteral("3"));
    EXPECT_EQ(rows.state(), db::TableDataset::State::Edit);
    // A click on another row does not take the selection there either.
    grid.setCurrentIndex(grid.model()->index(2, 0));
    EXPECT_EQ(dialogs.errors().size(), 2);
    EXPECT_EQ(grid.selectionModel()->selectedRows().value(0).row(), 1);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    typeInCell(QStringLiteral("7"));
    keys::press(grid.editor(), Qt::Key_Up);
    EXPECT_EQ(rows.recNo(), 0);
    EXPECT_EQ(stored(QStringLiteral("CKEY=7 and CAD='İki'")), 1);
    EXPECT_EQ(stored(QStringLiteral("CKEY=2")), 0);
}

// A new row's defaults do not count as a change: left untouched it is
// dropped (the cursor goes where it was sent), typed into it is posted.
TEST_F(EditableGrid, UntouchedNewRowIsDroppedTypedOneIsPosted)
{
    rows.onNewRecord = [this] { rows.setValue(QStringLiteral("CKEY"), 10); };
    grid.setCurrentIndex(grid.model()->index(1, 1));
    rows.insert();
    ASSERT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.datasetModel()->displayText(1, 0), QStringLiteral("10"));
    EXPECT_FALSE(rows.isModified());
    keys::press(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);
    EXPECT_EQ(rows.text(QStringLiteral("CAD")), QStringLiteral("İki"));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(stored(QStringLiteral("CKEY=10")), 0);

    rows.append();
    EXPECT_EQ(grid.currentIndex().row(), 3);
    typeInCell(QStringLiteral("Dört"));
    keys::press(grid.editor(), Qt::Key_Up);
    EXPECT_EQ(stored(QStringLiteral("CKEY=10 and CAD='Dört'")), 1);
    EXPECT_EQ(rows.recordCount(), 4);
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// The cell typing goes to stands out of its row, which still shows: with
// the whole row in the selection colour a user typed into a column he could
// not see. Without the keyboard the grid shows only its row, so that one
// cell on the screen stands out.
TEST_F(EditableGrid, CurrentCellStandsOutOfItsRow)
{
    grid.resize(400, 200);
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    ASSERT_TRUE(grid.hasFocus());
    grid.setCurrentIndex(grid.model()->index(1, 1));
    QImage shot = grid.viewport()->grab().toImage();
    // The colour most of a cell's pixels have: its background.
    const auto background = [&](int row, int column) {
        QHash<QRgb, int> counts;
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ++counts[shot.pixel(x, y)];
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        return QColor(most);
    };
    const auto apart = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    const QColor current = background(1, 1), sameRow = background(1, 2), otherRow = background(0, 2);
    EXPECT_GT(apart(current, sameRow), 120) << current.name().toStdString() << " " << sameRow.name().toStdString();
    EXPECT_GT(apart(sameRow, otherRow), 30) << sameRow.name().toStdString() << " " << otherRow.name().toStdString();
    grid.clearFocus();
    shot = grid.viewport()->grab().toImage();
    EXPECT_EQ(background(1, 1), background(1, 2));
    EXPECT_EQ(background(1, 2), sameRow);
}

// A new row puts the cursor where the user types first: the first column
// the program left empty, wherever the cursor was.
TEST_F(EditableGrid, NewRowPutsTheCursorInItsFirstEmptyColumn)
{
    struct Case {
        const char* why;
        std::function<void()> defaults;
        int column;
    };
    const Case cases[] = {
        {"nothing given: the key is typed", {}, 0},
        {"a numbered key: the name", [this] { rows.setValue(QStringLiteral("CKEY"), 10); }, 1},
    };
    for (const Case& k : cases) {
        rows.onNewRecord = k.defaults;
        grid.setCurrentIndex(grid.model()->index(0, 2));
        rows.append();
        EXPECT_EQ(grid.currentIndex().row(), 3) << k.why;
        EXPECT_EQ(grid.currentColumn(), k.column) << k.why;
        EXPECT_EQ(grid.currentIndex().column(), k.column) << k.why;
        rows.cancel();
    }
}

// Typing into a write-through grid without rows starts a row and puts the
// key into it; with nowhere to type, the keys were lost.
TEST_F(EditableGrid, TypingIntoAGridWithoutRowsStartsOne)
{
    connection.exec(QStringLiteral("delete from CARI"));
    rows.refresh();
    grid.setWriteThrough();
    rows.onNewRecord = [this] { rows.setValue(QStringLiteral("CKEY"), 5); };
    grid.setFocus();
    typeInCell(QStringLiteral("Beş"));
    keys::press(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("CKEY=5 and CAD='Beş'")), 1);
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// Enter in the last cell of the last row: only the column changes, or, in
// a grid set so, a new row follows, but not after an untouched new row.
TEST_F(EditableGrid, EnterAfterTheLastCellOpensANewRowWhereSetTo)
{
    using ui::DataGrid;
    struct Case {
        DataGrid::AtLastRow atLastRow;
        int rows, row;
    };
    for (const Case k : {Case{DataGrid::AtLastRow::ColumnOnly, 3, 2}, Case{DataGrid::AtLastRow::NewRow, 4, 3}}) {
        grid.setWriteThrough(k.atLastRow);
        grid.setCurrentIndex(grid.model()->index(2, 2));
        typeInCell(QStringLiteral("9"));
        keys::press(grid.editor(), Qt::Key_Return);
        EXPECT_EQ(stored(QStringLiteral("CKEY=3 and CTUT=9")), 1);
        EXPECT_EQ(grid.model()->rowCount(), k.rows);
        EXPECT_EQ(grid.currentIndex().row(), k.row);
        EXPECT_EQ(grid.currentColumn(), 0);
        grid.selectColumn(2);
        keys::press(&grid, Qt::Key_Return);
        EXPECT_EQ(grid.model()->rowCount(), 3);
        EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);
        connection.exec(QStringLiteral("update CARI set CTUT=0 where CKEY=3"));
        rows.refresh();
    }
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// Leaving a column runs its exit callback, which can keep the cursor there.
TEST_F(EditableGrid, ColumnExitAndEnterSurroundAColumnChange)
{
    QStringList calls;
    bool refuse = false;
    grid.onColumnExit = [&](int c) {
        calls << QStringLiteral("exit %1").arg(c);
        if (refuse)
            throw db::DbError(QStringLiteral("Kalın"));
    };
    grid.onColumnEnter = [&](int c) { calls << QStringLiteral("enter %1").arg(c); };
    keys::press(&grid, Qt::Key_Right);
    keys::press(&grid, Qt::Key_Down); // same column: no calls
    EXPECT_EQ(calls, (QStringList{"exit 0", "enter 1"}));
    refuse = true;
    keys::press(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(dialogs.errors(), QStringList{"Kalın"});
}

// The filter decides which rows are shown, also after a refresh; the cursor
// stays on its key when that row is still shown.
TEST_F(TableDataset, FilterShowsOnlyMatchingRows)
{
    ui::DataGrid grid;
    grid.setDataset(rows, {{QStringLiteral("CAD"), QStringLiteral("Adı"), {}}});
    ASSERT_TRUE(rows.locate(QStringLiteral("CKEY"), 2));
    rows.setFilter([](const db::TableDataset::Row& row) { return row.real(QStringLiteral("CTUT")) > 0; });
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(rows.integer(QStringLiteral("CKEY")), 2);
    QStringList shown;
    for (rows.first(); !rows.eof(); rows.next())
        shown << rows.text(QStringLiteral("CAD"));
    EXPECT_EQ(shown, (QStringList{"Bir", "İki"}));
    connection.exec(QStringLiteral("insert into CARI (CKEY, CAD, CTUT) values (4, 'Dört', 4), (5, 'Beş', 0)"));
    rows.refresh();
    EXPECT_EQ(rows.recordCount(), 3);
    EXPECT_FALSE(rows.locate(QStringLiteral("CKEY"), 5));
    rows.setFilter({});
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_TRUE(rows.locate(QStringLiteral("CKEY"), 5));
}

// Rows of a kind are painted in its colours, on screen too.
TEST_F(TableDataset, RowKindPaintsTheRowsOfThatKind)
{
    ui::DataGrid grid;
    grid.setDataset(rows, {{QStringLiteral("CAD"), QStringLiteral("Adı"), {}, 120}});
    grid.datasetModel()->setRowKind(QStringLiteral("CKEY"), [](const QVariant& kind) {
        return kind.toInt() == 3 ? ui::RowLook{QColor(Qt::red), QColor(Qt::white), true} : ui::RowLook{};
    });
    grid.resize(300, 200);
    grid.show();
    const QModelIndex total = grid.model()->index(2, 0), plain = grid.model()->index(1, 0);
    EXPECT_EQ(grid.model()->data(total, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(grid.model()->data(total, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid.model()->data(plain, Qt::BackgroundRole).isValid());
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(total);
    EXPECT_EQ(shot.pixelColor(cell.right() - 3, cell.center().y()), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(grid.visualRect(plain).right() - 3, grid.visualRect(plain).center().y()), QColor(Qt::red));
}

// A new row whose key another terminal stored meanwhile is inserted under
// a fresh key: found taken before the insert, or refused by the server as
// a duplicate when it was taken in between.
TEST_F(TableDataset, NewRowWhoseKeyWasTakenGetsAFreshKey)
{
    QList<int> fresh{5, 6};
    rows.renewKey = [&] { return fresh.takeFirst(); };
    rows.append();
    rows.setValue(QStringLiteral("CKEY"), 4);
    rows.setValue(QStringLiteral("CAD"), QStringLiteral("Dört"));
    // The other terminal stores 4 and 5.
    connection.exec(QStringLiteral("insert into CARI (CKEY, CAD) values (4, 'Öteki'), (5, 'Öteki')"));
    rows.post();
    EXPECT_TRUE(fresh.isEmpty());
    EXPECT_EQ(rows.integer(QStringLiteral("CKEY")), 6);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CKEY=6 and CAD='Dört'")), 1);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CAD='Öteki'")), 2);
}

// Rows a locked writer also writes are posted under its lock: the post
// waits for a writer holding it and then runs on what it committed, and
// a key typed twice is still the user's duplicate, not a conflict tried
// again and again.
TEST_F(TableDataset, PostUnderAWriteLockWaitsForTheLockedWriter)
{
    connection.exec(QStringLiteral("create table KILIT (KAD varchar(20) not null primary key, KSAYAC bigint default 0)"));
    rows.setWriteLock({QStringLiteral("KILIT"), QStringLiteral("KAD"), QStringLiteral("'CARI'"), QStringLiteral("KSAYAC"), true});
    std::atomic<bool> locked{false};
    std::thread writer([&] {
        db::Connection own;
        own.setDatabase(database);
        db::LockedTransaction transaction(own, {QStringLiteral("KILIT"), QStringLiteral("KAD"), QStringLiteral("'CARI'"),
                                                QStringLiteral("KSAYAC"), true});
        locked = true;
        QThread::msleep(400);
        own.exec(QStringLiteral("update CARI set CTUT=CTUT+10 where CKEY=1"));
        transaction.commit();
    });
    while (!locked)
        QThread::msleep(5);
    QElapsedTimer waited;
    waited.start();
    rows.edit();
    rows.setValue(QStringLiteral("CAD"), QStringLiteral("Birinci"));
    rows.post();
    EXPECT_GE(waited.elapsed(), 300);
    writer.join();
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CKEY=1 and CAD='Birinci' and CTUT=11.5")), 1);

    rows.append();
    rows.setValue(QStringLiteral("CKEY"), 2);
    try {
        rows.post();
        ADD_FAILURE() << "a taken key was stored";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Bu anahtarla"))) << e.message().toStdString();
    }
    rows.cancel();
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI")), 3);
}

// A search list moves to the first row that begins with the text, letter
// case ignored the Turkish way; no such row, no move.
TEST_F(TableDataset, LocatesTheFirstRowBeginningWithAText)
{
    EXPECT_TRUE(rows.locatePrefix(QStringLiteral("CAD"), QStringLiteral("iK")));
    EXPECT_EQ(rows.integer(QStringLiteral("CKEY")), 2);
    EXPECT_TRUE(rows.locatePrefix(QStringLiteral("CAD"), QStringLiteral("ü")));
    EXPECT_EQ(rows.integer(QStringLiteral("CKEY")), 3);
    EXPECT_FALSE(rows.locatePrefix(QStringLiteral("CAD"), QStringLiteral("Ix")));
    EXPECT_EQ(rows.integer(QStringLiteral("CKEY")), 3);
}

// A whole number is held to its column's type where it is typed: the
// connections run without strict mode, so the server would store the
// nearest end of the range in its place ("99999999999" as 2147483647).
TEST_F(TableDataset, WholeNumberBeyondItsColumnIsRefusedNamingTheField)
{
    connection.exec(QStringLiteral("create table SAYI (SKEY integer not null primary key, SK tinyint unsigned default 0, "
                                   "SS smallint default 0, SB bigint default 0)"));
    connection.exec(QStringLiteral("insert into SAYI (SKEY) values (1)"));
    db::TableDataset numbers(connection);
    numbers.setTable(QStringLiteral("SAYI"), QStringLiteral("SKEY"));
    numbers.open();
    ui::ScriptedDialogs dialogs;
    ui::DatasetModel model(numbers, {{QStringLiteral("SKEY"), QStringLiteral(" No"), {}},
                                     {QStringLiteral("SK"), QStringLiteral("Kat"), {}},
                                     {QStringLiteral("SS"), QStringLiteral("Sıra"), {}},
                                     {QStringLiteral("SB"), QStringLiteral("Büyük"), {}}});
    model.setEditable(true);
    struct Case {
        int column;
        const char* text;
        QString refusal; // empty: taken
    };
    const auto beyond = [](const char* field, const char* text, const char* range) {
        return QStringLiteral("%1: '%2' sınırların dışında; %3 arasında olmalı.")
            .arg(QString::fromUtf8(field), QLatin1String(text), QLatin1String(range));
    };
    const Case cases[] = {
        {0, "2147483648", beyond("No", "2147483648", "-2147483648 ile 2147483647")},
        {0, "-99999999999", beyond("No", "-99999999999", "-2147483648 ile 2147483647")},
        {1, "256", beyond("Kat", "256", "0 ile 255")},
        {1, "-1", beyond("Kat", "-1", "0 ile 255")}, // unsigned: once stored as 0
        {2, "32768", beyond("Sıra", "32768", "-32768 ile 32767")},
        {1, "255", {}},
        {3, "99999999999", {}}, // fits a BIGINT
    };
    for (const Case& c : cases) {
        dialogs.clear();
        EXPECT_EQ(model.setData(model.index(0, c.column), QString::fromLatin1(c.text)), c.refusal.isEmpty()) << c.text;
        EXPECT_EQ(dialogs.errors().value(0), c.refusal) << c.text;
    }
    numbers.post();
    EXPECT_EQ(connection.select(QStringLiteral("select concat_ws(',',SKEY,SK,SS,SB) from SAYI")).text(0, 0),
              QStringLiteral("1,255,0,99999999999"));

    // A bound edit the same way.
    QWidget form;
    auto* order = new QLineEdit(&form);
    ui::RecordBinder binder(&form, numbers);
    binder.bindNumber(order, QStringLiteral("SS"), QStringLiteral("Sıra No"));
    order->setText(QStringLiteral("40000"));
    try {
        numbers.post();
        ADD_FAILURE() << "40000 was stored in a SMALLINT";
    } catch (const fmt::ConversionError& e) {
        EXPECT_EQ(e.message(), beyond("Sıra No", "40000", "-32768 ile 32767"));
    }
    numbers.cancel();
    EXPECT_EQ(scalar(database, QStringLiteral("select SS from SAYI")), 0);
}

// Bound edits show the current row at every move; what is typed reaches
// the row when it is left, and a value the program sets meanwhile does not
// overwrite typing.
TEST_F(TableDataset, BoundEditsShowTheRowAndStoreWhatWasTyped)
{
    QWidget form;
    auto* name = new QLineEdit(&form);
    auto* amount = new QLineEdit(&form);
    auto* date = new QLineEdit(&form);
    auto* kind = new QComboBox(&form);
    kind->addItems({"sıfır", "bir", "iki", "üç"});
    ui::RecordBinder binder(&form, rows);
    binder.bindText(name, QStringLiteral("CAD"));
    binder.bindAmount(amount, QStringLiteral("CTUT"), QStringLiteral("Tutar"));
    binder.bindPosition(kind, QStringLiteral("CKEY"));
    binder.bindDate(date, QStringLiteral("CTAR"), QStringLiteral("Tarih"));
    binder.refresh();
    EXPECT_EQ(name->text(), QStringLiteral("Bir"));
    EXPECT_EQ(date->text(), QStringLiteral("02.01.2009"));
    EXPECT_EQ(amount->text(), QStringLiteral("1,5"));
    EXPECT_EQ(kind->currentText(), QStringLiteral("bir"));
    rows.next();
    EXPECT_EQ(name->text(), QStringLiteral("İki"));
    EXPECT_EQ(rows.state(), db::TableDataset::State::Browse);

    name->setText(QStringLiteral("O'Neil"));
    EXPECT_EQ(rows.state(), db::TableDataset::State::Edit);
    amount->setText(QStringLiteral("1.234,567"));
    date->setText(QStringLiteral("15.03.2011"));
    rows.setValue(QStringLiteral("CAD"), QStringLiteral("program"));
    EXPECT_EQ(name->text(), QStringLiteral("O'Neil"));
    rows.next();
    EXPECT_EQ(name->text(), QStringLiteral("Üç"));
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CKEY=2 and CAD='O\\'Neil' and CTUT=1234.57 and CTAR='2011-03-15'")), 1);
    EXPECT_EQ(date->text(), QString());

    // Not a number: refused by the field's name, nothing stored, typing kept.
    amount->setText(QStringLiteral("12a"));
    name->setText(QStringLiteral("Üçüncü"));
    EXPECT_THROW(rows.post(), fmt::ConversionError);
    EXPECT_EQ(scalar(database, QStringLiteral("select count(*) from CARI where CAD='Üçüncü'")), 0);
    EXPECT_EQ(name->text(), QStringLiteral("Üçüncü"));
    amount->setText(QStringLiteral("3"));
    date->setText(QStringLiteral("32.01.2010"));
    try {
        rows.post();
        ADD_FAILURE() << "a day 32 was stored";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tarih: '32.01.2010' geçerli bir tarih değil."));
    }
    rows.cancel();
    EXPECT_EQ(name->text(), QStringLiteral("Üç"));
    EXPECT_EQ(amount->text(), QString());
}

} // namespace

#include "platform/db/TableDataset.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/ServerTest.h"

#include <QDate>
#include <QTest>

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

} // namespace

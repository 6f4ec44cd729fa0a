#include "platform/db/Connection.h"
#include "platform/db/LoadRows.h"
#include "platform/db/ResultSet.h"
#include "platform/format/Money.h"
#include "tests/support/ServerTest.h"

namespace {

// The bulk loader against the real server, through local loading and,
// where the server refuses it, through the inserts that stand in for it:
// both must store the same rows.
class BulkLoad : public ServerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        admin().exec(QStringLiteral("CREATE DATABASE ") + prefix + QStringLiteral("x"));
        conn.setDatabase(prefix + QStringLiteral("x"));
        conn.exec(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(10), N INTEGER DEFAULT 7, "
                                 "TUT DOUBLE, TAR DATETIME, INDEX T_1 (AD, N))"));
        if (refused())
            admin().exec(QStringLiteral("SET GLOBAL local_infile=0"));
    }
    void TearDown() override
    {
        if (refused())
            admin().exec(QStringLiteral("SET GLOBAL local_infile=1"));
        conn.disconnect();
        ServerTest::TearDown();
    }
    static bool refused() { return GetParam(); }

    db::LoadRows rows{{QStringLiteral("K"), QStringLiteral("AD"), QStringLiteral("N"), QStringLiteral("TUT"),
                       QStringLiteral("TAR")}};
    db::Connection conn;
};

// Tabs, newlines and backslashes are the loader's own separators and
// escapes; in a text they must stay data, as must quotes and "\N".
TEST_P(BulkLoad, TextsNumbersAmountsAndDatesComeBackAsWritten)
{
    const QStringList texts = {QStringLiteral("a\tb"), QStringLiteral("a\nb\r"), QStringLiteral("c:\\x\\"),
                               QStringLiteral("\\N"), QStringLiteral("O'Neil\""), QStringLiteral("ŞÜKRÜ ığ  "),
                               QString(), QStringLiteral("ABCDEFGHIJKLMNOP")};
    for (int i = 0; i < texts.size(); ++i)
        rows.number(i + 1).text(texts.at(i)).number(-i).money(fmt::Money::fromCents(-123456 + i)).date(QDate(2024, 2, 29)).endRow();
    conn.load(QStringLiteral("T"), rows);

    const db::ResultSet rs = conn.select(QStringLiteral("Select K, AD, N, TUT, TAR from T order by K"));
    ASSERT_EQ(rs.rowCount(), texts.size());
    const QStringList expected = {QStringLiteral("a\tb"), QStringLiteral("a\nb\r"), QStringLiteral("c:\\x\\"),
                                  QStringLiteral("\\N"), QStringLiteral("O'Neil\""), QStringLiteral("ŞÜKRÜ ığ"),
                                  QString(), QStringLiteral("ABCDEFGHIJ")};
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rs.text(i, 1), expected.at(i)) << i;
        EXPECT_EQ(rs.integer(i, 2), -i);
        EXPECT_EQ(rs.money(i, 3), fmt::Money::fromCents(-123456 + i));
        EXPECT_EQ(rs.date(i, 4), QDate(2024, 2, 29));
    }
}

// A null field stores NULL, not the column's default; an invalid date is
// the "no date" value.
TEST_P(BulkLoad, NullFieldsAndInvalidDates)
{
    rows.number(1).null().null().null().date(QDate()).endRow();
    conn.load(QStringLiteral("T"), rows);
    const db::ResultSet rs = conn.select(QStringLiteral("Select AD is null, N is null, TUT is null, TAR from T"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.integer(0, 0), 1);
    EXPECT_EQ(rs.integer(0, 1), 1);
    EXPECT_EQ(rs.integer(0, 2), 1);
    EXPECT_EQ(rs.date(0, 3), QDate(1899, 12, 30));
}

// A load is one statement of the open transaction: a duplicate key is
// refused, and a rollback takes back loads into empty and filled tables.
// The rows come from a source a thousand at a time, as a year's rows do.
TEST_P(BulkLoad, LoadIsPartOfTheTransaction)
{
    int next = 1;
    const auto thousand = [&next](db::LoadRows& load) {
        for (const int end = next + 1000; next < end && next <= 3000; ++next)
            load.number(next).text(QStringLiteral("A")).number(next).money({}).date(QDate(2024, 1, 1)).endRow();
        return !load.data().isEmpty();
    };
    {
        db::Transaction t(conn);
        conn.load(QStringLiteral("T"), rows, thousand);
        EXPECT_EQ(rows.rowCount(), 3000);
        EXPECT_EQ(conn.select(QStringLiteral("Select count(*), sum(N) from T")).integer(0, 1), 3000 * 3001 / 2);
    }
    EXPECT_EQ(conn.select(QStringLiteral("Select count(*) from T")).integer(0, 0), 0);

    conn.exec(QStringLiteral("Insert into T (K) values (5000)"));
    {
        db::Transaction t(conn);
        next = 1;
        db::LoadRows again(rows.columns());
        conn.load(QStringLiteral("T"), again, thousand);
    }
    EXPECT_EQ(conn.select(QStringLiteral("Select count(*) from T")).integer(0, 0), 1);

    db::LoadRows twice{{QStringLiteral("K")}};
    twice.number(4999).endRow();
    twice.number(5000).endRow();
    {
        db::Transaction t(conn);
        EXPECT_THROW(conn.load(QStringLiteral("T"), twice), db::DbError);
    }
    EXPECT_EQ(conn.select(QStringLiteral("Select count(*) from T")).integer(0, 0), 1);
}

// A replacing load stores a row in place of the stored row of its key, as
// deleting that row and loading the new one would: a column the load does
// not name goes back to its default, a row the same again stays, a new key
// is added, and other rows are left alone; a rollback brings back what was.
TEST_P(BulkLoad, ReplacingLoadTakesThePlaceOfStoredRows)
{
    conn.exec(QStringLiteral("Insert into T (K, AD, N, TUT) values (1,'ESKI',1,1.5),(2,'AYNI',7,2.5),(3,'KALAN',3,3.5)"));
    db::LoadRows replacing{{QStringLiteral("K"), QStringLiteral("AD"), QStringLiteral("TUT")}};
    replacing.number(1).text(QStringLiteral("YENI")).money(fmt::Money::fromCents(150)).endRow();
    replacing.number(2).text(QStringLiteral("AYNI")).money(fmt::Money::fromCents(250)).endRow();
    replacing.number(4).text(QStringLiteral("EK")).money(fmt::Money::fromCents(450)).endRow();
    const auto stored = [this] {
        QStringList out;
        const db::ResultSet rs = conn.select(QStringLiteral("Select K, AD, N, TUT from T order by K"));
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)}.join(QLatin1Char('/'));
        return out;
    };
    const QStringList before = stored();
    {
        db::Transaction t(conn);
        conn.load(QStringLiteral("T"), replacing, {}, db::Connection::OnDuplicate::Replace);
        EXPECT_EQ(stored(), (QStringList{"1/YENI/7/1.5", "2/AYNI/7/2.5", "3/KALAN/3/3.5", "4/EK/7/4.5"}));
    }
    EXPECT_EQ(stored(), before);
}

// A source that fails midway fails the load; its transaction then stores
// nothing, and the connection goes on working.
TEST_P(BulkLoad, FailingSourceFailsTheLoad)
{
    int calls = 0;
    {
        db::Transaction t(conn);
        EXPECT_THROW(conn.load(QStringLiteral("T"), rows,
                               [&calls](db::LoadRows& load) {
                                   if (++calls == 2)
                                       throw std::runtime_error("source failed");
                                   for (int k = 1; k <= 500; ++k)
                                       load.number(k).null().null().null().null().endRow();
                                   return true;
                               }),
                     std::runtime_error);
    }
    EXPECT_EQ(conn.select(QStringLiteral("Select count(*) from T")).integer(0, 0), 0);
}

// Columns the same in every row are named once in the statement instead
// of being sent in each row: the rows stored must be those that carry every
// field, for a NULL, a text holding the loader's escapes and quotes, an
// amount and a date alike, over rows that come from a source in parts. A
// row holding another value there is refused, and its transaction stores
// nothing.
TEST_P(BulkLoad, ColumnsTheSameInEveryRowStoreWhatEachRowWouldStore)
{
    conn.exec(QStringLiteral("CREATE TABLE T2 LIKE T"));
    const QStringList same = {QStringLiteral("AD"), QStringLiteral("N"), QStringLiteral("TUT"), QStringLiteral("TAR")};
    int next = 1;
    QString text = QStringLiteral("a\tb\\N'=");
    const auto source = [&next, &text](db::LoadRows& load) {
        for (const int end = next + 500; next < end && next <= 1200; ++next)
            load.number(next).text(text).null().money(fmt::Money::fromCents(-250)).date(QDate(2024, 2, 29)).endRow();
        return !load.data().isEmpty();
    };
    conn.load(QStringLiteral("T"), rows, source);
    next = 1;
    db::LoadRows once(rows.columns(), same);
    conn.load(QStringLiteral("T2"), once, source);
    const auto stored = [this](const QString& table) {
        QStringList out;
        const db::ResultSet rs = conn.select(QStringLiteral("Select K, AD, N is null, TUT, TAR from ") + table + QStringLiteral(" order by K"));
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringList{rs.text(r, 0), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3), rs.text(r, 4)}.join(QLatin1Char('|'));
        return out;
    };
    EXPECT_EQ(stored(QStringLiteral("T")).size(), 1200);
    EXPECT_EQ(stored(QStringLiteral("T2")), stored(QStringLiteral("T")));

    conn.exec(QStringLiteral("DELETE FROM T2"));
    next = 1;
    db::LoadRows differing(rows.columns(), same);
    const auto changing = [&](db::LoadRows& load) {
        if (next > 1)
            text = QStringLiteral("other");
        return source(load);
    };
    {
        db::Transaction t(conn);
        EXPECT_THROW(conn.load(QStringLiteral("T2"), differing, changing), db::DbError);
    }
    EXPECT_EQ(conn.select(QStringLiteral("Select count(*) from T2")).integer(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(LocalOrInserts, BulkLoad, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inserts" : "Local"; });

// The client sends only rows it is loading itself: a statement that asks
// for a file of this computer gets nothing.
TEST_F(ServerTest, AskedForALocalFileTheClientSendsNothing)
{
    admin().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS LOADX (L VARCHAR(200))"));
    admin().exec(QStringLiteral("DELETE FROM LOADX"));
    EXPECT_THROW(admin().exec(QStringLiteral("LOAD DATA LOCAL INFILE '/etc/hostname' INTO TABLE LOADX")), db::DbError);
    EXPECT_EQ(admin().select(QStringLiteral("Select count(*) from LOADX")).integer(0, 0), 0);
    admin().exec(QStringLiteral("DROP TABLE LOADX"));
}

} // namespace

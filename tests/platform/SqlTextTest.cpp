#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/Money.h"
#include "tests/support/ServerTest.h"

namespace {

class SqlTextOnServer : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        admin().exec(QStringLiteral("CREATE DATABASE ") + prefix + QStringLiteral("x"));
        conn.setDatabase(prefix + QStringLiteral("x"));
        conn.exec(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(10), TUT DOUBLE, TAR DATETIME)"));
    }
    void TearDown() override
    {
        conn.disconnect();
        ServerTest::TearDown();
    }
    QString stored(const QString& value)
    {
        conn.exec(QStringLiteral("DELETE FROM T"));
        conn.exec(QStringLiteral("INSERT INTO T (K, AD) VALUES (1, %1)").arg(db::sqlText(value)));
        db::Query q(conn, QStringLiteral("select AD from t"));
        q.open();
        return q.text(QStringLiteral("ad"));
    }
    db::Connection conn;
};

// A quote or a backslash in a name is data, never syntax.
TEST_F(SqlTextOnServer, QuotesAndBackslashesComeBackUnchanged)
{
    for (const QString& v : {QStringLiteral("O'Neil"), QStringLiteral("a\\b'c\"d"), QStringLiteral("Ahmet'e"),
                             QStringLiteral("ŞÜKRÜ ığ"), QStringLiteral("x'); DROP")})
        EXPECT_EQ(stored(v), v.left(10));
}

// Without a strict sql_mode a long text is cut to its column, as the old
// server did, and trailing blanks are dropped.
TEST_F(SqlTextOnServer, LongTextIsCutToColumnWidth)
{
    EXPECT_EQ(stored(QStringLiteral("ABCDEFGHIJKLMNOP")), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(stored(QStringLiteral("ÇĞİÖŞÜçğıöşü")), QStringLiteral("ÇĞİÖŞÜçğıö"));
    EXPECT_EQ(stored(QStringLiteral("ab   ")), QStringLiteral("ab"));
}

TEST_F(SqlTextOnServer, AmountsAndDatesRoundTrip)
{
    conn.exec(QStringLiteral("INSERT INTO T (K, TUT, TAR) VALUES (1, %1, %2)")
                  .arg(db::sqlMoney(fmt::Money::fromCents(-123456)), db::sqlDate(QDate(2009, 2, 28))));
    db::Query q(conn, QStringLiteral("select * from T"));
    q.open();
    EXPECT_EQ(q.money(QStringLiteral("TUT")), fmt::Money::fromCents(-123456));
    EXPECT_EQ(q.date(QStringLiteral("TAR")), QDate(2009, 2, 28));
    EXPECT_EQ(q.text(QStringLiteral("TAR")), QStringLiteral("28.02.2009"));
}

TEST_F(SqlTextOnServer, RefusedStatementCarriesServerMessage)
{
    try {
        conn.exec(QStringLiteral("INSERT INTO NOSUCH VALUES (1)"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nosuch"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
}

// A group left without commit leaves nothing behind.
TEST_F(SqlTextOnServer, TransactionRollsBackWhenNotCommitted)
{
    try {
        db::Transaction t(conn);
        conn.exec(QStringLiteral("INSERT INTO T (K) VALUES (1)"));
        conn.exec(QStringLiteral("INSERT INTO T (K) VALUES (1)")); // duplicate key
        t.commit();
    } catch (const db::DbError&) {
    }
    db::Query q(conn, QStringLiteral("select count(*) as N from T"));
    q.open();
    EXPECT_EQ(q.integer(QStringLiteral("N")), 0);
}

// Statements sent together run in order as parts of the open group: a
// text holding a semicolon stays data, a rollback takes them all back; a
// refused one throws, and the ones after it do not run.
TEST_F(SqlTextOnServer, StatementsSentTogetherRunInOrderWithinTheGroup)
{
    conn.exec(QStringLiteral("INSERT INTO T (K, AD) VALUES (1, 'bir'), (2, 'iki')"));
    const auto rows = [this] {
        QStringList out;
        const db::ResultSet rs = conn.select(QStringLiteral("Select K, AD from T order by K"));
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, 0) + QLatin1Char('/') + rs.text(r, 1);
        return out;
    };
    const QStringList together = {QStringLiteral("UPDATE T set AD=%1 where K=1").arg(db::sqlText(QStringLiteral("a;b'c"))),
                                  QStringLiteral("DELETE from T where K=2"),
                                  QStringLiteral("INSERT INTO T (K, AD) VALUES (2, 'yeni')")};
    {
        db::Transaction t(conn);
        conn.execTogether(together);
        EXPECT_EQ(rows(), (QStringList{"1/a;b'c", "2/yeni"}));
    }
    EXPECT_EQ(rows(), (QStringList{"1/bir", "2/iki"}));

    EXPECT_THROW(conn.execTogether({QStringLiteral("DELETE from T where K=1"), QStringLiteral("INSERT INTO T (K) VALUES (2)"),
                                    QStringLiteral("DELETE from T where K=2")}),
                 db::DbError);
    EXPECT_EQ(rows(), (QStringList{"2/iki"}));
}

TEST_F(SqlTextOnServer, TablesAndColumnsAreListed)
{
    EXPECT_TRUE(conn.hasTable(QStringLiteral("t")));
    EXPECT_EQ(conn.columns(QStringLiteral("T")), (QStringList{"K", "AD", "TUT", "TAR"}));
    db::Query q(conn, QStringLiteral("select * from T"));
    conn.exec(QStringLiteral("INSERT INTO T (K, AD) VALUES (1, 'bir'), (2, 'İki')"));
    q.open();
    EXPECT_TRUE(q.locate(QStringLiteral("AD"), QStringLiteral("iki")));
    EXPECT_EQ(q.integer(QStringLiteral("K")), 2);
    EXPECT_FALSE(q.locate(QStringLiteral("AD"), QStringLiteral("üç")));
}

// A name from a configuration file may hold blanks, quotes and backticks;
// as a quoted name it is data.
TEST_F(SqlTextOnServer, NameWithBlanksAndQuotesIsOneName)
{
    EXPECT_EQ(db::sqlName(QStringLiteral("a`b")), QStringLiteral("`a``b`"));
    const QString name = prefix + QStringLiteral(" o'n \"x\"");
    admin().exec(QStringLiteral("CREATE DATABASE ") + db::sqlName(name));
    db::Connection other;
    other.setDatabase(name);
    EXPECT_NO_THROW(other.connect());
}

} // namespace

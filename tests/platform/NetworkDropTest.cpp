#include "platform/db/LockedTransaction.h"
#include "tests/support/ServerTest.h"
#include "tests/support/TcpProxy.h"

#include <chrono>
#include <future>
#include <iostream>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

class NetworkDrop : public ServerTest {};

// A terminal whose network dies in the middle of a locked save: the
// network between it and the server is a relay of the test's, told to pass
// nothing more while both its sockets stay open; another terminal reaches
// the server straight. The server lets the dead terminal's lock go within
// a minute, so the other terminal's save, waiting for it, lands; and the
// dead terminal's user is told once, within half a minute, instead of the
// program hanging for a quarter of an hour.
TEST_F(NetworkDrop, LockOfATerminalCutMidSaveIsFreedAndItsUserToldOnce)
{
    const QString books = prefix + QStringLiteral("x");
    admin().exec(QStringLiteral("CREATE DATABASE ") + books);
    db::Connection other;
    other.setDatabase(books);
    other.exec(QStringLiteral("CREATE TABLE LOCKS (K INTEGER NOT NULL PRIMARY KEY, N BIGINT NOT NULL)"));
    other.exec(QStringLiteral("INSERT INTO LOCKS VALUES (1, 0)"));
    other.exec(QStringLiteral("CREATE TABLE T (V VARCHAR(20))"));
    const db::LockRow lock{QStringLiteral("LOCKS"), QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("N")};

    TcpProxy network(QStringLiteral("127.0.0.1"), db::ServerLogin::port());
    db::Connection cut;
    cut.setDatabase(books);
    cut.setPort(network.port());
    Clock::time_point dropped;
    std::promise<void> droppedNow;
    struct Told {
        QStringList messages;
        double after = -1;
    };
    auto save = std::async(std::launch::async, [&] {
        Told told;
        try {
            db::LockedTransaction t(cut, lock);
            cut.exec(QStringLiteral("INSERT INTO T VALUES ('kesilen')"));
            network.drop();
            dropped = Clock::now();
            droppedNow.set_value();
            cut.exec(QStringLiteral("INSERT INTO T VALUES ('kesilen 2')"));
            t.commitChecked();
        } catch (const db::DbError& e) {
            told.messages << e.message();
            told.after = secondsSince(dropped);
        }
        return told;
    });
    droppedNow.get_future().wait();

    {
        db::LockedTransaction t(other, lock);
        other.exec(QStringLiteral("INSERT INTO T VALUES ('diğer')"));
        t.commitChecked();
    }
    const double otherLanded = secondsSince(dropped);
    const Told told = save.get();
    std::cout << "the other terminal's save landed " << otherLanded << " s after the drop; the cut terminal's user was told after "
              << told.after << " s" << std::endl;
    EXPECT_LT(otherLanded, 60.0);
    ASSERT_EQ(told.messages.size(), 1);
    EXPECT_TRUE(told.messages.first().startsWith(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu")))
        << told.messages.first().toStdString();
    EXPECT_LT(told.after, 30.0);
    EXPECT_EQ(scalar(books, QStringLiteral("Select count(*) from T where V='diğer'")), 1);
    EXPECT_EQ(scalar(books, QStringLiteral("Select count(*) from T where V like 'kesilen%'")), 0);
}

// A terminal cut off while it holds a table locked outside any transaction
// (LOCK TABLES, as a restored dump locks its tables): no transaction
// timeout ends that lock, so the server ends the idle connection holding
// it, and another terminal's write that kept waiting for the table lands
// within a minute of the cut.
TEST_F(NetworkDrop, TableLockOfATerminalCutOffIsFreedWithinAMinute)
{
    const QString books = prefix + QStringLiteral("y");
    admin().exec(QStringLiteral("CREATE DATABASE ") + books);
    db::Connection other;
    other.setDatabase(books);
    other.exec(QStringLiteral("CREATE TABLE T (V VARCHAR(20))"));

    TcpProxy network(QStringLiteral("127.0.0.1"), db::ServerLogin::port());
    db::Connection cut;
    cut.setDatabase(books);
    cut.setPort(network.port());
    cut.exec(QStringLiteral("LOCK TABLES T WRITE"));
    network.drop();
    const Clock::time_point dropped = Clock::now();

    bool landed = false;
    while (!landed && secondsSince(dropped) < 90) {
        try {
            other.exec(QStringLiteral("INSERT INTO T VALUES ('diğer')"));
            landed = true;
        } catch (const db::DbError& e) {
            ASSERT_EQ(e.code(), 1205u) << e.message().toStdString(); // only the lock's wait may end it
        }
    }
    const double after = secondsSince(dropped);
    std::cout << "the write waiting for the cut terminal's table landed " << after << " s after the cut" << std::endl;
    EXPECT_TRUE(landed);
    EXPECT_LT(after, 60.0);
}

// A statement the server works on for longer than the silence limit (a
// year's fill or rebuild on a big company) is waited for, and sent once;
// an ordinary statement to a network that died is still given up soon.
// The limit is shortened to a second here.
TEST_F(NetworkDrop, LongStatementIsWaitedForAndADeadNetworkStillGivenUp)
{
    const QString books = prefix + QStringLiteral("x");
    admin().exec(QStringLiteral("CREATE DATABASE ") + books);
    TcpProxy network(QStringLiteral("127.0.0.1"), db::ServerLogin::port());
    db::Connection terminal;
    terminal.setDatabase(books);
    terminal.setPort(network.port());
    terminal.setSilentSeconds(1);
    terminal.exec(QStringLiteral("CREATE TABLE T (V VARCHAR(20))"));

    const Clock::time_point sent = Clock::now();
    try {
        terminal.exec(QStringLiteral("INSERT INTO T SELECT IF(SLEEP(4)=0, 'uzun', 'kesik')"));
    } catch (const db::DbError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_GE(secondsSince(sent), 4.0);
    EXPECT_EQ(scalar(books, QStringLiteral("Select count(*) from T where V='uzun'")), 1);

    network.drop();
    const Clock::time_point dropped = Clock::now();
    try {
        terminal.exec(QStringLiteral("INSERT INTO T VALUES ('ölü ağ')"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
    }
    // The limit, a second to notice, and the server's address asked again
    // (with room for a loaded machine): not the wait of a long statement.
    const double givenUp = secondsSince(dropped);
    std::cout << "the statement on the dead network was given up after " << givenUp << " s" << std::endl;
    EXPECT_LT(givenUp, 1.0 + 1.0 + db::Connection::CONNECT_SECONDS + 5.0);
}

} // namespace

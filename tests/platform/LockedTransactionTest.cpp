#include "platform/db/ConflictRetry.h"
#include "platform/db/LockedTransaction.h"
#include "platform/db/LongRun.h"
#include "platform/db/ResultSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LongRunNotice.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/ServerTest.h"
#include "tests/support/TcpProxy.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <chrono>
#include <future>
#include <mutex>
#include <mysqld_error.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

class LockedTransaction : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        database = prefix + QStringLiteral("KILITDB");
        admin().exec(QStringLiteral("Create Database %1").arg(database));
        admin().exec(QStringLiteral("Create Table %1.KILIT (KAD varchar(20) not null primary key, KSAYAC bigint default 0)").arg(database));
        admin().exec(QStringLiteral("Create Table %1.SATIR (NO integer not null primary key)").arg(database));
    }
    std::unique_ptr<db::Connection> terminal()
    {
        auto c = std::make_unique<db::Connection>();
        c->setDatabase(database);
        return c;
    }
    // A write that takes its key as the largest plus one.
    static void addRow(db::Connection& c)
    {
        db::LockedTransaction transaction(c, row);
        const qint64 last = c.select(QStringLiteral("Select coalesce(max(NO),0) from SATIR")).integer(0, 0);
        c.exec(QStringLiteral("Insert into SATIR (NO) values (%1)").arg(last + 1));
        transaction.commitChecked();
    }
    qint64 count(const QString& sql) { return scalar(database, sql); }

    QString database;
    static inline const db::LockRow row{QStringLiteral("KILIT"), QStringLiteral("KAD"), QStringLiteral("'SATIR'"),
                                        QStringLiteral("KSAYAC"), true};
};

// Keys taken as the largest plus one by four terminals at once: each waits
// for the one before and reads what it committed, so no key is taken twice
// and no write is refused.
TEST_F(LockedTransaction, WritersTakeTurnsAndReadEachOthersWork)
{
    constexpr int TERMINALS = 4, WRITES = 60;
    std::vector<std::thread> terminals;
    std::vector<QStringList> errors(TERMINALS);
    for (int t = 0; t < TERMINALS; ++t)
        terminals.emplace_back([&, t] {
            const auto own = terminal();
            for (int n = 0; n < WRITES; ++n)
                try {
                    addRow(*own);
                } catch (const db::DbError& e) {
                    errors[t] << e.message();
                }
        });
    for (std::thread& t : terminals)
        t.join();
    for (const QStringList& e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.value(0).toStdString();
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SATIR")), TERMINALS * WRITES);
    EXPECT_EQ(count(QStringLiteral("Select max(NO) from SATIR")), TERMINALS * WRITES);
}

// A writer that cannot have the lock within the server's wait is told so in
// Turkish, with nothing stored; once the holder commits, it gets the lock.
TEST_F(LockedTransaction, LockHeldTooLongIsRefusedInTurkish)
{
    const auto holder = terminal(), other = terminal();
    other->exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
    {
        db::LockedTransaction held(*holder, row);
        try {
            db::LockedTransaction refused(*other, row);
            ADD_FAILURE() << "the lock was taken twice";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.code(), unsigned(ER_LOCK_WAIT_TIMEOUT));
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Başka bir bağlantı aynı kayıtlar üzerinde çalışıyor")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("hiçbir şey kaydedilmedi"))) << e.message().toStdString();
        }
        held.commit();
    }
    EXPECT_NO_THROW(db::LockedTransaction(*other, row).commit());
}

// A holder that announced a long run keeps a writer waiting past the
// server's wait, with the notice told, until it commits; the writer then
// reads what the run stored. Behind any other holder the wait runs out as
// above.
TEST_F(LockedTransaction, WriterWaitsOnBehindALongRunAndIsToldSo)
{
    const auto holder = terminal(), other = terminal();
    other->exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
    // The wait as the programs are told it, on the writer's thread.
    struct Told : db::LongRunWait {
        QStringList what;
        std::mutex guard;
        void began() override { add(QStringLiteral("began")); }
        bool stillWaiting(int milliseconds) override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return true;
        }
        void ended() override { add(QStringLiteral("ended")); }
        void add(const QString& w)
        {
            const std::lock_guard lock(guard);
            what << w;
        }
    } told;
    const auto unset = qScopeGuard([before = db::LongRun::setWait(&told)] { db::LongRun::setWait(before); });
    {
        const db::LongRun announced(*holder);
        db::LockedTransaction run(*holder, row);
        auto write = std::async(std::launch::async, [&] { addRow(*other); });
        EXPECT_EQ(write.wait_for(std::chrono::milliseconds(2500)), std::future_status::timeout);
        holder->exec(QStringLiteral("Insert into SATIR (NO) values (100)"));
        run.commit();
        EXPECT_NO_THROW(write.get());
    }
    EXPECT_EQ(told.what, (QStringList{QStringLiteral("began"), QStringLiteral("ended")}));
    EXPECT_EQ(count(QStringLiteral("Select max(NO) from SATIR")), 101);
}

// A save on the program's own thread behind a long run keeps the program
// alive: the notice line is shown and says what the save waits for, the
// windows repaint and timers fire, and typed keys go nowhere, so no second
// save starts. Esc, or the line's button, gives up within a second, the
// writer's transaction rolled back: nothing stored. Before, the save froze
// the program until the run ended, and the line was never painted.
TEST_F(LockedTransaction, SaveBehindALongRunKeepsTheProgramAliveAndGivesUpOnEsc)
{
    struct Window : QWidget {
        int painted = 0;
        void paintEvent(QPaintEvent*) override { ++painted; }
    };
    const std::pair<const char*, std::function<void(QWidget& window, QFrame& line)>> ways[] = {
        {"Esc", [](QWidget& window, QFrame&) {
             QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         }},
        {"button", [](QWidget&, QFrame& line) { line.findChild<QPushButton*>()->click(); }},
    };
    const auto holder = terminal(), other = terminal();
    ui::LongRunNotice notice;
    const auto unset = qScopeGuard([before = db::LongRun::setWait(&notice)] { db::LongRun::setWait(before); });
    for (const auto& [name, giveUp] : ways) {
        SCOPED_TRACE(name);
        Window window;
        auto* typed = new QLineEdit(&window);
        window.show();
        const int paintedBefore = window.painted;
        QString shown;
        QElapsedTimer sinceGivenUp;
        QTimer repainting;
        QObject::connect(&repainting, &QTimer::timeout, &window, [&window] { window.update(); });
        repainting.start(100);
        QTimer::singleShot(2500, &window, [&] {
            QFrame* line = notice.line();
            if (!line)
                return;
            shown = line->findChild<QLabel*>()->text();
            EXPECT_FALSE(line->grab().isNull());
            QCoreApplication::postEvent(typed, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A")));
            QTimer::singleShot(300, &window, [&, line] {
                sinceGivenUp.start();
                giveUp(window, *line);
            });
        });
        {
            const db::LongRun announced(*holder);
            db::LockedTransaction run(*holder, row);
            // A frozen program is ended from outside: the save's connection is killed.
            std::promise<void> saved;
            const auto watchdog = std::async(std::launch::async, [over = saved.get_future(),
                                                                  id = other->select(QStringLiteral("Select connection_id()")).integer(0, 0)] {
                if (over.wait_for(std::chrono::seconds(10)) == std::future_status::timeout)
                    db::Connection().exec(QStringLiteral("KILL CONNECTION %1").arg(id));
            });
            try {
                addRow(*other);
                ADD_FAILURE() << "stored behind the run";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("hiçbir değişiklik kaydedilmedi"))) << e.message().toStdString();
            }
            saved.set_value();
            ASSERT_TRUE(sinceGivenUp.isValid()) << "the program did not go on while the save waited";
            EXPECT_LT(sinceGivenUp.elapsed(), 1000);
            run.commit();
        }
        EXPECT_TRUE(shown.contains(QStringLiteral("uzun süren bir işlemi çalışıyor"))) << shown.toStdString();
        EXPECT_GT(window.painted - paintedBefore, 10);
        EXPECT_TRUE(typed->text().isEmpty()) << typed->text().toStdString();
        EXPECT_EQ(notice.line(), nullptr);
        EXPECT_EQ(count(QStringLiteral("Select count(*) from SATIR")), 0);
    }
}

// A terminal that locked a table whole and went silent keeps a save out
// for the lock wait, 15 s, and no longer: the check for a long run after
// it does not wait for the table again (it did, to 36 s).
TEST_F(LockedTransaction, SaveBehindATableLockIsRefusedAfterTheLockWait)
{
    const auto holder = terminal(), other = terminal();
    holder->exec(QStringLiteral("LOCK TABLES KILIT WRITE"));
    QElapsedTimer clock;
    clock.start();
    try {
        addRow(*other);
        ADD_FAILURE() << "stored under the table lock";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.code(), unsigned(ER_LOCK_WAIT_TIMEOUT)) << e.message().toStdString();
    }
    EXPECT_GE(clock.elapsed(), 1000 * qint64(db::Connection::LOCK_WAIT_SECONDS));
    EXPECT_LT(clock.elapsed(), 20000);
    holder->exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SATIR")), 0);
}

// Time spent waiting behind a long run is no part of a write's patience
// for conflicts: a write that waited for the run longer than its patience
// and then lost a race for the lock (on a cluster, to the waiters of the
// other nodes) is run again, not refused at its first conflict.
TEST_F(LockedTransaction, WaitBehindALongRunIsNoPartOfThePatienceForConflicts)
{
    const auto holder = terminal(), other = terminal();
    std::future<int> write;
    {
        const db::LongRun announced(*holder);
        db::LockedTransaction run(*holder, row);
        write = std::async(std::launch::async, [&] {
            int tries = 0;
            db::retryingWrite(
                [&] {
                    db::LockedTransaction transaction(*other, row);
                    if (++tries == 1)
                        throw db::DbError(QStringLiteral("server text"), ER_LOCK_DEADLOCK);
                    other->exec(QStringLiteral("Insert into SATIR (NO) values (1)"));
                    transaction.commit();
                },
                db::ConflictPatience{1000, 5});
            return tries;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        run.commit();
    }
    try {
        EXPECT_EQ(write.get(), 2);
    } catch (const db::DbError& e) {
        ADD_FAILURE() << "refused: " << e.message().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("Select count(*) from SATIR")), 1);
}

// A lock row that must be there and is not stops the write: without it two
// writers would not wait for each other.
TEST_F(LockedTransaction, MissingLockRowIsRefused)
{
    const auto own = terminal();
    db::LockRow missing = row;
    missing.createMissing = false;
    missing.keyValue = QStringLiteral("'YOK'");
    EXPECT_THROW(db::LockedTransaction(*own, missing), db::DbError);
}

// The connection is cut during the commit: the lock row, which holds a value
// of the transaction's own once it landed, tells the caller whether the
// write was stored, so it is neither reported lost nor made twice. The
// first write of a lock row that the lock makes, cut before its commit,
// leaves no row: that too tells "not stored", not "cannot tell".
TEST_F(LockedTransaction, CommitCutOffIsToldByTheLockRow)
{
    const auto own = terminal();
    for (const auto moment : {db::Connection::CommitMoment::Before, db::Connection::CommitMoment::After,
                              db::Connection::CommitMoment::Before}) {
        const qint64 before = count(QStringLiteral("Select count(*) from SATIR"));
        cutCommitAt(*own, moment);
        const bool landed = moment == db::Connection::CommitMoment::After;
        try {
            addRow(*own);
            EXPECT_TRUE(landed) << "told stored";
        } catch (const db::CommitUnknown& e) {
            ADD_FAILURE() << "told unknown: " << e.message().toStdString();
        } catch (const db::DbError& e) {
            EXPECT_FALSE(landed) << e.message().toStdString();
        }
        own->setCommitFault({});
        EXPECT_EQ(count(QStringLiteral("Select count(*) from SATIR")), before + (landed ? 1 : 0));
    }
}

// Waits until the query counts a row, for at most ten seconds.
bool seenWithin(db::Connection& c, const QString& count)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (c.select(count).integer(0, 0) > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The server still holds a commit when the terminal's end of the
// connection is cut, as its read timeout would: a backup's commit lock
// here, with the commit's own wait for it made longer, as a stalled disk or
// a cluster's flow control holds a commit without one. The check on a new
// connection must wait for the old transaction instead of reading the rows
// as they were: released while the check waits, the write is told stored;
// held longer, the outcome is told unknown, and the row landing afterwards
// shows that was true. "Nothing stored" for a write that lands later would
// have the user type it again.
// The backup's commit lock holds every commit of the server: the test runs
// alone (the WholeServer suites are run serially), not beside tests whose
// saves it would stall.
using WholeServerCommitHeld = LockedTransaction;
TEST_F(WholeServerCommitHeld, CommitHeldOnTheServerIsNeverToldNotStored)
{
    addRow(*terminal()); // the lock row is there already, as on every working day
    for (const bool releasedWhileChecking : {true, false}) {
        SCOPED_TRACE(releasedWhileChecking ? "released while the check waits" : "held past the check's wait");
        const qint64 before = count(QStringLiteral("Select count(*) from SATIR"));
        TcpProxy network(QStringLiteral("127.0.0.1"), db::ServerLogin::port());
        const auto own = terminal();
        // Through the network that is cut at first, straight to the server afterwards.
        bool reached = false;
        own->setBeforeConnect([&](db::Connection& c) { c.setPort(std::exchange(reached, true) ? 0 : network.port()); });
        db::Connection backup, watcher;
        std::thread cutter;
        const auto joined = qScopeGuard([&] {
            if (cutter.joinable())
                cutter.join();
        });
        own->setCommitFault([&](db::Connection& self, db::Connection::CommitMoment now) {
            if (now != db::Connection::CommitMoment::Before)
                return;
            const qint64 id = self.select(QStringLiteral("Select connection_id()")).integer(0, 0);
            self.exec(QStringLiteral("SET SESSION lock_wait_timeout=60"));
            backup.exec(QStringLiteral("BACKUP STAGE START"));
            backup.exec(QStringLiteral("BACKUP STAGE BLOCK_COMMIT"));
            cutter = std::thread([&, id] {
                EXPECT_TRUE(seenWithin(watcher, QStringLiteral("Select count(*) from information_schema.PROCESSLIST "
                                                               "where ID=%1 and INFO='COMMIT'")
                                                    .arg(id)));
                network.cutClientEnds();
                if (!releasedWhileChecking)
                    return;
                seenWithin(watcher, QStringLiteral("Select count(*) from information_schema.INNODB_TRX where trx_state='LOCK WAIT'"));
                backup.exec(QStringLiteral("BACKUP STAGE END"));
            });
        });
        try {
            addRow(*own);
            EXPECT_TRUE(releasedWhileChecking) << "told stored while the commit was held";
        } catch (const db::CommitUnknown& e) {
            EXPECT_FALSE(releasedWhileChecking) << "told unknown after the commit landed: " << e.message().toStdString();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << "told: " << e.message().toStdString();
        }
        cutter.join();
        if (!releasedWhileChecking)
            backup.exec(QStringLiteral("BACKUP STAGE END"));
        EXPECT_TRUE(seenWithin(watcher, QStringLiteral("Select count(*) >= %1 from %2.SATIR").arg(before + 1).arg(database)));
    }
}

// A box or a form shown while a lock row is held keeps every other terminal
// waiting on the person who reads it: the lock knows it is held, and the
// shared test main fails any test of either program that shows one then.
// After the commit (or a rollback) the same box is fine.
TEST_F(LockedTransaction, BoxOrFormShownUnderAHeldLockFailsTheTest)
{
    ui::ScriptedDialogs dialogs;
    ui::ModalScripts scripts;
    const auto own = terminal();
    const std::pair<const char*, std::function<void()>> waits[] = {
        {"message", [] { ui::Dialogs::message(QStringLiteral("KAYIT TAMAM")); }},
        {"error", [] { ui::Dialogs::error(QStringLiteral("HATA")); }},
        {"question", [] { ui::Dialogs::question(QStringLiteral("SİLİNSİN Mİ ?")); }},
        {"form", [] {
             QDialog form;
             ui::runModal(form);
         }},
    };
    for (const auto& [name, wait] : waits) {
        SCOPED_TRACE(name);
        {
            db::LockedTransaction held(*own, row);
            EXPECT_EQ(db::LockedTransaction::heldHere(), 1);
            EXPECT_NONFATAL_FAILURE(wait(), "shown while a lock row is held");
            held.commit();
            EXPECT_EQ(db::LockedTransaction::heldHere(), 0);
            wait();
        }
        {
            db::LockedTransaction rolledBack(*own, row);
        }
        EXPECT_EQ(db::LockedTransaction::heldHere(), 0);
        wait();
    }
}

// A conflict runs the write again; the user hears of it only when every try
// in the patience given ended in one, and then in Turkish. A taken key is
// tried only a few times, and any other refusal not again.
TEST_F(LockedTransaction, ConflictsRunTheWriteAgainUntilThePatienceRunsOut)
{
    struct Case {
        const char* name;
        unsigned code;
        int failures;
        bool succeeds;
        int expectedTries; // 0: as many as the patience allows, more than 5
    };
    const Case cases[] = {
        {"deadlock twice", ER_LOCK_DEADLOCK, 2, true, 3},
        {"key taken meanwhile", ER_DUP_ENTRY, 1, true, 2},
        {"deadlock every time", ER_LOCK_DEADLOCK, 1000000, false, 0},
        {"key taken every time", ER_DUP_ENTRY, 1000000, false, 3},
        {"other refusal", ER_NO_SUCH_TABLE, 1000000, false, 1},
    };
    const db::ConflictPatience patience{300, 3};
    for (const Case& c : cases) {
        int tries = 0;
        try {
            const int value = db::retryingWrite(
                [&] {
                    if (++tries <= c.failures)
                        throw db::DbError(QStringLiteral("server text"), c.code);
                    return 7;
                },
                patience);
            EXPECT_TRUE(c.succeeds) << c.name;
            EXPECT_EQ(value, 7) << c.name;
        } catch (const db::DbError& e) {
            EXPECT_FALSE(c.succeeds) << c.name;
            if (c.code == ER_NO_SUCH_TABLE)
                EXPECT_EQ(e.code(), c.code) << c.name;
            else
                EXPECT_TRUE(e.message().contains(QStringLiteral("hiçbir değişiklik kaydedilmedi"))) << c.name;
        }
        if (c.expectedTries > 0)
            EXPECT_EQ(tries, c.expectedTries) << c.name;
        else
            EXPECT_GT(tries, 5) << c.name;
    }
}

} // namespace

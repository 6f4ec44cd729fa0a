#include "platform/db/NamedLock.h"
#include "tests/support/ServerTest.h"

#include <QElapsedTimer>

namespace {

class NamedLock : public ServerTest {};

// While one connection holds the lock, another waits its time and then gives
// up with a message the user can act on; once the holder releases it, the
// other takes it at once.
TEST_F(NamedLock, HeldLockMakesOthersWaitUntilReleased)
{
    db::Connection holder, other;
    const QString name = prefix + QStringLiteral(".KAYIT");
    {
        const db::NamedLock held(holder, name);
        QElapsedTimer clock;
        clock.start();
        try {
            const db::NamedLock refused(other, name, 1);
            ADD_FAILURE() << "the lock was taken twice";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("yeniden deneyiniz"))) << e.message().toStdString();
        }
        EXPECT_GE(clock.elapsed(), 900);
        // The holder may take it again without waiting for itself.
        const db::NamedLock again(holder, name, 0);
    }
    EXPECT_NO_THROW(db::NamedLock(other, name, 0));
}

} // namespace

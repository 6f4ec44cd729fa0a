#include "platform/db/DatabaseDump.h"
#include "platform/db/DatabaseLoad.h"
#include "platform/db/ResultSet.h"
#include "tests/support/ServerTest.h"
#include "tests/support/TcpProxy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <chrono>
#include <future>
#include <optional>

namespace {

using db::DatabaseDump;

// A link to the server that passes what is sent at `bytesPerSecond`, as a
// slow network does; the client tools and the program's connections go
// through it while it lasts.
class SlowLink {
public:
    explicit SlowLink(int bytesPerSecond) : m_saved(qgetenv("MYSQL_TCP_PORT"))
    {
        link.limitUpload(bytesPerSecond);
        qputenv("MYSQL_TCP_PORT", QByteArray::number(link.port()));
    }
    ~SlowLink() { qputenv("MYSQL_TCP_PORT", m_saved); }

    TcpProxy link{QStringLiteral("127.0.0.1"), db::ServerLogin::port()};

private:
    QByteArray m_saved;
};

// Two small databases of the test's own prefix and a folder to copy into.
class DatabaseDumpTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        for (const QString& name : {books(), guests()}) {
            admin().exec(QStringLiteral("CREATE DATABASE `%1`").arg(name));
            admin().exec(QStringLiteral("CREATE TABLE `%1`.T (N INTEGER)").arg(name));
            admin().exec(QStringLiteral("INSERT INTO `%1`.T VALUES (4711)").arg(name));
        }
        target = folder() + QStringLiteral("/Yedek/Copy");
        QDir().mkpath(folder() + QStringLiteral("/Yedek"));
    }
    QString books() const { return prefix + QStringLiteral("MUH001"); }
    // Another installation's database on the same server.
    QString guests() const { return prefix + QStringLiteral("BMISAFIR"); }

    DatabaseDump::Request request(const QStringList& databases) const
    {
        DatabaseDump::Request r;
        r.databases = databases;
        r.folder = target;
        r.fileName = QStringLiteral("copy.sql");
        return r;
    }
    // Runs a dump to its end: whether it succeeded, and its message.
    std::pair<bool, QString> run(const DatabaseDump::Request& r)
    {
        DatabaseDump dump(r);
        QSignalSpy finished(&dump, &DatabaseDump::finished);
        dump.start();
        EXPECT_TRUE(dump.waitForFinished());
        EXPECT_EQ(finished.size(), 1);
        if (finished.isEmpty())
            return {false, {}};
        return {finished[0][0].toBool(), finished[0][1].toString()};
    }
    // A file of statements to load, in the test's folder.
    QString loadFile(const QString& name, const QByteArray& statements) const
    {
        QFile f(folder() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(statements);
        return f.fileName();
    }
    QString dumped() const
    {
        QFile f(target + QStringLiteral("/copy.sql"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static bool hasDatabase(const QString& text, const QString& name)
    {
        return text.contains(QStringLiteral("CREATE DATABASE /*!32312 IF NOT EXISTS*/ `%1`").arg(name), Qt::CaseInsensitive);
    }

    QString target;
};

// The listed databases land with their rows under the folder's own name;
// nothing stays under the temporary one. A single database is written
// without its name, so that it loads into any database.
TEST_F(DatabaseDumpTest, ListedDatabasesAreCopiedUnderTheFolderName)
{
    const QList<QStringList> cases{{books()}, {books(), guests()}};
    for (const QStringList& databases : cases) {
        QDir(target).removeRecursively();
        const auto [ok, message] = run(request(databases));
        ASSERT_TRUE(ok) << message.toStdString();
        const QString text = dumped();
        EXPECT_EQ(text.count(QStringLiteral("(4711);")), databases.size());
        for (const QString& name : {books(), guests()})
            EXPECT_EQ(hasDatabase(text, name), databases.size() > 1 && databases.contains(name)) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
    }
}

// A copy holds the books: other users of the computer cannot read it,
// nor list its folder.
TEST_F(DatabaseDumpTest, CopyIsReadableByItsOwnerOnly)
{
    const auto [ok, message] = run(request({books()}));
    ASSERT_TRUE(ok) << message.toStdString();
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(target).permissions() & (owner | QFileDevice::ExeOwner | others), owner | QFileDevice::ExeOwner);
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/copy.sql")).permissions() & (owner | QFileDevice::ExeOwner | others), owner);
}

// The whole server: every database that holds data, another installation's
// too, but none of the server's own schemas.
using WholeServerDump = DatabaseDumpTest;
TEST_F(WholeServerDump, CopiesEveryDatabaseButTheServersOwn)
{
    DatabaseDump::Request r = request({});
    r.wholeServer = true;
    const auto [ok, message] = run(r);
    ASSERT_TRUE(ok) << message.toStdString();
    const QString text = dumped();
    for (const QString& name : {books(), guests(), QStringLiteral("Test")})
        EXPECT_TRUE(hasDatabase(text, name)) << name.toStdString();
    for (const char* name : {"mysql", "information_schema", "performance_schema", "sys"})
        EXPECT_FALSE(hasDatabase(text, QString::fromLatin1(name))) << name;
}

// An existing folder is replaced only when asked, and a failed dump leaves
// whatever stood there and no temporary folder.
TEST_F(DatabaseDumpTest, ExistingFolderAndFailures)
{
    struct Case {
        const char* what;
        bool existing;
        bool replace;
        QString user;
        bool ok;
        QString message; // the start of it
        QString fileThere;
    };
    const QList<Case> cases{
        {"new folder", false, false, QStringLiteral("root"), true, {}, QStringLiteral("copy.sql")},
        {"existing kept", true, false, QStringLiteral("root"), false, QStringLiteral("Klasör zaten var : ") + target,
         QStringLiteral("old.sql")},
        {"existing replaced", true, true, QStringLiteral("root"), true, {}, QStringLiteral("copy.sql")},
        {"refused login", true, true, QStringLiteral("nobody_here"), false,
         QStringLiteral("Veritabanı sunucusu (sunucu 127.0.0.1, port %1) girişi reddetti: 'nobody_here' hesabı")
             .arg(db::ServerLogin::port()),
         QStringLiteral("old.sql")},
    };
    for (const Case& c : cases) {
        QDir(target).removeRecursively();
        if (c.existing) {
            QDir().mkpath(target);
            QFile old(target + QStringLiteral("/old.sql"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        }
        DatabaseDump::Request r = request({books()});
        r.replace = c.replace;
        r.login.user = c.user;
        const auto [ok, message] = run(r);
        EXPECT_EQ(ok, c.ok) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(message.startsWith(c.message)) << c.what << ": " << message.toStdString();
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{c.fileThere}) << c.what;
        for (const char* left : {".part", ".old"})
            EXPECT_FALSE(QFileInfo::exists(target + QLatin1String(left))) << c.what << left;
    }
}

// A load into a table another connection holds locked waits for it as
// long as a save waits for a lock, not the server's year, and then says
// why it stopped.
TEST_F(DatabaseDumpTest, LoadWaitsForALockedTableWithALimit)
{
    db::Connection holder;
    holder.setDatabase(books());
    holder.exec(QStringLiteral("LOCK TABLES T WRITE"));
    const QString load = loadFile(QStringLiteral("yukle.sql"), "DROP TABLE IF EXISTS T; CREATE TABLE T (N INTEGER);\n");
    const auto started = std::chrono::steady_clock::now();
    const QString said = db::loadDump(db::ServerLogin(), books(), load);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(said.contains(QStringLiteral("bekleme süresi doldu"))) << said.toStdString();
    EXPECT_LT(waited, 30.0);
    holder.exec(QStringLiteral("UNLOCK TABLES"));
}

// While a statement is on its way the server shows the connection as
// idle, and the server's event ends a connection that holds tables locked
// and stays idle for 45 s. A restore over a slow link, a table of more
// than a megabyte in one row list as the dump program writes it, goes in
// statements that each arrive in a moment: the loading connection never
// looks idle for long, and every row lands.
TEST_F(DatabaseDumpTest, RestoreOverASlowLinkNeverLooksIdle)
{
    constexpr int rows = 1200;
    QByteArray dump("DROP TABLE IF EXISTS B;\nCREATE TABLE B (N INTEGER, V TEXT);\nLOCK TABLES B WRITE;\nINSERT INTO B VALUES ");
    for (int i = 0; i < rows; ++i)
        dump += (i ? "," : "") + QByteArray("(") + QByteArray::number(i) + ",'" + QByteArray(1000, 'x') + "')";
    dump += ";\nUNLOCK TABLES;\n";
    const QString load = loadFile(QStringLiteral("buyuk.sql"), dump);
    std::optional<SlowLink> slow(std::in_place, 150 * 1024);
    auto loaded = std::async(std::launch::async, [&] { return db::loadDump(db::ServerLogin(), books(), load); });
    double longestIdle = 0;
    const QString idle = QStringLiteral("SELECT COALESCE(MAX(TIME_MS), 0) FROM information_schema.PROCESSLIST "
                                        "WHERE DB = '%1' AND COMMAND = 'Sleep'")
                             .arg(books());
    while (loaded.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready)
        longestIdle = std::max(longestIdle, admin().select(idle).text(0, 0).toDouble() / 1000);
    slow.reset();
    EXPECT_EQ(loaded.get(), QString());
    EXPECT_EQ(scalar(books(), QStringLiteral("select count(*) from B")), rows);
    EXPECT_LT(longestIdle, 3.0);
}

// A load whose network dies in the middle (a cable pulled: nothing passes,
// no end hears a close) would leave the client waiting for the server's
// answer for hours, and the program frozen with it. The program asks the
// server about the load on a connection of its own, as it does about a
// statement of its own gone unanswered, and ends the load when the server
// cannot be reached.
TEST_F(DatabaseDumpTest, LoadOverALinkThatDiesEndsWithinAMinute)
{
    QByteArray dump("DROP TABLE IF EXISTS B;\nCREATE TABLE B (N INTEGER, V TEXT);\n");
    for (int i = 0; i < 400; ++i)
        dump += "INSERT INTO B VALUES (" + QByteArray::number(i) + ",'" + QByteArray(1000, 'x') + "');\n";
    const QString load = loadFile(QStringLiteral("kopuk.sql"), dump);
    SlowLink slow(20 * 1024);
    const auto started = std::chrono::steady_clock::now();
    auto loaded = std::async(std::launch::async, [&] { return db::loadDump(db::ServerLogin(), books(), load); });
    ASSERT_EQ(loaded.wait_for(std::chrono::seconds(3)), std::future_status::timeout);
    slow.link.drop();
    // A load left hanging is ended from outside, so the test ends.
    if (loaded.wait_for(std::chrono::seconds(90)) == std::future_status::timeout)
        QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-f"), QStringLiteral("sandbox.*") + books()});
    const QString said = loaded.get();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(said.contains(QStringLiteral("ulaşılamadı"))) << said.toStdString();
    EXPECT_LT(waited, 60.0);
}

} // namespace

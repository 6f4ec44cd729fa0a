/*
 * Gives each database test its own temporary program folder, a random database prefix and an admin
 * connection. SetUp() changes the current directory of the whole process, and TearDown() puts it
 * back after dropping the databases under the prefix. The helpers query through the shared admin
 * connection, which stands in the Test database between calls. The two commit helpers install a
 * fault on another connection that kills its server session during a commit.
 */
#include "tests/support/ServerTest.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

void ServerTest::SetUp()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    // "t" and seven random letters give 26^7, about 8 billion, prefixes, so tests sharing a server
    // hardly ever meet.
    prefix = QStringLiteral("t");
    for (int i = 0; i < 7; ++i)
        prefix += QLatin1Char(letters[QRandomGenerator::global()->bounded(26)]);
    writeFile(QStringLiteral("DBGRUP.TXT"), prefix.toUtf8() + "\r\n");
    m_admin.setDatabase(QStringLiteral("Test"));
    m_admin.connect();
}

void ServerTest::TearDown()
{
    // The prefix holds letters only, so the added % is the pattern's one wildcard.
    const db::ResultSet rs = m_admin.select(QStringLiteral("SHOW DATABASES LIKE ") + db::sqlText(prefix + '%'));
    for (int r = 0; r < rs.rowCount(); ++r)
        m_admin.exec(QStringLiteral("DROP DATABASE `%1`").arg(rs.text(r, 0)));
    m_admin.disconnect();
    // The directory is left before it is deleted, so the process does not stand in a removed one.
    QDir::setCurrent(m_previousDir);
    m_folder.reset();
}

void ServerTest::writeFile(const QString& name, const QByteArray& content) const
{
    QFile f(m_folder->path() + '/' + name);
    // A failure here returns from writeFile() only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

int ServerTest::columnWidth(const QString& database, const QString& table, const QString& column)
{
    // An unknown column yields no row and therefore 0.
    return int(scalar(QStringLiteral("Test"),
                      QStringLiteral("select CHARACTER_MAXIMUM_LENGTH from information_schema.COLUMNS where "
                                     "TABLE_SCHEMA='%1' and TABLE_NAME='%2' and COLUMN_NAME='%3'")
                          .arg(database, table, column)));
}

void ServerTest::cutCommitUnheard(db::Connection& connection)
{
    connection.setCommitFault([](db::Connection& own, db::Connection::CommitMoment now) {
        if (now != db::Connection::CommitMoment::After)
            return;
        // The kill comes from a second connection, with the session's id read on the one to be
        // cut.
        db::Connection killer;
        killer.exec(QStringLiteral("KILL CONNECTION %1").arg(own.select(QStringLiteral("Select connection_id()")).integer(0, 0)));
        // An address of another computer without a fingerprint is refused
        // before anything is sent.
        own.setBeforeConnect([host = own.host(), connects = std::make_shared<int>(0)](db::Connection& c) {
            // The first connect finds 0 and keeps the unreachable address; from the second on the
            // saved host is put back. The shared counter lets copies of this function count
            // together.
            if ((*connects)++ > 0)
                c.setHost(host);
        });
        own.setHost(QStringLiteral("127.0.0.2"));
        throw db::DbError(QStringLiteral("bağlantı koptu"), 2013, QStringLiteral("COMMIT"));
    });
}

QString ServerTest::longText(int length)
{
    const QString letters = QStringLiteral("ŞĞÜİÖÇşğüıöçAbc0123");
    QString text;
    // The 19 letters repeat, so a length of 21 ends in "ŞĞ" again.
    for (int i = 0; i < length; ++i)
        text += letters.at(i % letters.size());
    return text;
}

QString ServerTest::loadDump(const QString& file, const QString& database)
{
    // The name has to start with the prefix, or TearDown() will not drop the database.
    m_admin.exec(QStringLiteral("Create Database `%1`").arg(database));
    QProcess load;
    load.setStandardInputFile(file);
    load.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--host=127.0.0.1"),
                                          QStringLiteral("--user=root"), database});
    if (!load.waitForFinished(60000))
        return QStringLiteral("the load did not end");
    return load.exitCode() == 0 ? QString() : QString::fromLocal8Bit(load.readAllStandardError());
}

qint64 ServerTest::scalar(const QString& database, const QString& sql)
{
    m_admin.exec(QStringLiteral("USE `%1`").arg(database));
    const db::ResultSet rs = m_admin.select(sql);
    m_admin.exec(QStringLiteral("USE Test"));
    // No row and a value of 0 look the same to the caller.
    return rs.rowCount() > 0 ? rs.integer(0, 0) : 0;
}

void ServerTest::cutCommitAt(db::Connection& connection, db::Connection::CommitMoment moment)
{
    connection.setCommitFault([moment](db::Connection& own, db::Connection::CommitMoment now) {
        if (now != moment)
            return;
        db::Connection killer;
        killer.exec(QStringLiteral("KILL CONNECTION %1").arg(own.select(QStringLiteral("Select connection_id()")).integer(0, 0)));
        // When cut before the commit, nothing is thrown here, as the COMMIT sent next meets the
        // dead session by itself.
        if (now == db::Connection::CommitMoment::After)
            throw db::DbError(QStringLiteral("bağlantı koptu"), 2013, QStringLiteral("COMMIT"));
    });
}

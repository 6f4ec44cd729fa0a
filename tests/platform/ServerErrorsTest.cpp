#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "tests/support/ServerTest.h"

#include <QRegularExpression>
#include <functional>
#include <future>
#include <thread>

namespace {

// The server's refusals as a user meets them: each provoked for real on
// the test server, each shown in Turkish by its code, saying whether
// anything was stored, with none of the server's English words.
class ServerErrors : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        admin().exec(QStringLiteral("CREATE DATABASE ") + books());
        conn.setDatabase(books());
        other.setDatabase(books());
        conn.exec(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(10))"));
        conn.exec(QStringLiteral("INSERT INTO T VALUES (1, 'bir'), (2, 'iki')"));
    }
    void TearDown() override
    {
        conn.disconnect();
        other.disconnect();
        admin().exec(QStringLiteral("DROP USER IF EXISTS ") + account());
        ServerTest::TearDown();
    }

    QString books() const { return prefix + QStringLiteral("x"); }
    // An account of this test with rights on its own database only.
    QString account() const { return db::sqlText(prefix) + QStringLiteral("@'%'"); }
    void makeAccount()
    {
        admin().exec(QStringLiteral("CREATE USER ") + account() + QStringLiteral(" IDENTIFIED BY 'gizli'"));
        admin().exec(QStringLiteral("GRANT ALL ON ") + books() + QStringLiteral(".* TO ") + account());
    }
    void logInAsAccount(db::Connection& c, const QString& database)
    {
        c.setUser(prefix);
        c.setPassword(QStringLiteral("gizli"));
        c.setDatabase(database);
    }
    QString where(unsigned port = db::ServerLogin::port()) const
    {
        return QStringLiteral("sunucu 127.0.0.1, port ") + QString::number(port);
    }

    db::Connection conn;
    db::Connection other;
};

// The names the server's text quotes: a table, a key's value, typed SQL.
QStringList quotedNames(const QString& serverText)
{
    QStringList names;
    QString text = serverText;
    text.remove(QRegularExpression(QStringLiteral("(?<=[A-Za-z])'(?=[a-z])"))); // can't
    auto it = QRegularExpression(QStringLiteral("'([^']*)'|`([^`]*)`")).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        names << m.captured(1) + m.captured(2);
    }
    return names;
}

// The English words of the server's text that the user reads, the names
// it quotes left out.
QStringList englishWordsShown(const QString& serverText, QString message)
{
    QString bare = serverText;
    for (const QString& name : quotedNames(serverText)) {
        bare.remove(name);
        message.remove(name);
    }
    QStringList shown;
    const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{4,}\\b"), QRegularExpression::UseUnicodePropertiesOption);
    auto it = word.globalMatch(bare);
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (message.contains(QRegularExpression(QStringLiteral("\\b") + w + QStringLiteral("\\b"),
                                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)))
            shown << w;
    }
    return shown;
}

// The port of MYSQL_TCP_PORT for as long as it lives.
class PortFor {
public:
    explicit PortFor(unsigned port) : m_saved(qgetenv("MYSQL_TCP_PORT"))
    {
        qputenv("MYSQL_TCP_PORT", QByteArray::number(port));
    }
    ~PortFor() { qputenv("MYSQL_TCP_PORT", m_saved); }

private:
    QByteArray m_saved;
};

TEST_F(ServerErrors, EachRefusalIsToldInTurkishWithWhatWasStored)
{
    struct Case {
        const char* what;
        std::function<void()> provoke;
        unsigned code;
        QStringList says;
    };
    makeAccount();
    const QList<Case> cases{
        // The start-up of a terminal with a mistyped PATH.TXT.
        {"wrong password",
         [&] {
             db::Connection c;
             c.setPassword(QStringLiteral("yanlış"));
             c.connect();
         },
         1045,
         {QStringLiteral("Veritabanı sunucusu (") + where() + QStringLiteral(") girişi reddetti: 'root' hesabı ya da şifresi yanlış"),
          QStringLiteral("Hiçbir şey kaydedilmedi.")}},
        // Nothing listens on the port: a stopped server, or a closed one.
        {"stopped server",
         [&] {
             const PortFor unused(1);
             db::Connection c;
             c.connect();
         },
         2002,
         {QStringLiteral("Veritabanı sunucusuna ulaşılamadı (") + where(1) + QStringLiteral(")"),
          QStringLiteral("Hiçbir şey kaydedilmedi.")}},
        {"no rights on a database",
         [&] {
             db::Connection c;
             logInAsAccount(c, QStringLiteral("mysql"));
             c.connect();
         },
         1044,
         {QStringLiteral("'") + prefix + QStringLiteral("' hesabının mysql üzerinde yetkisi yok (") + where() + ')'}},
        {"no rights on a table",
         [&] {
             db::Connection c;
             logInAsAccount(c, books());
             c.select(QStringLiteral("Select User from mysql.user"));
         },
         1142,
         {QStringLiteral("hesabının mysql.user üzerinde yetkisi yok"), QStringLiteral("Bu adımda hiçbir şey kaydedilmedi.")}},
        // Inside a transaction the caller rolls back the rest of it too.
        {"duplicate key in a transaction",
         [&] {
             db::Transaction t(conn);
             conn.exec(QStringLiteral("INSERT INTO T VALUES (3, 'üç')"));
             conn.exec(QStringLiteral("INSERT INTO T VALUES (1, 'bir')"));
         },
         1062,
         {QStringLiteral("Bu anahtarla ('1') kayıtlı bir satır zaten var."), QStringLiteral("İşlemden hiçbir şey kaydedilmedi.")}},
        {"duplicate key alone",
         [&] { conn.exec(QStringLiteral("INSERT INTO T VALUES (2, 'iki')")); },
         1062,
         {QStringLiteral("Bu anahtarla ('2')"), QStringLiteral("Bu adımda hiçbir şey kaydedilmedi.")}},
        {"lock wait timeout",
         [&] {
             db::Transaction holder(other);
             other.select(QStringLiteral("Select * from T where K=1 for update"));
             conn.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
             db::Transaction waiter(conn);
             conn.exec(QStringLiteral("Update T set AD='bekle' where K=1"));
         },
         1205,
         {QStringLiteral("bekleme süresi doldu"), QStringLiteral("İşlemden hiçbir şey kaydedilmedi."),
          QStringLiteral("yeniden deneyiniz")}},
        // Two transactions each wait for the other: the server ends one.
        {"deadlock",
         [&] {
             db::Transaction first(conn);
             db::Transaction second(other);
             conn.exec(QStringLiteral("Update T set AD='a' where K=1"));
             other.exec(QStringLiteral("Update T set AD='b' where K=2"));
             auto crossing = std::async(std::launch::async, [&] { conn.exec(QStringLiteral("Update T set AD='a' where K=2")); });
             std::this_thread::sleep_for(std::chrono::milliseconds(300));
             std::exception_ptr otherError;
             try {
                 other.exec(QStringLiteral("Update T set AD='b' where K=1"));
             } catch (...) {
                 otherError = std::current_exception();
                 other.rollback();
             }
             crossing.get(); // throws when the server ended this one instead
             if (otherError)
                 std::rethrow_exception(otherError);
         },
         1213,
         {QStringLiteral("çakışıldı; işlemden hiçbir şey kaydedilmedi. Yeniden deneyiniz.")}},
        {"table missing",
         [&] { conn.select(QStringLiteral("Select * from NOSUCH")); },
         1146,
         {QStringLiteral("Tablo bulunamadı: ") + books().toLower() + QStringLiteral(".nosuch."),
          QStringLiteral("Bu adımda hiçbir şey kaydedilmedi.")}},
        {"column missing",
         [&] { conn.select(QStringLiteral("Select NOCOL from T")); },
         1054,
         {QStringLiteral("Alan bulunamadı: NOCOL.")}},
        // A statement typed in the SQL console.
        {"syntax error",
         [&] { conn.select(QStringLiteral("selec K frm T")); },
         1064,
         {QStringLiteral("SQL komutunda yazım hatası var ('selec K frm T' yakınında, 1. satır).")}},
        // A memory table of a few rows stands for a disk that filled up.
        {"table full",
         [&] {
             conn.exec(QStringLiteral("SET SESSION max_heap_table_size=16384"));
             conn.exec(QStringLiteral("CREATE TABLE M (K INTEGER NOT NULL PRIMARY KEY, S CHAR(200)) ENGINE=MEMORY"));
             conn.exec(QStringLiteral("INSERT INTO M SELECT seq, 'x' FROM seq_1_to_100000"));
         },
         1114,
         {QStringLiteral("Veritabanı sunucusunda yer kalmadı"), QStringLiteral("Bu adımda hiçbir şey kaydedilmedi.")}},
        {"read-only",
         [&] {
             conn.exec(QStringLiteral("START TRANSACTION READ ONLY"));
             conn.exec(QStringLiteral("INSERT INTO T VALUES (9, 'dokuz')"));
         },
         1792,
         {QStringLiteral("kayda kapalı"), QStringLiteral("İşlemden hiçbir şey kaydedilmedi.")}},
        // The connection dropped under a write on its own: it may have been
        // carried out unheard. (One ended between two statements is opened
        // again before the next; a read or a begin is sent again.)
        {"lost connection",
         [&] {
             const qint64 id = conn.select(QStringLiteral("Select connection_id()")).integer(0, 0);
             auto kill = std::async(std::launch::async, [&] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(500));
                 other.exec(QStringLiteral("KILL CONNECTION ") + QString::number(id));
             });
             conn.exec(QStringLiteral("UPDATE T SET AD=IF(SLEEP(3)=0, 'bir', AD) WHERE K=1"));
         },
         2013,
         {QStringLiteral("Veritabanı sunucusuyla bağlantı koptu (") + where() + ')',
          QStringLiteral("kaydedilmiş de olabilir, kaydedilmemiş de: lütfen kontrol ediniz.")}},
        // Inside an open transaction the server rolls everything back.
        {"lost connection in a transaction",
         [&] {
             conn.begin();
             const qint64 id = conn.select(QStringLiteral("Select connection_id()")).integer(0, 0);
             admin().exec(QStringLiteral("KILL CONNECTION ") + QString::number(id));
             conn.exec(QStringLiteral("INSERT INTO T VALUES (9, 'dokuz')"));
         },
         2013,
         {QStringLiteral("Veritabanı sunucusuyla bağlantı koptu (") + where() + ')',
          QStringLiteral("İşlemden hiçbir şey kaydedilmedi. Yeniden deneyiniz.")}},
        // A trigger of the database refuses in the words its author gave it.
        {"refusal of a trigger",
         [&] {
             conn.exec(QStringLiteral("CREATE TRIGGER REFUSE BEFORE INSERT ON T FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kapalı dönem'"));
             conn.exec(QStringLiteral("INSERT INTO T VALUES (7, 'yedi')"));
         },
         1644,
         {QStringLiteral("Veritabanı işlemi reddetti: Kapalı dönem. Bu adımda hiçbir şey kaydedilmedi.")}},
        // An error without a text of its own names its code.
        {"any other error",
         [&] { conn.exec(QStringLiteral("INSERT INTO T VALUES (8)")); },
         1136,
         {QStringLiteral("Veritabanı sunucusu hata bildirdi (hata kodu 1136, ") + where() + QStringLiteral(")."),
          QStringLiteral("Bu adımda hiçbir şey kaydedilmedi.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.provoke();
            ADD_FAILURE() << "no error";
            continue;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.code(), c.code) << e.serverText().toStdString();
            for (const QString& said : c.says)
                EXPECT_TRUE(e.message().contains(said)) << e.message().toStdString() << "\nlacks: " << said.toStdString();
            ASSERT_FALSE(e.serverText().isEmpty());
            const QStringList english = englishWordsShown(e.serverText(), e.message());
            EXPECT_TRUE(english.isEmpty()) << english.join(' ').toStdString() << " in: " << e.message().toStdString();
        }
        conn.disconnect();
        other.disconnect();
    }
    // The refused transactions stored nothing.
    EXPECT_EQ(scalar(books(), QStringLiteral("Select count(*) from T")), 2);
    EXPECT_EQ(scalar(books(), QStringLiteral("Select count(*) from T where AD in ('bir', 'iki')")), 2);
}

// A cluster's node that is rejoining refuses statements and commits with
// codes of their own, and English words: they are told in Turkish too.
TEST(RejoiningNode, RefusalsAreToldInTurkish)
{
    db::ErrorPlace place{QStringLiteral("127.0.0.1"), 3306, QStringLiteral("root"), {}};
    place.inTransaction = true;
    const struct {
        unsigned code;
        const char* serverText;
        QStringList says;
    } cases[] = {
        {1047, "WSREP has not yet prepared node for application use",
         {QStringLiteral("Veritabanı sunucusu (sunucu 127.0.0.1, port 3306) şu an iş almıyor: küme üyesi kümeye "
                         "yeniden katılıyor"),
          QStringLiteral("İşlemden hiçbir şey kaydedilmedi."), QStringLiteral("Biraz sonra yeniden deneyiniz.")}},
        {1180, "Got error 6 \"No such device or address\" during COMMIT",
         {QStringLiteral("Kayıt veritabanı sunucusunda (sunucu 127.0.0.1, port 3306) tamamlanamadı"),
          QStringLiteral("İşlemden hiçbir şey kaydedilmedi."), QStringLiteral("Biraz sonra yeniden deneyiniz.")}},
    };
    for (const auto& c : cases) {
        const QString message = db::serverErrorText(c.code, QString::fromUtf8(c.serverText), place);
        for (const QString& said : c.says)
            EXPECT_TRUE(message.contains(said)) << message.toStdString() << "\nlacks: " << said.toStdString();
        const QStringList english = englishWordsShown(QString::fromUtf8(c.serverText), message);
        EXPECT_TRUE(english.isEmpty()) << english.join(' ').toStdString() << " in: " << message.toStdString();
    }
}

} // namespace

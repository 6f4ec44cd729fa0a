/*
 * Runs db::DumpScript on dumps built in memory, with no server or client program taking part. Each
 * test hands the whole file to the constructor and then reads the outcome: an empty refusal() goes
 * with statements in text(), while a refused file names its line in refusal() and leaves text()
 * empty. The tests cover an ordinary table dump, a row list too long for one statement, and a
 * table of inputs that must each be refused.
 */
#include "platform/db/DumpScript.h"

#include <gtest/gtest.h>

namespace {

using db::DumpScript;

// What the dump program writes for a table passes, and goes to the client
// without its comments, one statement to a line.
TEST(DumpScript, TableDumpPasses)
{
    // The bytes are those after C++ unescaping: the first row's text reaches the script as
    // 'x\\y\'; \\! ls'. It puts an escaped quote, a semicolon and a backslash before "!" inside
    // one string, so a scan that ended the string at \' would see a statement end and a client
    // command there.
    const QByteArray dump("/*M!999999\\- enable the sandbox mode */ \n"
                          "-- MariaDB dump\n"
                          "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
                          "/*!40101 SET NAMES utf8mb4 */;\n"
                          "/*!40103 SET TIME_ZONE='+00:00' */;\n"
                          "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
                          "DROP TABLE IF EXISTS `t`;\n"
                          "CREATE TABLE `t` (\n  `a` int(11) NOT NULL,\n  `d` double DEFAULT 1.5,\n  PRIMARY KEY (`a`)\n"
                          ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;\n"
                          "/*!40101 SET character_set_client = @saved_cs_client */;\n"
                          "LOCK TABLES `t` WRITE;\n"
                          "/*!40000 ALTER TABLE `t` DISABLE KEYS */;\n"
                          "INSERT INTO `t` VALUES (1,'x\\\\y\\'; \\\\! ls',-1.5e3),(2,_binary 'a',NULL),(3,X'0A',0x1F);\n"
                          "UNLOCK TABLES;\n"
                          "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n");
    const DumpScript script(dump);
    EXPECT_EQ(script.refusal(), QString());
    EXPECT_FALSE(script.text().contains("/*"));
    EXPECT_FALSE(script.text().contains("--"));
    EXPECT_TRUE(script.text().contains("INSERT INTO `t` VALUES (1,'x\\\\y\\'; \\\\! ls',-1.5e3),(2,_binary 'a',NULL),(3,X'0A',0x1F);\n"))
        << script.text().toStdString();
    EXPECT_EQ(script.fileLine(1), 3);
}

// A long row list is cut into statements that each arrive quickly over a
// slow link; every row is kept.
TEST(DumpScript, LongRowListIsCut)
{
    QByteArray dump("INSERT INTO T VALUES ");
    // A row takes 106 to 108 bytes, depending on the digits of its number, so the list comes to
    // about 109,000 bytes.
    for (int i = 0; i < 1000; ++i)
        dump += (i ? "," : "") + QByteArray("(") + QByteArray::number(i) + ",'" + QByteArray(100, 'x') + "')";
    dump += ";\n";
    const DumpScript script(dump);
    // Stops here on a refusal, since the checks below would then be counting pieces of an empty
    // text.
    ASSERT_EQ(script.refusal(), QString());
    // The text ends in a newline, so split() gives one empty piece after the last statement: the
    // statements number lines.size() - 1.
    const QList<QByteArray> lines = script.text().split('\n');
    EXPECT_GT(lines.size(), 6);
    for (const QByteArray& line : lines) {
        EXPECT_LE(line.size(), DumpScript::MAX_STATEMENT_BYTES + 1); // and its ";"
        // Every piece must run on its own, so each repeats the INSERT head and is cut between
        // rows, not inside one.
        EXPECT_TRUE(line.isEmpty() || (line.startsWith("INSERT INTO T VALUES (") && line.endsWith(");")));
    }
    // One uncut list of 1000 rows has 999 joints, and each cut removes one: 7 statements would
    // leave 993. A lost or doubled row changes the count.
    EXPECT_EQ(script.text().count("'),("), 1000 - (lines.size() - 1));
}

// What a dump never holds refuses the whole file, with the line: commands
// for the client program, other databases, server settings, functions,
// and the tricks that would make the client or the server read the file
// otherwise than the check did.
TEST(DumpScript, AnythingElseIsRefusedWithItsLine)
{
    struct Case {
        const char* why;
        QByteArray tail; // after one harmless line
    };
    const QList<Case> cases{
        {"a shell command", "\\! touch /tmp/x\n"},
        {"a shell command in text the server runs", "/*!40101 \\! touch /tmp/x */;\n"},
        {"a file read by the client", "source /etc/passwd\n"},
        {"another database", "USE other;\n"},
        {"a qualified name", "INSERT INTO other.T VALUES (1);\n"},
        {"a quoted qualified name", "DROP TABLE `other`.`T`;\n"},
        {"rows deleted", "DELETE FROM T;\n"},
        {"a database made", "CREATE DATABASE x;\n"},
        {"a database dropped", "DROP DATABASE x;\n"},
        {"rights given", "GRANT ALL ON *.* TO x;\n"},
        {"a server setting", "SET GLOBAL max_connections=1;\n"},
        {"a server setting by name", "SET @@global.max_connections=1;\n"},
        {"another setting", "SET default_storage_engine=CONNECT;\n"},
        {"a password", "SET PASSWORD = PASSWORD('x');\n"},
        {"strings read otherwise", "SET SQL_MODE='NO_BACKSLASH_ESCAPES';\n"},
        {"letters read otherwise", "SET NAMES gbk;\n"},
        {"a saved setting made up", "SET @OLD_SQL_MODE='ANSI_QUOTES';\n"},
        {"a file written", "SELECT * FROM T INTO OUTFILE '/tmp/x';\n"},
        {"a file loaded", "LOAD DATA INFILE '/etc/passwd' INTO TABLE T;\n"},
        {"a function in a row", "INSERT INTO T VALUES (sleep(1));\n"},
        {"a variable in a row", "INSERT INTO T VALUES (@x);\n"},
        {"rows from elsewhere", "CREATE TABLE T SELECT 1;\n"},
        {"a table of another engine", "CREATE TABLE T (A INT) ENGINE=MERGE UNION=(U);\n"},
        {"a table in another folder", "CREATE TABLE T (A INT) DATA DIRECTORY='/tmp';\n"},
        {"a trigger", "CREATE TRIGGER x AFTER INSERT ON T FOR EACH ROW DELETE FROM U;\n"},
        {"a procedure", "CREATE PROCEDURE p() DELETE FROM U;\n"},
        {"a statement end inside text the server runs", "/*!40101 SET NAMES utf8mb4; DROP DATABASE x */;\n"},
        {"a comment that would swallow the line", "INSERT INTO T VALUES (--/**/1);\n"},
        {"an unfinished string", "INSERT INTO T VALUES ('x);\n"},
        {"an unfinished comment", "/* x\n"},
        {"the client's delimiter changed", "DELIMITER //\n"},
    };
    for (const Case& c : cases) {
        const DumpScript script("SET NAMES utf8mb4;\n" + c.tail);
        EXPECT_TRUE(script.refusal().startsWith(QStringLiteral("2. satır"))) << c.why << ": " << script.refusal().toStdString();
        // The first statement is acceptable alone, but must not be handed on from a refused file,
        // or a dump could be restored in part.
        EXPECT_TRUE(script.text().isEmpty()) << c.why;
    }
}

} // namespace

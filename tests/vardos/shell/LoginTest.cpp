/*
 * Drives the login form with scripted keys on a live server and checks what a login leaves behind:
 * the program state, the tables of the general and list databases, the work folder and the
 * messages shown. Each test starts with a blank program state, a newly created data module and a
 * small set of seed files, which the first login loads. A script is registered under the form's
 * name before the form runs modally, and it acts on the open form. The program state outlives a
 * single login, so tests that check GIRIS_DURUM after a further login first set it back to 0.
 */
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/Keys.h"
#include "tests/support/ServerTest.h"
#include "tests/vardos/SeedFixtures.h"
#include "vardos/core/GeneralSchema.h"
#include "vardos/core/LoginUsers.h"
#include "vardos/core/SeedFiles.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"
#include "vardos/shell/TF4GIR.h"
#include "vardos/shell/TF4MEN.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <functional>

using vardos::state;
using vardos::TF4GIR;

namespace {

// Name beginnings of the work tables in the list database. A login of user 1 is expected to leave
// each of them twice, bare and with the user's two digits, as GECKAS and GECKAS01.
const QStringList workStems = {"GECFGIR", "GECFGUN", "GECFVAR", "GECKAS", "GECFLIS", "GECMLIS",
                               "GECEXT",  "GECMIZL", "GECFLS",  "TLIS",   "VLIS"};

// The tests reach the general database through module.Mcn2 and the list database through
// module.Mcn3; gen() and lis() give the names of the same two databases for queries on the admin
// connection.
class Login : public ServerTest {
protected:
    // The work folder is removed first because a marker file left by an earlier test would preset
    // another user. The seed files can come last, since they are read at login and not while the
    // module or the menu is created.
    void SetUp() override
    {
        ServerTest::SetUp();
        QDir(workFolder()).removeRecursively();
        state() = vardos::ProgramState();
        vardos::setDM(&module);
        module.DataModuleCreate();
        menu = std::make_unique<vardos::TF4MEN>();
        ASSERT_TRUE(menu->FormCreate());
        fixtures::writeSmallSet(folder());
    }
    // The menu goes while the module pointer is still set. The pointer is then cleared because the
    // module is a member of the fixture and dies with it, which would leave the global pointing at
    // a dead object.
    void TearDown() override
    {
        menu.reset();
        vardos::setDM(nullptr);
        ServerTest::TearDown();
    }

    static QString workFolder() { return sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA")); }
    QString gen() const { return prefix + QStringLiteral("MUHGEN"); }
    QString lis() const { return prefix + QStringLiteral("MUHLIS"); }
    qint64 rows(const QString& database, const QString& table)
    {
        return scalar(database, QStringLiteral("select count(*) from ") + table);
    }
    // Table names are lowered before the comparison, so callers may pass them as the program
    // writes them: GECFGIR01 is looked up as gecfgir01. The database name is compared as given.
    bool exists(const QString& database, const QString& table)
    {
        return scalar(QStringLiteral("Test"),
                      QStringLiteral("select count(*) from information_schema.tables where table_schema=%1 and "
                                     "table_name=%2")
                          .arg(db::sqlText(database), db::sqlText(table.toLower()))) == 1;
    }

    // Shows the login form once with the script; returns its result.
    int login(const std::function<void(TF4GIR&)>& script)
    {
        // The scripts live only for this one form, so a second login in the same test can bring
        // its own. Some scripts merely read the form and leave it open; the call has to return for
        // them too, with a result other than Accepted.
        ui::ModalScripts scripts;
        scripts.on(QStringLiteral("TF4GIR"), [&](QDialog& d) { script(static_cast<TF4GIR&>(d)); });
        TF4GIR form;
        return ui::runModal(form);
    }
    // Users count from 1 and the list from 0, so user 12 is picked at index 11. F8 pressed twice
    // fits the seeded key pair, 119 in both PKULF1 and PKULF2; it does not fit a user whose pair
    // setUser has changed.
    int loginAs(int user)
    {
        return login([&](TF4GIR& f) {
            f.CB1->setCurrentIndex(user - 1);
            keys::press(f.ED1, Qt::Key_F8);
            keys::press(f.ED1, Qt::Key_F8);
        });
    }
    // The seed comes first because the update would match no row in a users table that is still
    // empty. The assignments go into the statement as they are, so the caller has to quote text
    // values, as the password test does with sqlText.
    void setUser(int user, const QString& assignments)
    {
        vardos::LoginUsers::seed(module.Mcn2);
        module.Mcn2.exec(QStringLiteral("update PARKUL set %1 where PKULNO=%2").arg(assignments).arg(user));
    }

    // Every table of the general and list databases with its columns and a
    // checksum of its rows.
    QMap<QString, QString> snapshot()
    {
        // The key catches tables that appear or vanish, the column list a changed structure, and
        // the checksum changed rows. Two equal maps therefore mean that a login in between left
        // both databases as they were.
        QMap<QString, QString> tables;
        for (const QString& database : {gen(), lis()}) {
            // SHOW TABLES, CHECKSUM TABLE and the column query name no database, so they work on
            // the current one.
            admin().exec(QStringLiteral("USE `%1`").arg(database));
            const db::ResultSet names = admin().select(QStringLiteral("SHOW TABLES"));
            for (int r = 0; r < names.rowCount(); ++r) {
                const QString t = names.text(r, 0);
                const db::ResultSet sum = admin().select(QStringLiteral("CHECKSUM TABLE `%1`").arg(t));
                tables[database + '.' + t] = admin().columns(t).join(',') + ' ' + sum.text(0, 1);
            }
        }
        // The admin connection is shared with the other helpers, so it is put back on the database
        // they expect.
        admin().exec(QStringLiteral("USE Test"));
        return tables;
    }

    vardos::TDM module;
    std::unique_ptr<vardos::TF4MEN> menu;
    // Takes the program's messages in place of a user: it records text and caption and gives the
    // prepared answer to a question, so no test waits for a click.
    ui::ScriptedDialogs dialogs;
};

// Goes through the menu's own show instead of the login helper, because the menu opens the login
// itself and should appear only after it. What the form displayed is copied into locals, since the
// form is gone once show returns.
TEST_F(Login, FreshServerPresetsFirstUserAndF8TwiceLogsIn)
{
    ui::ModalScripts scripts;
    QString preset, title;
    int users = 0;
    scripts.on(QStringLiteral("TF4GIR"), [&](QDialog& d) {
        auto& f = static_cast<TF4GIR&>(d);
        preset = f.CB1->currentText();
        users = f.CB1->count();
        title = f.windowTitle();
        keys::press(f.ED1, Qt::Key_F8);
        keys::press(f.ED1, Qt::Key_F8);
    });
    menu->show();

    EXPECT_EQ(preset, QStringLiteral("ZEVRA1"));
    EXPECT_EQ(users, 20);
    EXPECT_EQ(title, QStringLiteral("Frm : [ F4gir ]     ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   GİRİŞ"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The menu counts its first show after the login.
    EXPECT_EQ(state().GIRIS_DURUM, 2);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(state().KULLANICI_NO, 1);
    EXPECT_EQ(state().KULLANICI_EK, QStringLiteral("01"));
    EXPECT_EQ(state().KULLANICI_ADI, QStringLiteral("ZEVRA1"));

    EXPECT_EQ(rows(gen(), "PARKUL"), 20);
    // Name and PKULBIL both follow the user number, so user 7 has to be ZEVRA7 with PKULBIL 7. A
    // single row that breaks the rule brings the count below 20.
    EXPECT_EQ(scalar(gen(), "select count(*) from PARKUL where PKULAD=concat('ZEVRA',PKULNO) and PKULBIL=PKULNO "
                            "and PKULF1=119 and PKULF2=119"), 20);
    EXPECT_EQ(rows(gen(), "MSINIF"), 6);
    EXPECT_EQ(scalar(gen(), "select S1NO from MSINIF where S2NO=0"), 1);
    EXPECT_EQ(rows(gen(), "MGRUP"), 5);
    EXPECT_EQ(scalar(gen(), "select GUAE from MGRUP where GUNO=62"), 2);
    // Each pair of tables holds a layout's lines and their detail rows. The detail count is not
    // simply ten times the line count: 4 lines give 40 rows, but 5 lines give 60.
    const QList<std::pair<const char*, int>> layouts = {{"BILSAB01", 4}, {"BILSAB201", 40}, {"BILSAB02", 5},
                                                        {"BILSAB202", 60}, {"GELSAB01", 3}, {"GELSAB201", 40},
                                                        {"GELSAB02", 3}, {"GELSAB202", 40}};
    for (const auto& [table, count] : layouts)
        EXPECT_EQ(rows(gen(), table), count) << table;
    EXPECT_EQ(scalar(gen(), "select count(*) from BILSAB01 where BTAKPASX='AKTİF' and BTAE1='+' and BTAE2='+'"), 2);
    EXPECT_EQ(scalar(gen(), "select count(*) from BILSAB202 where BT2KOD='PT' and BT2TOPK in ('P1','P2')"), 2);
    EXPECT_EQ(scalar(gen(), "select count(*) from GENPAR1 where GNKEY1=1 and GNYZCTIP=1 and GNMIZMUV=1 and "
                            "GNFISMUV=1 and GNKDV=18 and GNMUHAD='' and GNDB5=0"), 1);
    EXPECT_EQ(rows(gen(), "GENPAR1"), 1);
    EXPECT_TRUE(exists(gen(), "GBLAN"));
    EXPECT_TRUE(exists(gen(), "GBLAN01"));

    for (const QString& stem : workStems) {
        EXPECT_TRUE(exists(lis(), stem)) << stem.toStdString();
        EXPECT_TRUE(exists(lis(), stem + "01")) << stem.toStdString();
    }
    EXPECT_EQ(scalar(lis(), "select count(*) from GECFVAR01 where FSIR=F12 and FSIR in (1,2) and FISNO=0"), 2);
    EXPECT_EQ(rows(lis(), "GECFVAR01"), 2);
    // The voucher lines: current values keyed by GSIR, their as-read twins not keyed.
    EXPECT_EQ(module.Mcn3.columns(QStringLiteral("GECFGIR01")).size(), 2 * 52);
    // Joins key and default into one text, such as PRI/NULL for a key without default or /0 for a
    // plain column defaulting to 0. The ifnull is needed because concat returns null as soon as
    // one part is null.
    const QString column = QStringLiteral("select concat(column_key, '/', ifnull(column_default, 'NULL')) from "
                                          "information_schema.columns where table_schema='%1' and "
                                          "table_name='gecfgir01' and column_name='%2'");
    const auto describe = [&](const char* name) {
        admin().exec(QStringLiteral("USE Test"));
        return admin().select(column.arg(lis(), QString::fromLatin1(name))).text(0, 0);
    };
    EXPECT_EQ(describe("GSIR"), QStringLiteral("PRI/NULL"));
    EXPECT_EQ(describe("ESIR"), QStringLiteral("/0"));
    EXPECT_EQ(describe("GBORC"), QStringLiteral("/NULL"));
    EXPECT_EQ(describe("EBORC"), QStringLiteral("/0"));
    EXPECT_EQ(describe("EKHD"), QStringLiteral("/1"));
    for (const char* folderName : {"MUHOUT", "MUHXLS", "TXT", "YEDEK/MUH"})
        EXPECT_TRUE(QDir(workFolder() + '/' + folderName).exists()) << folderName;

    // A second login finds everything in place.
    const auto before = snapshot();
    // The snapshot was taken after the first login, so seeding a table twice or altering a column
    // again would show up as a difference.
    state().GIRIS_DURUM = 0;
    EXPECT_EQ(loginAs(1), QDialog::Accepted);
    EXPECT_EQ(snapshot(), before);
}

// A kept user row without user 1 does not stop the seed, and rows numbered
// outside 1-20 are no users of the login.
TEST_F(Login, UsersTableIsCompletedAndReadWithinOneToTwenty)
{
    // The table already exists before any login. Row 5 must survive with its own name while the
    // seed adds the other nineteen; rows 0 and 21 stay in the table but must not reach the list.
    module.Mcn2.exec(QStringLiteral("insert into PARKUL (PKULNO, PKULAD, PKULF1, PKULF2) values "
                                    "(5, 'MUHASEBECİ', 0, 0), (0, 'SIFIR', 0, 0), (21, 'YİRMİBİR', 0, 0)"));
    QStringList names;
    login([&](TF4GIR& f) {
        for (int i = 0; i < f.CB1->count(); ++i)
            names << f.CB1->itemText(i);
    });
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    EXPECT_EQ(scalar(gen(), "select count(*) from PARKUL where PKULNO between 1 and 20"), 20);
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names[0], QStringLiteral("ZEVRA1"));
    // Index 4 is user 5, so the list has to be in number order with the kept row in its place.
    EXPECT_EQ(names[4], QStringLiteral("MUHASEBECİ"));
    EXPECT_EQ(names[19], QStringLiteral("ZEVRA20"));
}

// User 12: the work tables carry the user's two digits.
TEST_F(Login, UserTwelveGetsWorkTablesOfTheirOwn)
{
    EXPECT_EQ(loginAs(12), QDialog::Accepted);
    EXPECT_EQ(state().KULLANICI_NO, 12);
    EXPECT_EQ(state().KULLANICI_EK, QStringLiteral("12"));
    EXPECT_EQ(state().KULLANICI_ADI, QStringLiteral("ZEVRA12"));
    for (const QString& stem : workStems)
        EXPECT_TRUE(exists(lis(), stem + "12")) << stem.toStdString();
    // A login creates tables for its own user only; user 1 has not logged in here.
    EXPECT_FALSE(exists(lis(), "GECMIZL01"));
    EXPECT_TRUE(exists(gen(), "GBLAN12"));
    EXPECT_EQ(scalar(lis(), "select count(*) from GECFVAR12 where FSIR=F12 and FSIR in (1,2)"), 2);
}

TEST_F(Login, PasswordUsersLogInWithTheirPasswordOnly)
{
    // One attempt by user 2: the two stored passwords, the text typed before Enter, and whether it
    // must let the user in. The reason is printed when the case fails.
    struct Case {
        const char* why;
        QString first, second, typed;
        bool in;
    };
    const QList<Case> cases = {
        {"the password, then Enter", "abc", "", "abc", true},
        {"a wrong password", "abc", "", "abd", false},
        {"letter case counts", "abc", "", "ABC", false},
        {"only the first 8 characters of a stored password count", "abcdefghij", "", "abcdefgh", true},
        {"the second password", "abc", "gizli", "gizli", true},
        // An unused second password must not let an empty field in.
        {"an empty field of a user with a password", "abc", "", "", false},
        {"a user without any password", "", "", "", true},
    };
    // Every case rewrites the same user. Both key numbers are set to 0, so it is the password that
    // decides.
    for (const Case& c : cases) {
        setUser(2, QStringLiteral("PKULF1=0, PKULF2=0, PKULAC1=%1, PKULAC2=%2")
                       .arg(db::sqlText(c.first), db::sqlText(c.second)));
        // An accepted case leaves 1 behind. Without the reset, a refused case after it would find
        // that 1 and fail.
        state().GIRIS_DURUM = 0;
        const int result = login([&](TF4GIR& f) {
            f.CB1->setCurrentIndex(1);
            keys::type(f.ED1, c.typed);
            keys::press(f.ED1, Qt::Key_Return);
        });
        EXPECT_EQ(result == QDialog::Accepted, c.in) << c.why;
        EXPECT_EQ(state().GIRIS_DURUM, c.in ? 1 : 0) << c.why;
        // After a refusal the number may still be that of an earlier accepted case, so it is
        // checked only on success.
        if (c.in) {
            EXPECT_EQ(state().KULLANICI_NO, 2) << c.why;
        }
    }
}

// Tamam alone lets nobody in; a key between the two of the pair starts it over.
TEST_F(Login, KeyPairMustBePressedWithoutAnotherKeyBetween)
{
    // 113 and 114 stand for F2 and then F3. The letter breaks the first attempt, and F3 before F2
    // is the wrong order. That last F2 still counts as the start of a new pair, so the F3 after it
    // closes the form.
    setUser(3, QStringLiteral("PKULF1=113, PKULF2=114"));
    login([&](TF4GIR& f) {
        f.CB1->setCurrentIndex(2);
        f.TAMX->click();
        EXPECT_TRUE(f.isVisible());
        keys::press(f.ED1, Qt::Key_F2);
        keys::type(f.ED1, QStringLiteral("a"));
        keys::press(f.ED1, Qt::Key_F3);
        EXPECT_TRUE(f.isVisible());
        keys::press(f.ED1, Qt::Key_F3);
        keys::press(f.ED1, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(state().GIRIS_DURUM, 0);
        keys::press(f.ED1, Qt::Key_F3);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(state().GIRIS_DURUM, 1);
    EXPECT_EQ(state().KULLANICI_NO, 3);
}

// With markers for users 3 and 9 present, the higher number wins the preset. F5 on the fourth
// entry then has to remove both and write a marker for user 4, so that one file remains to decide
// the next start.
TEST_F(Login, MarkerFilesPresetTheUserAndF5WritesOne)
{
    // The fixture has removed the work folder, and no login has run yet to create it again.
    QDir().mkpath(workFolder());
    for (const char* name : {"TERMUH03.TXT", "TERMUH09.TXT"}) {
        QFile f(workFolder() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("3798\r\n");
    }
    QString preset;
    login([&](TF4GIR& f) {
        preset = f.CB1->currentText();
        f.CB1->setCurrentIndex(3);
        keys::press(f.CB1, Qt::Key_F5);
    });
    EXPECT_EQ(preset, QStringLiteral("ZEVRA9"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Kullanıcı No:  4   Kullanıcı ADI : ZEVRA4 Olarak Tanımlandı ...")});
    EXPECT_FALSE(QFile::exists(workFolder() + "/TERMUH03.TXT"));
    EXPECT_FALSE(QFile::exists(workFolder() + "/TERMUH09.TXT"));
    QFile marker(workFolder() + "/TERMUH04.TXT");
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // The marker is compared byte for byte, line end included.
    EXPECT_EQ(marker.readAll(), QByteArray("3798\r\n"));

    // A second form proves that the written marker is also read back.
    login([&](TF4GIR& f) { preset = f.CB1->currentText(); });
    EXPECT_EQ(preset, QStringLiteral("ZEVRA4"));
}

// The keyword drops the work tables of users 1 to 10 and the stems, never
// those of users 11 to 20; only after a Yes.
TEST_F(Login, MaintenanceKeywordDropsWorkTablesOfTheFirstTenUsers)
{
    // Users 7 and 12 lie on either side of the limit of ten, so one set of tables must go and the
    // other must stay.
    ASSERT_EQ(loginAs(7), QDialog::Accepted);
    ASSERT_EQ(loginAs(12), QDialog::Accepted);
    module.Mcn3.exec(QStringLiteral("create table Thpl05 (K integer)"));
    state().GIRIS_DURUM = 0;

    // Types the word, presses Enter and returns what is left in the field: the word itself after a
    // No, nothing after a Yes. Old messages are cleared first, so exactly one question must come
    // from this run.
    const auto keyword = [&](const QString& word, bool yes) -> QString {
        dialogs.clear();
        dialogs.answer(yes);
        QString left;
        login([&](TF4GIR& f) {
            keys::type(f.ED1, word);
            keys::press(f.ED1, Qt::Key_Return);
            left = f.ED1->text();
        });
        EXPECT_EQ(dialogs.shown().size(), 1);
        // The size check above does not stop the lambda, and reading the first entry of an empty
        // list would be out of range.
        if (dialogs.shown().isEmpty())
            return left;
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Gecici Dosyalar İptal edilecek ...  ?"));
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("              İ P T A L  "));
        return left;
    };
    EXPECT_EQ(keyword(QStringLiteral("snak"), false), QStringLiteral("snak"));
    EXPECT_TRUE(exists(lis(), "GECMIZL07"));

    EXPECT_EQ(keyword(QStringLiteral("VÜD"), true), QString());
    // Dropping the tables is not a login, even though the keyword was typed into the password
    // field.
    EXPECT_EQ(state().GIRIS_DURUM, 0);
    for (const QString& stem : workStems) {
        EXPECT_FALSE(exists(lis(), stem)) << stem.toStdString();
        EXPECT_FALSE(exists(lis(), stem + "07")) << stem.toStdString();
        EXPECT_TRUE(exists(lis(), stem + "12")) << stem.toStdString();
    }
    // The table was created as Thpl05; the lookup lowers the name, so the spelling here does not
    // matter.
    EXPECT_FALSE(exists(lis(), "THPL05"));

    // Any other word does nothing.
    dialogs.clear();
    login([&](TF4GIR& f) {
        keys::type(f.ED1, QStringLiteral("vudx"));
        keys::press(f.ED1, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The next login brings the tables back.
    ASSERT_EQ(loginAs(7), QDialog::Accepted);
    EXPECT_TRUE(exists(lis(), "GECMIZL07"));
    // The table is not just created again, it also gets its two starting rows back.
    EXPECT_EQ(rows(lis(), "GECFVAR07"), 2);
}

// Uses a menu of its own for each field, because Esc in the login has to end the menu that opened
// it as well.
TEST_F(Login, EscInEitherFieldEndsTheProgram)
{
    for (const char* field : {"CB1", "ED1"}) {
        vardos::TF4MEN main;
        state().GIRIS_DURUM = 0;
        ui::ModalScripts scripts;
        scripts.on(QStringLiteral("TF4GIR"), [&](QDialog& d) {
            auto& f = static_cast<TF4GIR&>(d);
            // The two fields have different widget classes, so one branch is cast to give the
            // conditional a common type.
            keys::press(QByteArray(field) == "CB1" ? static_cast<QWidget*>(f.CB1) : f.ED1, Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible()) << field;
        });
        main.show();
        // Lets queued events run before the menu's visibility is checked, as its closing may still
        // be waiting among them.
        QApplication::processEvents();
        EXPECT_FALSE(main.isVisible()) << field;
        EXPECT_EQ(state().GIRIS_DURUM, 0);
    }
}

// An older users table lacks the columns of later versions; one login adds
// all of them, also when an earlier upgrade stopped half way.
TEST_F(Login, OldUserTableGainsTheMissingColumns)
{
    // The old table has 20 columns. The placeholder at its end takes further column definitions,
    // with which the test imitates an upgrade that stopped early.
    const QString old = QStringLiteral(
        "create table PARKUL (PKULNO INTEGER NOT NULL PRIMARY KEY, PKULAD VARCHAR(20), PKULBIL INTEGER DEFAULT 0, "
        "PKULF1 INTEGER DEFAULT 0, PKULF2 INTEGER DEFAULT 0, PKULF3 INTEGER DEFAULT 0, PKULAC1 VARCHAR(20), "
        "PKULAC2 VARCHAR(20), PKULAC3 VARCHAR(20), PKULAC4 VARCHAR(20), PKULVY1 INTEGER DEFAULT 0, "
        "PKULVY2 INTEGER DEFAULT 0, PKULVY3 INTEGER DEFAULT 0, PKULVY4 INTEGER DEFAULT 0, PKULVY5 INTEGER DEFAULT 0, "
        "PKULN1 DOUBLE PRECISION DEFAULT 0, PKULN2 DOUBLE PRECISION DEFAULT 0, PKULN3 DOUBLE PRECISION DEFAULT 0, "
        "PKULN4 DOUBLE PRECISION DEFAULT 0, PKULN5 DOUBLE PRECISION DEFAULT 0%1)");
    // The first pass lacks all the newer columns, the second already has PKULPRN. An upgrade that
    // took this one column as a sign of completion would leave the others out in the second pass.
    for (const QString& extra : {QString(), QStringLiteral(", PKULPRN INTEGER DEFAULT 0")}) {
        module.Mcn2.exec(QStringLiteral("drop table PARKUL"));
        module.Mcn2.exec(old.arg(extra));
        state().GIRIS_DURUM = 0;
        ASSERT_EQ(loginAs(1), QDialog::Accepted);
        const QStringList columns = module.Mcn2.columns(QStringLiteral("PARKUL"));
        // The 20 old columns plus 12 new ones: PKULPRN, PKULVY6 to PKULVY10, PKULSEC1 to PKULSEC5
        // and PKULPRNX.
        EXPECT_EQ(columns.size(), 32);
        for (const char* c : {"PKULPRN", "PKULVY6", "PKULVY10", "PKULSEC1", "PKULSEC5", "PKULPRNX"})
            EXPECT_TRUE(columns.contains(QString::fromLatin1(c), Qt::CaseInsensitive)) << c;
        // A null would not equal 0, so this also shows that the added columns hold their default
        // in every user row.
        EXPECT_EQ(scalar(gen(), "select count(*) from PARKUL where PKULPRN=0 and PKULVY6=0"), 20);

        state().GIRIS_DURUM = 0;
        ASSERT_EQ(loginAs(1), QDialog::Accepted);
        EXPECT_EQ(module.Mcn2.columns(QStringLiteral("PARKUL")), columns);
    }
}

// Unreadable seed lines are listed in one message; the rest loads, and a
// quote in a name is data.
TEST_F(Login, UnreadableSeedLinesAreReportedAndTheRestLoads)
{
    // Of four lines two load. The second has no class number and is reported; the fourth repeats
    // class 1 and is passed over without a message, so the first row keeps its values.
    writeFile(QStringLiteral("SINIF.TXT"), fixtures::file({"1A DÖNEN VARLIKLAR", "?A BOZUK", "2A O'NUN VARLIKLARI",
                                                           "1P İKİNCİ KEZ"}));
    // Only 1X counts as unreadable. The line with a blank number and the repeated group 10 are
    // left out silently, which leaves one row.
    writeFile(QStringLiteral("GRUP.TXT"),
              fixtures::file({"10 A HAZIR", "1X A BOZUK", "   A BOŞ NUMARA", "10 A TEKRAR"}));
    writeFile(QStringLiteral("BILAN1.TXT"),
              fixtures::file({fixtures::balanceLine("A1", 1, "DÖNEN", "E", 1, "+", "100199"),
                              fixtures::balanceLine("A2", 1, "BOZUK", "E", 1, "+", "10X199"),
                              fixtures::balanceLine("A1", 1, "DÖNEN YİNE", "E", 1, "+", "100199")}));
    ASSERT_EQ(loginAs(1), QDialog::Accepted);
    EXPECT_EQ(state().GIRIS_DURUM, 1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Şu satırlar okunamadı, yüklenmedi :\nSINIF.TXT  2. satır\n"
                                                         "GRUP.TXT  2. satır\nBILAN1.TXT  2. satır")});
    EXPECT_EQ(rows(gen(), "MSINIF"), 2);
    EXPECT_EQ(scalar(gen(), "select count(*) from MSINIF where S2NO=2 and S2AD='O\\'NUN VARLIKLARI'"), 1);
    EXPECT_EQ(scalar(gen(), "select S2TP from MSINIF where S2NO=1"), 1);
    EXPECT_EQ(rows(gen(), "MGRUP"), 1);
    EXPECT_EQ(rows(gen(), "BILSAB01"), 1);
    EXPECT_EQ(rows(gen(), "BILSAB201"), 10);
}

// Only the class and group files are named in a message. The two missing layout files leave their
// tables empty without a word, while the layouts whose files exist still load.
TEST_F(Login, MissingClassAndGroupFilesAreReportedAndLoginGoesOn)
{
    for (const char* name : {"SINIF.TXT", "GRUP.TXT", "BILAN2.TXT", "GELIR1.TXT"})
        QFile::remove(folder() + '/' + name);
    ASSERT_EQ(loginAs(1), QDialog::Accepted);
    EXPECT_EQ(dialogs.texts(), (QStringList{folder() + QStringLiteral("/SINIF.TXT  Dosyası Bulunumadı"),
                                            folder() + QStringLiteral("/GRUP.TXT  Dosyası Bulunumadı")}));
    EXPECT_EQ(rows(gen(), "BILSAB01"), 4);
    EXPECT_EQ(rows(gen(), "BILSAB02"), 0);
    EXPECT_EQ(rows(gen(), "GELSAB01"), 0);
    EXPECT_EQ(rows(gen(), "GELSAB02"), 3);

    // Filled tables are not loaded again, so a missing file is then no matter.
    module.Mcn2.exec(QStringLiteral("insert into MSINIF (S2NO, S2AD) values (1, 'ELLE')"));
    // With one row of any origin in each table, the login no longer asks for the files, which are
    // still missing here.
    module.Mcn2.exec(QStringLiteral("insert into MGRUP (GUNO, GUAD) values (10, 'ELLE')"));
    dialogs.clear();
    ASSERT_EQ(loginAs(1), QDialog::Accepted);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A row the server refuses stops the login: the layout being loaded is
// not left half filled, and nobody counts as logged in.
TEST_F(Login, RefusedLayoutRowLeavesNothingHalfLoadedAndNobodyIn)
{
    // The tables are created ahead of the login so that one of them can be replaced before the
    // seed reaches it.
    vardos::createLoginGeneralTables(module.Mcn2, QStringLiteral("01"));
    module.Mcn2.exec(QStringLiteral("drop table BILSAB201"));
    // The table exists but has only its key column, so the first detail row of the balance layout
    // is refused by the server.
    module.Mcn2.exec(QStringLiteral("create table BILSAB201 (BT2INC INTEGER NOT NULL PRIMARY KEY)"));
    const int result = login([&](TF4GIR& f) {
        keys::press(f.ED1, Qt::Key_F8);
        keys::press(f.ED1, Qt::Key_F8);
        // The key pair is right, so the form would have closed if the load had worked. It has to
        // stay open, and the script leaves through CIKX.
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.EM->isVisible());
        f.CIKX->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(state().GIRIS_DURUM, 0);
    // The table of the lines was intact and could have taken its rows. That it is empty shows that
    // lines and detail rows are stored together or not at all.
    EXPECT_EQ(rows(gen(), "BILSAB01"), 0);
}

// Rows left in a layout table (without its first line) keep their numbers;
// the load numbers its rows after them.
TEST_F(Login, LayoutLoadNumbersAfterRowsLeftInTheTable)
{
    // The leftover rows use code 900, while the layout file starts with 001, so the tables are not
    // taken as loaded although they are not empty. Both leftovers hold number 1, which the load
    // must not use again.
    vardos::createLoginGeneralTables(module.Mcn2, QStringLiteral("01"));
    module.Mcn2.exec(QStringLiteral("insert into GELSAB01 (GL1INC, GLKOD, GLAD) values (1, '900', 'ELLE')"));
    module.Mcn2.exec(QStringLiteral("insert into GELSAB201 (GL2INC, GL2KOD, GL2SIRA) values (1, '900', 1)"));
    ASSERT_EQ(loginAs(1), QDialog::Accepted);
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    // The one kept line plus three loaded ones; the first loaded line gets number 2. In the detail
    // table it is 1 plus 40.
    EXPECT_EQ(rows(gen(), "GELSAB01"), 4);
    EXPECT_EQ(scalar(gen(), "select GL1INC from GELSAB01 where GLKOD='001'"), 2);
    EXPECT_EQ(rows(gen(), "GELSAB201"), 41);
    EXPECT_EQ(scalar(gen(), "select count(*) from GELSAB201 where GL2KOD='001' and GL2SIRA=1 and GL2BKOD=600 and "
                            "GL2BW='A' and GL2EKOD=602 and GL2EW='A'"), 1);
}

// The delivered seed files fill the tables at the first login, and their
// balance-sheet layouts put every group of the classes 1-2 on the AKTİF side
// and of the classes 3-5 on the PASİF side.
TEST_F(Login, DeliveredSeedFilesGiveCompleteBalanceSheets)
{
    const QString seeds = QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos");
    for (const char* name : {"SINIF.TXT", "GRUP.TXT", "BILAN1.TXT", "BILAN2.TXT", "GELIR1.TXT", "GELIR2.TXT"}) {
        // QFile::copy does not overwrite, so the small test file has to go first.
        QFile::remove(folder() + '/' + name);
        ASSERT_TRUE(QFile::copy(seeds + '/' + name, folder() + '/' + name)) << name;
    }
    ASSERT_EQ(loginAs(1), QDialog::Accepted);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The expected counts come from reading the delivered files with the program's own readers, so
    // the files may grow without a change here; a record lost on the way into the table still
    // shows.
    EXPECT_EQ(rows(gen(), "MSINIF"), vardos::readClasses(seeds + "/SINIF.TXT").records.size());
    EXPECT_EQ(rows(gen(), "MGRUP"), vardos::readGroups(seeds + "/GRUP.TXT").records.size());
    for (const char* layout : {"1", "2"}) {
        const auto balance = vardos::readBalanceLayout(seeds + "/BILAN" + layout + ".TXT");
        const auto income = vardos::readIncomeLayout(seeds + "/GELIR" + layout + ".TXT");
        const QString bl = QStringLiteral("BILSAB0") + layout, bc = QStringLiteral("BILSAB20") + layout;
        const QString il = QStringLiteral("GELSAB0") + layout, ic = QStringLiteral("GELSAB20") + layout;
        EXPECT_EQ(rows(gen(), bl), balance.records.size()) << layout;
        EXPECT_EQ(rows(gen(), il), income.records.size()) << layout;

        // Every total line names lines of its own layout and side.
        EXPECT_EQ(scalar(gen(), QStringLiteral("select count(*) from %1 c where BT2TOPK<>'' and not exists (select 1 "
                                               "from %2 l where l.BTAKPAS=c.BT2AKPAS and l.BTKOD=c.BT2TOPK)")
                                    .arg(bc, bl)), 0) << layout;
        // The income layout has no two sides, so the code alone has to match a line.
        EXPECT_EQ(scalar(gen(), QStringLiteral("select count(*) from %1 c where GL2TOPK<>'' and not exists (select 1 "
                                               "from %2 l where l.GLKOD=c.GL2TOPK)")
                                    .arg(ic, il)), 0) << layout;

        // No range reaches across the two sides.
        EXPECT_EQ(scalar(gen(), QStringLiteral("select count(*) from %1 where BT2BKOD>0 and BT2EKOD>0 and "
                                               "((BT2AKPAS=1 and BT2EKOD>=300) or (BT2AKPAS=2 and BT2BKOD<300))")
                                    .arg(bc)), 0) << layout;
        // Each group of the classes 1-5 lies in a range of its side.
        EXPECT_EQ(scalar(gen(), QStringLiteral("select count(*) from MGRUP g where GUNO between 10 and 59 and not "
                                               "exists (select 1 from %1 c where c.BT2AKPAS=if(g.GUNO<30,1,2) and "
                                               "c.BT2BKOD>0 and c.BT2BKOD<=g.GUNO*10 and c.BT2EKOD>=g.GUNO*10+9)")
                                    .arg(bc)), 0) << layout;
        // The group check says nothing about a class for which no group exists. Here each class
        // must have at least one range starting in it: a start of 320 gives 3 when divided by 100
        // and has to be on side 2.
        for (int classDigit = 1; classDigit <= 5; ++classDigit)
            EXPECT_GT(scalar(gen(), QStringLiteral("select count(*) from %1 where BT2AKPAS=%2 and BT2BKOD div 100=%3")
                                        .arg(bc)
                                        .arg(classDigit <= 2 ? 1 : 2)
                                        .arg(classDigit)), 0) << layout << " class " << classDigit;
    }
}

} // namespace

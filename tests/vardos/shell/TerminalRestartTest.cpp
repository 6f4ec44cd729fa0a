/*
 * Checks that a client already in use can open its company list again after its database server
 * has restarted. The suite starts one private server, and SetUp points the environment and the
 * terminal's text files at it before DataModuleCreate runs. The test opens the list from the menu
 * twice with scripted dialogs: the first pass enters company 7 and chooses it, the second must
 * find it after the restart with no message shown.
 */
#include "platform/sys/TextCodec.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/support/OwnServer.h"
#include "tests/vardos/ShellFixture.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4MEN.h"

#include <QFrame>
#include <QLineEdit>

namespace {

using vardos::TF4FIR;

// The cast has no runtime check, so call this only from a script registered for TF4FIR.
TF4FIR& form(QDialog& d) { return static_cast<TF4FIR&>(d); }

// The program on a terminal: its server is on another computer (one of the
// test's own at 127.0.0.2, with a certificate), reached through TLS under
// the terminal account PATH.TXT and TLS.TXT name.
class TerminalRestart : public ShellTest {
protected:
    static void SetUpTestSuite()
    {
        server = new OwnServer({QStringLiteral("127.0.0.2"), true});
        server->asRoot(QStringLiteral("CREATE DATABASE Test; CREATE USER terminal@'%' IDENTIFIED BY 'gizli' REQUIRE SSL; "
                                      "GRANT ALL ON *.* TO terminal@'%'"));
    }
    static void TearDownTestSuite() { delete server; }
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(server->failure().isEmpty()) << server->failure().toStdString();
        // The environment belongs to the whole process, so the old values are kept for TearDown;
        // later tests would otherwise inherit this server's port.
        m_savedBind = qgetenv("ZEVRA_DB_BIND");
        m_savedPort = qgetenv("MYSQL_TCP_PORT");
        qputenv("ZEVRA_DB_BIND", "127.0.0.2");
        qputenv("MYSQL_TCP_PORT", QByteArray::number(server->port()));
        writeFile(QStringLiteral("PATH.TXT"), "127.0.0.2\r\nterminal\r\ngizli\r\n");
        writeFile(QStringLiteral("TLS.TXT"), server->fingerprint().toUtf8() + "\r\n");
        writeFile(QStringLiteral("HPL.TXT"), sys::encode(QStringLiteral("100 KASA\r\n120 ALICILAR\r\n600 YURT İÇİ SATIŞLAR\r\n"),
                                                         sys::CodePage::Windows1254));
        // Program state is global: what an earlier test left is dropped before the data module
        // starts.
        vardos::state() = vardos::ProgramState();
        module.DataModuleCreate();
    }
    void TearDown() override
    {
        qputenv("ZEVRA_DB_BIND", m_savedBind);
        qputenv("MYSQL_TCP_PORT", m_savedPort);
        ShellTest::TearDown();
    }

    static inline OwnServer* server = nullptr;
    QByteArray m_savedBind, m_savedPort;
};

// After the server computer restarted, the terminal's company list opens
// whole, with its companies, and without a word of a lost connection; the
// company chosen from it is taken.
TEST_F(TerminalRestart, CompanyListOpensWholeAfterTheServerRestarts)
{
    vardos::TF4MEN menu;
    scripts.on(QStringLiteral("TF4FIR"), [](QDialog& d) {
        TF4FIR& f = form(d);
        keys::press(f.GRD, Qt::Key_F5);
        keys::type(f.ED1, QStringLiteral("7"));
        keys::type(f.ED2, QStringLiteral("ABC"));
        f.ED4->clear();
        keys::type(f.ED4, QStringLiteral("2009"));
        keys::press(f.ED4, Qt::Key_F5);
        // A failed ASSERT leaves only this lambda, so Return is not pressed and the checks after
        // FF4Click fail in turn.
        ASSERT_TRUE(f.Qfirma.locate(QStringLiteral("PFNO"), 7));
        keys::press(f.GRD, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FF4Click());
    ASSERT_EQ(vardos::state().FIRMA_NO, 7);
    // Leaves only texts shown after the restart for the final comparison with an empty list.
    dialogs.clear();

    ASSERT_TRUE(server->restart()) << server->failure().toStdString();
    // Without this reset the last check would find the 7 of the first pass even if the second list
    // took nothing.
    vardos::state().FIRMA_NO = 0;
    vardos::state().FIRMA_SECILDI = 0;
    bool listed = false;
    scripts.on(QStringLiteral("TF4FIR"), [&listed](QDialog& d) {
        TF4FIR& f = form(d);
        listed = f.Qfirma.locate(QStringLiteral("PFNO"), 7);
        EXPECT_TRUE(f.KUTU->isHidden());
        EXPECT_FALSE(f.GRD->isHidden());
        keys::press(f.GRD, Qt::Key_Return);
    });
    EXPECT_TRUE(menu.FF4Click());
    EXPECT_TRUE(listed);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(vardos::state().FIRMA_NO, 7);
}

} // namespace

/*
 * Drives the web form through its two modes, free browsing and a fixed address, and checks the
 * helper that completes an address without a scheme. The global state filled before the form is
 * built selects the mode: MOD_SECIM 1 gives mode 1, WEB_ADRES alone gives mode 0. Pages load
 * asynchronously, so steps that should navigate go through reaches with the address expected.
 */
#include "platform/web/WebNavigator.h"
#include "tests/support/Keys.h"
#include "tests/support/WebWait.h"
#include "vardos/core/ProgramState.h"
#include "vardos/shell/TF4WEB.h"

#include <QFile>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using vardos::state;
using vardos::TF4WEB;

// The web form on two local pages, so that no network is needed.
class WebForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // the browser refuses to run as root otherwise
        state() = vardos::ProgramState();
        for (const char* name : {"a", "b"}) {
            QFile page(m_folder.filePath(QStringLiteral("%1.html").arg(QLatin1String(name))));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            // The QFile closes at the end of each pass, which flushes the page to disk before a
            // browser reads it.
            page.write(QByteArray("<html><body>") + name + "</body></html>");
        }
    }
    QString page(const char* name) const
    {
        return QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("%1.html").arg(QLatin1String(name)))).toString();
    }
    // A step that must not navigate uses up its whole wait, so such a check passes a small count
    // instead of 60.
    static bool reaches(TF4WEB& form, const std::function<void()>& step, const QString& address, int waits = 60)
    {
        return web_wait::reaches(form.WebBrowser1, step, address, waits);
    }

    QTemporaryDir m_folder;
};

TEST_F(WebForm, FreeBrowsingNavigatesAndWalksTheHistory)
{
    state().MOD_SECIM = 1;
    TF4WEB form;
    form.show();
    EXPECT_EQ(form.mode(), 1);
    // The form uses up the request, so a form opened later does not inherit free browsing.
    EXPECT_EQ(state().MOD_SECIM, 0);
    EXPECT_FALSE(form.UWEB->isReadOnly());
    EXPECT_TRUE(form.UWEB->text().isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Frm : [ F4web ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   WEB  LİNKLERİ"));

    form.UWEB->setText(page("a"));
    ASSERT_TRUE(reaches(form, [&] { keys::press(form.UWEB, Qt::Key_Return); }, page("a")));
    form.UWEB->setText(page("b"));
    ASSERT_TRUE(reaches(form, [&] { keys::press(form.UWEB, Qt::Key_Down); }, page("b")));

    ASSERT_TRUE(reaches(form, [&] { form.ONCEKI->click(); }, page("a")));
    // No earlier page: "Önceki" gives way to "Sonraki".
    form.ONCEKI->click();
    EXPECT_FALSE(form.ONCEKI->isEnabled());
    EXPECT_TRUE(form.SONRAKI->isEnabled());
    ASSERT_TRUE(reaches(form, [&] { form.SONRAKI->click(); }, page("b")));
    // The mirror case: page b is the last one, so this click only swaps the enabled button back.
    form.SONRAKI->click();
    EXPECT_TRUE(form.ONCEKI->isEnabled());
    EXPECT_FALSE(form.SONRAKI->isEnabled());

    form.WEBCIK->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(WebForm, FixedAddressCannotBeEdited)
{
    state().WEB_ADRES = page("a");
    TF4WEB form;
    // Showing the form is itself the step, because the fixed address loads without a key press.
    ASSERT_TRUE(reaches(form, [&] { form.show(); }, page("a")));
    EXPECT_EQ(form.mode(), 0);
    EXPECT_TRUE(form.UWEB->isReadOnly());
    EXPECT_EQ(form.UWEB->text(), page("a"));

    // Enter does nothing in the fixed mode; "Ana Sayfa" goes back home.
    form.UWEB->setText(page("b"));
    EXPECT_FALSE(reaches(form, [&] { keys::press(form.UWEB, Qt::Key_Return); }, page("b"), 4));
    EXPECT_TRUE(reaches(form, [&] { form.ANASAYFA->click(); }, page("a")));
    // The field held page b since the setText above, so this proves the button restores the text
    // too.
    EXPECT_EQ(form.UWEB->text(), page("a"));
}

// Addresses of the link panel come without a scheme.
TEST(WebAddress, HostAndPathGetAScheme)
{
    EXPECT_EQ(web::address(QStringLiteral("www.tcmb.gov.tr/kurlar/today.html")).toString(),
              QStringLiteral("http://www.tcmb.gov.tr/kurlar/today.html"));
    // Blank input must give an empty address, not a bare scheme.
    EXPECT_TRUE(web::address(QStringLiteral("  ")).isEmpty());
}

} // namespace

#include "ortavi/core/ProgramState.h"
#include "ortavi/forms/TFEVWEB.h"
#include "tests/support/Keys.h"
#include "tests/support/WebWait.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using ortavi::state;
using web_wait::reaches;

// The browser form wires the shared navigator to its own field and buttons:
// in free browsing Enter in the address field opens the typed page, and
// "Önceki" / "Sonraki" walk the history, the one that cannot go on being
// disabled at each end. Two local pages, so no network is needed.
TEST(OrtaviWebForm, FreeBrowsingOpensTypedAddressesAndWalksTheHistory)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // the browser refuses to run as root otherwise
    QTemporaryDir folder;
    const auto page = [&](const char* name) {
        return QUrl::fromLocalFile(folder.filePath(QStringLiteral("%1.html").arg(QLatin1String(name)))).toString();
    };
    for (const char* name : {"a", "b"}) {
        QFile file(folder.filePath(QStringLiteral("%1.html").arg(QLatin1String(name))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<html><body>") + name + "</body></html>");
    }

    state() = ortavi::ProgramState();
    state().SERBEST_GEZINTI = 1;
    ortavi::TFEVWEB form;
    form.show();
    EXPECT_FALSE(form.UWEB->isReadOnly());
    EXPECT_EQ(form.focusWidget(), form.UWEB);

    form.UWEB->setText(page("a"));
    ASSERT_TRUE(reaches(form.WebBrowser1, [&] { keys::press(form.UWEB, Qt::Key_Return); }, page("a")));
    form.UWEB->setText(page("b"));
    ASSERT_TRUE(reaches(form.WebBrowser1, [&] { keys::press(form.UWEB, Qt::Key_Return); }, page("b")));

    ASSERT_TRUE(reaches(form.WebBrowser1, [&] { form.ONCEKI->click(); }, page("a")));
    form.ONCEKI->click();
    EXPECT_FALSE(form.ONCEKI->isEnabled());
    EXPECT_TRUE(form.SONRAKI->isEnabled());
    ASSERT_TRUE(reaches(form.WebBrowser1, [&] { form.SONRAKI->click(); }, page("b")));
    form.SONRAKI->click();
    EXPECT_TRUE(form.ONCEKI->isEnabled());
    EXPECT_FALSE(form.SONRAKI->isEnabled());

    keys::press(form.UWEB, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

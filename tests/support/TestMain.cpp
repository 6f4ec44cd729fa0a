#include "platform/ui/Application.h"
#include "platform/ui/LockedWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The offscreen screen is a laptop's, the smallest screen the programs are
// used on, so that forms are fitted and placed as on one.
QByteArray laptopScreen(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return ":configfile=" + path.toUtf8();
}

} // namespace

// Every test program runs with an offscreen application, its own runtime
// folder (single-copy locks) and its own drive C: folder. A box, a form, a
// preview or a print shown while a lock row is held fails the test that
// showed it, in every suite of both programs.
int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        platform = "offscreen" + laptopScreen(runtime);
    qputenv("QT_QPA_PLATFORM", platform);
    QTemporaryDir driveC;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("ZEVRA_DRIVE_C", driveC.path().toUtf8());
    ui::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::setLockedWaitHandler([](const QString& what) {
        ADD_FAILURE() << "shown while a lock row is held: " << what.toStdString();
    });
    return RUN_ALL_TESTS();
}

#include "platform/ui/Application.h"
#include "platform/ui/LockedWait.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs with an offscreen application, its own runtime
// folder (single-copy locks) and its own drive C: folder. A box, a form, a
// preview or a print shown while a lock row is held fails the test that
// showed it, in every suite of both programs.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir runtime;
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

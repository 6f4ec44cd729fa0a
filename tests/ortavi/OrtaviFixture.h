#pragma once

#include "ortavi/core/TDM.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/ServerTest.h"

#include <QTemporaryDir>

// A started front-desk program: fresh program state, the data module
// created on this test's databases, its own work folder C:\ZEVRA, and
// scripted modal forms and message boxes.
class OrtaviForms : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mainDb() const { return prefix + QStringLiteral("MISAFIR"); }
    QString workDb() const { return mainDb() + QStringLiteral("LIS"); }
    // Creates C:\ZEVRA\TEREV<nn>.TXT.
    void writeMarker(int userNo);
    // Runs the login steps for user 1 without the form.
    void prepareSchema();

    ortavi::TDM module;
    ui::ModalScripts scripts;
    ui::ScriptedDialogs dialogs;
    QTemporaryDir driveC;
};

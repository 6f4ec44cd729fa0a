#pragma once

#include "ortavi/core/TDM.h"
#include "tests/support/ServerTest.h"

#include <QTemporaryDir>

// The front-desk program's data: fresh program state, the data module
// created on this test's databases, and its own work folder C:\ZEVRA.
class OrtaviData : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString mainDb() const { return prefix + QStringLiteral("MISAFIR"); }
    QString workDb() const { return mainDb() + QStringLiteral("LIS"); }
    // Runs the login steps for user 1 without the form.
    void prepareSchema();

    ortavi::TDM module;
    QTemporaryDir driveC;
};

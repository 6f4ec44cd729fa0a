#pragma once

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "ortavi/core/TDM.h"
#include "tests/support/ServerTest.h"

#include <QTemporaryDir>

// The front-desk program's data: fresh program state, the data module
// created on this test's databases, and its own work folder C:\ZEVRA. On
// the single test server, or on the first node of the test cluster.
template <class Server>
class OrtaviDataOn : public Server {
protected:
    void SetUp() override
    {
        Server::SetUp();
        qputenv("ZEVRA_DRIVE_C", driveC.path().toUtf8());
        ortavi::state() = ortavi::ProgramState();
        ortavi::setDM(&module);
        module.DataModuleCreate();
    }
    void TearDown() override
    {
        module.MCN1.disconnect();
        module.MCN3.disconnect();
        module.Mcn_GEN.disconnect();
        Server::TearDown();
    }

    QString mainDb() const { return this->prefix + QStringLiteral("MISAFIR"); }
    QString workDb() const { return mainDb() + QStringLiteral("LIS"); }
    // Runs the login steps for user 1 without the form.
    void prepareSchema()
    {
        ortavi::Schema schema(module);
        schema.KULKONTROL();
        schema.afterLogin(QStringLiteral("01"));
    }

    ortavi::TDM module;
    QTemporaryDir driveC;
};

using OrtaviData = OrtaviDataOn<ServerTest>;

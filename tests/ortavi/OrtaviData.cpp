/*
 * Resets the program state and module for each test, and closes the module's connections before
 * the base teardown.
 */
#include "tests/ortavi/OrtaviData.h"

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"

void OrtaviData::SetUp()
{
    ServerTest::SetUp();
    qputenv("ZEVRA_DRIVE_C", driveC.path().toUtf8());
    ortavi::state() = ortavi::ProgramState();
    ortavi::setDM(&module);
    module.DataModuleCreate();
}

void OrtaviData::TearDown()
{
    module.MCN1.disconnect();
    module.MCN3.disconnect();
    module.Mcn_GEN.disconnect();
    ServerTest::TearDown();
}

void OrtaviData::prepareSchema()
{
    ortavi::Schema schema(module);
    schema.KULKONTROL();
    // User 1 as the two-digit suffix that ends work table names such as GECODA01.
    schema.afterLogin(QStringLiteral("01"));
}

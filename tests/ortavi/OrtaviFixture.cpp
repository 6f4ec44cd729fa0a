#include "tests/ortavi/OrtaviFixture.h"

#include "ortavi/core/DefaultUser.h"
#include "ortavi/forms/FormTable.h"

#include <QDir>
#include <QFile>

void OrtaviForms::SetUp()
{
    OrtaviData::SetUp();
    ortavi::registerForms();
}

void OrtaviForms::writeMarker(int userNo)
{
    QDir().mkpath(ortavi::DefaultUser::workFolder());
    QFile f(ortavi::DefaultUser::markerPath(userNo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1234\r\n");
}

#include "vardos/FormTable.h"

#include "vardos/shell/FormRegistry.h"
#include "vardos/shell/TF4BOS.h"
#include "vardos/shell/TF4HPL.h"
#include "vardos/shell/TF4LIS.h"
#include "vardos/shell/TF4TAN3.h"
#include "vardos/shell/TF4WEB.h"
#include "vardos/shell/TF4YRD.h"

namespace vardos {

// Which form class each menu item and tool opens. A form built later is
// wired by one line here; until then its item opens nothing.
void registerForms()
{
    FormRegistry::add(QStringLiteral("TF4HPL"), makeForm<TF4HPL>);
    FormRegistry::add(QStringLiteral("TF4LIS"), makeForm<TF4LIS>);
    FormRegistry::add(QStringLiteral("TF4YRD"), makeForm<TF4YRD>);
    FormRegistry::add(QStringLiteral("TF4TAN3"), makeForm<TF4TAN3>);
    FormRegistry::add(QStringLiteral("TF4BOS"), makeForm<TF4BOS>);
    FormRegistry::add(QStringLiteral("TF4WEB"), makeForm<TF4WEB>);
}

} // namespace vardos

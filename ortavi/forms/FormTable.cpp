/*
 * Fills the form registry with pairs of a name and a maker function. Code that opens a form then
 * needs only the name and the registry, not the form's header; the guest card opens TFEVWEB this
 * way. The headers of all registered forms are gathered here, because makeForm is instantiated for
 * each class.
 */
#include "ortavi/forms/FormTable.h"

#include "ortavi/forms/TFEVBOS.h"
#include "ortavi/forms/TFEVLS1.h"
#include "ortavi/forms/TFEVLS2.h"
#include "ortavi/forms/TFEVLS3.h"
#include "ortavi/forms/TFEVLS4.h"
#include "ortavi/forms/TFEVMAK.h"
#include "ortavi/forms/TFEVTAN1.h"
#include "ortavi/forms/TFEVTAN2.h"
#include "ortavi/forms/TFEVTAN3.h"
#include "ortavi/forms/TFEVTAN4.h"
#include "ortavi/forms/TFEVTAN427.h"
#include "ortavi/forms/TFEVTAN5.h"
#include "ortavi/forms/TFEVTAN6.h"
#include "ortavi/forms/TFEVTAN7.h"
#include "ortavi/forms/TFEVTAN8.h"
#include "ortavi/forms/TFEVWEB.h"
#include "ortavi/forms/TFEVYAT.h"
#include "ortavi/forms/TFEVYRD.h"
#include "platform/ui/FormRegistry.h"

namespace ortavi {

// Has to run before the first form is opened by name. The makers are passed as functions and not
// called, so registering builds no form.
void registerForms()
{
    // The text and the template argument are independent to the compiler: a misspelt name still
    // builds, but the form is then not registered under the name its callers use.
    ui::FormRegistry::add(QStringLiteral("TFEVTAN1"), ui::makeForm<TFEVTAN1>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN2"), ui::makeForm<TFEVTAN2>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN3"), ui::makeForm<TFEVTAN3>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN4"), ui::makeForm<TFEVTAN4>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN427"), ui::makeForm<TFEVTAN427>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN5"), ui::makeForm<TFEVTAN5>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN6"), ui::makeForm<TFEVTAN6>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN7"), ui::makeForm<TFEVTAN7>);
    ui::FormRegistry::add(QStringLiteral("TFEVLS1"), ui::makeForm<TFEVLS1>);
    ui::FormRegistry::add(QStringLiteral("TFEVLS2"), ui::makeForm<TFEVLS2>);
    ui::FormRegistry::add(QStringLiteral("TFEVLS3"), ui::makeForm<TFEVLS3>);
    ui::FormRegistry::add(QStringLiteral("TFEVLS4"), ui::makeForm<TFEVLS4>);
    ui::FormRegistry::add(QStringLiteral("TFEVMAK"), ui::makeForm<TFEVMAK>);
    ui::FormRegistry::add(QStringLiteral("TFEVTAN8"), ui::makeForm<TFEVTAN8>);
    ui::FormRegistry::add(QStringLiteral("TFEVWEB"), ui::makeForm<TFEVWEB>);
    ui::FormRegistry::add(QStringLiteral("TFEVYAT"), ui::makeForm<TFEVYAT>);
    ui::FormRegistry::add(QStringLiteral("TFEVYRD"), ui::makeForm<TFEVYRD>);
    ui::FormRegistry::add(QStringLiteral("TFEVBOS"), ui::makeForm<TFEVBOS>);
}

} // namespace ortavi

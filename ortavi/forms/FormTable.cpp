#include "ortavi/forms/FormTable.h"

#include "ortavi/forms/TFEVTAN8.h"
#include "ortavi/forms/TFEVWEB.h"
#include "platform/ui/FormRegistry.h"

namespace ortavi {

void registerForms()
{
    ui::FormRegistry::add(QStringLiteral("TFEVTAN8"), ui::makeForm<TFEVTAN8>);
    ui::FormRegistry::add(QStringLiteral("TFEVWEB"), ui::makeForm<TFEVWEB>);
}

} // namespace ortavi

/*
 * Ties form names to the code that builds the forms, so a form can be opened from a text without
 * its caller including the class. Each entry pairs a name with a factory, and no form is built
 * while the table is being filled. Plain forms share the makeForm template, while TF4LS7 needs a
 * lambda because its constructor takes a variant number besides the parent. That loop makes the
 * names TF4LS71 to TF4LS75, and the lambda holds its number by value, so each factory keeps its
 * own after the loop has ended. registerForms has to run before the first form is looked up by
 * name.
 */
#include "vardos/FormTable.h"

#include "platform/ui/FormRegistry.h"
#include "vardos/shell/TF4BOS.h"
#include "vardos/shell/TF4HPL.h"
#include "vardos/shell/TF4LIS.h"
#include "vardos/accounts/TF4TAN1.h"
#include "vardos/accounts/TF4TAN2.h"
#include "vardos/accounts/TF4TAN3.h"
#include "vardos/accounts/TF4TAN4.h"
#include "vardos/accounts/TF4TAN6.h"
#include "vardos/accounts/TF4TAN5.h"
#include "vardos/accounts/TF4TAN7.h"
#include "vardos/accounts/TF4YAR10.h"
#include "vardos/accounts/TF4YAR5.h"
#include "vardos/accounts/TF4YAR7.h"
#include "vardos/accounts/TF4YAR8.h"
#include "vardos/accounts/TF4YAR9.h"
#include "vardos/books/TF4LS7.h"
#include "vardos/lists/TF4LS1.h"
#include "vardos/lists/TF4LS2.h"
#include "vardos/lists/TF4LS3.h"
#include "vardos/lists/TF4LS4.h"
#include "vardos/lists/TF4LS5.h"
#include "vardos/lists/TF4LS6.h"
#include "vardos/lists/TF4LS11.h"
#include "vardos/lists/TF4LS9.h"
#include "vardos/shell/TF4WEB.h"
#include "vardos/shell/TF4YRD.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/TF4FIS2.h"
#include "vardos/periodend/TF4YAR1.h"
#include "vardos/periodend/TF4YAR2.h"
#include "vardos/periodend/TF4YAR3.h"
#include "vardos/periodend/TF4YAR11.h"
#include "vardos/periodend/TF4YAR4.h"
#include "vardos/periodend/TF4YAR12.h"
#include "vardos/periodend/TF4YAR6.h"
#include "vardos/periodend/TF4YARDV.h"

namespace vardos {

// Which form class each menu item and tool opens. A form built later is
// wired by one line here; until then its item opens nothing.
void registerForms()
{
    // The text and the template argument have to name the same class. The compiler checks only the
    // class, so a slip in the text still builds and leaves the intended name without an entry.
    ui::FormRegistry::add(QStringLiteral("TF4HPL"), ui::makeForm<TF4HPL>);
    ui::FormRegistry::add(QStringLiteral("TF4LIS"), ui::makeForm<TF4LIS>);
    ui::FormRegistry::add(QStringLiteral("TF4YRD"), ui::makeForm<TF4YRD>);
    ui::FormRegistry::add(QStringLiteral("TF4TAN1"), ui::makeForm<TF4TAN1>);
    ui::FormRegistry::add(QStringLiteral("TF4TAN2"), ui::makeForm<TF4TAN2>);
    ui::FormRegistry::add(QStringLiteral("TF4TAN3"), ui::makeForm<TF4TAN3>);
    ui::FormRegistry::add(QStringLiteral("TF4TAN4"), ui::makeForm<TF4TAN4>);
    // The order of the entries carries no meaning: no name occurs twice, so none can replace or
    // hide another, and TF4TAN6 may stand before TF4TAN5.
    ui::FormRegistry::add(QStringLiteral("TF4TAN6"), ui::makeForm<TF4TAN6>);
    ui::FormRegistry::add(QStringLiteral("TF4TAN5"), ui::makeForm<TF4TAN5>);
    ui::FormRegistry::add(QStringLiteral("TF4TAN7"), ui::makeForm<TF4TAN7>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR5"), ui::makeForm<TF4YAR5>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR7"), ui::makeForm<TF4YAR7>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR8"), ui::makeForm<TF4YAR8>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR9"), ui::makeForm<TF4YAR9>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR10"), ui::makeForm<TF4YAR10>);
    ui::FormRegistry::add(QStringLiteral("TF4LS1"), ui::makeForm<TF4LS1>);
    ui::FormRegistry::add(QStringLiteral("TF4LS2"), ui::makeForm<TF4LS2>);
    ui::FormRegistry::add(QStringLiteral("TF4LS3"), ui::makeForm<TF4LS3>);
    ui::FormRegistry::add(QStringLiteral("TF4LS4"), ui::makeForm<TF4LS4>);
    ui::FormRegistry::add(QStringLiteral("TF4LS5"), ui::makeForm<TF4LS5>);
    ui::FormRegistry::add(QStringLiteral("TF4LS6"), ui::makeForm<TF4LS6>);
    ui::FormRegistry::add(QStringLiteral("TF4LS11"), ui::makeForm<TF4LS11>);
    // The plain name TF4LS7 gets no entry of its own; it is reached only with a variant digit from
    // 1 to 5 added by the loop at the end.
    ui::FormRegistry::add(QStringLiteral("TF4LS9"), ui::makeForm<TF4LS9>);
    ui::FormRegistry::add(QStringLiteral("TF4BOS"), ui::makeForm<TF4BOS>);
    ui::FormRegistry::add(QStringLiteral("TF4WEB"), ui::makeForm<TF4WEB>);
    ui::FormRegistry::add(QStringLiteral("TF4FIS1"), ui::makeForm<TF4FIS1>);
    ui::FormRegistry::add(QStringLiteral("TF4FIS2"), ui::makeForm<TF4FIS2>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR1"), ui::makeForm<TF4YAR1>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR2"), ui::makeForm<TF4YAR2>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR3"), ui::makeForm<TF4YAR3>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR4"), ui::makeForm<TF4YAR4>);
    ui::FormRegistry::add(QStringLiteral("TF4YARDV"), ui::makeForm<TF4YARDV>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR12"), ui::makeForm<TF4YAR12>);
    ui::FormRegistry::add(QStringLiteral("TF4YAR6"), ui::makeForm<TF4YAR6>);
    // A new plain form needs its header included above as well as its entry here, since makeForm
    // is instantiated with the class itself.
    ui::FormRegistry::add(QStringLiteral("TF4YAR11"), ui::makeForm<TF4YAR11>);
    // One book form class serves the five variants.
    for (int variant = 1; variant <= 5; ++variant)
        ui::FormRegistry::add(QStringLiteral("TF4LS7%1").arg(variant),
                              [variant](QWidget* parent) { return std::make_unique<TF4LS7>(variant, parent); });
}

} // namespace vardos

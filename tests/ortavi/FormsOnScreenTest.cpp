#include "ortavi/forms/TFEVGIR.h"
#include "platform/ui/FormRegistry.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/support/Fits.h"

#include <QDialog>

namespace {

// The smallest screen the program is used on: a laptop's.
const QSize laptop(1366, 768);

// Every form of the front desk, opened as from its menu after a login.
class OrtaviFormsOnScreen : public OrtaviForms {
protected:
    void SetUp() override
    {
        OrtaviForms::SetUp();
        prepareSchema();
    }

    // Shows the form and checks it once it is shown.
    void check(QDialog& form) { fits::opensOnScreen(scripts, form, laptop); }
};

// A form taller than the screen hides its lowest row of buttons ("Yatış
// Onay" of the guest card) below the screen's edge.
TEST_F(OrtaviFormsOnScreen, EveryFormFitsALaptopScreenWithItsButtons)
{
    const QStringList names = ui::FormRegistry::classNames();
    ASSERT_GT(names.size(), 15);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QDialog> form = ui::FormRegistry::create(name);
        check(*form);
    }
    // The login is opened by the main menu itself, not through the table.
    ortavi::TFEVGIR login;
    check(login);
}

// A grid opening on a column that takes no typing ("Sıra" of the price
// list) lost the first keys typed, and the row was stored one column off.
TEST_F(OrtaviFormsOnScreen, EveryGridOpensOnAColumnThatTakesTyping)
{
    for (const QString& name : ui::FormRegistry::classNames()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QDialog> form = ui::FormRegistry::create(name);
        fits::opensOnTypingColumns(scripts, *form);
    }
}

} // namespace

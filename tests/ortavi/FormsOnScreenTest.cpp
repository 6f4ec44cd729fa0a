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
    void check(QDialog& form)
    {
        bool shown = false;
        scripts.on(QString::fromLatin1(form.metaObject()->className()).section(QLatin1String("::"), -1),
                   [&](QDialog& d) {
                       shown = true;
                       // Maximized as on the laptop: the offscreen screen is smaller.
                       if (d.isMaximized())
                           fits::showAt(d, laptop);
                       EXPECT_TRUE(fits::onScreen(&d, laptop));
                   });
        ui::runModal(form);
        EXPECT_TRUE(shown) << "the form closed before it could be seen";
    }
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

} // namespace

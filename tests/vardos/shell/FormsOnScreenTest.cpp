#include "platform/ui/FormRegistry.h"
#include "tests/support/Fits.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/core/TFM.h"
#include "vardos/shell/TF4FIR.h"
#include "vardos/shell/TF4GIR.h"

#include <QDialog>
#include <QHash>
#include <functional>

namespace {

// The smallest screen the programs are used on: a laptop's.
const QSize laptop(1366, 768);

// Every form of the program, opened over company 7 as from its menu.
class FormsOnScreen : public ListCompany {
protected:
    void SetUp() override
    {
        ListCompany::SetUp();
        vardos::setFM(&host);
    }
    void TearDown() override
    {
        vardos::setFM(nullptr);
        ListCompany::TearDown();
    }

    // Shows the form and checks it once it is shown.
    void check(QDialog& form, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        fits::opensOnScreen(scripts, form, laptop);
    }
    void checkOpened(const QString& name, const QString& page = {})
    {
        const std::unique_ptr<QDialog> form = ui::FormRegistry::create(name);
        ASSERT_TRUE(form != nullptr) << name.toStdString();
        check(*form, name + page);
    }

    // Every form of the table, built as its menu item hands it over.
    void eachForm(const std::function<void(QDialog& form, const QString& name)>& look)
    {
        const QStringList names = ui::FormRegistry::classNames();
        ASSERT_GT(names.size(), 30);
        // What a menu item hands over where the form needs it to open.
        const QHash<QString, int> handedMode = {{QStringLiteral("TF4TAN7"), 1}};
        for (const QString& name : names) {
            vardos::state().MOD_SECIM = handedMode.value(name);
            const std::unique_ptr<QDialog> form = ui::FormRegistry::create(name);
            ASSERT_TRUE(form != nullptr) << name.toStdString();
            look(*form, name);
        }
    }

    vardos::TFM host;
};

// A form taller than the screen hides its save button below the screen's
// edge: the user cannot store what was typed.
TEST_F(FormsOnScreen, EveryFormFitsALaptopScreenWithItsButtons)
{
    eachForm([this](QDialog& form, const QString& name) { check(form, name); });
}

// A grid opening on a column that takes no typing lost the first keys
// typed, and the row was stored one column off.
TEST_F(FormsOnScreen, EveryGridOpensOnAColumnThatTakesTyping)
{
    eachForm([this](QDialog& form, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        fits::opensOnTypingColumns(scripts, form);
    });
}

// The declaration page opened alone (from the BA/BS lists' "Parametre")
// must show its own buttons, not the card's.
TEST_F(FormsOnScreen, DeclarationPageOpenedAloneFitsTheScreen)
{
    vardos::state().MOD_SECIM = 55;
    checkOpened(QStringLiteral("TF4YAR9"), QStringLiteral(" (Beyan)"));
}

// The login and the company selection are opened by the program itself,
// not through the form table.
TEST_F(FormsOnScreen, LoginAndCompanySelectionFitTheScreen)
{
    vardos::TF4GIR login;
    check(login, QStringLiteral("TF4GIR"));
    vardos::TF4FIR companies;
    check(companies, QStringLiteral("TF4FIR"));
}

} // namespace

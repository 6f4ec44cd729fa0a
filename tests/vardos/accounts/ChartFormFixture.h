#pragma once

#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/core/WorkTables.h"

#include <QLineEdit>

// Company 1 working in 2009 with the small chart (TL and US posting
// accounts) and the user's work tables: the chart forms shown through the
// modal runner.
class ChartFormTest : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1, 2009);
        selectCompany(1, 2009);
        vardos::createWorkTables(module.Mcn3, vardos::state().KULLANICI_EK);
    }

    VoucherCompany& c() { return *companies.at(1); }

    // Shows the form and runs the script on it.
    template <class Form>
    void show(const QString& className, const std::function<void(Form&)>& script)
    {
        scripts.on(className, [script](QDialog& d) { script(static_cast<Form&>(d)); });
        Form form;
        ui::runModal(form);
    }

    // Types into the grid's current cell as a person would, then Enter.
    static void enterCell(ui::DataGrid* grid, const QString& text)
    {
        keys::type(grid, text.left(1));
        ASSERT_NE(grid->editor(), nullptr);
        keys::type(grid->editor(), text.mid(1));
        keys::press(grid->editor(), Qt::Key_Return);
    }
};

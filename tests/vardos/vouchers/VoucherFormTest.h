#pragma once

#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/ShellFixture.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/VoucherForm.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QLineEdit>
#include <functional>
#include <memory>

namespace voucherform {

constexpr int YEAR = 2009;

// A company of working year 2009 in working month 03, its chart of
// VoucherCompany plus a sale account with an 18% VAT link and one with 8%,
// and the user's work tables; a voucher form is shown through the modal
// runner as its opener shows it.
class VoucherFormTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        vardos::ProgramState& s = vardos::state();
        s.FIRMA_NO = 7;
        s.FIRMA_SECILDI = 1;
        s.KULLANICI_EK = QStringLiteral("01");
        s.KDV_MODU = 1;
        database = prefix + QStringLiteral("MUH007");
        company = std::make_unique<VoucherCompany>(database, YEAR);
        company->db.exec(QStringLiteral("Update PARAM1 set PRSAY=3, PRSYIL=2009 where PRKEY=1"));
        module.reconnect(module.Mcn1, database);
        vardos::computePeriodDates(module.Mcn1, s);
        vardos::createWorkTables(module.Mcn3, s.KULLANICI_EK);
        vardos::insertResumeRows(module.Mcn3, s.KULLANICI_EK);
        vat = company->addAccount(QStringLiteral("TL"), 391, 1, 1, QStringLiteral("Hesaplanan KDV"));
        sale18 = company->addAccount(QStringLiteral("TL"), 600, 1, 5, QStringLiteral("Satış %18"));
        sale8 = company->addAccount(QStringLiteral("TL"), 600, 1, 6, QStringLiteral("Satış %8"));
        company->db.exec(QStringLiteral("Update MASTER1 set MKARMREF=%1, MKARKOR=18, MKARVY=1 where MREF=%2").arg(vat).arg(sale18));
        company->db.exec(QStringLiteral("Update MASTER1 set MKARMREF=%1, MKARKOR=8, MKARVY=1 where MREF=%2").arg(vat).arg(sale8));
    }
    void TearDown() override
    {
        company.reset();
        vardos::setDM(nullptr);
        ShellTest::TearDown();
    }

    // Shows the form and runs the script on it; the form is then closed
    // as the window's close button closes it (answering the question Yes).
    template <class Form>
    void runForm(const QString& name, const std::function<void(Form&)>& script)
    {
        scripts.on(name, [script](QDialog& d) { script(static_cast<Form&>(d)); });
        Form form;
        ui::runModal(form);
    }

    qint64 count(const QString& sql) { return company->count(sql); }
    qint64 listCount(const QString& sql) { return scalar(prefix + QStringLiteral("MUHLIS"), sql); }

    QString database;
    std::unique_ptr<VoucherCompany> company;
    qint64 vat = 0, sale18 = 0, sale8 = 0;
};

// Types a cell's text (or nothing) and presses Enter, as a person does.
inline void cell(vardos::VoucherForm& f, const QString& text = {})
{
    ui::DataGrid* dg = f.grid->DG;
    if (text.isEmpty()) {
        keys::press(dg, Qt::Key_Return);
        return;
    }
    keys::type(dg, text.left(1));
    ASSERT_NE(dg->editor(), nullptr) << text.toStdString();
    keys::type(dg->editor(), text.mid(1));
    keys::press(dg->editor(), Qt::Key_Return);
}

// One line on an account that is neither sale nor purchase: code, the
// document number, the description, then the amounts; the cursor ends on
// the next line's main code.
inline void typeLine(vardos::VoucherForm& f, const QString& m11, const QString& m12, const QString& m13, const QString& text,
                     const QString& debit, const QString& credit)
{
    cell(f, m11);
    cell(f, m12);
    cell(f, m13);
    cell(f);          // document number
    cell(f, text);    // description: the class decides, no VAT link: straight to the amounts
    if (f.grid->DG->currentColumn() == vardos::VoucherLineGrid::CBORC)
        cell(f, debit);
    if (f.grid->DG->currentColumn() == vardos::VoucherLineGrid::CALCK)
        cell(f, credit);
    cell(f);          // the end column: a new line
}

inline void press(vardos::VoucherForm& f, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    keys::press(f.grid->DG, key, m);
}

} // namespace voucherform

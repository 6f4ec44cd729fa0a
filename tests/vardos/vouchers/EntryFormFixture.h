#pragma once

#include "platform/ui/DataGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/ShellFixture.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QLineEdit>
#include <memory>

// The entry form on a company of its own, with the helpers that type into
// it as a person does; shared by the tests of the form and of its print.

using vardos::TF4FIS1;
using vardos::VoucherLineGrid;

inline constexpr int YEAR = 2009;

// A company of working year 2009 in working month 03, its chart of
// VoucherCompany plus a sale account with an 18% VAT link and one with 8%,
// and the user's work tables; the entry form is shown through the modal
// runner as the main menu shows it.
class EntryForm : public ShellTest {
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
    void run(const std::function<void(TF4FIS1&)>& script)
    {
        scripts.on(QStringLiteral("TF4FIS1"), [script](QDialog& d) { script(static_cast<TF4FIS1&>(d)); });
        TF4FIS1 form;
        ui::runModal(form);
    }

    qint64 count(const QString& sql) { return company->count(sql); }
    qint64 workLines() { return scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select count(*) from GECFGIR01")); }
    qint64 marker() { return scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select FISNO from GECFVAR01 where FSIR=1")); }

    QString database;
    std::unique_ptr<VoucherCompany> company;
    qint64 vat = 0, sale18 = 0, sale8 = 0;
};

// Types a cell's text (or nothing) and presses Enter, as a person does.
inline void cell(TF4FIS1& f, const QString& text = {})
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

// A date and a number: Enter in the date field, the kind by F1 presses,
// the number typed over the proposal (or kept) and confirmed.
inline void openVoucher(TF4FIS1& f, const QString& date, int f1Presses = 0, const QString& number = {})
{
    f.ME1->setFocus();
    keys::type(f.ME1, date);
    keys::press(f.ME1, Qt::Key_Return);
    for (int i = 0; i < f1Presses; ++i)
        keys::press(f.MNO, Qt::Key_F1);
    if (!number.isEmpty()) {
        f.MNO->clear();
        keys::type(f.MNO, number);
    }
    keys::press(f.MNO, Qt::Key_Return);
}

// One line on an account that is neither sale nor purchase: code, the
// document number, the description, then the amounts; the cursor ends on
// the next line's main code.
inline void typeLine(TF4FIS1& f, const QString& m11, const QString& m12, const QString& m13, const QString& text,
              const QString& debit, const QString& credit)
{
    cell(f, m11);
    cell(f, m12);
    cell(f, m13);
    cell(f);          // document number
    cell(f, text);    // description: the class decides, no VAT link: straight to the amounts
    if (f.grid->DG->currentColumn() == VoucherLineGrid::CBORC)
        cell(f, debit);
    if (f.grid->DG->currentColumn() == VoucherLineGrid::CALCK)
        cell(f, credit);
    cell(f);          // the end column: a new line
}

[[maybe_unused]] inline void dump(TF4FIS1& f, const char* at)
{
    auto& t = f.grid->Tg;
    fprintf(stderr, "-- %s rec=%d col=%d state=%d\n", at, t.recNo(), f.grid->DG->currentColumn(), int(t.state()));
    for (int r = 0; r < t.recordCount(); ++r) {
        QStringList v;
        for (const char* c : {"GSIR", "GMTL", "GM11", "GM12", "GM13", "GHVY", "GAC", "GBORC", "GALCK"})
            v << t.value(r, t.fieldIndex(QLatin1String(c))).toString();
        fprintf(stderr, "   %s\n", qPrintable(v.join('|')));
    }
}

inline void press(TF4FIS1& f, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { keys::press(f.grid->DG, key, m); }

#pragma once

#include "tests/vardos/vouchers/VoucherFormTest.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/VoucherLineGrid.h"

#include <QLineEdit>
#include <memory>

// The entry form on a company of its own, with the helpers that type into
// it as a person does; shared by the tests of the form and of its print.

using vardos::TF4FIS1;
using vardos::VoucherLineGrid;

using namespace voucherform;

// The entry form shown through the modal runner as the main menu shows it.
class EntryForm : public VoucherFormTest {
protected:
    void run(const std::function<void(TF4FIS1&)>& script) { runForm<TF4FIS1>(QStringLiteral("TF4FIS1"), script); }
    qint64 workLines() { return listCount(QStringLiteral("Select count(*) from GECFGIR01")); }
    qint64 marker() { return listCount(QStringLiteral("Select FISNO from GECFVAR01 where FSIR=1")); }
};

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


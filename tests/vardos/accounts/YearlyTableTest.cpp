#include "platform/ui/DataGrid.h"
#include "platform/ui/PickList.h"
#include "tests/support/Keys.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/accounts/TF4TAN6.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/core/MonthTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using vardos::MonthLevel;
using vardos::MonthTable;
using vardos::TF4TAN6;

// Company 7 in working year 2009: ledger 320 with its sub-ledger 320.00005
// and three posting accounts, two of them under that sub-ledger; one
// account of unit US. Voucher rows and period slots are written straight
// into the tables.
class YearlyTable : public ListCompany {
protected:
    void SetUp() override
    {
        ListCompany::SetUp();
        vardos::ProgramState& s = vardos::state();
        s.CALISMA_YILI = 2009;
        s.DONEM_BASI = QStringLiteral("01.01.2009");
        s.AY_SONU = QStringLiteral("31.03.2009");
        account("TL", 320, 0, 0, QStringLiteral("Satıcılar"), "K");
        account("TL", 320, 5, 0, QStringLiteral("Yurtiçi Satıcılar"), "M");
        first = posting(320, 5, 1, QStringLiteral("Zeytin A.Ş."), 100, 0);
        second = posting(320, 5, 2, QStringLiteral("Şeker Ltd."), 0, 30);
        other = posting(320, 6, 1, QStringLiteral("Ahmet'in Yeri"), 7, 0);
        posting(102, 1, 1, QStringLiteral("Banka"), 0, 0, "US");
    }

    qint64 posting(int m11, int m12, int m13, const QString& name, double devb, double deva, const QString& unit = "TL")
    {
        const qint64 ref = account(unit, m11, m12, m13, name, "D", devb, deva);
        vardos::addPeriodRows(module.Mcn1, ref);
        return ref;
    }
    // A voucher row as the voucher forms store it (codes, unit, class).
    void voucherRow(qint64 ref, int m11, int m12, const QDate& date, double debit, double credit, int kind = 1)
    {
        row(ref, date, 301, debit, credit, QStringLiteral("Fatura"), kind);
        module.Mcn1.exec(QStringLiteral("Update MASHAR set HMTL='TL', HM11=%1, HM12=%2 where HINC=(Select m from "
                                        "(Select Max(HINC) as m from MASHAR) x)").arg(m11).arg(m12));
    }
    void slot(qint64 ref, int s, double debit, double credit)
    {
        module.Mcn1.exec(QStringLiteral("Update MASTER2 set MBORC=%1, MALCK=%2 where M2REF=%3 and M2SIR=%4")
                             .arg(debit, 0, 'f', 2).arg(credit, 0, 'f', 2).arg(ref).arg(s));
    }

    qint64 first = 0, second = 0, other = 0;
};

// One cell of the month table at a level, as a form shows it.
struct Cell {
    const char* what;
    MonthLevel level;
    int row, column;
    QString text;
};

// The rules of the month table, each by the cell that shows it: slot 0 at
// level 30 is the stored slot and at levels 1 and 2 the opening amounts;
// running columns stop after the last slot with movement; opening and
// closing vouchers stay out of the monthly sums; slots 13-20 are the next
// year's months; row labels and the total row.
TEST_F(YearlyTable, MonthTableCellsFollowTheLevel)
{
    slot(first, 0, 100, 0);
    slot(first, 3, 250, 40);
    voucherRow(first, 320, 5, QDate(2009, 3, 10), 250, 0);
    voucherRow(second, 320, 5, QDate(2009, 3, 20), 0, 40);
    voucherRow(first, 320, 5, QDate(2009, 3, 1), 999, 0, 101);
    voucherRow(first, 320, 5, QDate(2009, 12, 31), 0, 888, 102);
    voucherRow(other, 320, 6, QDate(2010, 2, 5), 0, 12.5);
    const Cell cells[] = {
        {"stored opening slot", MonthLevel::Posting, 1, 2, "100,00"},
        {"March debit", MonthLevel::Posting, 4, 2, "250,00"},
        {"March running debit", MonthLevel::Posting, 4, 4, "350,00"},
        {"March running balance", MonthLevel::Posting, 4, 6, "310,00 B"},
        {"no running value after March", MonthLevel::Posting, 5, 4, ""},
        {"no balance after March", MonthLevel::Posting, 5, 6, ""},
        {"running values from slot 0", MonthLevel::Posting, 2, 4, "100,00"},
        {"row 1 label", MonthLevel::Posting, 1, 1, "Dev/09"},
        {"row 1 has no slot number", MonthLevel::Posting, 1, 0, ""},
        {"row 2 label", MonthLevel::Posting, 2, 1, "Ock/09"},
        {"row 14 label", MonthLevel::Posting, 14, 1, "Ock/10"},
        {"row 14 slot number", MonthLevel::Posting, 14, 0, "13"},
        {"total label", MonthLevel::Posting, 23, 1, "Toplam :"},
        {"total debit", MonthLevel::Posting, 23, 4, "350,00"},
        {"total balance", MonthLevel::Posting, 23, 6, "310,00 B"},
        {"sub-ledger opening amounts", MonthLevel::SubLedger, 1, 2, "100,00"},
        {"sub-ledger opening credit", MonthLevel::SubLedger, 1, 3, "30,00"},
        {"sub-ledger March without the opening voucher", MonthLevel::SubLedger, 4, 2, "250,00"},
        {"sub-ledger March credit", MonthLevel::SubLedger, 4, 3, "40,00"},
        {"sub-ledger December without the closing voucher", MonthLevel::SubLedger, 13, 3, ""},
        {"sub-ledger leaves out the other sub-ledger", MonthLevel::SubLedger, 15, 3, ""},
        {"sub-ledger running balance", MonthLevel::SubLedger, 4, 6, "280,00 B"},
        {"ledger opening sums every sub-ledger", MonthLevel::Ledger, 1, 2, "107,00"},
        {"ledger reads February 2010 in slot 14", MonthLevel::Ledger, 15, 3, "12,50"},
        {"ledger running credit up to slot 14", MonthLevel::Ledger, 15, 5, "82,50"},
        {"ledger total balance", MonthLevel::Ledger, 23, 6, "274,50 B"},
    };
    for (const Cell& c : cells) {
        const MonthTable table = MonthTable::of(module.Mcn1, c.level, first, 320, 5, 2009);
        EXPECT_EQ(table.rows(2009)[c.row - 1][c.column], c.text) << c.what;
    }
}

// The counterparty variant reads the sales and purchase sums and has no
// balance column.
TEST_F(YearlyTable, CounterpartyTableShowsSalesAndPurchases)
{
    module.Mcn1.exec(QStringLiteral("Update MASTER2 set MDO1=500, MDO2=20 where M2SIR=2 and M2REF=%1").arg(first));
    const QVector<QStringList> rows = MonthTable::ofCounterparty(module.Mcn1, first).rows(2009, false);
    EXPECT_EQ(rows[2], (QStringList{"2", "Şub/09", "500,00", "20,00", "500,00", "20,00"}));
    EXPECT_EQ(rows[3][4], "");
    EXPECT_EQ(rows[22], (QStringList{"", "Toplam :", "500,00", "20,00", "500,00", "20,00"}));
}

// An account without slot rows: only "Toplam :" in the total row.
TEST_F(YearlyTable, AccountWithoutSlotRowsShowsOnlyTheTotalLabel)
{
    const QVector<QStringList> rows = MonthTable::ofAccount(module.Mcn1, 9999).rows(2009);
    EXPECT_EQ(rows[22], (QStringList{"", "Toplam :", "", "", "", "", ""}));
    EXPECT_EQ(rows[3][2], "");
}

class YearlyTableForm : public YearlyTable {
protected:
    void run(const std::function<void(TF4TAN6&)>& script) { runForm<TF4TAN6>(QStringLiteral("TF4TAN6"), script); }
};

// The form opens on the first TL account in code order at level 30; the
// other levels name their account; the table follows the list's cursor.
TEST_F(YearlyTableForm, TableFollowsTheListAndTheLevel)
{
    slot(first, 3, 250, 0);
    slot(second, 2, 0, 60);
    // Without the default cash account the suppliers come first.
    module.Mcn1.exec(QStringLiteral("Delete from MASTER1 where M11=100"));
    run([&](TF4TAN6& f) {
        EXPECT_EQ(f.windowTitle().left(17), "Frm : [ F4tan6 ] ");
        EXPECT_TRUE(f.RBUT1->isChecked());
        EXPECT_EQ(f.LH->text(), "320.00005.000001  Zeytin A.Ş.");
        EXPECT_EQ(f.SG1->cell(4, 2), "250,00");
        EXPECT_EQ(f.SG1->cell(0, 6), " Bakiye");
        f.RDET2->click();
        EXPECT_EQ(f.LH->text(), "320.00005  Yurtiçi Satıcılar");
        EXPECT_EQ(f.SG1->cell(1, 2), "100,00");
        f.RDET3->click();
        EXPECT_EQ(f.LH->text(), "320  Satıcılar");
        EXPECT_EQ(f.SG1->cell(1, 2), "107,00");
        keys::press(f.DG2, Qt::Key_Down);
        EXPECT_TRUE(f.RDET1->isChecked());
        EXPECT_EQ(f.LH->text(), "320.00005.000002  Şeker Ltd.");
        EXPECT_EQ(f.SG1->cell(3, 3), "60,00");
        f.close();
    });
}

// A letter key jumps by name in code order too; F1 steps the order; the
// search box finds by main code; another unit lists its own accounts.
TEST_F(YearlyTableForm, ListKeysAndUnits)
{
    run([&](TF4TAN6& f) {
        f.DG2->setFocus();
        keys::press(f.DG2, Qt::Key_A);
        EXPECT_EQ(f.LH->text(), "320.00006.000001  Ahmet'in Yeri");
        keys::type(f.DG2, QStringLiteral("Ş"));
        EXPECT_EQ(f.LH->text(), "320.00005.000002  Şeker Ltd.");
        keys::press(f.DG2, Qt::Key_F1);
        EXPECT_TRUE(f.RBUT2->isChecked());
        keys::press(f.DG2, Qt::Key_F1);
        EXPECT_TRUE(f.RBUT3->isChecked());
        EXPECT_EQ(f.LH->text(), "320.00006.000001  Ahmet'in Yeri");
        keys::press(f.DG2, Qt::Key_F2);
        EXPECT_TRUE(f.EG2->hasFocus());
        keys::type(f.EG2, QStringLiteral("ze"));
        EXPECT_EQ(f.LH->text(), "320.00005.000001  Zeytin A.Ş.");
        f.CBR->setCurrentIndex(f.CBR->findText(QStringLiteral("US")));
        EXPECT_TRUE(f.RBUT1->isChecked());
        EXPECT_EQ(f.DG2->datasetModel()->rowCount(), 1);
        EXPECT_EQ(f.LH->text(), "102.00001.000001  Banka");
        f.close();
    });
}

} // namespace

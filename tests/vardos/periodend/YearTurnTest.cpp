#include "platform/db/ResultSet.h"
#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/DataImport.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/periodend/TF4YAR2.h"
#include "vardos/periodend/YearEnd.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace vardos;

namespace {

constexpr int Y = 2008, N = 2009;

fmt::Money M(double amount) { return fmt::Money::fromDouble(amount); }

const HarFields::Key CASH{"TL", "100", "00001", "000001"};
const HarFields::Key BANK{"TL", "102", "00001", "000001"};

// A company in year Y that also holds rows of January N, carried to N.
class YearTurn : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1, Y);
        selectCompany(1, Y);
    }
    VoucherCompany& co() { return *companies.at(1); }

    // The bank's debit in slots 0-20.
    QVector<fmt::Money> bankDebits()
    {
        QVector<fmt::Money> out;
        for (int slot = 0; slot <= LAST_SLOT; ++slot)
            out << co().slot(co().bank, slot).MBORC;
        return out;
    }
    static QVector<fmt::Money> debitsIn(std::initializer_list<std::pair<int, double>> debits)
    {
        QVector<fmt::Money> out(LAST_SLOT + 1);
        for (const auto& [slot, debit] : debits)
            out[slot] = M(debit);
        return out;
    }
    QStringList differences(int year) { return totalsDifferences(totalsFromRows(co().db, year), storedTotals(co().db)); }
    // What the lists show of the bank in January N: the rows of ordinary vouchers.
    fmt::Money listedInJanuary()
    {
        return co().db.select(QStringLiteral("Select SUM(HBORC) from MASHAR where HESREF=%1 and HTIP2<100 and HYIL=%2 and HAY=1")
                                  .arg(co().bank).arg(N)).money(0, 0);
    }
    void importVouchers(const QByteArray& file)
    {
        const QString folder = this->folder() + QStringLiteral("/MUHOUT");
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/HAR001.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        DataImport importer(module.Mcn2, module.Mcn1, state().DB_KOK, state().serverLogin(), QStringLiteral("."), folder);
        const RangeResult r = importer.companies(1, 1, ImportKind::Vouchers);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    YearEndResult carry()
    {
        YearEnd y(module.Mcn2, module.Mcn1, state().serverLogin(), {state().DB_KOK, Y, N, QStringLiteral(".")});
        return y.run(YearEndSteps::Carry, 1, 1);
    }
};

// A voucher of a bank debit and the cash credit that balances it.
QByteArray harVoucher(int number, const char* date, qint64 cents)
{
    return harLine({.key = BANK, .number = number, .date = date, .debit = cents}) + "\r\n"
        + harLine({.key = CASH, .number = number, .date = date, .credit = cents}) + "\r\n";
}

// The rows of two years: N's opening voucher (1 on 1 January N, 500) and a
// voucher of 15 January N (70) imported, and a voucher typed as number 1 on
// 1 January N (40), which saving moves on, as number 1 of that January is
// the carry's. The next year's opening voucher is never a movement of
// January: slot 13 before the carry, slot 1 after it, a rebuild in either
// year and the lists all hold 110, and the carry's own opening voucher is
// the only number 1 of January N.
TEST_F(YearTurn, RowsOfTwoYearsKeepTheirSlotsThroughTheCarry)
{
    VoucherCompany& c = co();
    ASSERT_TRUE(c.store().saveNew(QDate(Y, 6, 10), 10301, Mahsup, {c.line(c.bank, 300, 0), c.line(c.customer, 0, 300)}).ok);
    const StoreResult typed = c.store().saveNew(QDate(N, 1, 1), 1, Mahsup, {c.line(c.bank, 40, 0), c.line(c.customer, 0, 40)});
    ASSERT_TRUE(typed.ok) << typed.message.toStdString();
    EXPECT_EQ(typed.number, 2);
    EXPECT_EQ(typed.message, QStringLiteral("FİŞ KAYIT NO :  2 olarak Kaydedildi ...."));
    EXPECT_EQ(bankDebits(), (debitsIn({{6, 300}, {13, 40}})));

    importVouchers(harVoucher(1, "20090101", 50000) + harVoucher(15301, "20090115", 7000));
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HFIS=1 and HTIP2=%1").arg(OpeningVoucher)), 2);
    ASSERT_TRUE(PeriodRebuild(c.db, Y, 1, 20).run());
    EXPECT_EQ(bankDebits(), (debitsIn({{6, 300}, {13, 110}})));
    EXPECT_TRUE(differences(Y).isEmpty()) << differences(Y).join('\n').toStdString();
    EXPECT_EQ(listedInJanuary(), M(110));

    const YearEndResult r = carry();
    ASSERT_TRUE(r.range.ok) << r.range.message.toStdString();
    EXPECT_TRUE(r.renumbered.isEmpty()) << r.renumbered.join('\n').toStdString();
    const PeriodTotals carried = storedTotals(c.db);
    EXPECT_EQ(bankDebits(), (debitsIn({{0, 300}, {1, 110}})));
    EXPECT_EQ(c.column(c.bank, QStringLiteral("DEVB")), M(300));
    // The carry's opening voucher took the place of the imported one.
    const db::ResultSet opening = c.db.select(
        QStringLiteral("Select HESREF, HBORC, HALCK, HTIP2 from MASHAR where HFIS=1 order by HESKOD"));
    ASSERT_EQ(opening.rowCount(), 2);
    EXPECT_EQ(opening.integer(0, 0), c.bank);
    EXPECT_EQ(opening.money(0, 1), M(300));
    EXPECT_EQ(opening.integer(1, 0), c.customer);
    EXPECT_EQ(opening.money(1, 2), M(300));
    EXPECT_EQ(opening.integer(1, 3), OpeningVoucher);
    EXPECT_TRUE(differences(N).isEmpty()) << differences(N).join('\n').toStdString();

    ASSERT_TRUE(PeriodRebuild(c.db, N, 1, 20).run());
    EXPECT_EQ(bankDebits(), (debitsIn({{0, 300}, {1, 110}})));
    EXPECT_TRUE(totalsDifferences(carried, storedTotals(c.db)).isEmpty());
    EXPECT_EQ(listedInJanuary(), M(110));
}

// Rows stored under number 1 of January N before that number was kept
// for the carry (typed on 1 and on 15 January, class 1, posted to slot 13)
// are neither swallowed by the carry's opening voucher nor share its number:
// each date moves to the next free number, the run says so, and the new
// year's rebuild finds their amounts where the carry put them.
TEST_F(YearTurn, CarryMovesOrdinaryVouchersOffNumberOneOfJanuary)
{
    VoucherCompany& c = co();
    ASSERT_TRUE(c.store().saveNew(QDate(N, 1, 2), 2301, Mahsup, {c.line(c.bank, 5, 0), c.line(c.customer, 0, 5)}).ok);
    for (const auto& [date, amount] : {std::pair{QDate(N, 1, 1), 40.0}, std::pair{QDate(N, 1, 15), 25.0}}) {
        insertRow(c.db, date, 1, c.bank, amount, 0);
        insertRow(c.db, date, 1, c.customer, 0, amount);
    }
    c.db.exec(QStringLiteral("Update MASTER2 set MBORC=MBORC+65 where M2REF=%1 and M2SIR=13").arg(c.bank));
    c.db.exec(QStringLiteral("Update MASTER2 set MALCK=MALCK+65 where M2REF=%1 and M2SIR=13").arg(c.customer));
    c.db.exec(QStringLiteral("Update MASTER1 set DEVB=100 where MREF=%1").arg(c.bank));
    c.db.exec(QStringLiteral("Update MASTER1 set DEVA=100 where MREF=%1").arg(c.customer));

    const YearEndResult r = carry();
    ASSERT_TRUE(r.range.ok) << r.range.message.toStdString();
    EXPECT_EQ(r.renumbered, (QStringList{
        QStringLiteral("Firma  -  001 :  01.01.2009 tarihli 1 nolu fiş  2  nolu oldu  -  1 nolu fiş açılış fişidir"),
        QStringLiteral("Firma  -  001 :  15.01.2009 tarihli 1 nolu fiş  3  nolu oldu  -  1 nolu fiş açılış fişidir")}));
    const db::ResultSet moved = c.db.select(
        QStringLiteral("Select HTAR, HFIS, count(*), max(HTIP2) from MASHAR where HFIS<>1 group by HTAR, HFIS order by HTAR"));
    ASSERT_EQ(moved.rowCount(), 3);
    EXPECT_EQ(moved.integer(0, 1), 2);
    EXPECT_EQ(moved.date(1, 0), QDate(N, 1, 2));
    EXPECT_EQ(moved.integer(1, 1), 2301);
    EXPECT_EQ(moved.integer(2, 1), 3);
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HFIS=1 and (HTIP2<>%1 or HTAR<>'2009-01-01')")
                          .arg(OpeningVoucher)), 0);
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HFIS=1")), 2);
    EXPECT_EQ(bankDebits(), (debitsIn({{0, 100}, {1, 70}})));

    const PeriodTotals carried = storedTotals(c.db);
    ASSERT_TRUE(PeriodRebuild(c.db, N, 1, 20).run());
    const QStringList changed = totalsDifferences(carried, storedTotals(c.db));
    EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
    EXPECT_TRUE(differences(N).isEmpty()) << differences(N).join('\n').toStdString();
}

// An opening voucher imported as the import once wrote every row (class 1):
// the rebuild left it out of January by the rule, and a correction stores
// every row, kept and new, under the one class, reversing and posting by it.
// A deletion reverses by the rule too.
TEST_F(YearTurn, CorrectionAndDeletionClassEveryRowByTheRule)
{
    VoucherCompany& c = co();
    insertRow(c.db, QDate(Y, 1, 1), 1, c.bank, 100, 0);
    insertRow(c.db, QDate(Y, 1, 1), 1, c.customer, 0, 100);
    c.db.exec(QStringLiteral("Update MASTER2 set MBORC=100 where M2REF=%1 and M2SIR=0").arg(c.bank));
    c.db.exec(QStringLiteral("Update MASTER2 set MALCK=100 where M2REF=%1 and M2SIR=0").arg(c.customer));
    c.db.exec(QStringLiteral("Update MASTER1 set DEVB=100 where MREF=%1").arg(c.bank));
    c.db.exec(QStringLiteral("Update MASTER1 set DEVA=100 where MREF=%1").arg(c.customer));
    ASSERT_TRUE(differences(Y).isEmpty()) << differences(Y).join('\n').toStdString();

    const VoucherId id{Y, 1, 1};
    QVector<VoucherLine> lines = c.readLines(id);
    ASSERT_EQ(lines.size(), 2);
    lines << c.line(c.bank, 7, 0) << c.line(c.customer, 0, 7);
    const StoreResult r = c.store().saveCorrection(id, lines, {});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(c.count(QStringLiteral("Select count(*) from MASHAR where HTIP2=%1").arg(OpeningVoucher)), 4);
    EXPECT_EQ(bankDebits(), (debitsIn({{0, 107}})));
    EXPECT_TRUE(differences(Y).isEmpty()) << differences(Y).join('\n').toStdString();

    c.db.exec(QStringLiteral("Update MASHAR set HTIP2=%1 where HESREF=%2").arg(OrdinaryVoucher).arg(c.bank));
    const StoreResult d = c.store().deleteVoucher(id);
    ASSERT_TRUE(d.ok) << d.message.toStdString();
    EXPECT_EQ(bankDebits(), (debitsIn({})));
    EXPECT_EQ(c.column(c.bank, QStringLiteral("DEVB")), M(0));
}

// After the year-end form's single step "Firma Ekranı Yeni yıl" the company
// works in N while its parameter row still starts the period in Y. A
// voucher of March N lands in slot 3, where N's lists read it, whether it
// was saved or imported and the rebuild form summed it: never in slot 15.
TEST_F(YearTurn, VoucherAfterTheWorkingYearStepLandsInTheRebuildsSlot)
{
    VoucherCompany& c = co();
    YearEnd step(module.Mcn2, module.Mcn1, state().serverLogin(), {state().DB_KOK, Y, N, QStringLiteral(".")});
    ASSERT_TRUE(step.run(YearEndSteps::WorkingYear, 1, 1).range.ok);
    ASSERT_EQ(c.count(QStringLiteral("Select PRBYIL from PARAM1")), Y);
    selectCompany(1, N);

    VoucherStore store(c.db, PostingPeriod::current(c.db, state()));
    const StoreResult saved = store.saveNew(QDate(N, 3, 5), 5301, Mahsup, {c.line(c.bank, 10, 0), c.line(c.customer, 0, 10)});
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(bankDebits(), (debitsIn({{3, 10}})));

    importVouchers(harVoucher(6301, "20090306", 700));
    TF4YAR2 form;
    form.show();
    form.CEAY->setCurrentIndex(form.CEAY->count() - 1);
    form.ENO->setText(QStringLiteral("001"));
    form.ISLEM->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(bankDebits(), (debitsIn({{3, 17}})));
    EXPECT_TRUE(differences(N).isEmpty()) << differences(N).join('\n').toStdString();
}

} // namespace

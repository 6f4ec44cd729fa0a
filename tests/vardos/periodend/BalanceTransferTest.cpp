#include "platform/db/SqlText.h"
#include "platform/ui/SqlLists.h"
#include "tests/support/Keys.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/BalanceTransfer.h"
#include "vardos/periodend/TF4YAR11.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vardos;

namespace {

constexpr int Y = VoucherCompany::YEAR;

using fmt::Money;
Money tl(double value) { return Money::fromDouble(value); }

// An account's opening amounts: card and slot 0.
struct Opening {
    Money DEVB, DEVA, MBORC, MALCK;
    bool operator==(const Opening&) const = default;
};

void PrintTo(const Opening& o, std::ostream* os)
{
    *os << o.DEVB.sqlText().toStdString() << '/' << o.DEVA.sqlText().toStdString() << " slot0 "
        << o.MBORC.sqlText().toStdString() << '/' << o.MALCK.sqlText().toStdString();
}

// Company 2 is the source database.
class BalanceTransferTest : public TwoCompanyTest {
protected:
    VoucherCompany& current() { return *companies.at(1); }
    QString sourceName() const { return state().DB_KOK + QStringLiteral("002"); }

    // Writes opening amounts into card and slot 0.
    static void setOpening(VoucherCompany& c, qint64 ref, double debit, double credit)
    {
        c.db.exec(QStringLiteral("Update MASTER1 set DEVB=%1, DEVA=%2 where MREF=%3").arg(debit).arg(credit).arg(ref));
        c.db.exec(QStringLiteral("Update MASTER2 set MBORC=%1, MALCK=%2 where M2REF=%3 and M2SIR=0")
                      .arg(debit)
                      .arg(credit)
                      .arg(ref));
    }
    Opening opening(qint64 ref)
    {
        const SlotTotals slot = current().slot(ref, 0);
        return {current().column(ref, QStringLiteral("DEVB")), current().column(ref, QStringLiteral("DEVA")), slot.MBORC,
                slot.MALCK};
    }
    int transfer(BalanceTransfer::Kind kind)
    {
        return BalanceTransfer(current().db, source().db, Y).run(kind);
    }
};

// The closing transfer gives each account the source's one-sided balance at
// the end of last year: opening amounts plus last year's ordinary rows; rows
// of other years and of opening vouchers do not count; equal sides give 0
// and 0 exactly in cents; an account the source lacks ends at zero.
TEST_F(BalanceTransferTest, ClosingTransferWritesLastYearsNetBalance)
{
    VoucherCompany& s = source();
    setOpening(s, s.bank, 100, 0);
    insertRow(s.db, QDate(Y - 1, 3, 1), 301, s.bank, 30, 0);
    insertRow(s.db, QDate(Y - 1, 12, 31), 302, s.bank, 0, 50);
    setOpening(s, s.customer, 0, 0.30);
    insertRow(s.db, QDate(Y - 1, 5, 5), 303, s.customer, 0.10, 0);
    insertRow(s.db, QDate(Y - 1, 6, 6), 304, s.customer, 0.20, 0);
    setOpening(s, s.sales, 0, 200.10);
    insertRow(s.db, QDate(Y, 1, 2), 305, s.sales, 999, 0);
    insertRow(s.db, QDate(Y - 2, 12, 31), 306, s.sales, 999, 0);
    insertRow(s.db, QDate(Y - 1, 1, 1), 1, s.sales, 999, 0, 0, 0, OpeningVoucher);
    s.db.exec(QStringLiteral("Delete from MASTER1 where MREF=%1").arg(s.expense));
    setOpening(current(), current().customer, 5, 5);
    setOpening(current(), current().expense, 12.34, 0);

    EXPECT_EQ(transfer(BalanceTransfer::Closing), 2);

    const struct {
        qint64 ref;
        Opening expected;
    } cases[] = {{current().bank, {tl(80), {}, tl(80), {}}},
                 {current().customer, {}},
                 {current().sales, {{}, tl(200.10), {}, tl(200.10)}},
                 {current().expense, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(opening(c.ref), c.expected) << c.ref;
}

// The opening transfer keeps both sides of the source's opening amounts and
// ignores its voucher rows.
TEST_F(BalanceTransferTest, OpeningTransferKeepsBothSides)
{
    setOpening(source(), source().bank, 100, 40);
    insertRow(source().db, QDate(Y - 1, 3, 1), 301, source().bank, 30, 0);
    EXPECT_EQ(transfer(BalanceTransfer::Opening), 1);
    EXPECT_EQ(opening(current().bank), (Opening{tl(100), tl(40), tl(100), tl(40)}));
}

// Clearing and writing are one transaction: when a write is refused the
// company keeps every opening amount it had.
TEST_F(BalanceTransferTest, FailedTransferKeepsTheOldOpeningAmounts)
{
    setOpening(current(), current().customer, 7, 0);
    setOpening(source(), source().bank, 100, 0);
    current().db.exec(QStringLiteral("Alter table MASTER2 add constraint SMALL check (MBORC < 50)"));
    EXPECT_THROW(transfer(BalanceTransfer::Opening), db::DbError);
    EXPECT_EQ(opening(current().customer), (Opening{tl(7), {}, tl(7), {}}));
}

// A source the transfer cannot use is refused with its reason before
// anything is asked or cleared: no name, the current database in other
// letters, a name that is not plain, a database the server lacks.
TEST_F(BalanceTransferTest, UnusableSourceIsRefusedAndNothingIsCleared)
{
    setOpening(current(), current().bank, 9, 0);
    const struct {
        QString typed;
        QString message;
    } cases[] = {{QStringLiteral("   "), QStringLiteral("KAYNAK  DB   adını giriniz ......   ")},
                 {(state().DB_KOK + QStringLiteral("001")).toLower(),
                  QStringLiteral("KAYNAK  DB = Aktif DB    ( Farklı olması lazım )  ......   ")},
                 {QStringLiteral("x`; drop"), QStringLiteral("KAYNAK  DB  adı yalnız harf, rakam ve alt çizgi içerebilir ......   ")},
                 {state().DB_KOK + QStringLiteral("999"),
                  QStringLiteral("KAYNAK  DB  bulunamadı :  ") + state().DB_KOK + QStringLiteral("999  ......   ")}};
    for (const auto& c : cases) {
        dialogs.clear();
        TF4YAR11 form;
        form.show();
        form.EDB->setText(c.typed);
        form.CB1->setCurrentIndex(5);
        ASSERT_EQ(dialogs.shown().size(), 1) << c.typed;
        EXPECT_EQ(dialogs.shown().first().text, c.message);
        EXPECT_EQ(opening(current().bank), (Opening{tl(9), {}, tl(9), {}})) << c.typed;
    }
}

// The form asks first: "No" leaves the company untouched; "Yes" transfers
// and says so, with the progress box hidden again.
TEST_F(BalanceTransferTest, FormAsksAndTransfersOnYes)
{
    setOpening(current(), current().bank, 9, 0);
    setOpening(source(), source().bank, 100, 40);
    TF4YAR11 form;
    form.show();
    EXPECT_EQ(form.LYIL->text(), QStringLiteral("Aktif Yıl  =  %1").arg(Y));
    form.EDB->setText(QStringLiteral(" ") + sourceName() + QStringLiteral(" "));
    dialogs.answer(false);
    form.CB1->setCurrentIndex(4);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("ACILIS   TRANSFER "));
    EXPECT_EQ(dialogs.shown().first().text,
              QStringLiteral("Dikkat >>   KAYNAK  DB den  ACILIS  bilgileri transfer edilecek ... E,H  ?\n\n Kaynak Db : ")
                  + sourceName() + QStringLiteral("\n\n Aktif   Db : ") + state().DB_KOK + QStringLiteral("001\n\n"));
    EXPECT_EQ(opening(current().bank), (Opening{tl(9), {}, tl(9), {}}));

    dialogs.clear();
    dialogs.answer(true);
    form.CB1->setCurrentIndex(5);
    ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.errors().join('|');
    EXPECT_EQ(dialogs.shown().last().text,
              QStringLiteral("KAYNAK  DB den   >>   KAPANIS  bilgileri transfer edilmiştir ......   "));
    EXPECT_EQ(opening(current().bank), (Opening{tl(60), {}, tl(60), {}}));
    EXPECT_FALSE(form.ESS->isVisible());
    EXPECT_EQ(module.Mcn12.database(), sourceName());
}

// "MASHAR  eski bilgileri sıfırla" only prepares its statement; run, it
// deletes the rows of the years before Y and after Y + 1.
TEST_F(BalanceTransferTest, OldRowsMacroPreparesTheDeletionOutsideTheTwoYears)
{
    for (int year : {Y - 1, Y, Y + 1, Y + 2})
        insertRow(current().db, QDate(year, 6, 1), 301, current().bank, 1, 0);
    TF4YAR11 form;
    form.show();
    form.CB1->setCurrentIndex(3);
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Delete from MASHAR where HYIL<%1 or HYIL>%2").arg(Y).arg(Y + 1));
    EXPECT_EQ(current().count(QStringLiteral("Select Count(*) from MASHAR")), 4);
    keys::press(form.Memo1, Qt::Key_F5);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("İŞLEM  UYGULANDI ...."));
    EXPECT_EQ(current().count(QStringLiteral("Select Count(*) from MASHAR where HYIL in (%1,%2)").arg(Y).arg(Y + 1)), 2);
    EXPECT_EQ(current().count(QStringLiteral("Select Count(*) from MASHAR")), 2);
}

// A statement the server refuses shows its message and no success text;
// an empty box does nothing; Esc leaves.
TEST_F(BalanceTransferTest, RefusedStatementShowsTheServersMessageOnly)
{
    TF4YAR11 form;
    form.show();
    EXPECT_GT(form.lists->LBT->count(), 10);
    form.MEMOUYGULA->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    form.Memo1->setPlainText(QStringLiteral("Update NOSUCHTABLE set A=1"));
    form.MEMOUYGULA->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().first().contains(QStringLiteral("nosuchtable"), Qt::CaseInsensitive))
        << dialogs.errors().first();
    keys::press(form.Memo1, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

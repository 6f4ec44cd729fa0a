#include "tests/vardos/vouchers/VoucherFormTest.h"
#include "platform/report/PageOutput.h"
#include "vardos/core/TFM.h"
#include "vardos/vouchers/PeriodTotals.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/TF4FIS2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace voucherform;
using vardos::TF4FIS2;
using vardos::VoucherLineGrid;

// Saved vouchers of March 2009 are opened in the update form as a person
// does: the month, the number, Enter.
class UpdateForm : public VoucherFormTest {
protected:
    void run(const std::function<void(TF4FIS2&)>& script) { runForm<TF4FIS2>(QStringLiteral("TF4FIS2"), script); }

    // A saved voucher of the day in March.
    void save(int day, int number, int kind, const QVector<vardos::VoucherLine>& lines)
    {
        const vardos::StoreResult r = company->store().saveNew(QDate(YEAR, 3, day), number, kind, lines);
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(r.number, number);
    }
    void journal(int day, int number, double amount)
    {
        save(day, number, vardos::Mahsup, {company->line(company->bank, amount, 0), company->line(company->customer, 0, amount)});
    }
    qint64 workLines() { return listCount(QStringLiteral("Select count(*) from GECFGUN01")); }
    // Every period total equals what the voucher rows add up to.
    void expectTotalsMatchRows()
    {
        EXPECT_EQ(vardos::totalsDifferences(vardos::totalsFromRows(company->db, YEAR), vardos::storedTotals(company->db)),
                  QStringList());
    }
    qint64 fingerprint() { return count(QStringLiteral("Select SUM(HINC*100+HBORC*7+HALCK*3+HSIR) from MASHAR")); }
    qint64 totalsFingerprint() { return count(QStringLiteral("Select SUM(M2REF*M2SIR+MBORC*7+MALCK*3) from MASTER2")); }
};

void find(TF4FIS2& f, int number, const QString& month = QStringLiteral("03.2009"))
{
    f.CME1->setCurrentIndex(f.CME1->findText(month));
    f.MNO->setFocus();
    f.MNO->clear();
    keys::type(f.MNO, QString::number(number));
    keys::press(f.MNO, Qt::Key_Return);
}

void saveAnswer(TF4FIS2& f, Qt::Key key = Qt::Key_E)
{
    press(f, Qt::Key_F5);
    keys::press(f.MTBAK, key);
}

// A list opens the form on a voucher: the month box follows the date, the
// voucher opens at once, and leaving hands 0 back to the list.
TEST_F(UpdateForm, HandedOverVoucherOpensAtOnceAndLeavesWithModeZero)
{
    journal(5, 5301, 100);
    vardos::ProgramState& s = vardos::state();
    s.GECIS_KODU = 20;
    s.GECIS_FIS_NO = 5301;
    s.GECIS_FIS_TARIHI = QStringLiteral("05.03.2009");
    run([&](TF4FIS2& f) {
        EXPECT_EQ(f.CME1->currentText(), QStringLiteral("03.2009"));
        EXPECT_TRUE(f.voucherOpen());
        EXPECT_FALSE(f.FISGIR->isVisibleTo(&f));
        EXPECT_EQ(f.ME1->text(), QStringLiteral("05.03.2009"));
        EXPECT_EQ(f.grid->Tg.recordCount(), 2);
        EXPECT_EQ(s.GECIS_KODU, 0);
        keys::press(f.ME1, Qt::Key_Escape);
    });
    EXPECT_EQ(s.FIS_MODU, 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
}

// From the entry form: Esc in the month box leaves both forms; F10 comes
// back to the entry form, which is reset and stays open.
TEST_F(UpdateForm, EntryFormIsLeftByEscAndResetByF10)
{
    for (const bool escape : {true, false}) {
        scripts.on(QStringLiteral("TF4FIS2"), [&](QDialog& d) {
            auto& f = static_cast<TF4FIS2&>(d);
            EXPECT_EQ(vardos::state().FIS_MODU, 2);
            keys::press(f.CME1, escape ? Qt::Key_Escape : Qt::Key_F10);
            EXPECT_EQ(vardos::state().FIS_MODU, escape ? 99999 : 1);
        });
        bool entryLeft = false;
        runForm<vardos::TF4FIS1>(QStringLiteral("TF4FIS1"), [&](vardos::TF4FIS1& f) {
            f.ME1->setFocus();
            keys::press(f.ME1, Qt::Key_F10);
            entryLeft = f.result() == QDialog::Rejected && !f.isVisible();
            if (!escape) {
                EXPECT_FALSE(f.active());
                EXPECT_TRUE(f.GUNCX->isVisibleTo(&f));
            }
        });
        EXPECT_EQ(entryLeft, escape);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
}

// A receipt read: its cash line stays out of the grid and follows the
// corrected credit; every period total still equals the rows.
TEST_F(UpdateForm, ReceiptCorrectionMovesItsCashLine)
{
    save(9, 9101, vardos::Tahsil, {company->line(company->bank, 0, 100)});
    run([&](TF4FIS2& f) {
        find(f, 9101);
        ASSERT_TRUE(f.voucherOpen());
        EXPECT_EQ(f.grid->Tg.recordCount(), 1);
        EXPECT_TRUE(f.grid->debitHeading->text().isEmpty());
        EXPECT_EQ(f.LFTIP->text(), QStringLiteral("[ Tahsil ]"));
        EXPECT_EQ(f.LIS->text(), QStringLiteral("Okunan :   1   "));
        f.grid->DG->selectColumn(VoucherLineGrid::CALCK);
        cell(f, QStringLiteral("120"));
        saveAnswer(f);
        EXPECT_FALSE(f.voucherOpen());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=9101 and HSIR=1 and HBORC=120 and HESREF=%1")
                        .arg(company->cash)), 1);
    EXPECT_EQ(company->slot(company->bank, 3).MALCK, fmt::Money::fromCents(12000));
    expectTotalsMatchRows();
    EXPECT_EQ(workLines(), 0);
}

// New lines follow the largest line number read, one number left free.
TEST_F(UpdateForm, NewLineFollowsTheLargestLineRead)
{
    save(5, 5301, vardos::Mahsup,
         {company->line(company->bank, 10, 0), company->line(company->bank, 20, 0), company->line(company->bank, 30, 0),
          company->line(company->customer, 0, 60)});
    run([&](TF4FIS2& f) {
        find(f, 5301);
        f.grid->Tg.last();
        press(f, Qt::Key_Down);
        cell(f, QStringLiteral("102"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        cell(f);
        cell(f, QStringLiteral("Yeni"));
        saveAnswer(f);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5301 and HSIR=25 and HAC='Yeni'")), 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5301")), 5);
}

// Every line of a receipt deleted in the grid: its rows, the cash line
// included, are reversed and gone.
TEST_F(UpdateForm, ReceiptWithEveryLineDeletedIsGone)
{
    save(9, 9101, vardos::Tahsil, {company->line(company->bank, 0, 40), company->line(company->customer, 0, 60)});
    run([&](TF4FIS2& f) {
        find(f, 9101);
        for (int i = 0; i < 2; ++i) {
            press(f, Qt::Key_F8);
            keys::press(f.MTBAK, Qt::Key_E);
        }
        EXPECT_EQ(f.removedKeys().size(), 2);
        saveAnswer(f);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 0);
    EXPECT_EQ(company->slot(company->cash, 3), vardos::SlotTotals());
    EXPECT_EQ(company->slot(company->customer, 3), vardos::SlotTotals());
    expectTotalsMatchRows();
}

// A number not in the month says so; number 0 lists the month: one
// voucher one row, several a blank row and the red total row, " ??" on a
// voucher whose TL rows do not balance.
TEST_F(UpdateForm, NumberZeroListsTheMonthAndAnUnknownNumberIsNotFound)
{
    journal(5, 5301, 100);
    run([&](TF4FIS2& f) {
        find(f, 99);
        EXPECT_FALSE(f.voucherOpen());
        find(f, 0);
        EXPECT_TRUE(f.listShown());
        EXPECT_EQ(f.Qfgen.recordCount(), 1);
        keys::press(f.DGF, Qt::Key_Escape);
        EXPECT_FALSE(f.listShown());
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("FİŞ  bulunamadı .........  ")});

    journal(6, 6301, 50);
    company->db.exec(QStringLiteral("Update MASHAR set HALCK=40 where HFIS=6301 and HALCK=50"));
    run([&](TF4FIS2& f) {
        find(f, 0);
        ASSERT_EQ(f.Qfgen.recordCount(), 4);
        const auto at = [&](int row, const char* field) { return f.Qfgen.value(row, f.Qfgen.fieldIndex(QLatin1String(field))); };
        EXPECT_EQ(at(0, "FACX2").toString(), QStringLiteral("05.03.2009"));
        EXPECT_EQ(at(0, "FACX3").toString(), QString());
        EXPECT_EQ(at(1, "FACX3").toString(), QStringLiteral(" ??"));
        EXPECT_EQ(at(2, "FSNO").toInt(), 0);
        EXPECT_EQ(at(3, "FSIR").toInt(), 60);
        EXPECT_EQ(at(3, "FACX1").toString(), QStringLiteral("                         T O P L A M  :"));
        EXPECT_EQ(at(3, "FBORC").toDouble(), 150.0);
        EXPECT_EQ(at(3, "FALCK").toDouble(), 140.0);
        EXPECT_EQ(at(3, "FACX3").toString(), QStringLiteral(" ??"));
        // Enter on a voucher's row opens it.
        f.Qfgen.moveTo(1);
        keys::press(f.DGF, Qt::Key_Return);
        EXPECT_TRUE(f.voucherOpen());
        EXPECT_EQ(f.MNO->text(), QStringLiteral("06301"));
    });
}

// Deleting a voucher with F10 in the cancel code opens the next one: the
// deleted number is no longer listed, so the second of the month opens.
TEST_F(UpdateForm, DeletingWithF10OpensTheSecondVoucherOfTheMonth)
{
    journal(5, 5301, 10);
    journal(5, 5302, 20);
    journal(5, 5303, 30);
    run([&](TF4FIS2& f) {
        find(f, 5302);
        press(f, Qt::Key_F9);
        keys::press(f.MTBAK, Qt::Key_E);
        keys::type(f.EIPYET, QStringLiteral("aa"));
        keys::press(f.EIPYET, Qt::Key_F10);
        EXPECT_TRUE(f.voucherOpen());
        EXPECT_EQ(f.MNO->text(), QStringLiteral("05303"));
    });
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5302")), 0);
    EXPECT_EQ(company->slot(company->bank, 3).MBORC, fmt::Money::fromCents(4000));
    expectTotalsMatchRows();
}

// The check looks at the lines as they will be stored: the credit still
// being typed is posted before it, so 100 against 120 is refused.
TEST_F(UpdateForm, CreditStillBeingTypedIsCheckedBeforeSaving)
{
    journal(5, 5301, 100);
    const qint64 before = fingerprint();
    run([&](TF4FIS2& f) {
        find(f, 5301);
        f.grid->Tg.last();
        f.grid->DG->selectColumn(VoucherLineGrid::CALCK);
        keys::type(f.grid->DG, QStringLiteral("1"));
        ASSERT_NE(f.grid->DG->editor(), nullptr);
        keys::type(f.grid->DG->editor(), QStringLiteral("20"));
        keys::press(f.grid->DG->editor(), Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
        EXPECT_TRUE(f.voucherOpen());
    });
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("!!    BORÇ,  ALACAK   EŞİT DEĞİL  ....\r\n\r\n BORÇ    : 100.00\r\n"
                                                       " ALACAK : 120.00\r\n BAKİYE  : 20.00"));
    EXPECT_EQ(fingerprint(), before);
}

// A read line with an amount whose account is no longer a posting account
// is refused at F5, not dropped from the voucher.
TEST_F(UpdateForm, LineWhoseAccountIsGoneIsRefused)
{
    journal(5, 5301, 100);
    company->db.exec(QStringLiteral("Update MASTER1 set MTIP9=3 where MREF=%1").arg(company->customer));
    const qint64 before = fingerprint();
    run([&](TF4FIS2& f) {
        find(f, 5301);
        f.grid->Tg.last();
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GHVY")), 0);
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
    });
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("!!    HESAP  KODU  GEÇERSİZ  SATIR  VAR  ....")))
        << dialogs.texts().join('|');
    EXPECT_EQ(fingerprint(), before);
}

// The server refuses in the middle of a correction: the stored voucher
// and its totals stay exactly as before, the corrected lines stay typed.
TEST_F(UpdateForm, ServerRefusalLeavesTheStoredVoucherAsItWas)
{
    save(9, 9101, vardos::Tahsil, {company->line(company->bank, 0, 100)});
    const qint64 rows = fingerprint(), totals = totalsFingerprint();
    run([&](TF4FIS2& f) {
        find(f, 9101);
        f.grid->DG->selectColumn(VoucherLineGrid::CALCK);
        cell(f, QStringLiteral("120"));
        company->db.exec(QStringLiteral("Rename table MASTER2 to MASTER2X"));
        saveAnswer(f);
        company->db.exec(QStringLiteral("Rename table MASTER2X to MASTER2"));
        EXPECT_TRUE(f.voucherOpen());
        EXPECT_EQ(workLines(), 1);
        EXPECT_EQ(f.grid->lines().value(0).GALCK, fmt::Money::fromCents(12000));
    });
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ....")));
    EXPECT_EQ(fingerprint(), rows);
    EXPECT_EQ(totalsFingerprint(), totals);
}

// F4 asks to abandon the changes; E leaves the stored voucher untouched.
TEST_F(UpdateForm, DiscardLeavesTheStoredVoucherUntouched)
{
    journal(5, 5301, 100);
    const qint64 before = fingerprint();
    run([&](TF4FIS2& f) {
        find(f, 5301);
        f.grid->DG->selectColumn(VoucherLineGrid::CBORC);
        cell(f, QStringLiteral("70"));
        press(f, Qt::Key_F4);
        EXPECT_EQ(f.panelMode(), 2);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_FALSE(f.voucherOpen());
    });
    EXPECT_EQ(fingerprint(), before);
}

// F2 in the month list prints the marked vouchers one by one straight to
// the printer, without preview, then lists the month again without marks.
TEST_F(UpdateForm, BulkPrintPrintsTheMarkedVouchers)
{
    vardos::TFM host;
    vardos::setFM(&host);
    for (int n : {5301, 5302, 5303, 5304})
        journal(5, n, 10);
    report::CapturedPrints printer;
    run([&](TF4FIS2& f) {
        find(f, 0);
        for (int row : {1, 3}) {
            f.Qfgen.moveTo(row);
            f.Qfgen.edit();
            f.Qfgen.setValue(QStringLiteral("FACX4"), QStringLiteral("x"));
            f.Qfgen.post();
        }
        keys::press(f.DGF, Qt::Key_F2);
        EXPECT_TRUE(f.listShown());
        EXPECT_EQ(listCount(QStringLiteral("Select count(*) from GECFLIS01 where FACX4<>''")), 0);
        EXPECT_EQ(workLines(), 0);
    });
    vardos::setFM(nullptr);
    ASSERT_EQ(printer.jobs().size(), 2);
    EXPECT_TRUE(printer.jobs()[0].model.pages.value(0).find(QStringLiteral("05302")));
    EXPECT_TRUE(printer.jobs()[1].model.pages.value(0).find(QStringLiteral("05304")));
    EXPECT_EQ(scripts.shown().count(QStringLiteral("QPrintPreviewDialog")), 0);
}

// A code naming a counterparty card is no posting account: the look-up does
// not find it, so the line is not marked for posting, its amount is refused
// at F5 with the line named, and no row or total changes.
TEST_F(UpdateForm, LineOnACounterpartyCardIsRefused)
{
    journal(5, 5301, 100);
    const qint64 rows = fingerprint(), totals = totalsFingerprint();
    run([&](TF4FIS2& f) {
        find(f, 5301);
        f.grid->Tg.last();
        f.grid->DG->selectColumn(VoucherLineGrid::CM11);
        for (const char* code : {"1", "1", "0"})   // TL.001.00001.000000, the card "Z1"
            cell(f, QString::fromLatin1(code));
        EXPECT_EQ(f.grid->Lhad->text(), QStringLiteral("[  Hesap Tanımlı Değil ]"));
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GHVY")), 0);
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
        EXPECT_TRUE(f.voucherOpen());
    });
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("HESAP AÇMAK İSTERMİSİNİZ ?"));
    EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("!!    HESAP  KODU  GEÇERSİZ  SATIR  VAR  ....\r\n\r\n SATIR    : 2\r\n"
                                                       " AÇIKLAMA : \r\n BORÇ    : 0\r\n ALACAK : 100.00"));
    EXPECT_EQ(fingerprint(), rows);
    EXPECT_EQ(totalsFingerprint(), totals);
    EXPECT_EQ(company->slot(company->cards.first(), 3), vardos::SlotTotals());
}

// The update form's date is the voucher's own: shown as read, not typed
// into, and every row saved, a new line's too, keeps it.
TEST_F(UpdateForm, CorrectionIsStoredUnderTheDateShown)
{
    journal(5, 5301, 100);
    run([&](TF4FIS2& f) {
        find(f, 5301);
        EXPECT_EQ(f.ME1->text(), QStringLiteral("05.03.2009"));
        keys::type(f.ME1, QStringLiteral("08"));
        EXPECT_EQ(f.ME1->text(), QStringLiteral("05.03.2009"));
        f.grid->Tg.last();
        press(f, Qt::Key_Down);
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("20"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("20"));
        saveAnswer(f);
        EXPECT_FALSE(f.voucherOpen());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|');
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5301")), 4);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5301 and HTAR='2009-03-05' and HAY=3 and HGUN=5")), 4);
}

} // namespace

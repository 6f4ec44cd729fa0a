#include "platform/db/LongRun.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ResultGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/vouchers/EntryFormFixture.h"
#include "vardos/accounts/TF4TAN3.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/TF4FIS1.h"
#include "vardos/vouchers/VatSummaryPanel.h"
#include "vardos/vouchers/VoucherCopyPanel.h"
#include "vardos/vouchers/VoucherLineGrid.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>

namespace {

using vardos::TF4FIS1;
using vardos::VoucherLineGrid;

// A date of the next month asks before the working month advances; one
// further ahead, or outside the period, is refused.
TEST_F(EntryForm, DatesAdvanceTheWorkingMonthOneMonthAtATime)
{
    struct Case {
        QString date;
        bool yes;
        QString shown;
        int month;
        bool accepted;
    };
    const QList<Case> cases{
        {"15.04.2009", false, "Yeni Aya Geçiyorsunuz. Onaylıyormusunuz   ?", 3, false},
        {"15.04.2009", true, "Yeni Aya Geçiyorsunuz. Onaylıyormusunuz   ?", 4, true},
        {"15.06.2009", false, "Sonraki Tarihlere Kademeli Geçiniz .....  İşlem Tarih: 2009.06    Artı Tarih: 2009.05", 4, false},
        {"31.12.2008", false, "TARİH,  Dönem Limiti Dışındadır ....", 4, false},
        {"10.02.2009", false, {}, 4, true},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answer(c.yes);
        run([&](TF4FIS1& f) {
            f.ME1->setFocus();
            keys::type(f.ME1, c.date);
            keys::press(f.ME1, Qt::Key_Return);
            EXPECT_EQ(f.dateAccepted(), c.accepted) << c.date.toStdString();
        });
        EXPECT_EQ(dialogs.texts().value(0), c.shown) << c.date.toStdString();
        EXPECT_EQ(count(QStringLiteral("Select PRSAY from PARAM1")), c.month) << c.date.toStdString();
    }
}

// The proposal follows the numbers saved that day; F1 walks the kinds; a
// short number is padded and opens the voucher.
TEST_F(EntryForm, KindsProposeTheNextNumberOfTheDay)
{
    for (int n : {9301, 9302})
        ASSERT_TRUE(company->store().saveNew(QDate(YEAR, 3, 9), n, vardos::Mahsup,
                                             {company->line(company->bank, 10, 0), company->line(company->sales, 0, 10)}).ok);
    run([](TF4FIS1& f) {
        f.ME1->setFocus();
        keys::type(f.ME1, QStringLiteral("9"));
        keys::press(f.ME1, Qt::Key_Return);
        EXPECT_EQ(f.ME1->text(), QStringLiteral("09.03.2009"));
        EXPECT_EQ(f.MNO->text(), QStringLiteral("09303"));
        EXPECT_TRUE(f.RBUT1->isChecked());
        const QList<QPair<int, QString>> walk{{vardos::Tahsil, "09101"}, {vardos::Tediye, "09201"}, {vardos::Mahsup, "09303"}};
        for (const auto& [kind, number] : walk) {
            keys::press(f.MNO, Qt::Key_F1);
            EXPECT_EQ(f.kind(), kind);
            EXPECT_EQ(f.MNO->text(), number);
        }
        f.MNO->clear();
        keys::type(f.MNO, QStringLiteral("12"));
        keys::press(f.MNO, Qt::Key_Return);
        EXPECT_EQ(f.MNO->text(), QStringLiteral("00012"));
        EXPECT_TRUE(f.active());
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CM11);
        EXPECT_FALSE(f.CIKX->isVisible());
    });
    EXPECT_EQ(marker(), 12);
}

// The cash receipt: typed credits numbered from 20, the cash line 1 debits
// the cash account with their sum; totals of March follow; the form is
// reset and the work table and marker emptied.
TEST_F(EntryForm, CashReceiptIsSavedWithItsCashLine)
{
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"), 1);
        EXPECT_EQ(f.cashSide(), vardos::Tahsil);
        EXPECT_TRUE(f.grid->debitHeading->text().isEmpty());
        typeLine(f, "102", "1", "1", QStringLiteral("Tahsilat bir"), {}, QStringLiteral("40"));
        typeLine(f, "102", "1", "1", QStringLiteral("Tahsilat iki"), {}, QStringLiteral("60"));
        EXPECT_EQ(f.MTB->text(), QStringLiteral("100,00"));
        EXPECT_EQ(f.MTBAK->text(), QString());
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 1);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_FALSE(f.active());
        EXPECT_TRUE(f.MNO->text().isEmpty());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=9101 and HTIP1=1 and HAY=3")), 3);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=20 and HALCK=40 and HAC='Tahsilat bir'")), 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=21 and HALCK=60")), 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=1 and HBORC=100 and HESREF=%1").arg(company->cash)), 1);
    EXPECT_EQ(company->slot(company->cash, 3).MBORC, fmt::Money::fromCents(10000));
    EXPECT_EQ(company->slot(company->bank, 3).MALCK, fmt::Money::fromCents(10000));
    EXPECT_EQ(workLines(), 0);
    EXPECT_EQ(marker(), 0);
}

// F5 checks the rows as stored: the receipt's cash line takes the credits,
// so a typed debit unbalances it. Nothing is written.
TEST_F(EntryForm, UnbalancedReceiptIsRefusedWithItsTotals)
{
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"), 1);
        typeLine(f, "102", "1", "1", QStringLiteral("Alacak"), {}, QStringLiteral("100"));
        // The walk keeps a receipt's typed lines off the debit column: Esc
        // in the credit column comes straight back to it.
        press(f, Qt::Key_Up);
        f.grid->DG->selectColumn(VoucherLineGrid::CALCK);
        press(f, Qt::Key_Escape);
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CALCK);
        // A debit reaches a receipt only through lines the grid adds (F7).
        f.grid->Tg.edit();
        f.grid->Tg.setValue(QStringLiteral("GBORC"), 50.0);
        f.grid->Tg.post();
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
    });
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("!!    BORÇ,  ALACAK   EŞİT DEĞİL  ....\r\n\r\n BORÇ    : 150.00\r\n"
                                                       " ALACAK : 100.00\r\n BAKİYE  : 50.00"));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 0);
    EXPECT_EQ(workLines(), 1);
}

// An amount past what an amount column holds to the cent is refused in
// its cell, naming the column: eighteen nines on both sides of a journal
// voucher were once saved, stored as 0 and posted as -9.2e16. The cell's
// keys take no letters; what an editor hands over is refused all the same.
TEST_F(EntryForm, AmountBeyondWhatItsColumnHoldsIsRefusedInItsCell)
{
    const QString range = QStringLiteral("sınırların dışında; -9.999.999.999.999,99 ile 9.999.999.999.999,99 arasında olmalı.");
    struct Case {
        QString text;
        bool typed; // by keys, or handed over by the editor as it is
        QString refusal;
    };
    const QList<Case> cases{
        {"999999999999999999", true, "BORÇ: '999999999999999999' " + range},
        {"99999999999999999999", true, "BORÇ: '99999999999999999999' " + range},
        {"inf", false, QStringLiteral("BORÇ: 'inf' geçerli bir sayı değil.")},
        {"nan", false, QStringLiteral("BORÇ: 'nan' geçerli bir sayı değil.")},
        {"1e300", false, QStringLiteral("BORÇ: '1e300' geçerli bir sayı değil.")},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answer(true); // closing the form
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("09.03.2009"));
            for (const QString& typed : {QStringLiteral("102"), QStringLiteral("1"), QStringLiteral("1"), QString(),
                                         QStringLiteral("Banka")})
                cell(f, typed);
            ui::DataGrid* dg = f.grid->DG;
            ASSERT_EQ(dg->currentColumn(), VoucherLineGrid::CBORC);
            if (c.typed) {
                cell(f, c.text);
            } else {
                keys::type(dg, QStringLiteral("1"));
                ASSERT_NE(dg->editor(), nullptr);
                dg->editor()->setText(c.text);
                keys::press(dg->editor(), Qt::Key_Return);
            }
            EXPECT_EQ(dialogs.errors(), QStringList{c.refusal}) << c.text.toStdString();
            EXPECT_EQ(dg->currentColumn(), VoucherLineGrid::CBORC) << c.text.toStdString();
            EXPECT_EQ(f.grid->Tg.value(QStringLiteral("GBORC")).toDouble(), 0.0) << c.text.toStdString();
            f.close();
        });
        EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 0) << c.text.toStdString();
        EXPECT_EQ(count(QStringLiteral("Select count(*) from MASTER2 where MBORC<>0 or MALCK<>0")), 0) << c.text.toStdString();
        EXPECT_EQ(listCount(QStringLiteral("Select count(*) from GECFGIR01 where GBORC<>0 or GALCK<>0")), 0)
            << c.text.toStdString();
    }
}

// A number taken meanwhile (another terminal saved it) moves on to the
// first free one and says so.
TEST_F(EntryForm, TakenNumberIsSavedAsTheNextFree)
{
    for (int n : {5301, 5302})
        ASSERT_TRUE(company->store().saveNew(QDate(YEAR, 3, 5), n, vardos::Mahsup,
                                             {company->line(company->bank, 10, 0), company->line(company->sales, 0, 10)}).ok);
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("05.03.2009"), 0, QStringLiteral("05301"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("250"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("250"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("FİŞ KAYIT NO :  5303 olarak Kaydedildi ....")});
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5303 and HTIP2=1")), 2);
    EXPECT_EQ(company->slot(company->customer, 3).MALCK, fmt::Money::fromCents(25000));
}

// Per-line VAT of a sale account with a link: computed once when the net
// column is left, by the mode letter; F9 clears it so it is computed again.
TEST_F(EntryForm, LineVatIsComputedByModeAndRate)
{
    struct Case {
        int vatMode;
        int m13;
        QString amount;
        qint64 net, base, tax;   // cents
    };
    const QList<Case> cases{{1, 5, "100", 10000, 10000, 1800}, {2, 5, "118", 10000, 11800, 1800}, {2, 6, "100", 9259, 10000, 741}};
    for (const Case& c : cases) {
        vardos::state().KDV_MODU = c.vatMode;
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("09.03.2009"));
            cell(f, QStringLiteral("600"));
            cell(f, QStringLiteral("1"));
            cell(f, QString::number(c.m13));
            cell(f);   // document number
            cell(f, QStringLiteral("Satış"));
            EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBELKOD);
            cell(f);   // no counterparty
            cell(f);   // document date: the voucher date
            EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GBELTARX")), QStringLiteral("09.03.2009"));
            EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CTUT);
            cell(f, c.amount);
            const auto cents = [&](const char* field) {
                return fmt::Money::fromDouble(f.grid->Tg.value(QLatin1String(field)).toDouble()).cents();
            };
            EXPECT_EQ(cents("GTUT"), c.net) << c.amount.toStdString();
            EXPECT_EQ(cents("GMAT"), c.base);
            EXPECT_EQ(cents("GKDVT"), c.tax);
            // F9 in the rate column clears the VAT; a new amount is computed again.
            press(f, Qt::Key_F9);
            EXPECT_EQ(cents("GKDVT"), 0);
            EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CKOR);
            cell(f, QStringLiteral("18"));
            press(f, Qt::Key_Left);
            press(f, Qt::Key_Left);
            EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CTUT);
            cell(f, QStringLiteral("200"));
            EXPECT_EQ(cents("GKDVT"), c.vatMode == 1 ? 3600 : 3051);
        });
    }
}

// The account look-up: an unknown code offers the account card and is
// looked up again; an empty code on the first line is refused.
TEST_F(EntryForm, UnknownAccountOffersTheCardAndLooksUpAgain)
{
    vardos::state().FIS_MODU = 1;   // as the main menu opens the form
    scripts.on(QStringLiteral("TF4TAN3"), [](QDialog& d) {
        EXPECT_EQ(static_cast<vardos::TF4TAN3&>(d).E11->text(), QStringLiteral("601"));
    });
    dialogs.answer(true);
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        cell(f);
        cell(f);
        cell(f);
        EXPECT_EQ(f.grid->Lhad->text(), QStringLiteral("[  Hesap Kodunu Boş Geçmeyin ]"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CM11);
        cell(f, QStringLiteral("601"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        EXPECT_EQ(f.grid->Lhad->text(), QStringLiteral("[  Hesap Tanımlı Değil ]"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CM11);
        // The card made the account meanwhile: leaving the code finds it.
        company->addAccount(QStringLiteral("TL"), 601, 1, 1, QStringLiteral("Yurtdışı Satışlar"));
        cell(f);
        cell(f);
        cell(f);
        EXPECT_EQ(f.grid->Lhad->text(), QStringLiteral("Yurtdışı Satışlar"));
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.601.00001.000001"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBELNO);
    });
    EXPECT_EQ(dialogs.shown().value(0).text, QStringLiteral("HESAP AÇMAK İSTERMİSİNİZ ?"));
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("HESAP AÇ"));
    EXPECT_EQ(scripts.shown(), (QStringList{"TF4FIS1", "TF4TAN3"}));
}

// "+" numbers the description from the line above, F10 the document number;
// an empty main code takes the account above.
TEST_F(EntryForm, LinesAreNumberedFromTheLineAbove)
{
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        cell(f, QStringLiteral("102"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("12/A"));
        cell(f, QStringLiteral("12 nolu fatura"));
        cell(f, QStringLiteral("10"));
        cell(f);
        cell(f);             // main code 0: the account above
        cell(f);
        cell(f, QStringLiteral("1"));
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM11")), 102);
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.102.00001.000001"));
        press(f, Qt::Key_F10);
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GBELNO")), QStringLiteral("13/A"));
        cell(f);
        cell(f, QStringLiteral("+"));
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GAC")), QStringLiteral("13 nolu fatura"));
    });
}

// The plain numbering rules, by cases.
TEST(LineRules, NumberingFromTheLineAbove)
{
    EXPECT_EQ(vardos::stepFromAbove("+", "12 nolu"), QStringLiteral("13 nolu    "));
    EXPECT_EQ(vardos::stepFromAbove("-", "12 nolu"), QStringLiteral("11 nolu    "));
    EXPECT_EQ(vardos::stepFromAbove("+", "nolu 12"), QStringLiteral("+"));
    EXPECT_EQ(vardos::nextDocumentNumber("4711", "x"), QStringLiteral("4712"));
    EXPECT_EQ(vardos::nextDocumentNumber("12/A", "x"), QStringLiteral("13/A"));
    EXPECT_EQ(vardos::nextDocumentNumber("A12", "x"), QStringLiteral("x"));
    EXPECT_EQ(vardos::nameSuffix("Ödeme *", "Banka"), QStringLiteral("Ödeme  Banka"));
    EXPECT_EQ(vardos::nameSuffix("*", "Banka"), QStringLiteral(" Banka"));
    EXPECT_EQ(vardos::completeDescription("Kir", "Kira ödemesi"), QStringLiteral("Kira ödemesi"));
    EXPECT_EQ(vardos::completeDescription("Kira ödemesi Mart", "Kira"), QStringLiteral("Kira ödemesi Mart"));
}

// Closing the window with an open voucher keeps it; the next opening
// restores it with the warning and it can be saved.
TEST_F(EntryForm, InterruptedVoucherIsResumed)
{
    dialogs.answer(true);   // leave the form
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"), 2);
        typeLine(f, "102", "1", "1", QStringLiteral("Ödeme"), QStringLiteral("75"), {});
        f.close();
    });
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("FİŞ  GİRİŞİ   Formundan Çıkıyorsunuz ...?"));
    EXPECT_EQ(marker(), 9201);
    dialogs.clear();
    run([](TF4FIS1& f) {
        EXPECT_TRUE(f.active());
        EXPECT_EQ(f.ME1->text(), QStringLiteral("09.03.2009"));
        EXPECT_EQ(f.MNO->text(), QStringLiteral("09201"));
        EXPECT_EQ(f.kind(), vardos::Tediye);
        EXPECT_TRUE(f.RBUT3->isChecked());
        EXPECT_EQ(f.cashSide(), vardos::Tediye);
        EXPECT_TRUE(f.grid->creditHeading->text().isEmpty());
        EXPECT_EQ(f.MTB->text(), QStringLiteral("75,00"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
    });
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral(" !! .... UYARI  : \r\n\r\nTARİH  : 09.03.2009    Fiş No : 09201\r\n\r\n"
                                                       "FİŞ YARIM KALMIŞTIR. LÜTFEN DEVAM EDİNİZ ..."));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=9201 and HTIP1=2")), 2);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=1 and HALCK=75")), 1);
    EXPECT_EQ(marker(), 0);
}

// A resumed voucher whose date is now refused keeps its lines, number and
// kind; F5 refuses until a new date is accepted; no row gets a wrong date.
TEST_F(EntryForm, ResumedVoucherWithRefusedDateWaitsForANewDate)
{
    dialogs.answer(true);
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
        f.close();
    });
    admin().exec(QStringLiteral("Update %1MUHLIS.GECFVAR01 set FTAR='15.06.2009' where FSIR=1").arg(prefix));
    dialogs.clear();
    run([](TF4FIS1& f) {
        EXPECT_TRUE(f.active());
        EXPECT_FALSE(f.dateAccepted());
        EXPECT_EQ(f.MNO->text(), QStringLiteral("09301"));
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
        EXPECT_TRUE(f.ME1->hasFocus());
        f.ME1->clear();
        keys::type(f.ME1, QStringLiteral("20.03.2009"));
        keys::press(f.ME1, Qt::Key_Return);
        EXPECT_TRUE(f.dateAccepted());
        EXPECT_EQ(f.MNO->text(), QStringLiteral("09301"));
        EXPECT_EQ(f.kind(), vardos::Mahsup);
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
    });
    const QStringList shown = dialogs.texts();
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Sonraki Tarihlere Kademeli Geçiniz"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("FİŞ YARIM KALMIŞTIR")));
    EXPECT_EQ(shown[2], QStringLiteral("FİŞ  TARİHİ  KABUL  EDİLMEDİ  ....\r\n\r\nLütfen fiş tarihini yeniden giriniz."));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=9301 and HTAR='2009-03-20' and HGUN=20")), 2);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 2);
}

// A server refusal in the middle of the save stores nothing; the lines stay
// in the work table and a second save writes the voucher once.
TEST_F(EntryForm, ServerRefusalMidSaveKeepsEveryLine)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
        company->db.exec(QStringLiteral("Rename table MASTER2 to MASTER2X"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_TRUE(f.active());
        EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 0);
        // The two typed lines; the blank line the last Enter opened stays unstored.
        EXPECT_EQ(workLines(), 2);
        EXPECT_EQ(marker(), 9301);
        company->db.exec(QStringLiteral("Rename table MASTER2X to MASTER2"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_FALSE(f.active());
    });
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ....")));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 2);
    EXPECT_EQ(company->slot(company->bank, 3).MBORC, fmt::Money::fromCents(3000));
}

// The saved voucher and the end of its resume marker land together: a save
// whose clean-up cannot be written (the marker row, or the typed lines
// emptied after the marker, held by another connection) stores nothing, so
// the form is never left to resume, and save a second time, a voucher
// already in the books.
TEST_F(EntryForm, SavedVoucherNeverLeavesItsResumeMarkerBehind)
{
    struct Case {
        const char* held;
        QString date;
        int number;
    };
    const Case cases[] = {
        {"Select * from GECFVAR01 where FSIR=1 for update", QStringLiteral("09.03.2009"), 9301},
        {"Select * from GECFGIR01 for update", QStringLiteral("10.03.2009"), 10301},
    };
    db::Connection holder;
    holder.pointAt(prefix + QStringLiteral("MUHLIS"), vardos::state().serverLogin());
    for (const Case& c : cases) {
        const QString saved = QStringLiteral("Select count(*) from MASHAR where HFIS=%1").arg(c.number);
        dialogs.clear();
        run([&](TF4FIS1& f) {
            for (db::Connection* conn : {&vardos::DM().Mcn1, &vardos::DM().Mcn3})
                conn->exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
            openVoucher(f, c.date);
            typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
            typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
            {
                db::Transaction held(holder);
                holder.exec(QString::fromLatin1(c.held));
                press(f, Qt::Key_F5);
                keys::press(f.MTBAK, Qt::Key_E);
            }
            EXPECT_EQ(count(saved), 0) << c.held;
            EXPECT_EQ(marker(), c.number) << c.held;
            EXPECT_EQ(workLines(), 2) << c.held;
            EXPECT_TRUE(f.active()) << c.held;
            press(f, Qt::Key_F5);
            keys::press(f.MTBAK, Qt::Key_E);
            EXPECT_FALSE(f.active()) << c.held;
        });
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ...."))) << c.held;
        EXPECT_EQ(count(saved), 2) << c.held;
        EXPECT_EQ(marker(), 0) << c.held;
        EXPECT_EQ(workLines(), 0) << c.held;
    }
}

// A save behind another terminal's long run waits with the form alive; Esc
// gives it up at once: nothing is saved, the typed lines stay in the form,
// and the user is told nothing was stored.
TEST_F(EntryForm, SaveBehindALongRunGivenUpWithEscKeepsTheTypedLines)
{
    db::Connection holder;
    holder.pointAt(database, vardos::state().serverLogin());
    const QString saved = QStringLiteral("Select count(*) from MASHAR where HFIS=9301");
    dialogs.clear();
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
        {
            // The run holds the company on a thread of its own, as on another terminal.
            std::promise<void> held, over;
            const auto run = std::async(std::launch::async, [&, ended = over.get_future()] {
                const db::LongRun announced(holder);
                vardos::CompanyTransaction transaction(holder);
                held.set_value();
                // A program frozen in the wait is ended from outside.
                ended.wait_for(std::chrono::seconds(10));
            });
            held.get_future().wait();
            QTimer::singleShot(2000, &f, [&f] {
                QCoreApplication::postEvent(&f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
            press(f, Qt::Key_F5);
            keys::press(f.MTBAK, Qt::Key_E);
            over.set_value();
        }
        EXPECT_EQ(count(saved), 0);
        EXPECT_EQ(workLines(), 2);
        EXPECT_TRUE(f.active());
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_FALSE(f.active());
    });
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ....")));
    EXPECT_TRUE(dialogs.texts().value(0).contains(QStringLiteral("vazgeçildi; hiçbir değişiklik kaydedilmedi")))
        << dialogs.texts().value(0).toStdString();
    EXPECT_EQ(count(saved), 2);
}

// Dropping the voucher needs a cancel code whose first two characters are
// equal; a line whose code was changed to one without an account keeps its
// amount but leaves the save, which refuses it at F5.
TEST_F(EntryForm, DropNeedsTheCancelCodeAndLinesNeedAnAccount)
{
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        press(f, Qt::Key_Up);
        f.grid->DG->selectColumn(VoucherLineGrid::CM12);
        cell(f, QStringLiteral("9"));
        cell(f);   // look-up: no account, the card is not opened
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GHVY")), 0);
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
        press(f, Qt::Key_F9);
        EXPECT_EQ(f.panelMode(), 4);
        keys::press(f.MTBAK, Qt::Key_E);
        keys::type(f.EIPYET, QStringLiteral("ab"));
        keys::press(f.EIPYET, Qt::Key_Return);
        EXPECT_TRUE(f.active());
        EXPECT_TRUE(f.EIPYET->isHidden());
        keys::press(f.MTBAK, Qt::Key_E);
        keys::type(f.EIPYET, QStringLiteral("33"));
        keys::press(f.EIPYET, Qt::Key_Return);
        EXPECT_FALSE(f.active());
    });
    EXPECT_TRUE(dialogs.texts().value(1).startsWith(QStringLiteral("!!    HESAP  KODU  GEÇERSİZ  SATIR  VAR  ....")));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), 0);
    EXPECT_EQ(workLines(), 0);
    EXPECT_EQ(marker(), 0);
}

} // namespace

namespace {

// A sale line with its VAT typed, as the walk leads: the net amount, the
// VAT computed, the credit taken from the net; the cursor ends on a new line.
void typeSaleLine(TF4FIS1& f, const QString& m13, const QString& net)
{
    cell(f, QStringLiteral("600"));
    cell(f, QStringLiteral("1"));
    cell(f, m13);
    cell(f, QStringLiteral("F-1"));
    cell(f, QStringLiteral("Satış"));
    cell(f);   // no counterparty
    cell(f);   // the voucher date
    cell(f, net);
    for (int i = 0; i < 3; ++i)   // rate, mode, VAT amount
        cell(f);
    EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CALCK);
    cell(f);
    cell(f);
}

// F7 below a sale line adds its VAT line and a cash line on posting
// accounts, and the voucher balances; a link whose VAT account is not a
// posting account adds nothing.
TEST_F(EntryForm, VatAndCashLinesFollowASaleLine)
{
    const qint64 broken = company->addAccount(QStringLiteral("TL"), 600, 1, 7, QStringLiteral("Bozuk bağlantı"));
    company->db.exec(QStringLiteral("Update MASTER1 set MKARMREF=99999, MKARKOR=18, MKARVY=1 where MREF=%1").arg(broken));
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeSaleLine(f, QStringLiteral("7"), QStringLiteral("50"));
        press(f, Qt::Key_F7);
        EXPECT_EQ(f.grid->Tg.recordCount(), 2);   // only the new line below
        f.grid->Tg.first();
        f.grid->deleteCurrentLine();
        typeSaleLine(f, QStringLiteral("5"), QStringLiteral("100"));
        press(f, Qt::Key_F7);
        EXPECT_EQ(f.MTB->text(), QStringLiteral("118,00"));
        EXPECT_EQ(f.MTA->text(), QStringLiteral("118,00"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_FALSE(f.active());
    });
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=9301")), 3);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=21 and HESREF=%1 and HALCK=18 and HBELNO='F-1'").arg(vat)), 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=22 and HESREF=%1 and HBORC=118").arg(company->cash)), 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HSIR=20 and HALCK=100 and HTUT=100 and HKDVT=18 and HKHDX='H'")), 1);
}

// Macro texts by F-keys in the description: Shift reads slots 13-24, a
// plain key (any other modifier) its own slot, F1 completes from above.
TEST_F(EntryForm, FunctionKeysAddMacroTextsToTheDescription)
{
    company->db.exec(QStringLiteral("Update FONKTUS set FONKAD='Kira' where FONKEY=5"));
    company->db.exec(QStringLiteral("Update FONKTUS set FONKAD='Elektrik' where FONKEY=17"));
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Kira ödemesi Mart"), QStringLiteral("10"), {});
        cell(f, QStringLiteral("102"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        cell(f);
        const QList<QPair<Qt::KeyboardModifiers, QString>> keysAndTexts{
            {Qt::NoModifier, "Kira"}, {Qt::ShiftModifier, "Kira Elektrik"}, {Qt::ControlModifier, "Kira Elektrik Kira"}};
        for (const auto& [modifiers, text] : keysAndTexts) {
            ASSERT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CAC);
            press(f, Qt::Key_F5, modifiers);
            EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GAC")), text);
            EXPECT_NE(f.grid->DG->currentColumn(), VoucherLineGrid::CAC);
            press(f, Qt::Key_Escape);
        }
        f.grid->Tg.edit();
        f.grid->Tg.setValue(QStringLiteral("GAC"), QStringLiteral("Kir"));
        press(f, Qt::Key_F1);
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GAC")), QStringLiteral("Kira ödemesi Mart"));
    });
}

// A working month outside 1-12 in PARAM1 is read as the nearest month.
TEST_F(EntryForm, WorkingMonthOutOfRangeIsReadAsTheNearest)
{
    company->db.exec(QStringLiteral("Update PARAM1 set PRSAY=14"));
    run([](TF4FIS1& f) {
        EXPECT_EQ(f.MAYYIL->text(), QStringLiteral("  12.2009"));
        openVoucher(f, QStringLiteral("15.12.2009"));
        EXPECT_TRUE(f.active());
    });
}

} // namespace

namespace {

// Esc in the date field leaves at once; closing the window asks, and No
// keeps the form open.
TEST_F(EntryForm, ClosingTheWindowAsksFirst)
{
    run([](TF4FIS1& f) {
        f.ME1->setFocus();
        keys::press(f.ME1, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(vardos::state().FIS_MODU, 0);
    dialogs.answer(false);
    dialogs.answer(true);
    run([](TF4FIS1& f) {
        f.close();
        EXPECT_TRUE(f.isVisible());
        f.close();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(dialogs.texts().size(), 2);
}

} // namespace

namespace {

// With the marker file present, a document number already saved, or typed
// on another line, is shown in the warning panel; a quote in it is data.
TEST_F(EntryForm, DocumentNumberCheckShowsOtherRowsWithTheNumber)
{
    writeFile(QStringLiteral("Fisvarmi.txt"), {});
    vardos::VoucherLine saved = company->cardLine(company->bank, company->cards.first(), 10, 0);
    saved.GBELNO = QStringLiteral("O'1");
    ASSERT_TRUE(company->store().saveNew(QDate(YEAR, 3, 2), 2301, vardos::Mahsup, {saved, company->line(company->sales, 0, 10)}).ok);
    run([](TF4FIS1& f) {
        EXPECT_TRUE(f.documentCheck());
        openVoucher(f, QStringLiteral("09.03.2009"));
        cell(f, QStringLiteral("102"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        EXPECT_FALSE(f.PanEfis->isVisible());
        cell(f, QStringLiteral("O'1"));
        EXPECT_TRUE(f.PanEfis->isVisible());
        EXPECT_EQ(f.DGMUH1->model()->rowCount(), 1);
        EXPECT_EQ(f.DGMUH2->model()->rowCount(), 0);
    });
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
}

} // namespace

namespace {

// The keys that fill a line from the one above: F10 the next account, F3
// the balancing amount, F1 a copy column by column, F2 the opposite
// amount; F8 and E delete a line; after a save F1 on the first line brings
// back the first account of the voucher saved.
TEST_F(EntryForm, KeysFillLinesFromTheLineAbove)
{
    run([](TF4FIS1& f) {
        const auto value = [&f](const char* field) { return f.grid->Tg.value(QLatin1String(field)).toDouble(); };
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("100"), {});
        press(f, Qt::Key_F10);
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.120.00001.000001"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBELNO);
        cell(f);
        cell(f);
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBORC);
        cell(f);
        press(f, Qt::Key_F3);
        EXPECT_EQ(value("GALCK"), 100.0);
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CDRX);
        cell(f);
        for (int i = 0; i < 3; ++i)
            press(f, Qt::Key_F1);
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.120.00001.000001"));
        cell(f);
        cell(f);
        press(f, Qt::Key_F2);
        EXPECT_EQ(value("GBORC"), 100.0);
        EXPECT_EQ(f.grid->Tg.recordCount(), 3);
        press(f, Qt::Key_F8);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_EQ(f.grid->Tg.recordCount(), 2);
        EXPECT_EQ(f.MTBAK->text(), QString());
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        ASSERT_FALSE(f.active());
        openVoucher(f, QStringLiteral("10.03.2009"));
        press(f, Qt::Key_F1);
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.102.00001.000001"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CAC);
    });
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=9301")), 2);
}

} // namespace

namespace {

// A description typed but not yet posted when the window is closed is
// kept for the resume.
TEST_F(EntryForm, ClosingKeepsTheLineBeingTyped)
{
    dialogs.answer(true);
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        cell(f, QStringLiteral("102"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        cell(f);
        keys::type(f.grid->DG, QStringLiteral("Y"));
        keys::type(f.grid->DG->editor(), QStringLiteral("arım"));
        keys::press(f.grid->DG, Qt::Key_Left);
        f.close();
    });
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select count(*) from GECFGIR01 where GAC='Yarım'")), 1);
}

} // namespace

namespace {

// A double click on the VAT mode label switches the mode for new lines and
// stores it for the user; the clear button empties the VAT part of a line.
TEST_F(EntryForm, VatModeLabelSwitchesAndClearButtonEmptiesVat)
{
    module.Mcn2.exec(QStringLiteral("Insert Into PARKUL (PKULNO,PKULAD,PKULVY6) values (1,'A',1)"));
    run([](TF4FIS1& f) {
        EXPECT_EQ(f.Lbkdv->text(), QStringLiteral("Kdv :  H "));
        QTest::mouseDClick(f.Lbkdv, Qt::LeftButton);
        EXPECT_EQ(f.Lbkdv->text(), QStringLiteral("Kdv :  D "));
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeSaleLine(f, QStringLiteral("5"), QStringLiteral("118"));
        press(f, Qt::Key_Up);
        EXPECT_EQ(f.grid->Tg.value(QStringLiteral("GKDVT")).toDouble(), 18.0);
        f.grid->DG->selectColumn(VoucherLineGrid::CKOR);
        f.RIPTAL->click();
        EXPECT_EQ(f.grid->Tg.value(QStringLiteral("GKDVT")).toDouble(), 0.0);
        EXPECT_EQ(f.grid->Tg.value(QStringLiteral("GTUT")).toDouble(), 0.0);
        EXPECT_EQ(f.grid->Tg.value(QStringLiteral("GALCK")).toDouble(), 100.0);
    });
    EXPECT_EQ(vardos::state().KDV_MODU, 2);
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("Select PKULVY6 from PARKUL where PKULNO=1")), 2);
}

} // namespace

namespace {

// F4 lists the working month's vouchers beside the grid: the total row
// copies nothing; a receipt comes with its cash line as an ordinary line,
// after the typed lines and before one empty line, without VAT data; a row
// whose account is no longer a posting account is not marked for posting.
TEST_F(EntryForm, CopyAppendsTheChosenVouchersRows)
{
    ASSERT_TRUE(company->store().saveNew(QDate(YEAR, 3, 5), 5301, vardos::Mahsup,
                                         {company->line(company->bank, 70, 0), company->line(company->customer, 0, 70)}).ok);
    vardos::VoucherLine sale = company->line(sale18, 0, 100, QStringLiteral("Satış"));
    sale.GMAT = fmt::Money::fromCents(10000);
    sale.GKDVT = fmt::Money::fromCents(1800);
    ASSERT_TRUE(company->store().saveNew(QDate(YEAR, 3, 9), 9101, vardos::Tahsil, {sale}).ok);
    company->db.exec(QStringLiteral("Update MASTER1 set MTIP9=3 where MREF=%1").arg(company->customer));
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Yazılan"), QStringLiteral("5"), {});
        // The copy button is offered in the code columns only.
        EXPECT_TRUE(f.FIS_KOPYE->isVisibleTo(&f));
        press(f, Qt::Key_Up);
        f.grid->DG->selectColumn(VoucherLineGrid::CAC);
        EXPECT_FALSE(f.FIS_KOPYE->isVisibleTo(&f));
        f.grid->DG->selectColumn(VoucherLineGrid::CM11);
        press(f, Qt::Key_F4);
        ui::ResultGrid* dg5 = f.copyPanel->DG5;
        ASSERT_TRUE(dg5->isVisibleTo(&f));
        EXPECT_EQ(f.copyPanel->CME1->currentText(), QStringLiteral("03.2009"));
        ASSERT_EQ(dg5->model()->rowCount(), 4);
        dg5->setCurrentIndex(dg5->model()->index(3, 0));
        keys::press(dg5, Qt::Key_Return);
        EXPECT_EQ(f.grid->lines().size(), 1);
        dg5->setCurrentIndex(dg5->model()->index(1, 0));
        keys::press(dg5, Qt::Key_Return);
        EXPECT_FALSE(dg5->isVisibleTo(&f));
        QVector<vardos::VoucherLine> lines = f.grid->lines();
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0].GAC, QStringLiteral("Yazılan"));
        EXPECT_EQ(lines[1].GHESREF, company->cash);
        EXPECT_EQ(lines[1].GBORC, fmt::Money::fromCents(10000));
        EXPECT_EQ(lines[1].GHVY, 1);
        EXPECT_EQ(lines[2].GHESREF, sale18);
        EXPECT_EQ(lines[2].GALCK, fmt::Money::fromCents(10000));
        EXPECT_TRUE(lines[2].GKDVT.isZero() && lines[2].GMAT.isZero());
        EXPECT_EQ(lines[3].GHESREF, 0);
        // The journal voucher's customer line is copied without posting mark.
        press(f, Qt::Key_F4);
        dg5->setCurrentIndex(dg5->model()->index(0, 0));
        keys::press(dg5, Qt::Key_Return);
        lines = f.grid->lines();
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[4].GHESREF, company->customer);
        EXPECT_EQ(lines[4].GHVY, 0);
        press(f, Qt::Key_F5);
        EXPECT_EQ(f.panelMode(), 0);
    });
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("!!    HESAP  KODU  GEÇERSİZ  SATIR  VAR  ....")))
        << dialogs.texts().join('|');
}

// Lines with VAT are summed by rate and VAT account, lowest rate first;
// a double click on a zero group adds nothing; F2 adds every group on the
// credit side of sales; a VAT account that is not a posting account gives
// lines that are not marked for posting.
TEST_F(EntryForm, VatSummaryAddsTheGroupsAsLines)
{
    for (const bool vatPosting : {true, false}) {
        company->db.exec(QStringLiteral("Update MASTER1 set MTIP9=%1 where MREF=%2").arg(vatPosting ? 30 : 3).arg(vat));
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("10.03.2009"));
            const auto vatLine = [&](qint64 account, int base, int rate, int tax) {
                f.grid->placeLine({{QStringLiteral("GMTL"), QStringLiteral("TL")},
                                   {QStringLiteral("GHESREF"), account},
                                   {QStringLiteral("GHVY"), 1},
                                   {QStringLiteral("GALCK"), base + tax},
                                   {QStringLiteral("GMAT"), base},
                                   {QStringLiteral("GKOR"), rate},
                                   {QStringLiteral("GKDVT"), tax},
                                   {QStringLiteral("GKARHESREF"), vat},
                                   {QStringLiteral("GKARHESKOD"), QStringLiteral("TL.391.00001.000001")},
                                   {QStringLiteral("GKARHESAD"), QStringLiteral("Hesaplanan KDV")}},
                                  true);
            };
            vatLine(sale18, 100, 18, 18);
            vatLine(sale18, 50, 18, 9);
            vatLine(sale8, 100, 8, 8);
            vatLine(sale8, 40, 0, 0);
            f.grid->placeLine({{QStringLiteral("GMTL"), QStringLiteral("TL")}, {QStringLiteral("GHESREF"), company->bank},
                               {QStringLiteral("GHVY"), 1}, {QStringLiteral("GBORC"), 360}},
                              true);
            f.BUTKDV->click();
            QTableWidget* sg = f.vatSummary->SGKDV;
            ASSERT_TRUE(sg->isVisibleTo(&f));
            ASSERT_EQ(sg->rowCount(), 3);
            EXPECT_EQ(sg->item(0, 0)->text(), QStringLiteral("0"));
            EXPECT_EQ(sg->item(1, 0)->text(), QStringLiteral("8"));
            EXPECT_EQ(sg->item(2, 1)->text(), QStringLiteral("391.00001.000001"));
            EXPECT_EQ(sg->item(2, 2)->text(), QStringLiteral("27"));
            sg->setCurrentCell(0, 0);
            emit sg->cellDoubleClicked(0, 0);
            EXPECT_EQ(f.grid->lines().size(), 5);
            EXPECT_EQ(sg->currentRow(), 1);
            keys::press(sg, Qt::Key_F2);
            EXPECT_FALSE(sg->isVisibleTo(&f));
            // The groups, then the line open for the next account.
            const QVector<vardos::VoucherLine> lines = f.grid->lines();
            ASSERT_EQ(lines.size(), 9);
            const QList<qint64> credits{0, 800, 2700};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(lines[5 + i].GHESREF, vat);
                EXPECT_EQ(lines[5 + i].GALCK.cents(), credits[i]);
                EXPECT_EQ(lines[5 + i].GHVY, vatPosting ? 1 : 0);
            }
            EXPECT_EQ(lines[8].GHESREF, 0);
            press(f, Qt::Key_F5);
            EXPECT_EQ(f.panelMode(), vatPosting ? 1 : 0);
        });
    }
    const QStringList refusals =
        dialogs.texts().filter(QRegularExpression(QStringLiteral("^!!    HESAP  KODU  GEÇERSİZ  SATIR  VAR")));
    EXPECT_EQ(refusals.size(), 1) << dialogs.texts().join('|');
}

} // namespace

namespace {

// A date accepted and then typed over (Esc in the number field) is judged
// again before anything else: a month too far ahead is refused by the
// month rule, an earlier month is accepted; the voucher is stored under the
// date shown, never under the one accepted before.
TEST_F(EntryForm, DateTypedOverAnAcceptedOneIsJudgedAgain)
{
    struct Case {
        QString typedOver;
        QString refusal;   // empty: accepted
        QString stored;    // HTAR of the rows saved
        int month;         // their HAY
    };
    const QList<Case> cases{
        {"01.12.2009", "Sonraki Tarihlere Kademeli Geçiniz .....  İşlem Tarih: 2009.12    Artı Tarih: 2009.05", {}, 0},
        {"10.03.2009", {}, "2009-03-10", 3},
    };
    for (const Case& c : cases) {
        company->db.exec(QStringLiteral("Update PARAM1 set PRSAY=3, PRSYIL=2009 where PRKEY=1"));
        dialogs.clear();
        dialogs.answer(true);   // the new month
        run([&](TF4FIS1& f) {
            f.ME1->setFocus();
            keys::type(f.ME1, QStringLiteral("01.04.2009"));
            keys::press(f.ME1, Qt::Key_Return);
            ASSERT_TRUE(f.dateAccepted());
            keys::press(f.MNO, Qt::Key_Escape);
            ASSERT_TRUE(f.ME1->hasFocus());
            keys::type(f.ME1, c.typedOver);
            EXPECT_EQ(f.ME1->text(), c.typedOver);
            EXPECT_FALSE(f.dateAccepted());
            keys::press(f.ME1, Qt::Key_Return);
            keys::press(f.MNO, Qt::Key_Return);
            EXPECT_EQ(f.MAYYIL->text(), QStringLiteral("  04.2009"));
            ASSERT_EQ(f.active(), c.refusal.isEmpty()) << c.typedOver.toStdString();
            if (!f.active())
                return;
            typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
            typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
            press(f, Qt::Key_F5);
            keys::press(f.MTBAK, Qt::Key_E);
            EXPECT_FALSE(f.active());
        });
        EXPECT_EQ(dialogs.texts().value(1), c.refusal) << c.typedOver.toStdString();
        EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR")), c.stored.isEmpty() ? 0 : 2);
        if (!c.stored.isEmpty())
            EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HTAR='%1' and HAY=%2 and HGUN=%3")
                                .arg(c.stored).arg(c.month).arg(c.stored.right(2).toInt())), 2);
    }
}

// After a save the date field has the focus with its text selected: a new
// date typed replaces the old one and the next voucher is stored under it.
TEST_F(EntryForm, DateTypedAfterASaveReplacesTheOldOne)
{
    run([](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("05.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        ASSERT_FALSE(f.active());
        ASSERT_TRUE(f.ME1->hasFocus());
        keys::type(f.ME1, QStringLiteral("08.03.2009"));
        EXPECT_EQ(f.ME1->text(), QStringLiteral("08.03.2009"));
        keys::press(f.ME1, Qt::Key_Return);
        EXPECT_EQ(f.MNO->text(), QStringLiteral("08301"));
        keys::press(f.MNO, Qt::Key_Return);
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("40"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("40"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        EXPECT_FALSE(f.active());
    });
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5301 and HTAR='2009-03-05' and HBORC+HALCK=30")), 2);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=8301 and HTAR='2009-03-08' and HBORC+HALCK=40")), 2);
}

// Another terminal moved the working month while a voucher was typed: the
// form shows the month as it stands once the voucher is saved, and judges
// the next date by it.
TEST_F(EntryForm, WorkingMonthMovedElsewhereIsShownAfterTheSave)
{
    run([this](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("05.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
        EXPECT_EQ(f.MAYYIL->text(), QStringLiteral("  03.2009"));
        company->db.exec(QStringLiteral("Update PARAM1 set PRSAY=4, PRSYIL=2009 where PRKEY=1"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        ASSERT_FALSE(f.active());
        EXPECT_EQ(f.MAYYIL->text(), QStringLiteral("  04.2009"));
        keys::type(f.ME1, QStringLiteral("10.05.2009"));
        keys::press(f.ME1, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Yeni Aya Geçiyorsunuz. Onaylıyormusunuz   ?"));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=5301 and HAY=3")), 2);
}

// A resumed receipt or payment is proposed its kind's next number again:
// the number it was opened with was taken meanwhile by another terminal.
TEST_F(EntryForm, ResumedReceiptOrPaymentProposesTheNextNumberAgain)
{
    struct Case {
        int f1Presses;
        int kind;
        int taken;
        QString proposed;
    };
    const QList<Case> cases{{1, vardos::Tahsil, 9101, "09102"}, {2, vardos::Tediye, 9201, "09202"}};
    for (const Case& c : cases) {
        const bool receipt = c.kind == vardos::Tahsil;
        dialogs.answer(true);   // leave the form
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("09.03.2009"), c.f1Presses);
            typeLine(f, "120", "1", "1", QStringLiteral("Yarım"), receipt ? QString() : QStringLiteral("40"),
                     receipt ? QStringLiteral("40") : QString());
            f.close();
        });
        ASSERT_EQ(marker(), c.taken);
        ASSERT_TRUE(company->store().saveNew(QDate(YEAR, 3, 9), c.taken, c.kind,
                                             {company->line(company->bank, receipt ? 0 : 10, receipt ? 10 : 0)}).ok);
        dialogs.clear();
        run([&](TF4FIS1& f) {
            EXPECT_TRUE(f.active());
            EXPECT_EQ(f.kind(), c.kind);
            EXPECT_EQ(f.MNO->text(), c.proposed);
            press(f, Qt::Key_F5);
            keys::press(f.MTBAK, Qt::Key_E);
            EXPECT_FALSE(f.active());
        });
        // Saved under the number shown, without the notice of a taken number.
        EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|');
        EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=%1 and HTIP1=%2 and HAC='Yarım'")
                            .arg(c.proposed.toInt()).arg(c.kind)), 1);
    }
}

// Moving the working month on moves the period end with it, as a company
// selection sets it, so the lists take the month just opened at once; a
// refused new month leaves it.
TEST_F(EntryForm, NewWorkingMonthMovesThePeriodEnd)
{
    vardos::ProgramState& s = vardos::state();
    for (const bool yes : {false, true}) {
        dialogs.answer(yes);
        run([](TF4FIS1& f) {
            f.ME1->setFocus();
            keys::type(f.ME1, QStringLiteral("15.04.2009"));
            keys::press(f.ME1, Qt::Key_Return);
        });
        EXPECT_EQ(s.AY_SONU, yes ? QStringLiteral("30.04.2009") : QStringLiteral("31.03.2009"));
        EXPECT_EQ(s.DONEM_BASI, QStringLiteral("01.01.2009"));
        EXPECT_EQ(s.GIRIS_SINIRI, QStringLiteral("30.06.2010"));
    }
}

} // namespace

namespace {

// A line typed with the Enter walk up to its credit, then its VAT group
// taken from the "KDV" summary: by a double click on the group (the summary
// stays for the next group), by F2 or by F6 (all groups, back to the grid).
// Placing the VAT line must not first store the new line empty, which
// ended its insert and refused its values. Esc takes nothing and gives the
// keyboard back to the grid too: the hidden summary kept it, and typed
// amounts went nowhere.
TEST_F(EntryForm, VatSummaryAddsTheLineAfterALineTypedWithTheWalk)
{
    enum class Take { DoubleClick, F2, F6, Esc };
    struct Case {
        const char* how;
        Take take;
        bool summaryStays;
    };
    const Case cases[] = {{"double click", Take::DoubleClick, true},
                          {"F2", Take::F2, false},
                          {"F6", Take::F6, false},
                          {"Esc", Take::Esc, false}};
    for (const Case& c : cases) {
        dialogs.clear();
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("10.03.2009"));
            cell(f, QStringLiteral("600"));
            cell(f, QStringLiteral("1"));
            cell(f, QStringLiteral("5"));
            cell(f, QStringLiteral("F-1"));
            cell(f, QStringLiteral("Satış"));
            cell(f);   // no counterparty
            cell(f);   // the voucher date
            cell(f, QStringLiteral("100"));
            for (int i = 0; i < 3; ++i)   // rate, mode, VAT amount
                cell(f);
            ASSERT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CALCK) << c.how;
            const int width = f.width();
            QTest::mouseClick(f.BUTKDV, Qt::LeftButton);
            QTableWidget* sg = f.vatSummary->SGKDV;
            ASSERT_TRUE(sg->isVisibleTo(&f)) << c.how;
            // Beside the lines, not over their amounts, and inside the form.
            EXPECT_FALSE(sg->geometry().intersects(f.grid->DG->geometry())) << c.how;
            EXPECT_TRUE(f.rect().contains(sg->geometry())) << c.how;
            EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry())) << c.how;
            ASSERT_EQ(sg->rowCount(), 1) << c.how;
            switch (c.take) {
            case Take::DoubleClick: {
                const QPoint group = sg->visualItemRect(sg->item(0, 1)).center();
                QTest::mouseClick(sg->viewport(), Qt::LeftButton, {}, group);
                QTest::mouseDClick(sg->viewport(), Qt::LeftButton, {}, group);
                break;
            }
            case Take::F2: keys::press(sg, Qt::Key_F2); break;
            case Take::F6: keys::press(sg, Qt::Key_F6); break;
            case Take::Esc: keys::press(sg, Qt::Key_Escape); break;
            }
            EXPECT_EQ(dialogs.errors(), QStringList()) << c.how;
            // A group taken is followed by a line open for the next account.
            const QVector<vardos::VoucherLine> lines = f.grid->lines();
            const int taken = c.take == Take::Esc ? 0 : 1;
            ASSERT_EQ(lines.size(), 1 + 2 * taken) << c.how;
            EXPECT_EQ(lines[0].GALCK.cents(), 10000) << c.how;
            if (taken) {
                EXPECT_EQ(lines[1].GHESREF, vat) << c.how;
                EXPECT_EQ((lines[1].GBORC + lines[1].GALCK).cents(), 1800) << c.how;
            }
            EXPECT_EQ(workLines(), 1 + taken) << c.how;
            EXPECT_EQ(sg->isVisibleTo(&f), c.summaryStays) << c.how;
            EXPECT_EQ(f.focusWidget(), c.summaryStays ? static_cast<QWidget*>(sg) : f.grid->DG) << c.how;
            EXPECT_EQ(f.width() == width, !c.summaryStays) << c.how;
        });
    }
}

// A purchase line, its input VAT taken from the summary, then the
// supplier typed at once: the next line takes it. The grid once put the
// cursor on the placed VAT line's code, and "320 1 1" turned the VAT line
// into the supplier's, so the purchase lost its input VAT.
TEST_F(EntryForm, LineTypedAfterTheVatSummaryIsANewLine)
{
    const qint64 goods = company->addAccount(QStringLiteral("TL"), 153, 1, 1, QStringLiteral("Ticari Mallar"));
    const qint64 supplier = company->addAccount(QStringLiteral("TL"), 320, 1, 1, QStringLiteral("Satıcılar"));
    company->db.exec(QStringLiteral("Update MASTER1 set MKARMREF=%1, MKARKOR=18, MKARVY=1 where MREF=%2")
                         .arg(company->vat)
                         .arg(goods));
    enum class Take { DoubleClick, F2, F6 };
    const std::pair<const char*, Take> cases[] = {{"double click", Take::DoubleClick}, {"F2", Take::F2}, {"F6", Take::F6}};
    for (const auto& [how, take] : cases) {
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("10.03.2009"));
            for (const QString& typed : {QStringLiteral("153"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("F-1"),
                                         QStringLiteral("Alış"), QString(), QString(), QStringLiteral("100")})
                cell(f, typed);
            for (int i = 0; i < 3; ++i)   // rate, mode, VAT amount
                cell(f);
            QTest::mouseClick(f.BUTKDV, Qt::LeftButton);
            QTableWidget* sg = f.vatSummary->SGKDV;
            ASSERT_EQ(sg->rowCount(), 1) << how;
            switch (take) {
            case Take::DoubleClick: {
                const QPoint group = sg->visualItemRect(sg->item(0, 1)).center();
                QTest::mouseClick(sg->viewport(), Qt::LeftButton, {}, group);
                QTest::mouseDClick(sg->viewport(), Qt::LeftButton, {}, group);
                keys::press(sg, Qt::Key_Escape);
                break;
            }
            case Take::F2: keys::press(sg, Qt::Key_F2); break;
            case Take::F6: keys::press(sg, Qt::Key_F6); break;
            }
            ASSERT_EQ(f.focusWidget(), f.grid->DG) << how;
            for (const QString& typed : {QStringLiteral("320"), QStringLiteral("1"), QStringLiteral("1")})
                cell(f, typed);
            const QVector<vardos::VoucherLine> lines = f.grid->lines();
            ASSERT_GE(lines.size(), 3) << how;
            EXPECT_EQ(lines[0].GHESREF, goods) << how;
            EXPECT_EQ(lines[1].GHESREF, company->vat) << how;
            EXPECT_EQ((lines[1].GBORC + lines[1].GALCK).cents(), 1800) << how;
            EXPECT_EQ(lines[2].GHESREF, supplier) << how;
        });
    }
}

// The new-month question in a real message box, answered with the mouse;
// then the number and a line typed on the keyboard. Keys go to the form's
// window as the keyboard sends them: a box that closes leaves no window
// active when nothing activates the form again, and the keys typed after
// the first cell were lost until the grid was clicked.
TEST_F(EntryForm, GridKeepsTheKeysAfterTheNewMonthQuestion)
{
    ui::Dialogs::setBackend(nullptr);
    const auto scripted = qScopeGuard([this] { ui::Dialogs::setBackend(&dialogs); });
    QString asked;
    run([&](TF4FIS1& f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.ME1->setFocus();
        keys::typeToWindow(&f, QStringLiteral("03.04"));
        QTimer::singleShot(0, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text();
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        keys::pressInWindow(&f, Qt::Key_Return);
        EXPECT_EQ(asked, QStringLiteral("Yeni Aya Geçiyorsunuz. Onaylıyormusunuz   ?"));
        QTest::qWait(20);   // the user looks at the proposed number
        EXPECT_EQ(QApplication::focusWidget(), f.MNO);
        keys::pressInWindow(&f, Qt::Key_Return);
        keys::typeToWindow(&f, QStringLiteral("120"));
        keys::pressInWindow(&f, Qt::Key_Return);
        keys::typeToWindow(&f, QStringLiteral("1"));
        keys::pressInWindow(&f, Qt::Key_Return);
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM11")), 120);
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM12")), 1);
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CM13);
        EXPECT_TRUE(f.grid->DG->isAncestorOf(QApplication::focusWidget()) || f.grid->DG->hasFocus());
    });
    EXPECT_EQ(count(QStringLiteral("Select PRSAY from PARAM1")), 4);
}

} // namespace

#include "platform/ui/Calculator.h"
#include "platform/ui/PickList.h"
#include "tests/support/Fits.h"
#include "tests/vardos/vouchers/EntryFormFixture.h"
#include "vardos/core/MonthGrid.h"
#include "vardos/vouchers/AccountPickPanel.h"
#include "vardos/vouchers/CounterpartyPickPanel.h"
#include "vardos/vouchers/MacroList.h"
#include "vardos/vouchers/StatementPanel.h"
#include "vardos/vouchers/TF4FIS2.h"
#include "vardos/vouchers/VatSummaryPanel.h"
#include "vardos/vouchers/VoucherSidePanels.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

using vardos::VoucherSidePanels;

// The entry form's company with suppliers under 320: two of the sub-ledger
// 00005 (one of them named with Ş), one of 00004; none is a counterparty
// card yet.
class SidePanels : public EntryForm {
protected:
    void SetUp() override
    {
        EntryForm::SetUp();
        zeytin = company->addAccount(QStringLiteral("TL"), 320, 5, 1, QStringLiteral("Zeytin A.Ş."));
        seker = company->addAccount(QStringLiteral("TL"), 320, 5, 2, QStringLiteral("Şeker Ltd."));
        arpa = company->addAccount(QStringLiteral("TL"), 320, 4, 1, QStringLiteral("Arpa Ltd."));
    }

    static VoucherSidePanels& panels(TF4FIS1& f) { return *f.sidePanels; }
    // The account list opened by F3 from a line's last code, standing on
    // "Şeker Ltd." (320.5.2).
    static vardos::AccountPickPanel& accountListOnSeker(TF4FIS1& f)
    {
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("320"));
        cell(f, QStringLiteral("5"));
        cell(f, QStringLiteral("2"));
        f.grid->DG->selectColumn(VoucherLineGrid::CM13);
        press(f, Qt::Key_F3);
        return *panels(f).PANPEN2;
    }
    // A sales line (600.1.1) typed up to its document column, where F3
    // opens the counterparty list.
    static void salesLineAtItsDocument(TF4FIS1& f)
    {
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("600"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        cell(f);
        cell(f, QStringLiteral("Mal"));
    }
    // The list's current row: its key and name.
    static QString currentKey(TF4FIS1& f) { return panels(f).PANPEN2->current("M1KEY").toString(); }
    QString statementColumn(const char* column)
    {
        QStringList texts;
        const db::ResultSet rows = module.Mcn3.select(QStringLiteral("Select %1 from GECEXT01 order by FKNO").arg(column));
        for (int r = 0; r < rows.rowCount(); ++r)
            texts << (rows.isNull(r, 0) ? QStringLiteral("-") : rows.text(r, 0));
        return texts.join(QLatin1Char('|'));
    }
    void save(const QDate& date, int number, qint64 account, double debit, double credit,
              const QString& text = QStringLiteral("Fatura"))
    {
        ASSERT_TRUE(company->store()
                        .saveNew(date, number, vardos::Mahsup,
                                 {company->line(account, debit, credit, text),
                                  company->line(company->expense, credit, debit)})
                        .ok);
    }

    qint64 zeytin = 0, seker = 0, arpa = 0;
};

// F3 on a line with a code opens the list in code order on the code's
// first key; a line without a code opens it in name order with the
// search box to type in; the Turkish letter keys jump by name.
TEST_F(SidePanels, AccountListOpensOnTheLinesCode)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("320"));
        cell(f, QStringLiteral("5"));
        press(f, Qt::Key_F3);
        vardos::AccountPickPanel& list = *panels(f).PANPEN2;
        ASSERT_TRUE(list.isVisible());
        EXPECT_FALSE(f.grid->DG->isVisible());
        EXPECT_EQ(panels(f).panelMode(), 1);
        EXPECT_TRUE(list.BUT21->isChecked());
        EXPECT_EQ(list.EG2->text(), QStringLiteral("320.00005"));
        EXPECT_EQ(currentKey(f), QStringLiteral("TL.320.00005.000001"));
        EXPECT_EQ(list.EgAd->text(), QStringLiteral("Zeytin A.Ş."));
        EXPECT_EQ(list.Leg2->text(), QStringLiteral("[ F1 ]  -  Kod sıralı"));
        EXPECT_TRUE(list.DG2->hasFocus());
        keys::type(list.DG2, QStringLiteral("Ş"));
        EXPECT_EQ(list.EgAd->text(), QStringLiteral("Şeker Ltd."));
        keys::press(list.DG2, Qt::Key_Escape);
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(f.grid->DG->isVisible());
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM12")), 5);

        f.grid->Tg.edit();
        for (const char* field : {"GM11", "GM12", "GM13"})
            f.grid->Tg.setValue(QLatin1String(field), 0);
        f.grid->saveLine();
        panels(f).PEN2AC();
        EXPECT_TRUE(list.BUT23->isChecked());
        EXPECT_TRUE(list.EG2->text().isEmpty());
        EXPECT_TRUE(list.EG2->hasFocus());
        EXPECT_EQ(list.rows().recNo(), 0);
        EXPECT_EQ(list.EgAd->text(), list.rows().text(QStringLiteral("MAD")));
        keys::press(list.EG2, Qt::Key_Escape);
    });
}

// Taking an account replaces the line's unit and codes; its name and VAT
// link follow the new account, and the cursor goes to the document number.
TEST_F(SidePanels, TakingAnAccountReplacesTheLinesAccount)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("320"));
        cell(f, QStringLiteral("5"));
        cell(f, QStringLiteral("1"));
        ASSERT_EQ(f.grid->Tg.integer(QStringLiteral("GHESREF")), zeytin);
        f.grid->DG->selectColumn(VoucherLineGrid::CM11);
        press(f, Qt::Key_F3);
        vardos::AccountPickPanel& list = *panels(f).PANPEN2;
        list.EG2->clear();
        keys::type(list.EG2, QStringLiteral("600.00001.000005"));
        EXPECT_EQ(list.EgAd->text(), QStringLiteral("Satış %18"));
        keys::press(list.EG2, Qt::Key_Return);
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(panels(f).panelMode(), 0);
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM11")), 600);
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM13")), 5);
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GHESREF")), sale18);
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GHESAD")), QStringLiteral("Satış %18"));
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GKARHESREF")), vat);
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.600.00001.000005"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBELNO);
    });
}

// A rename stores the name as typed (an apostrophe included) and the list
// then stands on its first row, not on the renamed account.
TEST_F(SidePanels, RenamingAnAccountReopensTheList)
{
    run([&](TF4FIS1& f) {
        vardos::AccountPickPanel& list = accountListOnSeker(f);
        ASSERT_EQ(list.EgAd->text(), QStringLiteral("Şeker Ltd."));
        list.EgAd->setText(QStringLiteral("Ahmet'in Yeri"));
        keys::press(list.EgAd, Qt::Key_F5);
        EXPECT_EQ(company->count(QStringLiteral("Select count(*) from MASTER1 where MAD='Ahmet''in Yeri' and MREF=%1").arg(seker)), 1);
        EXPECT_EQ(list.rows().recNo(), 0);
        EXPECT_NE(list.EgAd->text(), QStringLiteral("Ahmet'in Yeri"));
        keys::press(list.DG2, Qt::Key_Escape);
    });
}

// The account row is the locked writers' too, so a rename goes through
// the company lock and its retry: a conflict (on a cluster, with a voucher
// saved on another node; here a deadlock a trigger raises once) is run
// again instead of refusing the rename.
TEST_F(SidePanels, RenameIsRunAgainAfterAConflict)
{
    company->db.exec(QStringLiteral("Create trigger CONFLICT before update on MASTER1 for each row begin if @conflict "
                                    "is null and NEW.MAD<>OLD.MAD then set @conflict=1; signal sqlstate '40001' set "
                                    "mysql_errno=1213, message_text='Deadlock found'; end if; end"));
    run([&](TF4FIS1& f) {
        vardos::AccountPickPanel& list = accountListOnSeker(f);
        list.EgAd->setText(QStringLiteral("Yeni Ad"));
        keys::press(list.EgAd, Qt::Key_F5);
        keys::press(list.DG2, Qt::Key_Escape);
    });
    company->db.exec(QStringLiteral("Drop trigger CONFLICT"));
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join('|').toStdString();
    EXPECT_EQ(company->count(QStringLiteral("Select count(*) from MASTER1 where MAD='Yeni Ad' and MREF=%1").arg(seker)), 1);
}

// The refusal of a rename over an account changed meanwhile.
const QString CHANGED_MEANWHILE = QStringLiteral("HESAP  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....\r\n\r\n"
                                                 "Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor.");

// Another terminal (the company's own connection) changes or deletes the
// account the list shows. F5 wrote the shown name back even when it was
// not changed; now only a typed name is written, and one typed over a name
// changed or an account deleted meanwhile is refused, the list standing on
// the account as stored.
TEST_F(SidePanels, AccountRenameBesideAnotherTerminalWritesOnlyWhatWasTyped)
{
    const struct {
        const char* what;
        const char* meanwhile;
        QString typed;
        bool refused;
    } cases[] = {
        {"renamed, nothing typed", "Update MASTER1 set MAD='Başka Ad' where MREF=%1", {}, false},
        {"renamed, a name typed", "Update MASTER1 set MAD='Başka Ad' where MREF=%1", QStringLiteral("Yeni Ad"), true},
        {"deleted, a name typed", "Delete from MASTER1 where MREF=%1", QStringLiteral("Yeni Ad"), true},
    };
    run([&](TF4FIS1& f) {
        vardos::AccountPickPanel& list = accountListOnSeker(f);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            dialogs.clear();
            company->db.exec(QStringLiteral("Update MASTER1 set MAD='Şeker Ltd.' where MREF=%1").arg(seker));
            list.HPL_SQL();
            ASSERT_TRUE(list.rows().locate(QStringLiteral("MREF"), seker));
            list.Eg_Goster();
            ASSERT_EQ(list.EgAd->text(), QStringLiteral("Şeker Ltd."));
            company->db.exec(QString::fromUtf8(c.meanwhile).arg(seker));
            if (!c.typed.isEmpty())
                list.EgAd->setText(c.typed);
            keys::press(list.EgAd, Qt::Key_F5);
            EXPECT_EQ(dialogs.errors(), c.refused ? QStringList{CHANGED_MEANWHILE} : QStringList());
            EXPECT_EQ(company->count(QStringLiteral("Select count(*) from MASTER1 where MAD='Yeni Ad' or MAD='Şeker Ltd.'")), 0);
            if (c.refused && company->count(QStringLiteral("Select count(*) from MASTER1 where MREF=%1").arg(seker)) > 0)
                EXPECT_EQ(list.EgAd->text(), QStringLiteral("Başka Ad"));
        }
        keys::press(list.DG2, Qt::Key_Escape);
    });
}

// The same beside the counterparty list, whose code and tax number the
// BA/BS lists and declaration read: the rename always wrote back the code,
// name and tax number as the list showed them, putting back another
// terminal's new code and tax number. Saving with nothing typed writes
// nothing; a name typed while the card changed meanwhile is refused.
TEST_F(SidePanels, CardRenameBesideAnotherTerminalWritesOnlyWhatWasTyped)
{
    company->db.exec(QStringLiteral("Update MASTER1 set MBAREF=MREF, MBAKOD='S-1', MVERNO='111', MBAUNV=MAD where MREF=%1").arg(seker));
    const QString card = QStringLiteral("Select count(*) from MASTER1 where MREF=%1 and MBAREF=MREF and MBAKOD='S-2' "
                                        "and MVERNO='222' and MAD='Şeker Ltd.' and MBAUNV='Şeker Ltd.'").arg(seker);
    const struct {
        const char* what;
        QString typed;
        bool refused;
    } cases[] = {
        {"nothing typed", {}, false},
        {"a name typed", QStringLiteral("Yeni Ad"), true},
    };
    run([&](TF4FIS1& f) {
        salesLineAtItsDocument(f);
        press(f, Qt::Key_F3);
        vardos::CounterpartyPickPanel& list = *panels(f).PANPEN22;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            dialogs.clear();
            company->db.exec(QStringLiteral("Update MASTER1 set MBAKOD='S-1', MVERNO='111' where MREF=%1").arg(seker));
            list.SQL_BSBA();
            keys::type(list.Dg22, QStringLiteral("Ş"));
            ASSERT_EQ(list.EgVno2->text(), QStringLiteral("111"));
            company->db.exec(QStringLiteral("Update MASTER1 set MBAKOD='S-2', MVERNO='222' where MREF=%1").arg(seker));
            if (!c.typed.isEmpty())
                list.Egad22->setText(c.typed);
            keys::press(list.Egad22, Qt::Key_F5);
            EXPECT_EQ(dialogs.errors(), c.refused ? QStringList{CHANGED_MEANWHILE} : QStringList());
            EXPECT_EQ(company->count(card), 1);
            if (c.refused)
                EXPECT_EQ(list.EgVno2->text(), QStringLiteral("222"));
        }
        keys::press(list.Dg22, Qt::Key_Escape);
    });
}

// Filter 2 lists a supplier account that is no card yet; it cannot be
// taken, but saving it from the list makes it a card of its own, an empty
// tax number stored as "."; then it is taken into the line.
TEST_F(SidePanels, CounterpartyListMakesAccountsCards)
{
    run([&](TF4FIS1& f) {
        salesLineAtItsDocument(f);
        ASSERT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBELKOD);
        press(f, Qt::Key_F3);
        vardos::CounterpartyPickPanel& list = *panels(f).PANPEN22;
        ASSERT_TRUE(list.isVisible());
        EXPECT_EQ(panels(f).panelMode(), 5);
        EXPECT_TRUE(list.Rtp1->isChecked());
        EXPECT_TRUE(list.But214->isChecked());
        EXPECT_EQ(list.Leg22->text(), QStringLiteral("F1 - Ad sıralı"));
        EXPECT_EQ(list.months->columnCount(), 6);
        list.Rtp2->click();
        keys::type(list.Dg22, QStringLiteral("Ş"));
        ASSERT_EQ(list.Egad22->text(), QStringLiteral("Şeker Ltd."));
        EXPECT_EQ(list.Egkod23->text(), QStringLiteral("TL.320.00005.000002"));
        keys::press(list.Dg22, Qt::Key_Return);
        EXPECT_EQ(dialogs.texts().value(0),
                  QStringLiteral("BS / BA    kodunu,  Vergi No, ve ISIM kısmını bış gecmeyin .... "));
        EXPECT_TRUE(list.isVisible());
        EXPECT_TRUE(list.Dg22->hasFocus());

        list.EgKod22->setText(QStringLiteral("S-9"));
        list.Egad22->setText(QStringLiteral("Ahmet'in Yeri"));
        list.EgVno2->clear();
        keys::press(list.Egad22, Qt::Key_F5);
        EXPECT_EQ(company->count(QStringLiteral("Select count(*) from MASTER1 where MREF=%1 and MBAREF=%1 and MVERNO='.' "
                                                "and MAD='Ahmet''in Yeri' and MBAUNV='Ahmet''in Yeri' and MBAKOD='S-9'")
                                     .arg(seker)),
                  1);
        list.Rtp1->click();
        list.Eg22->clear();
        keys::type(list.Eg22, QStringLiteral("ahm"));
        ASSERT_EQ(list.EgKod22->text(), QStringLiteral("S-9"));
        keys::press(list.Eg22, Qt::Key_Return);
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GBELREF")), seker);
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GBELHKOD")), QStringLiteral("TL.320.00005.000002"));
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GBELAD")), QStringLiteral("Ahmet'in Yeri"));
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CBELTARX);
    });
}

// The counterparty list's order 2 searches the key after "TL."; F1 walks
// the four orders.
TEST_F(SidePanels, CounterpartyOrdersAndSearch)
{
    company->db.exec(QStringLiteral("Update MASTER1 set MBAREF=MREF, MBAKOD='K1' where MREF in (%1,%2)").arg(zeytin).arg(arpa));
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        panels(f).PEN22AC();
        vardos::CounterpartyPickPanel& list = *panels(f).PANPEN22;
        keys::press(list.Dg22, Qt::Key_F1);
        EXPECT_TRUE(list.But211->isChecked());
        keys::press(list.Dg22, Qt::Key_F1);
        EXPECT_TRUE(list.BUT212->isChecked());
        EXPECT_EQ(list.Leg22->text(), QStringLiteral("F1 - Hesap kod"));
        keys::press(list.Dg22, Qt::Key_F3);
        keys::type(list.Eg22, QStringLiteral("320.00005"));
        EXPECT_EQ(list.Egkod23->text(), QStringLiteral("TL.320.00005.000001"));
        keys::press(list.Eg22, Qt::Key_Escape);
        EXPECT_FALSE(list.isVisible());
    });
}

// F3 in either list starts a new search: what is typed after it is looked
// for on its own, not added to the code the list opened on or to the last
// search, where it would match nothing.
TEST_F(SidePanels, F3StartsANewSearchInBothLists)
{
    company->db.exec(QStringLiteral("Update MASTER1 set MBAREF=MREF, MBAKOD='K1' where MREF=%1").arg(zeytin));
    company->db.exec(QStringLiteral("Update MASTER1 set MBAREF=MREF, MBAKOD='K2' where MREF=%1").arg(arpa));
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("320"));
        cell(f, QStringLiteral("5"));
        press(f, Qt::Key_F3);
        vardos::AccountPickPanel& accounts = *panels(f).PANPEN2;
        ASSERT_EQ(accounts.EG2->text(), QStringLiteral("320.00005"));
        ASSERT_TRUE(accounts.DG2->hasFocus());
        keys::press(accounts.DG2, Qt::Key_F3);
        EXPECT_TRUE(accounts.EG2->hasFocus());
        EXPECT_TRUE(accounts.EG2->text().isEmpty());
        keys::type(accounts.EG2, QStringLiteral("600.00001.000005"));
        EXPECT_EQ(currentKey(f), QStringLiteral("TL.600.00001.000005"));
        keys::press(accounts.EG2, Qt::Key_Escape);

        panels(f).PEN22AC();
        vardos::CounterpartyPickPanel& cards = *panels(f).PANPEN22;
        keys::press(cards.Dg22, Qt::Key_F1);
        ASSERT_TRUE(cards.But211->isChecked());
        keys::press(cards.Dg22, Qt::Key_F3);
        keys::type(cards.Eg22, QStringLiteral("K2"));
        ASSERT_EQ(cards.EgKod22->text(), QStringLiteral("K2"));
        keys::press(cards.Eg22, Qt::Key_F3);
        EXPECT_TRUE(cards.Dg22->hasFocus());
        keys::press(cards.Dg22, Qt::Key_F3);
        EXPECT_TRUE(cards.Eg22->hasFocus());
        EXPECT_TRUE(cards.Eg22->text().isEmpty());
        keys::type(cards.Eg22, QStringLiteral("K1"));
        EXPECT_EQ(cards.EgKod22->text(), QStringLiteral("K1"));
        EXPECT_EQ(cards.Egad22->text(), QStringLiteral("Zeytin A.Ş."));
        keys::press(cards.Eg22, Qt::Key_Escape);
    });
}

// An account attached to a card (its MBAREF names another account) shows
// the card's sales and purchases: the voucher rows post them on the card,
// never on the attached account.
TEST_F(SidePanels, AttachedAccountShowsItsCardsSalesAndPurchases)
{
    company->db.exec(QStringLiteral("Update MASTER1 set MBAREF=MREF, MBAKOD='K2' where MREF=%1").arg(arpa));
    company->db.exec(QStringLiteral("Update MASTER1 set MBAREF=%1, MBAKOD='K1' where MREF=%2").arg(arpa).arg(zeytin));
    ASSERT_TRUE(company->store()
                    .saveNew(QDate(2009, 3, 5), 5301, vardos::Mahsup,
                             {company->cardLine(company->sales, arpa, 0, 1000), company->line(company->customer, 1000, 0)})
                    .ok);
    ASSERT_EQ(company->slot(arpa, 3).MDO1.cents(), 100000);
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        panels(f).PEN22AC();
        vardos::CounterpartyPickPanel& cards = *panels(f).PANPEN22;
        keys::press(cards.Dg22, Qt::Key_F3);
        keys::type(cards.Eg22, QStringLiteral("Arpa"));
        ASSERT_EQ(cards.EgKod22->text(), QStringLiteral("K2"));
        const QString sold = cards.months->cell(4, 2);
        EXPECT_EQ(sold, QStringLiteral("1.000,00"));
        cards.Eg22->clear();
        keys::type(cards.Eg22, QStringLiteral("Zeytin"));
        ASSERT_EQ(cards.EgKod22->text(), QStringLiteral("K1"));
        EXPECT_EQ(cards.months->cell(4, 2), sold);
        EXPECT_EQ(cards.months->cell(23, 2), QStringLiteral("1.000,00"));
        keys::press(cards.Eg22, Qt::Key_Escape);
    });
}

// "EXTRE" takes the VAT summary away with the macro list, and "Çıkış"
// brings back the voucher view without it: the old groups never cover the
// lines again. A pick list given up does the same.
TEST_F(SidePanels, StatementHidesTheVatSummary)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        f.grid->placeLine({{QStringLiteral("GMTL"), QStringLiteral("TL")},
                           {QStringLiteral("GHESREF"), sale18},
                           {QStringLiteral("GM11"), 600},
                           {QStringLiteral("GM12"), 1},
                           {QStringLiteral("GM13"), 5},
                           {QStringLiteral("GHVY"), 1},
                           {QStringLiteral("GALCK"), 118},
                           {QStringLiteral("GMAT"), 100},
                           {QStringLiteral("GKOR"), 18},
                           {QStringLiteral("GKDVT"), 18},
                           {QStringLiteral("GKARHESREF"), vat},
                           {QStringLiteral("GKARHESKOD"), QStringLiteral("TL.391.00001.000001")},
                           {QStringLiteral("GKARHESAD"), QStringLiteral("Hesaplanan KDV")}},
                          true);
        f.BUTKDV->click();
        QWidget* summary = f.vatSummary->SGKDV;
        ASSERT_TRUE(summary->isVisibleTo(&f));
        f.EXTRE->click();
        vardos::StatementPanel& st = *panels(f).statement;
        ASSERT_TRUE(st.LUEXT->isVisibleTo(&f));
        EXPECT_FALSE(summary->isVisibleTo(&f));
        st.CIKEXT->click();
        EXPECT_TRUE(f.grid->DG->isVisibleTo(&f));
        EXPECT_FALSE(summary->isVisibleTo(&f));

        // The pick lists are side views too.
        f.BUTKDV->click();
        ASSERT_TRUE(summary->isVisibleTo(&f));
        panels(f).PEN2AC();
        keys::press(panels(f).PANPEN2->DG2, Qt::Key_Escape);
        EXPECT_TRUE(f.grid->DG->isVisibleTo(&f));
        EXPECT_FALSE(summary->isVisibleTo(&f));
    });
}

// Switching the macro list's place writes the marker file, switching back
// deletes it; a file that cannot be written is reported and the list
// stays where it was.
TEST_F(SidePanels, MacroListPlaceFollowsTheMarkerFile)
{
    vardos::state().PROGRAM_DIZINI = folder();
    const QString marker = QDir(folder()).filePath(QStringLiteral("Fonk.txt"));
    run([&](TF4FIS1& f) {
        vardos::MacroList& macros = *panels(f).macros;
        keys::press(macros.DGFONK, Qt::Key_F1);
        EXPECT_EQ(vardos::state().FONK_DOSYASI, 1);
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("Virivi 3798\r\n"));
        file.close();
        EXPECT_EQ(macros.DGFONK->geometry().right(), f.width() - 3);
        keys::press(macros.DGFONK, Qt::Key_F2);
        EXPECT_EQ(vardos::state().FONK_DOSYASI, 0);
        EXPECT_FALSE(QFile::exists(marker));

        vardos::state().PROGRAM_DIZINI = QDir(folder()).filePath(QStringLiteral("yok"));
        keys::press(macros.DGFONK, Qt::Key_F1);
        EXPECT_EQ(vardos::state().FONK_DOSYASI, 0);
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Fonk.txt  DOSYASI  YAZILAMADI")));
    });
}

// The macro list appears in the description column; Enter adds the
// current text to the description. The table has no fixed number of rows.
TEST_F(SidePanels, MacroListAddsToTheDescription)
{
    company->db.exec(QStringLiteral("Update FONKTUS set FONKAD='Kira' where FONKEY=1"));
    for (int key = 200; key < 310; ++key)
        company->db.exec(QStringLiteral("Insert Into FONKTUS (FONKEY,FONKX,FONKAD) values (%1,'x','Son %1')").arg(key));
    run([&](TF4FIS1& f) {
        EXPECT_EQ(f.grid->macros().slot(1), QStringLiteral("Kira"));
        EXPECT_EQ(f.grid->macros().slot(210), QStringLiteral("Son 309"));
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("102"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        cell(f);
        ASSERT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CAC);
        vardos::MacroList& macros = *panels(f).macros;
        EXPECT_TRUE(macros.DGFONK->isVisible());
        keys::type(f.grid->DG, QStringLiteral("O"));
        keys::type(f.grid->DG->editor(), QStringLiteral("cak"));
        keys::press(f.grid->DG->editor(), Qt::Key_Left);
        macros.DGFONK->setFocus();
        macros.Qfonk.first();
        keys::press(macros.DGFONK, Qt::Key_Return);
        EXPECT_EQ(f.grid->Tg.text(QStringLiteral("GAC")), QStringLiteral("Ocak Kira"));
        EXPECT_TRUE(f.grid->DG->hasFocus());
    });
}

// HMAK shows the calculator at zero and hides it again; entering a grid
// column hides it too.
TEST_F(SidePanels, CalculatorToggles)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        f.HMAK->click();
        VoucherSidePanels& p = panels(f);
        ASSERT_TRUE(p.HESAP->isVisible());
        EXPECT_EQ(p.HESAP->pos(), QPoint(800, 6));
        EXPECT_EQ(p.calculator->display(), QStringLiteral("0"));
        keys::type(p.calculator, QStringLiteral("12*3="));
        EXPECT_EQ(p.calculator->display(), QStringLiteral("36"));
        f.HMAK->click();
        EXPECT_FALSE(p.HESAP->isVisible());
        f.HMAK->click();
        EXPECT_EQ(p.calculator->display(), QStringLiteral("0"));
        f.grid->DG->selectColumn(VoucherLineGrid::CM12);
        EXPECT_FALSE(p.HESAP->isVisible());
    });
}

// The statement of an account without opening amounts from January 1:
// only its voucher rows, the spacer and the grand total. From a later
// date the carried-forward row holds the opening amounts and the earlier
// rows, and the period total appears; a credit balance is negative with
// "A". An unreadable date is named and the previous rows stay.
TEST_F(SidePanels, StatementOfTheLinesAccount)
{
    save(QDate(2009, 1, 10), 10301, company->customer, 100, 0);
    save(QDate(2009, 2, 15), 15301, company->customer, 0, 30);
    // A quote in a voucher text is stored in the statement as typed.
    save(QDate(2009, 3, 5), 5301, company->customer, 0, 400, QStringLiteral("Ahmet'in Yeri"));
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        cell(f, QStringLiteral("120"));
        cell(f, QStringLiteral("1"));
        cell(f, QStringLiteral("1"));
        f.EXTRE->click();
        vardos::StatementPanel& st = *panels(f).statement;
        ASSERT_TRUE(st.LUEXT->isVisible());
        EXPECT_TRUE(st.PANEXT->isVisible());
        EXPECT_FALSE(st.DGEXT->isVisible());
        EXPECT_FALSE(f.grid->DG->isVisible());
        EXPECT_TRUE(st.RDET1->isChecked());
        EXPECT_EQ(st.TAR1->text(), QStringLiteral("01.01.2009"));
        EXPECT_EQ(st.TAR2->text(), QStringLiteral("31.03.2009"));
        EXPECT_EQ(st.LHES2->text(), QStringLiteral("120.00001.000001  Alıcılar"));
        EXPECT_EQ(st.SG1->cell(2, 2), QStringLiteral("100,00"));
        EXPECT_EQ(st.SG1->cell(4, 6), QStringLiteral("330,00 A"));
        EXPECT_EQ(st.CIKEXT->text(), QStringLiteral("Çıkış"));

        keys::press(st.TAR1, Qt::Key_F2);
        EXPECT_TRUE(st.DGEXT->isVisible());
        EXPECT_EQ(st.LHES2->text(), QStringLiteral("120.00001.000001   Alıcılar"));
        EXPECT_EQ(statementColumn("FACX3"), QStringLiteral("Fatura|Fatura|Ahmet'in Yeri|-|Genel Toplam :"));
        EXPECT_EQ(statementColumn("FIN2"), QStringLiteral("0|0|0|0|60"));
        EXPECT_EQ(statementColumn("FIN1"), QStringLiteral("10301|15301|5301|0|0"));

        company->db.exec(QStringLiteral("Update MASTER1 set DEVB=50 where MREF=%1").arg(company->customer));
        f.grid->DG->setFocus();
        keys::press(st.DGEXT, Qt::Key_Escape);
        EXPECT_TRUE(f.grid->DG->isVisible());
        EXPECT_FALSE(st.LUEXT->isVisible());
        f.EXTRE->click();
        EXPECT_EQ(statementColumn("FKNO"), QString());
        st.TAR1->setText(QStringLiteral("1.2"));
        st.TAR2->setFocus();
        EXPECT_EQ(st.TAR1->text(), QStringLiteral("01.02.2009"));
        st.LISEXT->click();
        EXPECT_EQ(statementColumn("FACX3"),
                  QStringLiteral("D e v i r :|Fatura|Ahmet'in Yeri|-|Toplam ......:|Genel Toplam :"));
        EXPECT_EQ(statementColumn("FBORC"), QStringLiteral("150|-|-|-|-|150"));
        EXPECT_EQ(statementColumn("FALCK"), QStringLiteral("-|30|400|-|430|430"));
        EXPECT_EQ(statementColumn("FGBAK"), QStringLiteral("150|120|-280|-|-|-280"));
        EXPECT_EQ(statementColumn("FGBAKX"), QStringLiteral("B|B|A|-||A"));

        dialogs.clear();
        st.TAR1->setText(QStringLiteral("ab.cd.2009"));
        st.LISEXT->click();
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("TARİH  HATALI  :  ab.cd.2009\r\n")));
        EXPECT_EQ(statementColumn("FKNO"), QStringLiteral("1|2|3|4|5|6"));
        keys::press(st.TAR1, Qt::Key_Escape);
        EXPECT_TRUE(f.grid->DG->isVisible());
    });
}

// The yearly page's levels name the sub-ledger and the ledger account; a
// line without an account opens nothing.
TEST_F(SidePanels, YearlyPageLevels)
{
    company->addAccount(QStringLiteral("TL"), 320, 5, 0, QStringLiteral("Yurtiçi Satıcılar"));
    company->db.exec(QStringLiteral("Update MASTER1 set MTIP9=2 where M1KEY='TL.320.00005.000000'"));
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("10.03.2009"));
        f.EXTRE->click();
        vardos::StatementPanel& st = *panels(f).statement;
        EXPECT_FALSE(st.LUEXT->isVisible());
        cell(f, QStringLiteral("320"));
        cell(f, QStringLiteral("5"));
        cell(f, QStringLiteral("1"));
        f.EXTRE->click();
        st.RDET2->click();
        EXPECT_EQ(st.LHES2->text(), QStringLiteral("320.00005  Yurtiçi Satıcılar"));
        st.RDET3->click();
        EXPECT_EQ(st.LHES2->text(), QStringLiteral("320  "));
        keys::press(st.TAR1, Qt::Key_F2);
        keys::press(st.TAR2, Qt::Key_F3);
        EXPECT_TRUE(st.PANEXT->isVisible());
        EXPECT_TRUE(st.RDET1->isChecked());
        keys::press(st.SG1, Qt::Key_Escape);
        EXPECT_FALSE(st.PANEXT->isVisible());
    });
}

} // namespace

namespace {

// What a new user meets on the voucher forms, one case each: what the form
// shows against what it is to show.
TEST_F(SidePanels, VoucherFormsShowWhatTheUserLooksFor)
{
    save(QDate(YEAR, 3, 10), 5, company->bank, 50, 0);
    // The widest key of this chart's accounts, shown whole.
    const QString key = QStringLiteral("TL.320.00005.000002");
    const auto entry = [&](const std::function<QString(TF4FIS1&)>& look) {
        QString seen;
        run([&](TF4FIS1& f) {
            openVoucher(f, QStringLiteral("10.03.2009"));
            seen = look(f);
        });
        return seen;
    };
    const auto update = [&](bool open, const std::function<QString(vardos::TF4FIS2&)>& look) {
        QString seen;
        runForm<vardos::TF4FIS2>(QStringLiteral("TF4FIS2"), [&](vardos::TF4FIS2& f) {
            if (open) {
                f.CME1->setCurrentIndex(f.CME1->findText(QStringLiteral("03.2009")));
                f.MNO->setFocus();
                f.MNO->clear();
                keys::type(f.MNO, QStringLiteral("5"));
                keys::press(f.MNO, Qt::Key_Return);
            }
            seen = look(f);
        });
        return seen;
    };
    // The label beside the update form's month choice and date.
    const auto dateLabel = [](vardos::TF4FIS2& f) {
        const QLabel* label = f.findChild<QLabel*>(QStringLiteral("LME1"));
        return label ? label->text() : QStringLiteral("unnamed");
    };
    const auto shown = [](testing::AssertionResult fits) {
        return fits ? QStringLiteral("whole") : QString::fromStdString(fits.message());
    };
    // The account list in name order, the search box typed into.
    const auto searched = [&](const QString& typed) {
        return entry([&](TF4FIS1& f) {
            press(f, Qt::Key_F3);
            vardos::AccountPickPanel& list = *panels(f).PANPEN2;
            keys::type(list.EG2, typed);
            const QString name = list.EgAd->text();
            keys::press(list.EG2, Qt::Key_Escape);
            return name;
        });
    };
    struct Case {
        const char* what;
        std::function<QString()> seen;
        QString wanted;
    };
    const QList<Case> cases{
        {"the entry form's statement button",
         [&] { return entry([](TF4FIS1& f) { return f.EXTRE->text(); }); }, QStringLiteral("EXTRE")},
        {"the update form's statement button",
         [&] { return update(true, [](vardos::TF4FIS2& f) { return f.EXTRE->text(); }); }, QStringLiteral("EXTRE")},
        // The month choice is named "Ay / Yıl"; an open voucher's full date is not.
        {"the update form's month choice",
         [&] { return update(false, [&](vardos::TF4FIS2& f) { return dateLabel(f) + '|' + f.CME1->currentText(); }); },
         QStringLiteral("Ay / Yıl|03.2009")},
        {"the update form's open voucher",
         [&] {
             return update(true, [&](vardos::TF4FIS2& f) {
                 return dateLabel(f) + '|' + (f.ME1->isVisible() ? f.ME1->text() : QStringLiteral("hidden"));
             });
         },
         QStringLiteral("Tarih|10.03.2009")},
        // A whole account key in the lists and in the boxes of the current row.
        {"the counterparty list's key column",
         [&] {
             return entry([&](TF4FIS1& f) {
                 panels(f).PEN22AC();
                 return shown(fits::column(panels(f).PANPEN22->Dg22, 3, key));
             });
         },
         QStringLiteral("whole")},
        {"the counterparty list's columns, the key's included",
         [&] {
             return entry([&](TF4FIS1& f) {
                 panels(f).PEN22AC();
                 return shown(fits::allColumnsShow(panels(f).PANPEN22->Dg22));
             });
         },
         QStringLiteral("whole")},
        {"the counterparty card's key box",
         [&] {
             return entry([&](TF4FIS1& f) {
                 panels(f).PEN22AC();
                 return shown(fits::field(panels(f).PANPEN22->Egkod23, key));
             });
         },
         QStringLiteral("whole")},
        // A name beside three keys was cut to its last letters.
        {"the counterparty card's name box",
         [&] {
             return entry([&](TF4FIS1& f) {
                 panels(f).PEN22AC();
                 return shown(fits::field(panels(f).PANPEN22->Egad22, QStringLiteral("Güneş Market Gıda Ticaret Ltd. Şti.")));
             });
         },
         QStringLiteral("whole")},
        {"the account list's key column",
         [&] {
             return entry([&](TF4FIS1& f) {
                 panels(f).PEN2AC();
                 return shown(fits::column(panels(f).PANPEN2->DG2, 0, key));
             });
         },
         QStringLiteral("whole")},
        {"the account card's key box",
         [&] {
             return entry([&](TF4FIS1& f) {
                 panels(f).PEN2AC();
                 return shown(fits::field(panels(f).PANPEN2->EgKod, key));
             });
         },
         QStringLiteral("whole")},
        // A search no name begins with leaves the list where it stood.
        {"a search that finds a name", [&] { return searched(QStringLiteral("Şe")); }, QStringLiteral("Şeker Ltd.")},
        {"a search that then finds nothing", [&] { return searched(QStringLiteral("Şex")); }, QStringLiteral("Şeker Ltd.")},
        {"a search that finds nothing at all",
         [&] {
             return entry([&](TF4FIS1& f) {
                 press(f, Qt::Key_F3);
                 vardos::AccountPickPanel& list = *panels(f).PANPEN2;
                 const int before = list.rows().recNo();
                 keys::type(list.EG2, QStringLiteral("Ğ"));
                 const bool stays = list.rows().recNo() == before;
                 keys::press(list.EG2, Qt::Key_Escape);
                 return stays ? QStringLiteral("stays") : list.EgAd->text();
             });
         },
         QStringLiteral("stays")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.seen(), c.wanted) << c.what;
}

} // namespace

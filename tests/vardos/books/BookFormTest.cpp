#include "platform/db/ResultSet.h"
#include "platform/ui/ResultGrid.h"
#include "tests/support/Keys.h"
#include "tests/vardos/books/BookFixture.h"
#include "vardos/books/TF4LS7.h"
#include "vardos/core/WorkTables.h"
#include "vardos/shell/TF4LIS.h"
#include "vardos/shell/TF4MEN.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using vardos::state;
using vardos::TF4LS7;

// The book forms as the lists menu opens them: "7- RESMİ DEFTER".
class BookForm : public BookTest {
protected:
    using Script = std::function<void(TF4LS7&)>;

    // Queues a script for each book form the loop will show, then runs the
    // menu item; gives the variants shown, in order.
    QList<int> openBooks(const QList<Script>& steps)
    {
        QList<int> variants;
        for (const Script& step : steps)
            scripts.on(QStringLiteral("TF4LS7"), [&variants, step](QDialog& d) {
                auto& form = static_cast<TF4LS7&>(d);
                variants << form.variant();
                step(form);
            });
        vardos::TF4LIS menu;
        menu.show();
        keys::press(menu.EDUR, Qt::Key_7);
        return variants;
    }
    static void leave(TF4LS7& f) { keys::press(f.CRAY, Qt::Key_Escape); }
    int storedVariant() { return int(companyValue(QStringLiteral("Select PRDEFTIP from PARAM1 where PRKEY=1"))); }
    qint64 printerRoute() { return module.Mcn2.select(QStringLiteral("Select PKULPRN from PARKUL where PKULNO=1")).integer(0, 0); }
    void typeStartNumber(TF4LS7& f, const QString& text)
    {
        f.EMADNO->clear();
        keys::type(f.EMADNO, text);
        keys::press(f.EMADNO, Qt::Key_Return);
    }
};

// Every row of the variant table that this form shows: the type caption,
// the screen button's caption, the entry-number radios of variant 1 and its
// ledger-level names. A stored 0 opens variant 1.
TEST_F(BookForm, EachStoredVariantOpensItsForm)
{
    struct Case {
        int stored, variant;
        const char* caption;
        const char* screen;
    };
    const Case cases[] = {
        {0, 1, "Resmi Defter Tipi  :     [   K E B İ R   ]", "EKRAN"},
        {1, 1, "Resmi Defter Tipi  :     [   K E B İ R   ]", "EKRAN"},
        {2, 2, "Resmi Defter Tipi  :     [   KEBİR + MUAVİN   ]", "EKRAN "},
        {3, 3, "Resmi Defter Tipi  :     [   KEBİR + DETAY   ]", "EKRAN "},
        {4, 4, "Resmi Defter Tipi  :     [   KEBİR + MUAVİN + DETAY   ]", "EKRAN"},
        {5, 5, "Resmi Defter Tipi  :     [   DETAY   ]", "EKRAN"},
    };
    for (const Case& c : cases) {
        setParam(QStringLiteral("PRDEFTIP=%1").arg(c.stored));
        const QList<int> shown = openBooks({[&](TF4LS7& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4ls7%1 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   "
                                                      "RESMİ  DEFTER  LİSTESİ   ( YEVMİYE,  DEFTER-İ  KEBİR)")
                                           .arg(c.variant));
            EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(f.BUTEKRAN->text(), QString::fromUtf8(c.screen));
            EXPECT_EQ(f.book.DEFTER_TIPI, c.variant);
            EXPECT_EQ(state().MOD_SECIM, 0);
            EXPECT_EQ(f.LFIR->text(), QStringLiteral("007  Öztürk Ltd."));
            EXPECT_EQ(f.RMADVAR != nullptr, c.variant == 1);
            EXPECT_EQ(f.book.MADNO_YAZ, c.variant == 1 ? 1 : 0);
            EXPECT_EQ(f.book.CIKTI_TURU, c.variant == 1 || c.variant == 4 ? 1 : 0);
            EXPECT_EQ(f.book.ARALIK_TIPI, c.variant == 1 ? 1 : 0);
            EXPECT_EQ(f.Q11.sql().contains(QStringLiteral("MTIP9=1")), c.variant == 1);
            EXPECT_FALSE(f.CRAY->isEditable());
            EXPECT_FALSE(f.PANMAD->isVisible());
            EXPECT_FALSE(f.LBAS->isVisible());
            f.CIKX->click();
        }});
        EXPECT_EQ(shown, QList<int>{c.variant}) << c.stored;
        EXPECT_EQ(state().MOD_SECIM, 0);
    }
}

// Both page keys step forward, from 5 round to 1: the next variant is
// stored and opens as soon as the form closes.
TEST_F(BookForm, PageKeysSwitchToTheNextVariant)
{
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
        setParam(QStringLiteral("PRDEFTIP=5"));
        const QList<int> shown = openBooks({[key](TF4LS7& f) { keys::press(f.CRAY, key); }, leave});
        EXPECT_EQ(shown, (QList<int>{5, 1})) << key;
        EXPECT_EQ(storedVariant(), 1);
        EXPECT_EQ(state().MOD_SECIM, 0);
    }
}

// With a list on screen the switch only returns to the choice, with the
// printer-route panel back (variant 2 too); the next variant opens when
// the user leaves.
TEST_F(BookForm, SwitchWithAListOnScreenWaitsUntilTheUserLeaves)
{
    setParam(QStringLiteral("PRDEFTIP=2"));
    const QList<int> shown = openBooks({[this](TF4LS7& f) {
                                            f.RBUT3->click();
                                            f.PANEL_PR->hide();
                                            f.DGYEV->show();
                                            keys::press(f.CRAY, Qt::Key_PageUp);
                                            EXPECT_TRUE(f.isVisible());
                                            EXPECT_EQ(storedVariant(), 3);
                                            EXPECT_EQ(state().MOD_SECIM, 3);
                                            EXPECT_FALSE(f.DGYEV->isVisible());
                                            EXPECT_FALSE(f.RBUT3->isChecked());
                                            EXPECT_TRUE(f.PANEL_PR->isVisible());
                                            EXPECT_EQ(f.book.LISTE_SECIMI, 3);
                                            leave(f);
                                            EXPECT_FALSE(f.isVisible());
                                        },
                                        leave});
    EXPECT_EQ(shown, (QList<int>{2, 3}));
}

// The proposed month follows the official end month; February's length
// follows the working year (2100 is no leap year).
TEST_F(BookForm, ShowProposesTheMonthAfterTheOfficialEnd)
{
    struct Case {
        int officialEnd, year;
        const char* month;
        const char* february;
    };
    const Case cases[] = {{0, 2008, "01", "29"}, {11, 2008, "12", "29"}, {12, 2100, "12", "28"}, {3, 2009, "04", "28"}};
    for (const Case& c : cases) {
        setParam(QStringLiteral("PRESSAY=%1").arg(c.officialEnd));
        state().CALISMA_YILI = c.year;
        openBooks({[&](TF4LS7& f) {
            EXPECT_EQ(f.CRAY->currentText(), QString::fromLatin1(c.month));
            EXPECT_EQ(f.book.RESMI_AY, f.CRAY->currentText().toInt());
            EXPECT_EQ(f.CRYIL->text(), QString::number(c.year));
            EXPECT_EQ(f.book.SUBAT_GUN, QString::fromLatin1(c.february));
            EXPECT_EQ(f.TbresName, QStringLiteral("RES") + QString::fromLatin1(c.month));
            leave(f);
        }});
    }
}

// Picking another month points the records table at that month.
TEST_F(BookForm, MonthSwitchOpensThatMonthsRecords)
{
    openBooks({[](TF4LS7& f) {
        f.CRAY->setCurrentIndex(8);
        EXPECT_EQ(f.book.RESMI_AY, 9);
        EXPECT_EQ(f.TbresName, QStringLiteral("RES09"));
        EXPECT_TRUE(f.Tbres.isOpen());
        leave(f);
    }});
}

// "Text" is the user's default from then on: after leaving and logging in
// again the form opens with "Text" checked.
TEST_F(BookForm, TextRouteIsKeptForTheNextLogin)
{
    openBooks({[](TF4LS7& f) {
        EXPECT_TRUE(f.RPRN1->isChecked());
        f.RPRN2->click();
        leave(f);
    }});
    EXPECT_EQ(printerRoute(), 1);
    state().YAZICI_TIPI = 0;
    vardos::TF4MEN menu;
    menu.PRN_OKU();
    EXPECT_EQ(state().YAZICI_TIPI, 1);
    openBooks({[](TF4LS7& f) {
        EXPECT_TRUE(f.RPRN2->isChecked());
        EXPECT_FALSE(f.RPRN1->isChecked());
        leave(f);
    }});
    EXPECT_EQ(printerRoute(), 1);
}

// The list radios set the chosen list; Esc on one leaves the form. Variant
// 1's records list hides the print range.
TEST_F(BookForm, ListRadiosChooseAndEscLeaves)
{
    setParam(QStringLiteral("PRDEFTIP=1"));
    const QList<int> shown = openBooks({[](TF4LS7& f) {
        const std::pair<QRadioButton*, int> radios[] = {{f.RBUT4, 4}, {f.RBUT3, 3}, {f.RBUT2, 2}};
        for (const auto& [radio, list] : radios) {
            f.PANSAYFA->show();
            radio->click();
            EXPECT_EQ(f.book.LISTE_SECIMI, list);
            EXPECT_EQ(f.PANSAYFA->isVisible(), list != 2);
        }
        keys::press(f.RBUT2, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }});
    EXPECT_EQ(shown, QList<int>{1});
}

// The formation from the form: the proposal in the edit, Enter forms the
// month; a start number that is no whole number is refused with a message
// and the earlier formation stays; Esc closes the panel.
TEST_F(BookForm, FormationRunsFromTheStartNumberPanel)
{
    setParam(QStringLiteral("PRESSAY=4"));
    account("TL", 100, 0, 0, 1, "KASA");
    slot(account("TL", 100, 1, 1, 30), 1, 250, 0);
    voucherRow(QDate(YEAR, 1, 5), 5101);
    voucherRow(QDate(YEAR, 4, 30), 30301);
    const auto totalRow = [this] {
        return company().select(QStringLiteral("Select RIN1, Round(RBORC*100) from RES05 where RTIP1=50"));
    };
    openBooks({[&](TF4LS7& f) {
        f.RBUT1->click();
        EXPECT_TRUE(f.PANMAD->isVisible());
        EXPECT_EQ(f.EMADNO->text(), QStringLiteral("3"));
        EXPECT_EQ(f.book.LISTE_SECIMI, 1);
        EXPECT_EQ(f.LLIKZ->text(), QStringLiteral("Resmi Kayıtların Oluşumunu Mutlaka Çalıştırınız ...."));
        keys::press(f.EMADNO, Qt::Key_Return);
        EXPECT_FALSE(f.PANMAD->isVisible());
        EXPECT_TRUE(f.PIKAZ->isVisible());
        EXPECT_EQ(f.LLIKZ->text(), QStringLiteral("Resmi  Kayıtlar  Oluşturulmuştur  ...."));
        f.TAMIKAZ->click();
        EXPECT_FALSE(f.PIKAZ->isVisible());
        EXPECT_FALSE(f.RBUT1->isChecked());

        f.RBUT1->click();
        typeStartNumber(f, QStringLiteral("12a"));
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("Başlangıç madde numarası 0'dan büyük bir tam sayı olmalıdır ....")});
        EXPECT_TRUE(f.PANMAD->isVisible());
        keys::press(f.EMADNO, Qt::Key_Escape);
        EXPECT_FALSE(f.PANMAD->isVisible());
        EXPECT_FALSE(f.RBUT1->isChecked());
        leave(f);
    }});
    const db::ResultSet total = totalRow();
    ASSERT_EQ(total.rowCount(), 1);
    EXPECT_EQ(total.integer(0, 0), 3);
    EXPECT_EQ(total.integer(0, 1), 25000);
    EXPECT_EQ(companyValue(QStringLiteral("Select count(*) from RES05")), 3);
}

// Confirming an empty edit (no voucher before the month) stores 1.
TEST_F(BookForm, EmptyStartNumberStoresOne)
{
    setParam(QStringLiteral("PRESSAY=2"));
    openBooks({[&](TF4LS7& f) {
        f.RBUT1->click();
        EXPECT_EQ(f.EMADNO->text(), QString());
        f.TAMMAD->click();
        leave(f);
    }});
    EXPECT_EQ(companyValue(QStringLiteral("Select RIN1 from RES03 where RTIP1=50")), 1);
}

// The cash account comes from PKASA row 1; without that row it is empty.
TEST_F(BookForm, CashAccountIsReadFromTheFirstCashRow)
{
    const qint64 cashRef = companyValue(QStringLiteral("Select PKHESREF from PKASA where PKSIR=1"));
    ASSERT_GT(cashRef, 0);
    openBooks({[&](TF4LS7& f) {
        EXPECT_EQ(f.book.KASA_KODU, QStringLiteral("TL.100.00001.000001"));
        EXPECT_EQ(f.book.KASA_REF, cashRef);
        leave(f);
    }});
    company().exec(QStringLiteral("Delete from PKASA where PKSIR=1"));
    openBooks({[](TF4LS7& f) {
        EXPECT_EQ(f.book.KASA_KODU, QString());
        EXPECT_EQ(f.book.KASA_REF, 0);
        leave(f);
    }});
}

// A formation the server refuses half way is undone whole: the month keeps
// its earlier records with their total row, the panel and the typed number
// stay, and the server's message is shown.
TEST_F(BookForm, RefusedFormationLeavesTheEarlierRecords)
{
    setParam(QStringLiteral("PRESSAY=4"));
    account("TL", 100, 0, 0, 1, "KASA");
    slot(account("TL", 100, 1, 1, 30), 1, 250, 0);
    openBooks({[&](TF4LS7& f) {
        f.RBUT1->click();
        typeStartNumber(f, QStringLiteral("4"));
        company().exec(QStringLiteral("Create trigger RES05_TOTAL before insert on RES05 for each row begin "
                                      "if NEW.RTIP1=50 then signal sqlstate '45000' set message_text='total refused'; "
                                      "end if; end"));
        f.TAMIKAZ->click();
        f.RBUT1->click();
        typeStartNumber(f, QStringLiteral("8"));
        EXPECT_EQ(dialogs.errors().size(), 1);
        EXPECT_TRUE(f.PANMAD->isVisible());
        EXPECT_EQ(f.EMADNO->text(), QStringLiteral("8"));
        leave(f);
    }});
    EXPECT_EQ(companyValue(QStringLiteral("Select count(*) from RES05")), 3);
    EXPECT_EQ(companyValue(QStringLiteral("Select RIN1 from RES05 where RTIP1=50")), 4);
}

// The double click on the company label opens the variant's journal
// template of the route in the designer; a missing one is reported.
TEST_F(BookForm, CompanyLabelOpensTheJournalTemplateInTheDesigner)
{
    const QByteArray journal = "@HEADER\n{GecVeri_UST.FKOD} {GecVeri_UST.FAD}\n@DETAIL Res_LISTE\n{Res_LISTE.KHESAD:40}\n";
    writeFile(QStringLiteral("Rapor_TxYevmiye3.fr3"), journal);
    setParam(QStringLiteral("PRDEFTIP=3"));
    state().YAZICI_TIPI = 1;
    QString designed;
    scripts.on(QStringLiteral("TemplateDesigner"),
               [&](QDialog& d) { designed = d.findChild<QPlainTextEdit*>()->toPlainText(); });
    openBooks({[&](TF4LS7& f) {
        QTest::mouseDClick(f.LFIR, Qt::LeftButton);
        EXPECT_EQ(designed, QString::fromUtf8(journal));
        f.RPRN1->click();
        QTest::mouseDClick(f.LFIR, Qt::LeftButton);
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Rapor şablonu bulunamadı : Rapor_Yevmiye3.fr3")});
        leave(f);
    }});
    EXPECT_EQ(scripts.shown().count(QStringLiteral("TemplateDesigner")), 1);
}

} // namespace

namespace {

// The form runs the journal with its book state as the output sets it: the
// month's vouchers numbered, the progress of the last voucher in EHAZ and
// the book query open over the rows.
TEST_F(BookForm, JournalPreparationRunsFromTheBookState)
{
    vardos::createWorkTables(module.Mcn3, state().KULLANICI_EK);
    state().DONEM_BASI = QStringLiteral("01.01.2008");
    state().AY_SONU = QStringLiteral("31.01.2008");
    voucherRow(QDate(YEAR, 1, 2), 7);
    voucherRow(QDate(YEAR, 1, 3), 2);
    setParam(QStringLiteral("PRDEFTIP=4"));
    openBooks({[](TF4LS7& f) {
        f.book.MADDE_NO = 40;
        f.book.AY_BAS_TARIHI = QStringLiteral("01.01.2008");
        f.book.AY_SON_TARIHI = QStringLiteral("31.01.2008");
        f.book.CIKTI_YERI = 1;
        f.YEVMIYEHAZIRLIK();
        EXPECT_EQ(f.book.MADDE_NO, 42);
        EXPECT_EQ(f.EHAZ->text(), QStringLiteral("   İşlem   :    03.01.2008     2"));
        // Per voucher: header, main line, posting line, explanation; then
        // the closing blank line and the grand total.
        EXPECT_EQ(f.Qlis.rows().rowCount(), 10);
        leave(f);
    }});
    EXPECT_EQ(company().select(QStringLiteral("Select Group_concat(HMADNO order by HTAR) from MASHAR")).text(0, 0),
              QStringLiteral("40,41"));
}

} // namespace

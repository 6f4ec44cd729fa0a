#include "platform/format/ConversionError.h"
#include "platform/report/PageOutput.h"
#include "platform/ui/FormRegistry.h"
#include "tests/support/Keys.h"
#include "tests/vardos/lists/VoucherBook.h"
#include "vardos/lists/TF4LS5.h"
#include "vardos/lists/VoucherControl.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::VoucherControlOptions;

// The numbering check: chains start at the first voucher and at 101, 201
// and 301; within a day each voucher follows the one before by one, across
// the kinds; a new day is never marked.
TEST(VoucherNumbering, MarksBreaksWithinTheDay)
{
    struct Case {
        const char* name;
        QList<qint64> numbers;
        QList<bool> marked;
    };
    const Case cases[] = {
        {"gap on the 5th", {5101, 5102, 5104}, {false, false, true}},
        {"first of the day", {4301, 5102, 5103}, {false, false, false}},
        {"chain across kinds", {5101, 5102, 5202}, {false, false, true}},
        {"out of order", {5101, 5103, 5102}, {false, true, true}},
        {"new kind starts a chain", {5104, 5201, 5301}, {false, false, false}},
        {"opening and closing", {1, 10101, 99999}, {false, false, false}},
    };
    for (const Case& c : cases) {
        vardos::VoucherNumbering numbering;
        QList<bool> marked;
        for (qint64 n : c.numbers)
            marked << numbering.breaks(n);
        EXPECT_EQ(marked, c.marked) << c.name;
    }
}

// The options as typed: empty dates come from the period, empty numbers
// open the range; what cannot be read is refused with the text named.
TEST(VoucherControlOptions, CompletedAndChecked)
{
    const VoucherControlOptions o =
        vardos::readVoucherControlOptions(" ", "15.02.2008", "", " ", "01.01.2008", "31.03.2008", false);
    EXPECT_EQ(o.from, QDate(2008, 1, 1));
    EXPECT_EQ(o.to, QDate(2008, 2, 15));
    EXPECT_EQ(o.fromNumber, 0);
    EXPECT_EQ(o.toNumber, 99999);
    EXPECT_EQ(vardos::readVoucherControlOptions("", "", "00001", "05104", "01.01.2008", "31.03.2008", true).toNumber,
              5104);

    struct Refused {
        const char* from;
        const char* to;
        const char* fromNo;
        const char* toNo;
        QString message;
    };
    const Refused refused[] = {
        {"32.13.2008", "", "", "", QStringLiteral("'32.13.2008' geçerli bir tarih değil.")},
        {"", "abc", "", "", QStringLiteral("'abc' geçerli bir tarih değil.")},
        {"", "", "5a", "", QStringLiteral("Başlangıç Fiş NO: '5a' geçerli bir sayı değil.")},
        {"", "", "", "-3", QStringLiteral("Bitiş Fiş NO: '-3' geçerli bir sayı değil.")},
    };
    for (const Refused& r : refused) {
        try {
            vardos::readVoucherControlOptions(r.from, r.to, r.fromNo, r.toNo, "01.01.2008", "31.03.2008", false);
            ADD_FAILURE() << r.message;
        } catch (const fmt::ConversionError& e) {
            EXPECT_EQ(e.message(), r.message);
        }
    }
}

class VoucherControl : public VoucherBook {
protected:
    void SetUp() override
    {
        VoucherBook::SetUp();
        cash = cashAccount();
        expense = account("TL", 770, 1, 1, QStringLiteral("Genel Giderler"));
    }

    // A voucher of two lines.
    void voucher(const QDate& date, int number, double debit, double credit, int kind = 1)
    {
        line(expense, date, number, debit, 0, QStringLiteral("Kira"), kind);
        line(cash, date, number, 0, credit, QStringLiteral("Kira"), kind);
    }

    static VoucherControlOptions options(bool baBs = false)
    {
        return {QDate(2008, 1, 1), QDate(2008, 3, 31), 0, 99999, baBs};
    }
    bool summary(const VoucherControlOptions& o)
    {
        return vardos::prepareVoucherSummary(module.Mcn1, module.Mcn3, QStringLiteral("TLIS01"), o);
    }
    bool lines(const VoucherControlOptions& o)
    {
        return vardos::prepareVoucherLines(module.Mcn1, module.Mcn3, QStringLiteral("TLIS01"), o);
    }

    // The columns of TLIS01, row by row.
    QStringList rows(const QString& columns)
    {
        return workRows(QStringLiteral("Select ") + columns + QStringLiteral(" from TLIS01 order by KSIR"));
    }

    qint64 cash = 0, expense = 0;
};

// The marks land on the voucher rows: "  *" for a break in the day's
// numbering, "??" for debit and credit that differ in cents.
TEST_F(VoucherControl, GeneralListMarksNumberingAndImbalance)
{
    voucher(QDate(2008, 1, 4), 4301, 10, 10);
    voucher(QDate(2008, 1, 5), 5101, 100.004, 100.001);
    voucher(QDate(2008, 1, 5), 5102, 100.00, 100.01);
    voucher(QDate(2008, 1, 5), 5104, 5, 5);
    voucher(QDate(2008, 1, 5), 5202, 5, 5);
    ASSERT_TRUE(summary(options()));
    EXPECT_EQ(rows("KIN2,KACX4,KACX3"),
              (QStringList{"4301||", "5101||", "5102||??", "5104|  *|", "5202|  *|", "0||??", "0||", "0||??"}));
}

// Each month closes with its subtotal and a blank row, the sequence starts
// again, and the grand total ends the list; totals carry zero amounts too.
TEST_F(VoucherControl, GeneralListMonthlySubtotals)
{
    voucher(QDate(2024, 2, 7), 7301, 40, 40);
    line(expense, QDate(2024, 2, 9), 9301, 15, 0);
    voucher(QDate(2024, 3, 1), 1301, 25, 25);
    ASSERT_TRUE(summary({QDate(2024, 1, 1), QDate(2024, 12, 31), 0, 99999, false}));
    EXPECT_EQ(rows("KSIR,KIN1,KIN2,KIN4,KACX1,KACX2,KACX5,KDB1,KDB2"),
              (QStringList{"1|1|7301|0||  07.02.2024|07.02.2024|40|40",
                           "2|2|9301|0||  09.02.2024|09.02.2024|15|",
                           "3|0|0|40|Şubt / 2024 Toplam :|||55|40",
                           "4|0|0|0|||||",
                           "5|1|1301|0||  01.03.2024|01.03.2024|25|25",
                           "6|0|0|40|Mart / 2024 Toplam :|||25|25",
                           "7|0|0|0|||||",
                           "8|0|0|60|GENEL TOPLAM :|||80|65"}));
    EXPECT_EQ(rows("KACX3").at(2), QStringLiteral("??"));
    EXPECT_EQ(vardos::monthTotalTitle(12, 2008), QStringLiteral("Aralk / 2008 Toplam :"));
}

// The numbers 00001 to 99999 take in the opening and the closing voucher.
TEST_F(VoucherControl, FullNumberRangeIncludesOpeningAndClosing)
{
    voucher(QDate(2008, 1, 1), 1, 500, 500, 101);
    voucher(QDate(2008, 1, 10), 10301, 5, 5);
    voucher(QDate(2008, 3, 31), 99999, 70, 70, 102);
    ASSERT_TRUE(summary(vardos::readVoucherControlOptions("", "", "00001", "99999", "01.01.2008", "31.03.2008", false)));
    EXPECT_EQ(rows("KIN2").mid(0, 2), (QStringList{"1", "10301"}));
    EXPECT_TRUE(rows("KIN2").contains("99999"));
    ASSERT_TRUE(summary({QDate(2008, 1, 1), QDate(2008, 3, 31), 2, 99998, false}));
    EXPECT_EQ(rows("KIN2").first(), QStringLiteral("10301"));
    EXPECT_FALSE(rows("KIN2").contains("99999"));
}

// With "Bs/Ba fişleri" only the counterparty lines count and no mark is set.
TEST_F(VoucherControl, BaBsFilterSumsCounterpartyLinesWithoutMarks)
{
    const qint64 customer = card(120, QStringLiteral("Alıcı A.Ş."));
    line(expense, QDate(2008, 1, 5), 5101, 118, 0, QStringLiteral("Mal"), 1, "A-1", {}, customer);
    line(cash, QDate(2008, 1, 5), 5101, 0, 118, QStringLiteral("Mal"));
    line(expense, QDate(2008, 1, 5), 5104, 30, 0, QStringLiteral("Mal"), 1, "A-2", {}, customer);
    line(cash, QDate(2008, 1, 5), 5104, 0, 30);
    voucher(QDate(2008, 1, 6), 6301, 9, 9);
    ASSERT_TRUE(summary(options(true)));
    EXPECT_EQ(rows("KIN2,KDB1,KDB2,KACX3,KACX4"),
              (QStringList{"5101|118|||", "5104|30|||", "0|148|0||", "0||||", "0|148|0||"}));
}

// An empty selection writes nothing: the previous list stays.
TEST_F(VoucherControl, EmptySelectionKeepsPreviousList)
{
    voucher(QDate(2008, 1, 10), 10301, 5, 5);
    ASSERT_TRUE(summary(options()));
    const QStringList before = rows("KSIR,KIN2,KACX1");
    EXPECT_FALSE(summary({QDate(2008, 2, 1), QDate(2008, 2, 28), 0, 99999, false}));
    EXPECT_FALSE(lines(options(true)));
    EXPECT_EQ(rows("KSIR,KIN2,KACX1"), before);
}

// "Detaylı": date and number on a voucher's first line only, the account
// without its unit, the explanation after the document date (not its
// number), a total row (20) and a blank row per voucher, month subtotal
// (40) and grand total (60) with their titles; no marks. A voucher with TL
// lines lists its lines of every unit, while its totals stay the TL sums:
// an amount of another unit is never added to lira.
TEST_F(VoucherControl, DetailedListLinesAndTotals)
{
    line(expense, QDate(2008, 1, 10), 10301, 50, 0, QStringLiteral("Kira"), 1, "A-15", QDate(2008, 1, 9));
    line(cash, QDate(2008, 1, 10), 10301, 0, 50.01, QStringLiteral("Kasadan"));
    const qint64 dollars = account("US", 102, 1, 1, QStringLiteral("Dolar Hesabı"));
    line(dollars, QDate(2008, 1, 10), 10301, 3, 0, QStringLiteral("Kur"));
    line(expense, QDate(2008, 2, 3), 3101, 7, 0, QStringLiteral("Çay"));
    // A voucher without a TL line is no voucher of the list.
    line(dollars, QDate(2008, 2, 3), 3102, 4, 0, QStringLiteral("Kur"));
    ASSERT_TRUE(lines(options()));
    const QString blank = QStringLiteral("0||0|||||0||||");
    EXPECT_EQ(rows("KIN1,KACX1,KIN2,KACX5,KHESKOD,KHESAD,KACX2,KIN4,KDB1,KDB2,KACX3,KACX4"),
              (QStringList{"1|10.01.2008|10301|10.01.2008|770.00001.000001|Genel Giderler|09.01.08/Kira|0|50|||",
                           "2||0|10.01.2008|100.00001.000001|Kasa Hesabı|Kasadan|0||50.01||",
                           "3||0|10.01.2008|102.00001.000001|Dolar Hesabı|Kur|0|3|||",
                           "0||0|||T o p l a m    >>||20|50|50.01||", blank,
                           "0||0|||Ocak / 2008 Toplam :||40|50|50.01||", blank,
                           "1|03.02.2008|3101|03.02.2008|770.00001.000001|Genel Giderler|Çay|0|7|||",
                           "0||0|||T o p l a m    >>||20|7|0||", blank,
                           "0||0|||Şubt / 2008 Toplam :||40|7|0||", blank,
                           "0||0|||GENEL TOPLAM :||60|57|50.01||"}));
}

// "Detaylı" with "Bs/Ba fişleri": short dates, the explanation with the
// document data and the counterparty card's name; other lines left out.
TEST_F(VoucherControl, DetailedBaBsListShowsDocumentAndCounterparty)
{
    const qint64 supplier = card(320, QStringLiteral("Satıcı O'Neil"));
    line(expense, QDate(2008, 1, 10), 10301, 200, 0, QStringLiteral("Kira"), 1, " A-15 ", QDate(2008, 1, 9), supplier);
    line(cash, QDate(2008, 1, 10), 10301, 0, 200, QStringLiteral("Kira"));
    ASSERT_TRUE(lines(options(true)));
    EXPECT_EQ(rows("KACX1,KIN2,KHESKOD,KACX2,KACX3,KDB1").first(),
              QStringLiteral("10.01.08|10301|770.00001.000001|09.01.08/A-15 Kira|Satıcı O'Neil|200"));
    EXPECT_EQ(rows("KHESAD,KDB1,KDB2").at(1), QStringLiteral("T o p l a m    >>|200|0"));
}

// The form, shown through the modal runner.
class VoucherControlList : public VoucherControl {
protected:
    void run(const std::function<void(vardos::TF4LS5&)>& script)
    {
        runForm<vardos::TF4LS5>(QStringLiteral("TF4LS5"), script);
    }
};

// The lists menu reaches the form; it opens on "Genel" and "Normal
// fişler" with the period and the whole number range, clears GECIS_KODU,
// and Esc on the options closes it.
TEST_F(VoucherControlList, OpensWithStartValues)
{
    vardos::state().GECIS_KODU = 20;
    scripts.on(QStringLiteral("TF4LS5"), [&](QDialog& d) {
        auto& f = static_cast<vardos::TF4LS5&>(d);
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Frm : [ F4ls5 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   FİŞ  KONTROL  LİSTESİ"));
        EXPECT_EQ(vardos::state().GECIS_KODU, 0);
        EXPECT_EQ(f.LFIR->text(), QStringLiteral("007  Deneme Ltd."));
        EXPECT_TRUE(f.RBUT1->isChecked());
        EXPECT_TRUE(f.BFTIP1->isChecked());
        EXPECT_EQ(f.ME1->text(), QStringLiteral("01.01.2008"));
        EXPECT_EQ(f.ME2->text(), QStringLiteral("31.03.2008"));
        EXPECT_EQ(f.MNO1->text(), QStringLiteral("00001"));
        EXPECT_EQ(f.MNO2->text(), QStringLiteral("99999"));
        EXPECT_FALSE(f.BUTFISGEC->isVisibleTo(&f));
        keys::press(f.RBUT1, Qt::Key_Escape);
    });
    EXPECT_TRUE(ui::FormRegistry::open(QStringLiteral("TF4LS5")));
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TF4LS5")});
    EXPECT_TRUE(scripts.unscripted().isEmpty());
}

// "EKRAN" shows the list in the grid of its type with totals in red; the
// first "G E R İ" goes back to the options, the second closes the form.
TEST_F(VoucherControlList, ScreenShowsListAndBackLeaves)
{
    voucher(QDate(2008, 1, 10), 10301, 5, 5);
    const qint64 customer = card(120, QStringLiteral("Alıcı"));
    line(expense, QDate(2008, 1, 11), 11301, 8, 0, QStringLiteral("Mal"), 1, "F-1", {}, customer);
    run([&](vardos::TF4LS5& f) {
        f.ME1->clear();
        f.BUTEKRAN->click();
        EXPECT_EQ(f.ME1->text(), QStringLiteral("01.01.2008"));
        ASSERT_TRUE(f.DG1->isVisibleTo(&f));
        EXPECT_FALSE(f.PNA->isVisibleTo(&f));
        EXPECT_TRUE(f.BUTFISGEC->isVisibleTo(&f));
        EXPECT_EQ(column(f.DG1, 3), (QStringList{"10301", "11301", "", "", ""}));
        EXPECT_EQ(column(f.DG1, 4), (QStringList{"5,00", "8,00", "13,00", "", "13,00"}));
        EXPECT_EQ(f.DG1->datasetModel()->data(f.DG1->datasetModel()->index(2, 0), Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(255, 0, 0));
        f.CIKX->click();
        EXPECT_TRUE(f.PNA->isVisibleTo(&f));
        EXPECT_FALSE(f.BUTFISGEC->isVisibleTo(&f));

        f.RBUT2->click();
        f.BFTIP2->click();
        f.BUTEKRAN->click();
        ASSERT_TRUE(f.DG22->isVisibleTo(&f));
        EXPECT_FALSE(f.DG2->isVisibleTo(&f));
        EXPECT_EQ(f.Lbtip->text(), QStringLiteral("[   Bs / Ba fişleri  ]"));
        EXPECT_EQ(column(f.DG22, 5).first(), QStringLiteral("Alıcı"));
        keys::press(f.DG22, Qt::Key_Escape);
        EXPECT_TRUE(f.Lbtip->text().isEmpty());
        f.CIKX->click();
    });
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("TF4LS5")});
}

// "Fişe gir" in "Detaylı" acts on a voucher's first line only; the voucher
// form gets the voucher, and the list is built again from the database.
TEST_F(VoucherControlList, VoucherOpensFromFirstLineAndListIsRebuilt)
{
    voucher(QDate(2008, 1, 10), 10301, 5, 5);
    voucher(QDate(2008, 2, 3), 3101, 9, 9);
    standIn(QStringLiteral("TF4FIS2"), [this] {
        module.Mcn1.exec("Delete from MASHAR where HFIS=3101");
        vardos::state().GECIS_KODU = 0;
    });
    run([&](vardos::TF4LS5& f) {
        f.RBUT2->click();
        f.BUTEKRAN->click();
        ASSERT_TRUE(f.DG2->isVisibleTo(&f));
        const int before = f.Qtt.recordCount();
        f.Qtt.moveTo(7); // the second line of 3101
        EXPECT_EQ(f.Qtt.integer("KIN2"), 0);
        f.BUTFISGEC->click();
        EXPECT_TRUE(opened.isEmpty());
        f.Qtt.moveTo(6); // the first line of 3101
        ASSERT_EQ(f.Qtt.integer("KIN2"), 3101);
        f.BUTFISGEC->click();
        EXPECT_EQ(opened, (QList<Opened>{{QStringLiteral("TF4FIS2"), 0, 20}}));
        EXPECT_EQ(vardos::state().GECIS_FIS_NO, 3101);
        EXPECT_EQ(vardos::state().GECIS_FIS_TARIHI, QStringLiteral("03.02.2008"));
        EXPECT_TRUE(f.DG2->isVisibleTo(&f));
        EXPECT_LT(f.Qtt.recordCount(), before);
        EXPECT_FALSE(column(f.DG2, 1).contains("3101"));
        f.reject();
    });
}

// A number or date that cannot be read is named in a message; the fields
// keep what was typed and the list keeps its previous rows.
TEST_F(VoucherControlList, UnreadableOptionIsNamedAndNothingChanges)
{
    voucher(QDate(2008, 1, 10), 10301, 5, 5);
    run([&](vardos::TF4LS5& f) {
        f.BUTEKRAN->click();
        f.CIKX->click();
        const QStringList before = rows("KSIR,KIN2,KACX1");
        f.MNO2->setText(QStringLiteral("9x"));
        f.BUTEKRAN->click();
        f.MNO2->setText(QStringLiteral("99999"));
        f.ME2->setText(QStringLiteral("abc"));
        f.BUTYAZ->click();
        EXPECT_EQ(dialogs.errors(), (QStringList{QStringLiteral("Bitiş Fiş NO: '9x' geçerli bir sayı değil."),
                                                 QStringLiteral("'abc' geçerli bir tarih değil.")}));
        EXPECT_EQ(f.ME2->text(), QStringLiteral("abc"));
        EXPECT_TRUE(f.PNA->isVisibleTo(&f));
        EXPECT_EQ(rows("KSIR,KIN2,KACX1"), before);
        f.reject();
    });
}

// "YAZICI" previews the list; "Genel" prints the imbalance mark at the
// right edge and leaves the numbering mark to the screen.
TEST_F(VoucherControlList, PrinterPreviewsListWithImbalanceAtRightEdge)
{
    voucher(QDate(2008, 1, 5), 5101, 10, 10.01);
    voucher(QDate(2008, 1, 5), 5103, 4, 4);
    run([&](vardos::TF4LS5& f) {
        f.BUTYAZ->click();
        const report::PageModel paper = f.QR1().paginate();
        ASSERT_EQ(paper.pages.size(), 1);
        const report::PageText* mark = paper.pages[0].find(QStringLiteral("??"));
        ASSERT_NE(mark, nullptr);
        EXPECT_GT(mark->rect.left(), 180);
        EXPECT_EQ(paper.pages[0].find(QStringLiteral("  *")), nullptr);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("[  Fiş  Listesi  ]")), nullptr);
        EXPECT_NE(paper.pages[0].find(QStringLiteral("Ocak / 2008 Toplam :")), nullptr);
        f.reject();
    });
    EXPECT_EQ(scripts.shown(), (QStringList{QStringLiteral("TF4LS5"), QStringLiteral("QPrintPreviewDialog")}));
}

} // namespace

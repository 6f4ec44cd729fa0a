#include "platform/db/ResultSet.h"
#include "platform/report/PageOutput.h"
#include "tests/support/Keys.h"
#include "tests/support/Preview.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/lists/CashBook.h"
#include "vardos/lists/TF4LS4.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using fmt::Money;
using vardos::CashBook;
using vardos::TF4LS4;

Money tl(double value) { return Money::fromDouble(value); }

// Company 7 of 2008 with the default cash account (opening debit 500 from
// the opening voucher), a customer, a supplier and a dollar bank account.
// Voucher rows carry their account's codes, as saved vouchers do.
class CashBookTest : public ListCompany {
protected:
    void SetUp() override
    {
        ListCompany::SetUp();
        vardos::state().AY_SONU = QStringLiteral("31.12.2008");
        cash = scalar(database, "Select MREF from MASTER1 where M1KEY='TL.100.00001.000001'");
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set DEVB=500 where MREF=%1").arg(cash));
        customer = account("TL", 120, 1, 1, QStringLiteral("Alıcı Ahmet"));
        supplier = account("TL", 320, 1, 1, QStringLiteral("Satıcı Veli"));
        capital = account("TL", 500, 1, 1, QStringLiteral("Sermaye"));
        dollars = account("US", 102, 1, 1, QStringLiteral("Dolar Bankası"));
        // The opening voucher.
        line(cash, QDate(2008, 1, 1), 1, 500, 0, QStringLiteral("Açılış"), 101);
        line(capital, QDate(2008, 1, 1), 1, 0, 500, QStringLiteral("Açılış"), 101);
    }

    // A voucher row with the account's unit and codes.
    void line(qint64 ref, const QDate& date, int voucher, double debit, double credit, const QString& text = {},
              int kind = 1, const QString& docNo = {})
    {
        module.Mcn1.exec(QStringLiteral("Insert Into MASHAR (HINC,HTAR,HFIS,HESREF,HESKOD,HMTL,HM11,HM12,HM13,HTIP2,HBORC,"
                                        "HALCK,HAC,HBELNO) Select IFNULL((Select Max(HINC) from MASHAR),0)+1,%1,%2,MREF,"
                                        "M1KEY,MTL,M11,M12,M13,%3,%4,%5,%6,%7 from MASTER1 where MREF=%8")
                             .arg(db::sqlDate(date)).arg(voucher).arg(kind).arg(debit, 0, 'f', 2).arg(credit, 0, 'f', 2)
                             .arg(db::sqlText(text), db::sqlText(docNo)).arg(ref));
    }

    // A cash receipt (cash debit) or payment (cash credit) against an account.
    void receipt(qint64 from, const QDate& date, int voucher, double amount, const QString& text = {})
    {
        line(cash, date, voucher, amount, 0, text);
        line(from, date, voucher, 0, amount, text);
    }
    void payment(qint64 to, const QDate& date, int voucher, double amount, const QString& text = {})
    {
        line(cash, date, voucher, 0, amount, text);
        line(to, date, voucher, amount, 0, text);
    }

    CashBook book(const QDate& from, const QDate& to)
    {
        return CashBook(module.Mcn1, *vardos::readCashAccount(module.Mcn1), QDate(2008, 1, 1), from, to);
    }

    static QStringList listed(const QVector<vardos::CashListDay>& days)
    {
        QStringList texts;
        for (const auto& d : days)
            texts << d.date.toString("dd.MM") + (d.moved ? "X" : "") + (d.negative ? "-" : "");
        return texts;
    }

    // The day page as "kind|voucher|code|name|text|debit|credit".
    QStringList page()
    {
        const db::ResultSet rows = module.Mcn3.select(
            QStringLiteral("Select KIN5,KIN1,KHESKOD,KHESAD,KACX1,KBORC,KALCK from GECMIZL01 order by KSIR"));
        QStringList texts;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << (c >= 5 && !rows.isNull(r, c) ? rows.money(r, c).sqlText() : rows.text(r, c));
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }

    void run(const std::function<void(TF4LS4&)>& script) { runForm<TF4LS4>(QStringLiteral("TF4LS4"), script); }

    qint64 cash = 0, customer = 0, supplier = 0, capital = 0, dollars = 0;
};

// Without days off the list skips Saturdays and Sundays; a range of a
// weekend alone lists no day (never the Monday after); with them every day.
TEST_F(CashBookTest, DayListSkipsWeekendsWithinRange)
{
    receipt(customer, QDate(2008, 3, 10), 10101, 100);
    struct Case {
        QDate from, to;
        bool weekends;
        QStringList days;
    };
    const Case cases[] = {{QDate(2008, 3, 7), QDate(2008, 3, 10), false, {"07.03", "10.03X"}},
                          {QDate(2008, 3, 7), QDate(2008, 3, 10), true, {"07.03", "08.03", "09.03", "10.03X"}},
                          {QDate(2008, 3, 8), QDate(2008, 3, 9), false, {}},
                          {QDate(2008, 3, 9), QDate(2008, 3, 10), false, {"10.03X"}}};
    for (const Case& c : cases)
        EXPECT_EQ(listed(book(c.from, c.to).days(c.weekends, false)), c.days) << c.from.toString() << c.weekends;
    EXPECT_EQ(CashBook::weekdayNumber(QDate(2008, 3, 9)), 1);
    EXPECT_EQ(CashBook::weekdayName(QDate(2008, 3, 8)), QStringLiteral("Cmt"));
}

// On the period's first day the opening voucher's lines are not listed and
// its amounts are carried once, through DEVB; a cash receipt of 100 shows
// the customer's line with 100 on the debit side; the next day carries it.
TEST_F(CashBookTest, FirstDayCarriesOpeningAndSwapsSides)
{
    receipt(customer, QDate(2008, 1, 1), 1101, 100, QStringLiteral("Tahsilat"));
    line(dollars, QDate(2008, 1, 1), 1101, 0, 7, QStringLiteral("Döviz"));
    const CashBook b = book(QDate(2008, 1, 1), QDate(2008, 1, 2));
    const vardos::CashDay first = b.day(QDate(2008, 1, 1));
    EXPECT_EQ(first.carriedDebit, tl(500));
    vardos::writeCashDayPage(module.Mcn3, "GECMIZL01", first, true);
    EXPECT_EQ(page(), (QStringList{"10|0||TARİH : 01.01.2008|  DEVİR  ( 31.12.2007 )  :|500.00|",
                                   "11|0|||||",
                                   "0|1101|120.00001.000001|Alıcı Ahmet|Tahsilat|100.00|",
                                   "2|0|||||",
                                   "10|0|||  GÜNLÜK  TOPLAM  :|100.00|",
                                   "10|0|||  GÜNSONU  TOPLAM  :|600.00|",
                                   "10|0|||  GÜNSONU  BAKİYE  :|600.00|"}));
    const vardos::CashDay second = b.day(QDate(2008, 1, 2));
    EXPECT_EQ(second.carriedDebit, tl(600));
    EXPECT_TRUE(second.lines.isEmpty());
}

// The next year's opening voucher, which a company holds from an import
// before the carry, restates the balance of the year's end: no day of the
// year carries it, and on 1 January its lines are not listed.
TEST_F(CashBookTest, NextYearsOpeningVoucherIsNeitherCarriedNorListed)
{
    receipt(customer, QDate(2008, 12, 15), 15101, 100, QStringLiteral("Tahsilat"));
    line(cash, QDate(2009, 1, 1), 1, 600, 0, QStringLiteral("2008 Yılından Devir"), 101);
    line(capital, QDate(2009, 1, 1), 1, 0, 600, QStringLiteral("2008 Yılından Devir"), 101);
    receipt(customer, QDate(2009, 1, 2), 2101, 30, QStringLiteral("Ocak"));
    const CashBook b = book(QDate(2008, 12, 16), QDate(2009, 1, 3));
    EXPECT_EQ(b.day(QDate(2008, 12, 16)).carriedDebit, tl(600));
    const vardos::CashDay opening = b.day(QDate(2009, 1, 1));
    EXPECT_EQ(opening.carriedDebit, tl(600));
    EXPECT_TRUE(opening.lines.isEmpty());
    EXPECT_EQ(b.day(QDate(2009, 1, 3)).carriedDebit, tl(630));
    // Carried from before the range alike.
    EXPECT_EQ(book(QDate(2009, 1, 3), QDate(2009, 1, 3)).day(QDate(2009, 1, 3)).carriedDebit, tl(630));
}

// A day without rows still has its page: on screen the carried balance
// and the day-end rows, on paper the spacer alone.
TEST_F(CashBookTest, DayWithoutRowsHasPage)
{
    payment(supplier, QDate(2008, 2, 4), 4201, 800, QStringLiteral("Ödeme"));
    const vardos::CashDay day = book(QDate(2008, 2, 5), QDate(2008, 2, 5)).day(QDate(2008, 2, 5));
    EXPECT_EQ(day.carriedCredit, tl(300));
    vardos::writeCashDayPage(module.Mcn3, "GECMIZL01", day, true);
    EXPECT_EQ(page(), (QStringList{"10|0||TARİH : 05.02.2008|  DEVİR  ( 04.02.2008 )  :||300.00", "11|0|||||",
                                   "10|0|||  GÜNSONU  TOPLAM  :||300.00", "10|0|||  GÜNSONU  BAKİYE  :||300.00"}));
    vardos::writeCashDayPage(module.Mcn3, "GECMIZL01", day, false);
    EXPECT_EQ(page(), QStringList{"11|0|||||"});
}

// On 31 December the closing voucher is not listed and not carried; the
// counter lines of a day follow the voucher number; a day that closes with
// more paid than held is negative, marked only when asked for.
TEST_F(CashBookTest, ClosingVoucherLeftOutAndNegativeDays)
{
    payment(supplier, QDate(2008, 12, 30), 30201, 700, QStringLiteral("Fazla ödeme"));
    receipt(customer, QDate(2008, 12, 31), 31102, 50, QStringLiteral("İkinci"));
    receipt(customer, QDate(2008, 12, 31), 31101, 250, QStringLiteral("Birinci"));
    line(cash, QDate(2008, 12, 31), 99999, 100, 0, QStringLiteral("Kapanış"), 102);
    line(capital, QDate(2008, 12, 31), 99999, 0, 100, QStringLiteral("Kapanış"), 102);
    const CashBook b = book(QDate(2008, 12, 29), QDate(2008, 12, 31));
    EXPECT_EQ(listed(b.days(true, false)), (QStringList{"29.12", "30.12X", "31.12X"}));
    EXPECT_EQ(listed(b.days(true, true)), (QStringList{"29.12", "30.12X-", "31.12X"}));
    const vardos::CashDay last = b.day(QDate(2008, 12, 31));
    EXPECT_EQ(last.carriedCredit, tl(200));
    ASSERT_EQ(last.lines.size(), 2);
    EXPECT_EQ(last.lines[0].text, QStringLiteral("Birinci"));
    EXPECT_EQ(last.lines[1].voucher, 31102);
    EXPECT_EQ(last.endDebit() - last.endCredit(), tl(100));

    vardos::writeCashDays(module.Mcn3, "GECKAS01", b.days(true, true));
    const db::ResultSet days = module.Mcn3.select("Select KATAR,KGUN17,KGUN17X,KVY,KVYX,KABORC from GECKAS01 order by KASIR");
    ASSERT_EQ(days.rowCount(), 3);
    EXPECT_EQ(days.date(1, 0), QDate(2008, 12, 30));
    EXPECT_EQ(days.text(1, 2), QStringLiteral("Sal"));
    EXPECT_EQ(days.text(1, 4), QStringLiteral("[-]"));
    EXPECT_EQ(days.integer(1, 5), 1);
    EXPECT_EQ(days.text(2, 4), QStringLiteral("X"));
    EXPECT_EQ(days.integer(0, 3), 0);
}

// An ordinary voucher numbered 99999, and the 100000 the free-number search
// gives a second 99999 of a day, move the cash like any other: listed on
// their day and carried into every later day, from inside the range and
// from before it. Only the stored class leaves a voucher out.
TEST_F(CashBookTest, OrdinaryVouchersOfHighNumbersAreCarried)
{
    receipt(customer, QDate(2008, 3, 14), 99999, 120, QStringLiteral("Tahsilat"));
    receipt(customer, QDate(2008, 3, 14), 100000, 30, QStringLiteral("İkinci"));
    for (const QDate& from : {QDate(2008, 3, 14), QDate(2008, 3, 17)})
        EXPECT_EQ(book(from, QDate(2008, 3, 17)).day(QDate(2008, 3, 17)).carriedDebit, tl(650)) << from.toString().toStdString();
    const vardos::CashDay day = book(QDate(2008, 3, 14), QDate(2008, 3, 14)).day(QDate(2008, 3, 14));
    EXPECT_EQ(day.lines.size(), 2);
    EXPECT_EQ(day.dayDebit, tl(150));
    EXPECT_EQ(day.endDebit(), tl(650));
}

// Without the PKASA row 1 the form tells so and closes.
TEST_F(CashBookTest, MissingCashRowClosesForm)
{
    module.Mcn1.exec("Delete from PKASA where PKSIR=1");
    bool scripted = false;
    run([&](TF4LS4&) { scripted = true; });
    EXPECT_FALSE(scripted);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("SERVİS İŞLEMİNDEN KASA KODU TANITIMI YAPINIZ ....")});
}

// "EKRAN": dates outside the period are refused; a reversed range moves
// the start to the end and stops; a weekend alone without days off is
// told; the day view walks the days, "[-]" only with the balance check.
TEST_F(CashBookTest, ScreenDayViewWalksDays)
{
    payment(supplier, QDate(2008, 3, 7), 7201, 900, QStringLiteral("Büyük ödeme"));
    receipt(customer, QDate(2008, 3, 10), 10101, 1000, QStringLiteral("Tahsilat"));
    run([&](TF4LS4& f) {
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Frm : [ F4ls4 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   KASA  DEFTERİ"));
        EXPECT_EQ(f.E1->text(), QStringLiteral("TL.100.00001.000001  Kasa Hesabı"));
        EXPECT_EQ(f.CTAT->currentText(), QStringLiteral("Var"));
        f.ME1->setText(QStringLiteral("31.12.2007"));
        f.BUTEKRAN->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("TARİHİNİZ Dönem Limitleri Dışındadır ...")});
        f.ME1->setText(QStringLiteral("10.03.2008"));
        f.ME2->setText(QStringLiteral("7.3.2008"));
        f.BUTEKRAN->click();
        EXPECT_EQ(f.ME1->text(), QStringLiteral("07.03.2008"));
        EXPECT_FALSE(f.DGT->isVisibleTo(&f));
        f.ME1->setText(QStringLiteral("08.03.2008"));
        f.ME2->setText(QStringLiteral("09.03.2008"));
        f.CTAT->setCurrentIndex(0);
        f.BUTEKRAN->click();
        EXPECT_EQ(dialogs.texts().size(), 2);
        EXPECT_FALSE(f.DGT->isVisibleTo(&f));

        f.ME1->setText(QStringLiteral("07.03.2008"));
        f.ME2->setText(QStringLiteral("10.03.2008"));
        f.BUTEKRAN->click();
        EXPECT_TRUE(f.DGT->isVisibleTo(&f));
        EXPECT_EQ(column(f.DGT, 0), (QStringList{"07.03.2008", "10.03.2008"}));
        EXPECT_EQ(column(f.DGT, 2), (QStringList{"X", "X"}));
        EXPECT_EQ(column(f.DG1, 1), (QStringList{"", "", "320.00001.000001", "", "", "", ""}));
        EXPECT_EQ(f.DG1->datasetModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        keys::press(f.DGT, Qt::Key_Down);
        EXPECT_EQ(column(f.DG1, 3).value(0), QStringLiteral("  DEVİR  ( 09.03.2008 )  :"));
        EXPECT_EQ(column(f.DG1, 5).value(0), QStringLiteral("400"));
        keys::press(f.DGT, Qt::Key_Escape);
        EXPECT_FALSE(f.DGT->isVisibleTo(&f));

        f.CBAK->setCurrentIndex(1);
        f.BUTEKRAN->click();
        EXPECT_EQ(column(f.DGT, 2), (QStringList{"[-]", "X"}));
        EXPECT_EQ(f.DGT->datasetModel()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 223, 191));
        f.CIKISClick();
        EXPECT_FALSE(f.DG1->isVisibleTo(&f));
        f.CIKISClick();
    });
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// "YAZICI": one page a listed day, days without rows included, all in one
// document that is previewed, from where it prints or is saved as PDF;
// nothing goes to the printer on its own, so no printer means no message.
// A range of one date is the same document of one page. Paper never marks
// "[-]".
TEST_F(CashBookTest, PaperIsOneDocumentOfTheRange)
{
    payment(supplier, QDate(2008, 3, 7), 7201, 900, QStringLiteral("Büyük ödeme"));
    report::CapturedPrints printer;
    QStringList texts;
    scripts.on(QStringLiteral("QPrintPreviewDialog"),
               [&](QDialog& d) { texts << preview::pdfText(preview::saveAsPdf(d, folder())); });
    scripts.on(QStringLiteral("QPrintPreviewDialog"),
               [&](QDialog& d) { texts << preview::pdfText(preview::saveAsPdf(d, folder())); });
    run([&](TF4LS4& f) {
        f.CBAK->setCurrentIndex(1);
        f.ME1->setText(QStringLiteral("06.03.2008"));
        f.ME2->setText(QStringLiteral("08.03.2008"));
        f.BUTYAZ->click();
        EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECKAS01 where KVYX='[-]'"), 0);
        f.ME2->setText(QStringLiteral("06.03.2008"));
        f.BUTYAZ->click();
        f.CIKISClick();
    });
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(texts.size(), 2);
    const QStringList days = texts[0].split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(days.size(), 3);
    const QString friday = days[1];
    for (const char* t : {"[ Kasa Defteri ]", "07.03.2008", "06.03.2008", "Büyük ödeme", "Günsonu Bakiye", "400"})
        EXPECT_TRUE(friday.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(texts[1].count(QLatin1Char('\f')), 1);
}

// Building the day list reports every listed day (the weekend left out
// here) as it is reached; the progress box shows two blanks and the day.
TEST_F(CashBookTest, DayListReportsEachDay)
{
    QStringList reported;
    book(QDate(2008, 3, 7), QDate(2008, 3, 10)).days(false, false, [&](int done, int total, const QString& day) {
        reported << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(day);
    });
    EXPECT_EQ(reported, (QStringList{"1/2 07.03.2008", "2/2 10.03.2008"}));
    run([&](TF4LS4& f) {
        f.ME1->setText(QStringLiteral("07.03.2008"));
        f.ME2->setText(QStringLiteral("10.03.2008"));
        f.BUTEKRAN->click();
        EXPECT_EQ(f.EIS->text(), QStringLiteral("  10.03.2008"));
        f.CIKISClick();
        f.CIKISClick();
    });
}

} // namespace

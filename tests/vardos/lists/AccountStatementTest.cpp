#include "platform/db/ResultSet.h"
#include "platform/office/WorkbookReader.h"
#include "platform/report/PageOutput.h"
#include "tests/support/Keys.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/lists/AccountListPanel.h"
#include "vardos/lists/DatedStatement.h"
#include "vardos/lists/TF4LS2.h"
#include "vardos/lists/ListWorkbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using fmt::Money;
using vardos::TF4LS2;

Money tl(double value) { return Money::fromDouble(value); }

// Company 7 of 2008 (period January to March) with a customer account:
// opening debit 1000, opening and closing voucher rows that must never
// show, and ordinary rows before and inside March.
class AccountStatement : public ListCompany {
protected:
    // Without the default cash account, so the lists hold only the test's.
    void SetUp() override
    {
        ListCompany::SetUp();
        module.Mcn1.exec(QStringLiteral("Delete from MASTER1 where M1KEY='TL.100.00001.000001'"));
    }

    static constexpr const char* customerKey = "TL.120.00001.000001";

    qint64 customer()
    {
        const qint64 ref = account("TL", 120, 1, 1, QStringLiteral("Alıcı Ahmet"), "D", 1000, 0);
        row(ref, QDate(2008, 1, 1), 1, 999, 0, QStringLiteral("Açılış"), 101);
        row(ref, QDate(2008, 2, 10), 10301, 200, 0, QStringLiteral("Satış"));
        row(ref, QDate(2008, 3, 14), 14101, 0, 50, QStringLiteral("Tahsilat"));
        row(ref, QDate(2008, 3, 20), 20302, 0, 2000, QStringLiteral("Çek"), 1, QStringLiteral("123"), QDate(2024, 3, 5));
        row(ref, QDate(2008, 3, 20), 20301, 30, 0, QStringLiteral("Fatura"));
        row(ref, QDate(2008, 3, 31), 99999, 0, 777, QStringLiteral("Kapanış"), 102);
        return ref;
    }

    // The statement rows as "kind|voucher|date|short date|text|debit|credit|balance|letter".
    QStringList statementRows()
    {
        const db::ResultSet rows = module.Mcn3.select(QStringLiteral(
            "Select FIN1,FSNO,FACX1,FACX2,FAC,FBORC,FALCK,FGBAK,FGBAKX,FKNO from GECFLIS01 order by FKNO"));
        QStringList texts;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 9; ++c)
                cells << (c >= 5 && c <= 7 && !rows.isNull(r, c) ? rows.money(r, c).sqlText() : rows.text(r, c));
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }

    int write(qint64 ref, const QDate& from, const QDate& to, double devb = 1000, double deva = 0)
    {
        vardos::DatedStatement s;
        s.accountRef = ref;
        s.openingDebit = tl(devb);
        s.openingCredit = tl(deva);
        s.periodStart = QDate(2008, 1, 1);
        s.from = from;
        s.to = to;
        return s.write(module.Mcn1, module.Mcn3, QStringLiteral("GECFLIS01"));
    }

    void run(const std::function<void(TF4LS2&)>& script) { runForm<TF4LS2>(QStringLiteral("TF4LS2"), script); }
};

// The carried row holds the opening amounts plus every ordinary row before
// the start date; a start on the period start carries the opening alone.
// Rows of one day follow the voucher number; the document date and number
// lead the text; a credit balance is negative with "A"; opening and closing
// voucher rows never show; spacer and total close the statement.
TEST_F(AccountStatement, CarriedRowMovementsSpacerAndTotal)
{
    const qint64 ref = customer();
    EXPECT_EQ(write(ref, QDate(2008, 3, 15), QDate(2008, 3, 31)), 5);
    EXPECT_EQ(statementRows(),
              (QStringList{"0|0|||D e v i r :|1200.00|50.00|1150.00|B",
                           "0|20301|20.03.2008|20.03.08|Fatura|30.00||1180.00|B",
                           "0|20302|20.03.2008|20.03.08|05.03.24/123 Çek||2000.00|-820.00|A",
                           "55|0|||||||",
                           "60|0|||T o p l a m :|1230.00|2050.00|-820.00|A"}));

    write(ref, QDate(2008, 1, 1), QDate(2008, 2, 29));
    EXPECT_EQ(statementRows(),
              (QStringList{"0|0|||D e v i r :|1000.00||1000.00|B", "0|10301|10.02.2008|10.02.08|Satış|200.00||1200.00|B",
                           "55|0|||||||", "60|0|||T o p l a m :|1200.00||1200.00|B"}));
}

// A long range is read in runs of days at once: every ordinary row of the
// range shows once and in order, one written with a time of day late in
// the day before a later run begins included.
TEST_F(AccountStatement, LongRangeListsEveryRowOnceInOrder)
{
    const qint64 ref = customer();
    row(ref, QDate(2008, 2, 14), 14901, 5, 0, QStringLiteral("Gece"));
    module.Mcn1.exec(QStringLiteral("Update MASHAR set HTAR='2008-02-14 23:30:00' where HFIS=14901"));
    row(ref, QDate(2008, 2, 15), 15101, 0, 5, QStringLiteral("Sabah"));
    EXPECT_EQ(write(ref, QDate(2008, 1, 1), QDate(2008, 3, 31)), 9);
    EXPECT_EQ(statementRows(),
              (QStringList{"0|0|||D e v i r :|1000.00||1000.00|B", "0|10301|10.02.2008|10.02.08|Satış|200.00||1200.00|B",
                           "0|14901|14.02.2008|14.02.08|Gece|5.00||1205.00|B",
                           "0|15101|15.02.2008|15.02.08|Sabah||5.00|1200.00|B",
                           "0|14101|14.03.2008|14.03.08|Tahsilat||50.00|1150.00|B",
                           "0|20301|20.03.2008|20.03.08|Fatura|30.00||1180.00|B",
                           "0|20302|20.03.2008|20.03.08|05.03.24/123 Çek||2000.00|-820.00|A", "55|0|||||||",
                           "60|0|||T o p l a m :|1235.00|2055.00|-820.00|A"}));
}

// The runs of days read aside go on the connections the program already
// opened for them: a terminal's statement pays no TLS handshake per run.
// (It counts the server's connections, so it runs alone. The server's own
// event that frees idle table locks counts as one each time it runs, every
// 5 s; statements that opened connections would open one each at least.)
using WholeServerStatement = AccountStatement;
TEST_F(WholeServerStatement, LaterStatementsOpenNoConnections)
{
    const qint64 ref = customer();
    const auto connections = [this] { return admin().select(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Connections'")).integer(0, 1); };
    EXPECT_EQ(write(ref, QDate(2008, 1, 1), QDate(2008, 3, 31)), 7);
    const qint64 before = connections();
    QElapsedTimer took;
    took.start();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(write(ref, QDate(2008, 1, 1), QDate(2008, 3, 31)), 7);
    EXPECT_LE(connections() - before, took.elapsed() / 5000 + 1);
}

// A carried balance without movement is the carried row alone; no amounts
// at all give an empty statement; equal sides give no balance and no letter.
TEST_F(AccountStatement, CarriedOnlyOrNothing)
{
    const qint64 ref = customer();
    EXPECT_EQ(write(ref, QDate(2008, 3, 21), QDate(2008, 3, 31)), 1);
    EXPECT_EQ(statementRows(), QStringList{"0|0|||D e v i r :|1230.00|2050.00|-820.00|A"});

    const qint64 quiet = account("TL", 120, 1, 2, QStringLiteral("Sessiz"));
    EXPECT_EQ(write(quiet, QDate(2008, 1, 1), QDate(2008, 3, 31), 0, 0), 0);
    EXPECT_TRUE(statementRows().isEmpty());

    EXPECT_EQ(write(quiet, QDate(2008, 1, 1), QDate(2008, 3, 31), 40, 40), 1);
    EXPECT_EQ(statementRows(), QStringList{"0|0|||D e v i r :|40.00|40.00||"});
}

// "Ekran": the range runs from the first to the last listed account; the
// first account's statement shows, the total row red; a move in the side
// list (arrow or letter) shows the account under the cursor; Esc goes back.
TEST_F(AccountStatement, StatementViewFollowsSideList)
{
    customer();
    const qint64 second = account("TL", 320, 1, 1, QStringLiteral("Satıcı Veli"));
    row(second, QDate(2008, 3, 2), 2301, 0, 75, QStringLiteral("Alış"));
    run([&](TF4LS2& f) {
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Frm : [ F4ls2 ]  ZEVRA BİLGİSAYAR   -   MUHASEBE PROGRAMI  /   HESAP  EKTRESİ"));
        EXPECT_EQ(f.MBHES->text(), QStringLiteral("TL.120.00001.000001  Alıcı Ahmet"));
        EXPECT_EQ(f.MEHES->text(), QStringLiteral("TL.320.00001.000001  Satıcı Veli"));
        EXPECT_EQ(f.MBTAR->text(), QStringLiteral("01.01.2008"));
        EXPECT_EQ(f.METAR->text(), QStringLiteral("31.03.2008"));
        f.MBTAR->setText(QStringLiteral("15.3.2008"));
        f.EKRAN->click();
        EXPECT_EQ(f.MBTAR->text(), QStringLiteral("15.03.2008"));
        EXPECT_TRUE(f.DG3->isVisibleTo(&f));
        EXPECT_FALSE(f.panel->isVisibleTo(&f));
        EXPECT_EQ(f.LH2->text(), QStringLiteral("TL.120.00001.000001  Alıcı Ahmet"));
        EXPECT_EQ(column(f.DG2, 2), (QStringList{"D e v i r :", "Fatura", "05.03.24/123 Çek", "", "T o p l a m :"}));
        const QModelIndex total = f.DG2->datasetModel()->index(4, 2);
        EXPECT_EQ(total.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

        keys::press(f.DG3, Qt::Key_Down);
        EXPECT_EQ(f.LH2->text(), QStringLiteral("TL.320.00001.000001  Satıcı Veli"));
        EXPECT_EQ(column(f.DG2, 2), (QStringList{"D e v i r :"}));
        keys::type(f.DG3, QStringLiteral("A"));
        EXPECT_EQ(f.LH2->text(), QStringLiteral("TL.120.00001.000001  Alıcı Ahmet"));
        f.RSEC2->click();
        EXPECT_EQ(column(f.DG3, 1), (QStringList{"Alıcı Ahmet", "Satıcı Veli"}));

        keys::press(f.DG3, Qt::Key_Escape);
        EXPECT_TRUE(f.panel->isVisibleTo(&f));
        EXPECT_FALSE(f.DG2->isVisibleTo(&f));
        f.reject();
    });
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// Dates: leaving a field completes it; outside the period it is refused
// with the form's message; a text that is no date is told and kept; an end
// before the start becomes the start.
TEST_F(AccountStatement, DateFieldsAreCheckedWhenLeft)
{
    customer();
    run([&](TF4LS2& f) {
        f.MBTAR->setText(QStringLiteral("31.12.2007"));
        f.MBTARExit();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("TARİH  Dönem Limiti dışındadır .....")});
        dialogs.clear();
        f.MBTAR->setText(QStringLiteral("45.13.2008"));
        f.EKRAN->click();
        EXPECT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("TARİH HATALI")));
        EXPECT_EQ(f.MBTAR->text(), QStringLiteral("45.13.2008"));
        EXPECT_FALSE(f.DG2->isVisibleTo(&f));
        dialogs.clear();
        f.MBTAR->setText(QStringLiteral("20.03.2008"));
        f.METAR->setText(QStringLiteral("  "));
        f.METARExit();
        EXPECT_EQ(f.METAR->text(), QStringLiteral("31.03.2008"));
        f.METAR->setText(QStringLiteral("01.02.2008"));
        f.EKRAN->click();
        EXPECT_EQ(f.METAR->text(), QStringLiteral("20.03.2008"));
        EXPECT_EQ(column(f.DG2, 1), (QStringList{"", "20301", "20302", "", ""}));
        EXPECT_TRUE(dialogs.texts().isEmpty());
        f.reject();
    });
}

// "Yazıcı" on a range prints every statement that has rows, directly; an
// empty one is skipped. A range of one account is previewed instead.
TEST_F(AccountStatement, RangePrintSkipsEmptyStatements)
{
    customer();
    account("TL", 150, 1, 1, QStringLiteral("Boş Hesap"));
    const qint64 last = account("TL", 320, 1, 1, QStringLiteral("Satıcı Veli"));
    row(last, QDate(2008, 3, 2), 2301, 0, 75, QStringLiteral("Alış"));
    report::CapturedPrints printer;
    run([&](TF4LS2& f) {
        f.YAZICI->click();
        ASSERT_EQ(printer.jobs().size(), 2);
        EXPECT_NE(printer.jobs()[0].model.pages[0].find(QStringLiteral("Hesap Kodu : TL.120.00001.000001  Alıcı Ahmet")),
                  nullptr);
        EXPECT_NE(printer.jobs()[0].model.pages[0].find(QStringLiteral("[ Hesap Ekstresi ] ")), nullptr);
        EXPECT_NE(printer.jobs()[1].model.pages[0].find(QStringLiteral("Hesap Kodu : TL.320.00001.000001  Satıcı Veli")),
                  nullptr);
        // A range of the one empty account: nothing printed, no preview.
        f.panel->Qtmiz.moveTo(1);
        f.MBHESClick();
        f.MEHESClick();
        EXPECT_EQ(f.MBHES->text(), QStringLiteral("TL.150.00001.000001 Boş Hesap"));
        f.YAZICI->click();
        EXPECT_EQ(printer.jobs().size(), 2);
        EXPECT_EQ(scripts.shown(), QStringList{"TF4LS2"});
        // A range of the one customer: previewed.
        f.panel->Qtmiz.moveTo(0);
        f.RHBUT1Click();
        f.RHBUT2Click();
        EXPECT_FALSE(f.RHBUT1->isChecked());
        f.YAZICI->click();
        EXPECT_EQ(printer.jobs().size(), 2);
        EXPECT_EQ(scripts.shown().size(), 2);
        f.reject();
    });
}

// The workbook holds the account's code without its unit, the headings,
// and one row per statement row, the spacer as an empty row.
TEST_F(AccountStatement, WorkbookOfShownStatement)
{
    customer();
    QDir().mkpath(folder() + QStringLiteral("/ZEVRA/MUHXLS"));
    run([&](TF4LS2& f) {
        f.MBTAR->setText(QStringLiteral("15.03.2008"));
        f.EKRAN->click();
        f.LISEXCEL1->click();
        f.reject();
    });
    const QString path = folder() + QStringLiteral("/ZEVRA/MUHXLS/Ext0001.xlsx");
    EXPECT_EQ(dialogs.texts(), QStringList{path + QStringLiteral("  Dosyası Hazırlandı ..... ")});
    const office::SheetCells cells = office::SheetCells::read(path);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells.cell(2, 3), QStringLiteral("Hesap Kodu :  120.00001.000001"));
    EXPECT_EQ(cells.cell(3, 3), QStringLiteral("Hesap Adı  :  Alıcı Ahmet"));
    EXPECT_EQ(cells.cell(5, 7), QStringLiteral(" B/A"));
    EXPECT_EQ(cells.cell(7, 3), QStringLiteral("D e v i r :"));
    EXPECT_EQ(cells.cell(7, 4), QStringLiteral("1.200,00"));
    EXPECT_EQ(cells.cell(9, 1), QStringLiteral("20.03.2008"));
    EXPECT_EQ(cells.cell(9, 2), QStringLiteral("20302"));
    EXPECT_EQ(cells.cell(9, 6), QStringLiteral("-820,00"));
    for (int c = 1; c <= 8; ++c)
        EXPECT_TRUE(cells.cell(10, c).isEmpty()) << c;
    EXPECT_EQ(cells.cell(11, 3), QStringLiteral("T o p l a m :"));
}

// "Fişe gir" hands the voucher of the row over and shows the range again
// from its first account with the voucher's change; on the carried row it
// opens nothing.
TEST_F(AccountStatement, VoucherHandOverRebuildsFromFirstAccount)
{
    customer();
    const qint64 last = account("TL", 320, 1, 1, QStringLiteral("Satıcı Veli"));
    row(last, QDate(2008, 3, 2), 2301, 0, 75, QStringLiteral("Alış"));
    standIn(QStringLiteral("TF4FIS2"), [this] {
        vardos::state().GECIS_KODU = 0;
        module.Mcn1.exec(QStringLiteral("Update MASHAR set HBORC=35 where HFIS=20301"));
    });
    run([&](TF4LS2& f) {
        f.MBTAR->setText(QStringLiteral("15.03.2008"));
        f.EKRAN->click();
        f.BUTFISGEC->click();
        EXPECT_TRUE(opened.isEmpty());
        keys::press(f.DG3, Qt::Key_Down);
        f.Qtm.first();
        f.Qgec.moveTo(1);
        f.BUTFISGEC->click();
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(vardos::state().GECIS_FIS_NO, 20301);
        EXPECT_EQ(vardos::state().GECIS_FIS_TARIHI, QStringLiteral("20.03.2008"));
        EXPECT_EQ(f.LH2->text(), QStringLiteral("TL.120.00001.000001  Alıcı Ahmet"));
        EXPECT_EQ(f.DG2->datasetModel()->displayText(1, 3), QStringLiteral("35,00"));
        f.reject();
    });
}

} // namespace

#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/report/PageOutput.h"
#include "platform/report/TextPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "tests/vardos/vouchers/EntryFormFixture.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/core/TFM.h"
#include "vardos/core/WorkTables.h"
#include "vardos/vouchers/VoucherPrint.h"
#include "vardos/vouchers/VoucherPrintRows.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using vardos::PrintVoucher;

// A line of the user's line work table, as the grid leaves it.
struct Line {
    int m11 = 0, m12 = 0, m13 = 0;
    double debit = 0, credit = 0;
    QString text;
    QString name = QStringLiteral("Hesap");
    QString docNo;
    QString docDate = QStringLiteral("31.12.1899");
    QString unit = QStringLiteral("TL");
    int hvy = 1;
};

// A company with a small chart and the user's work tables in a list
// database; the print is prepared without a window, as the forms call it.
class VoucherPrintRowsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        lists.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1MUHLIS`").arg(prefix));
        lists.reconnect(prefix + QStringLiteral("MUHLIS"));
        vardos::createWorkTables(lists, QStringLiteral("01"));
    }

    // An account of the chart at a level: 1 ledger, 2 sub-ledger, 3 second
    // sub-ledger, 30 posting account.
    void account(int m11, int m12, int m13, const QString& name, int level = 30)
    {
        const qint64 ref = company->addAccount(QStringLiteral("TL"), m11, m12, m13, name);
        company->db.exec(QStringLiteral("Update MASTER1 set MTIP9=%1 where MREF=%2").arg(level).arg(ref));
    }
    // Ledger 601 with two sub-ledgers and three posting accounts.
    void salesChart()
    {
        account(601, 0, 0, QStringLiteral("Satışlar Grubu"), 1);
        account(601, 1, 0, QStringLiteral("Peşin Satışlar"), 2);
        account(601, 2, 0, QStringLiteral("Vadeli Satışlar"), 2);
        account(601, 1, 1, QStringLiteral("Peşin A"));
        account(601, 1, 2, QStringLiteral("Peşin B"));
        account(601, 2, 1, QStringLiteral("Vadeli A"));
    }

    void setLines(const QList<Line>& lines)
    {
        lists.exec(QStringLiteral("Delete from GECFGIR01"));
        QStringList tuples;
        int sir = 0;
        for (const Line& l : lines)
            tuples << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12)")
                          .arg(++sir).arg(l.m11).arg(l.m12).arg(l.m13).arg(l.hvy)
                          .arg(db::sqlNumber(l.debit), db::sqlNumber(l.credit), db::sqlText(l.unit), db::sqlText(l.name),
                               db::sqlText(l.text), db::sqlText(l.docNo), db::sqlText(l.docDate));
        if (!tuples.isEmpty())
            lists.exec(QStringLiteral("Insert Into GECFGIR01 (GSIR,GM11,GM12,GM13,GHVY,GBORC,GALCK,GMTL,GHESAD,GAC,GBELNO,"
                                      "GBELTARX) values ")
                       + tuples.join(','));
    }

    static PrintVoucher voucher(int cashSide = 0, double cashAmount = 0)
    {
        PrintVoucher v;
        v.lineTable = QStringLiteral("GECFGIR01");
        v.printTable = QStringLiteral("GECFLS01");
        v.dateText = QStringLiteral("15.03.2026");
        v.number = 15301;
        v.cashSide = cashSide;
        v.cashKey = QStringLiteral("TL.100.00001.000001");
        v.debitTL = v.creditTL = M(cashAmount);
        v.DONEM_BASI = QStringLiteral("01.01.2026");
        v.CALISMA_YILI = 2026;
        return v;
    }

    vardos::PrintSummary prepare(const PrintVoucher& v) { return vardos::VoucherPrintRows(company->db, lists).HAZIRLIK(v); }

    // The print rows in print order: side, level, code, name, explanation,
    // debit, credit.
    QStringList printed()
    {
        const db::ResultSet rs = lists.select(QStringLiteral("Select KIN1,KIN2,KHESKOD,KHESAD,KACX1,KBORC,KALCK from GECFLS01 "
                                                             "order By KIN1, KACX2, KIN2, KIN3"));
        QStringList rows;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << rs.text(r, c);
            rows << cells.join('|');
        }
        return rows;
    }

    db::Connection lists;
};

// The receipt of the example: the cash group on the debit side,
// then the credit lines by ledger account and sub-ledger; without the
// sub-ledger switch only the ledger rows group them.
TEST_F(VoucherPrintRowsTest, CashReceiptPrintsCashGroupThenLedgerAndSubLedgers)
{
    salesChart();
    struct Case {
        int GNFISMUV;
        QStringList rows;
    };
    const QStringList cashGroup = {"1|1|||||", "1|1|100|Kasa Hesabı||100|",
                                   "1|4|100.00001.000001|Kasa Hesabı|Muhtelif Tahsilatlar|100|"};
    const Case cases[] = {
        {1, cashGroup + QStringList{"2|1|||||", "2|1|     601|Satışlar Grubu|||100",
                                    "2|2|     601.00001|Peşin Satışlar|||65", "2|4|     601.00001.000001|Peşin A|Satış 1||40",
                                    "2|4|     601.00001.000002|Peşin B|Satış 2||25", "2|2|     601.00002|Vadeli Satışlar|||35",
                                    "2|4|     601.00002.000001|Vadeli A|Satış 3||35"}},
        {0, cashGroup + QStringList{"2|1|||||", "2|1|     601|Satışlar Grubu|||100",
                                    "2|4|     601.00001.000001|Peşin A|Satış 1||40",
                                    "2|4|     601.00001.000002|Peşin B|Satış 2||25",
                                    "2|4|     601.00002.000001|Vadeli A|Satış 3||35"}},
    };
    // Typed out of code order: the print sorts by code.
    setLines({{601, 2, 1, 0, 35, QStringLiteral("Satış 3"), QStringLiteral("Vadeli A")},
              {601, 1, 1, 0, 40, QStringLiteral("Satış 1"), QStringLiteral("Peşin A")},
              {601, 1, 2, 0, 25, QStringLiteral("Satış 2"), QStringLiteral("Peşin B")}});
    for (const Case& c : cases) {
        PrintVoucher v = voucher(1, 100);
        v.GNFISMUV = c.GNFISMUV;
        const vardos::PrintSummary s = prepare(v);
        EXPECT_EQ(printed(), c.rows) << "GNFISMUV " << c.GNFISMUV;
        EXPECT_EQ(s.titleKind, 1);
        EXPECT_EQ(s.debit, M(100));
        EXPECT_EQ(s.credit, M(100));
    }
    // Debit rows are counted from 501 for the cash group, credit rows from 20001.
    EXPECT_EQ(scalar(prefix + "MUHLIS", "Select Min(KSIR) from GECFLS01 where KIN1=1"), 501);
    EXPECT_EQ(scalar(prefix + "MUHLIS", "Select Min(KSIR) from GECFLS01 where KIN1=2"), 20001);
}

// Second sub-ledgers (level-3 accounts whose code fills the first digits of
// the second sub-code) get a row of their own before their lines. A
// sub-ledger whose second sub-ledgers are of another width gets its row
// once, with its total, not an empty one more at the change.
TEST_F(VoucherPrintRowsTest, SecondSubLedgerRowsLeadTheirLines)
{
    salesChart();
    account(601, 1, 10000, QStringLiteral("Birinci Alt"), 3);
    account(601, 1, 20000, QStringLiteral("İkinci Alt"), 3);
    account(601, 2, 101000, QStringLiteral("Üçlü Alt"), 3);
    setLines({{601, 1, 10001, 10, 0, QStringLiteral("a")},
              {601, 1, 10002, 20, 0, QStringLiteral("b")},
              {601, 1, 20001, 30, 0, QStringLiteral("c")},
              {601, 2, 101001, 5, 0, QStringLiteral("e")},
              {770, 1, 1, 0, 65, QStringLiteral("d")}});
    prepare(voucher());
    EXPECT_EQ(printed(), (QStringList{"1|1|||||", "1|1|601|Satışlar Grubu||65|", "1|2|601.00001|Peşin Satışlar||60|",
                                      "1|3|601.00001.01|Birinci Alt||30|", "1|4|601.00001.010001|Hesap|a|10|",
                                      "1|4|601.00001.010002|Hesap|b|20|", "1|3|601.00001.02|İkinci Alt||30|",
                                      "1|4|601.00001.020001|Hesap|c|30|", "1|2|601.00002|Vadeli Satışlar||5|",
                                      "1|3|601.00002.101|Üçlü Alt||5|", "1|4|601.00002.101001|Hesap|e|5|", "2|1|||||",
                                      "2|1|     770|Genel Yönetim Giderleri|||65",
                                      "2|2|     770.00001||||65",
                                      "2|4|     770.00001.000001|Hesap|d||65"}));
}

// A sub-ledger row is named after the sub-ledger account; one the chart
// lacks after its ledger account, and with neither it stays unnamed: never
// after a posting account that happens to come first under the main code.
TEST_F(VoucherPrintRowsTest, SubLedgerRowIsNeverNamedAfterAPostingAccount)
{
    salesChart();
    account(602, 0, 0, QStringLiteral("Diğer Satışlar"), 1);
    account(602, 3, 1, QStringLiteral("Kira Geliri"));
    account(603, 4, 1, QStringLiteral("Faiz Geliri"));
    setLines({{601, 1, 1, 0, 5, QStringLiteral("a")},
              {602, 3, 1, 0, 10, QStringLiteral("b")},
              {603, 4, 1, 0, 20, QStringLiteral("c")},
              {770, 1, 1, 35, 0, QStringLiteral("d")}});
    prepare(voucher());
    const QStringList credit = printed().filter(QRegularExpression(QStringLiteral("^2\\|2\\|")));
    EXPECT_EQ(credit, (QStringList{"2|2|     601.00001|Peşin Satışlar|||5", "2|2|     602.00003|Diğer Satışlar|||10",
                                   "2|2|     603.00004||||20"}));
}

// The title names the kind of voucher: by the cash-account lines of a
// journal voucher, the generated cash line, or the opening and closing
// numbers on their dates.
TEST_F(VoucherPrintRowsTest, TitleFollowsCashLinesAndOpeningOrClosingNumbers)
{
    const Line cashDebit{100, 1, 1, 50, 0}, cashCredit{100, 1, 1, 0, 50};
    const Line salesDebit{600, 1, 1, 50, 0}, salesCredit{600, 1, 1, 0, 50};
    struct Case {
        QList<Line> lines;
        int cashSide;
        QString date;
        int number;
        QString title;
    };
    const Case cases[] = {
        {{cashDebit, salesCredit}, 0, "15.03.2026", 15301, "[ Tahsil Fişi ]"},
        {{salesDebit, cashCredit}, 0, "15.03.2026", 15301, "[ Ödeme Fişi ]"},
        {{cashDebit, cashCredit}, 0, "15.03.2026", 15301, "[ Yevmiye Fişi ]"},
        {{salesDebit, salesCredit}, 0, "15.03.2026", 15301, "[ Mahsup Fişi ]"},
        {{salesCredit}, 1, "15.03.2026", 15101, "[ Tahsil Fişi ]"},
        {{salesDebit}, 2, "15.03.2026", 15201, "[ Ödeme Fişi ]"},
        {{salesDebit, salesCredit}, 0, "01.01.2026", 1, "[ Açılış Fişi ]"},
        {{cashDebit, salesCredit}, 0, "31.12.2026", 99999, "[ Kapanış Fişi ]"},
        {{salesDebit, salesCredit}, 0, "31.12.2026", 1, "[ Mahsup Fişi ]"},
    };
    for (const Case& c : cases) {
        setLines(c.lines);
        PrintVoucher v = voucher(c.cashSide, 50);
        v.dateText = c.date;
        v.number = c.number;
        EXPECT_EQ(vardos::printTitle(prepare(v).titleKind), c.title) << c.date << " " << c.number;
    }
}

// The explanation: a document date other than the voucher's as dd.mm.yy
// with "/", the document number, the first 42 characters of the text.
// Only TL lines marked for posting with a main code print; a line without
// amounts prints on both sides. Quotes in names and texts are data.
TEST_F(VoucherPrintRowsTest, ExplanationsAndWhichLinesPrint)
{
    const QString longText = QStringLiteral("Çok uzun bir açıklama metni kırk iki karakterden sonra kesilir");
    setLines({{600, 1, 1, 1, 0, QStringLiteral("Aynı gün"), QStringLiteral("A"), QStringLiteral("A-1"), QStringLiteral("15.03.2026")},
              {600, 1, 1, 2, 0, QStringLiteral("Boş tarih"), QStringLiteral("B"), QStringLiteral("B-2"), QStringLiteral("31.12.1899")},
              {600, 1, 1, 3, 0, QStringLiteral("Boş tarih"), QStringLiteral("C"), QStringLiteral("C-3"), QStringLiteral("30.12.1899")},
              {600, 1, 1, 4, 0, QStringLiteral("Kira"), QStringLiteral("D"), QStringLiteral(" F-12 "), QStringLiteral("05.03.2026")},
              {600, 1, 1, 5, 0, longText, QStringLiteral("O'Neil Ticaret"), QString(), QString()},
              {600, 1, 1, 6, 0, QStringLiteral("Ahmet'e ödeme"), QStringLiteral("F")},
              {600, 1, 1, 7, 0, QStringLiteral("Dolar"), QStringLiteral("G"), {}, QStringLiteral("31.12.1899"), QStringLiteral("US")},
              {600, 1, 1, 8, 0, QStringLiteral("Bulunmadı"), QStringLiteral("H"), {}, QStringLiteral("31.12.1899"), QStringLiteral("TL"), 0},
              {0, 0, 0, 9, 0, QStringLiteral("Kodsuz"), QStringLiteral("I")},
              {770, 1, 1, 0, 0, QStringLiteral("Tutarsız"), QStringLiteral("J")}});
    prepare(voucher());
    const db::ResultSet rs = lists.select(QStringLiteral("Select KIN1, KHESAD, KACX1 from GECFLS01 where KIN2=4 order By KIN1, KACX2, KIN3"));
    QStringList lines;
    for (int r = 0; r < rs.rowCount(); ++r)
        lines << rs.text(r, 0) + '|' + rs.text(r, 1) + '|' + rs.text(r, 2);
    EXPECT_EQ(lines, (QStringList{"1|A|A-1 Aynı gün", "1|B|B-2 Boş tarih", "1|C|C-3 Boş tarih", "1|D|05.03.26/F-12 Kira",
                                  "1|O'Neil Ticaret|" + longText.left(42), "1|F|Ahmet'e ödeme", "1|J|Tutarsız",
                                  "2|J|Tutarsız"}));
}

// A side of 10,000 lines or more: its row counters run past 20000 and the
// other side's rows follow them, so every row is printed.
TEST_F(VoucherPrintRowsTest, TenThousandLinesOnASidePrintEveryRow)
{
    QList<Line> lines;
    for (int i = 0; i < 10000; ++i)
        lines.append({600, 1, 1, 1, 0, QStringLiteral("Satır %1").arg(i)});
    lines.append({770, 1, 1, 0, 10000, QStringLiteral("Karşılık")});
    setLines(lines);
    const vardos::PrintSummary s = prepare(voucher());
    EXPECT_EQ(s.debit, M(10000));
    EXPECT_EQ(s.credit, M(10000));
    const QString db = prefix + "MUHLIS";
    EXPECT_EQ(scalar(db, "Select Count(*) from GECFLS01 where KIN1=1 and KIN2=4"), 10000);
    EXPECT_EQ(scalar(db, "Select Count(*) from GECFLS01 where KIN1=2 and KIN2=4"), 1);
    EXPECT_EQ(scalar(db, "Select Count(*) from GECFLS01"), 10000 + 3 + 1 + 3);
    EXPECT_EQ(scalar(db, "Select Max(KSIR) from GECFLS01 where KIN1=1"), 20003);
    EXPECT_EQ(scalar(db, "Select Min(KSIR) from GECFLS01 where KIN1=2"), 20004);
}

// The outputs of a cash receipt of 100.00: the laser page as a PDF, the
// text template through the report host into a text file.
class VoucherPrintOutput : public VoucherPrintRowsTest {
protected:
    void SetUp() override
    {
        VoucherPrintRowsTest::SetUp();
        vardos::setFM(&host);
    }
    void TearDown() override
    {
        vardos::setFM(nullptr);
        VoucherPrintRowsTest::TearDown();
    }

    vardos::PrintHeading receipt()
    {
        setLines({{600, 1, 1, 0, 100, QStringLiteral("Peşin satış"), QStringLiteral("Yurtiçi Satışlar")}});
        vardos::PrintHeading h{7, QStringLiteral("Şükrü Çağlar Ltd."), QStringLiteral("15.03.2026"), QStringLiteral("15101")};
        h.summary = prepare(voucher(1, 100));
        return h;
    }

    // The prepared rows as the print reads them back.
    db::Query& rows()
    {
        Qlis.open(vardos::VoucherPrintRows::orderedRows(QStringLiteral("GECFLS01")));
        return Qlis;
    }

    // The text route as the forms run it, printed straight away; the pages
    // are written as the preview saves them.
    QByteArray printText(const vardos::PrintHeading& h)
    {
        vardos::FM().fillHeader(vardos::textHeading(h));
        vardos::FM().bindDatasets(vardos::FM().Lfis, rows(), QStringLiteral("Fis_LISTE"));
        report::CapturedPrints printer;
        EXPECT_TRUE(vardos::FM().showReport(QString::fromLatin1(vardos::textTemplate), true));
        return vardos::FM().Rapor.prepared().fileBytes();
    }

    void shipTemplate()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/Rapor_Txfis.fr3"),
                                folder() + QStringLiteral("/Rapor_Txfis.fr3")));
    }

    vardos::TFM host;
    db::Query Qlis{lists};
    ui::ScriptedDialogs dialogs;
};

TEST_F(VoucherPrintOutput, LaserPageWritesTheAmountInWords)
{
    const vardos::PrintHeading h = receipt();
    const report::PageModel model = vardos::voucherPage(h, report::Dataset::fromQuery(rows())).paginate();
    ASSERT_EQ(model.pages.size(), 1);
    const report::Page& page = model.pages[0];
    ASSERT_TRUE(page.find(QStringLiteral("[ Tahsil Fişi ]")));
    // Ledger rows bold, lines regular.
    ASSERT_TRUE(page.find(QStringLiteral("     600")));
    EXPECT_TRUE(page.find(QStringLiteral("     600"))->bold);
    EXPECT_FALSE(page.find(QStringLiteral("Peşin satış"))->bold);

    const QString path = folder() + QStringLiteral("/fis.pdf");
    ASSERT_TRUE(report::writePdf(model, path));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"Şükrü Çağlar Ltd.", "[ Tahsil Fişi ]", "Fiş No : 15101", "Kasa Hesabı",
                                 "Muhtelif Tahsilatlar", "Yalnız= Yüz TL= sıfır kuruş Tahsil edilmiştir.",
                                 "Fiş Belge No : 15101", "Tanzim Eden"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected).simplified())) << expected << "\n" << text;
}

// An empty voucher still prints its page (the laser report prints when empty).
TEST_F(VoucherPrintOutput, EmptyLaserPageStillPrints)
{
    setLines({});
    vardos::PrintHeading h{7, QStringLiteral("Deneme"), QStringLiteral("15.03.2026"), QStringLiteral("15301")};
    h.summary = prepare(voucher());
    const report::PageModel model = vardos::voucherPage(h, report::Dataset::fromQuery(rows())).paginate();
    ASSERT_EQ(model.pages.size(), 1);
    EXPECT_TRUE(model.pages[0].find(QStringLiteral("[ Mahsup Fişi ]")));
}

TEST_F(VoucherPrintOutput, TextHeaderCarriesTheCashAmountInDigits)
{
    shipTemplate();
    const vardos::PrintHeading h = receipt();
    const auto header = vardos::textHeading(h);
    const auto field = [&](const char* name) {
        for (const auto& [f, v] : header)
            if (f == QLatin1String(name))
                return v;
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(field("FKOD"), QStringLiteral("007"));
    EXPECT_EQ(field("FA1"), QStringLiteral("[ Tahsil Fişi ]"));
    EXPECT_EQ(field("FA6"), QStringLiteral("100,00"));
    EXPECT_EQ(field("FA7"), QStringLiteral("100,00"));
    EXPECT_EQ(field("FA8"), QStringLiteral("100.00 Tahsil edilmiştir."));

    // The file as the preview saves it: Windows-1254, CR LF.
    EXPECT_TRUE(printText(h).contains(QByteArray("\r\n100.00 Tahsil edilmi\xfetir.\r\n")));
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// The shipped template prints a ten-line journal voucher: header, the
// 136-column lines and the totals, byte for byte.
TEST_F(VoucherPrintOutput, ShippedTemplatePrintsGoldenVoucher)
{
    shipTemplate();
    salesChart();
    QList<Line> lines;
    for (int i = 1; i <= 5; ++i)
        lines.append({601, 1 + i % 2, 1, 1000.0 * i + 0.5, 0, QStringLiteral("Satış bedeli %1").arg(i),
                      i % 2 ? QStringLiteral("Vadeli A") : QStringLiteral("Peşin A"), QStringLiteral("F-%1").arg(i),
                      QStringLiteral("0%1.03.2026").arg(i)});
    for (int i = 1; i <= 4; ++i)
        lines.append({770, 1, 1, 0, 1000.0 * i, QStringLiteral("Gider %1").arg(i), QStringLiteral("Genel Yönetim Giderleri")});
    lines.append({100, 1, 1, 0, 5002.5, QStringLiteral("Kasadan"), QStringLiteral("Kasa Hesabı")});
    setLines(lines);
    vardos::PrintHeading h{7, QStringLiteral("Şükrü Çağlar Ltd."), QStringLiteral("15.03.2026"), QStringLiteral("15301")};
    h.summary = prepare(voucher());
    const QByteArray printed = printText(h);
    QFile golden(QStringLiteral(ZEVRA_SOURCE_DIR "/tests/vardos/vouchers/VoucherPrint/Rapor_Txfis.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed, golden.readAll()) << printed.toStdString();
}

// The entry form's print with the program's report host; the user has
// a PARKUL row to store the output type in.
class EntryFormPrint : public EntryForm {
protected:
    void SetUp() override
    {
        EntryForm::SetUp();
        vardos::setFM(&host);
        module.Mcn2.exec(QStringLiteral("Insert Into PARKUL (PKULNO, PKULAD, PKULPRN, PKULVY6) values (1, 'Ali', 0, 0)"));
    }
    void TearDown() override
    {
        vardos::setFM(nullptr);
        EntryForm::TearDown();
    }

    // A receipt of 100.00 on the bank account, in two lines.
    static void typeReceipt(TF4FIS1& f)
    {
        openVoucher(f, QStringLiteral("09.03.2009"), 1);
        typeLine(f, "102", "1", "1", QStringLiteral("Tahsilat bir"), {}, QStringLiteral("40"));
        typeLine(f, "102", "1", "1", QStringLiteral("Tahsilat iki"), {}, QStringLiteral("60"));
    }
    qint64 user(const QString& column)
    {
        return scalar(prefix + QStringLiteral("MUHGEN"), QStringLiteral("Select %1 from PARKUL where PKULNO=1").arg(column));
    }
    qint64 printRows() { return scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select Count(*) from GECFLS01")); }

    vardos::TFM host;
};

// F2 previews the receipt on the laser page, the direct print sends it to
// the printer; the voucher's lines, its resume marker and the unit box stay
// as they were, and nothing is saved.
TEST_F(EntryFormPrint, F2PreviewsTheReceiptAndKeepsTheVoucher)
{
    run([&](TF4FIS1& f) {
        typeReceipt(f);
        f.CBR->setCurrentIndex(1);
        press(f, Qt::Key_F2);
        EXPECT_EQ(scripts.shown().count(QStringLiteral("QPrintPreviewDialog")), 1);
        ASSERT_FALSE(f.print->laserPages().pages.isEmpty());
        const report::Page& page = f.print->laserPages().pages[0];
        EXPECT_TRUE(page.find(QStringLiteral("[ Tahsil Fişi ]")));
        EXPECT_TRUE(page.find(QStringLiteral("Yalnız= Yüz TL= sıfır kuruş Tahsil edilmiştir.")));
        // Cash group, then ledger 102, its sub-ledger and the two lines.
        EXPECT_EQ(f.print->Qlis.recordCount(), 8);
        EXPECT_EQ(f.CBR->currentIndex(), 1);
        EXPECT_TRUE(f.active());
        // The update form's bulk print: to the printer, no preview.
        report::CapturedPrints printer;
        f.print->printDirectly();
        ASSERT_EQ(printer.jobs().size(), 1);
        EXPECT_TRUE(printer.jobs()[0].model.pages.value(0).find(QStringLiteral("[ Tahsil Fişi ]")));
        EXPECT_EQ(scripts.shown().count(QStringLiteral("QPrintPreviewDialog")), 1);
    });
    EXPECT_EQ(workLines(), 2);
    EXPECT_EQ(marker(), 9101);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) from MASHAR")), 0);
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

// The line being typed is posted before the rows are prepared: typed
// without an amount yet, it prints on both sides.
TEST_F(EntryFormPrint, LineBeingTypedIsPostedBeforePrinting)
{
    run([&](TF4FIS1& f) {
        typeReceipt(f);
        db::TableDataset& line = f.grid->Tg;
        const QList<QPair<const char*, QVariant>> typed = {
            {"GMTL", "TL"}, {"GM11", 102}, {"GM12", 1}, {"GM13", 1}, {"GHVY", 1}, {"GAC", QStringLiteral("Yarım satır")}};
        for (const auto& [field, value] : typed)
            line.setValue(QString::fromLatin1(field), value);
        press(f, Qt::Key_F2);
        EXPECT_EQ(line.state(), db::TableDataset::State::Browse);
    });
    EXPECT_EQ(workLines(), 3);
    EXPECT_EQ(marker(), 9101);
    EXPECT_EQ(scalar(prefix + QStringLiteral("MUHLIS"), QStringLiteral("Select Count(*) from GECFLS01 where KACX1='Yarım satır'")), 2);
}

// A voucher without lines prints nothing and says nothing.
TEST_F(EntryFormPrint, EmptyVoucherPrintsNothing)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        f.BUTYAZ->click();
    });
    EXPECT_FALSE(scripts.shown().contains(QStringLiteral("QPrintPreviewDialog")));
    EXPECT_EQ(printRows(), 0);
    EXPECT_EQ(workLines(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// "Text" stores the output type with the VAT mode for the user and prints
// through the text template, whose absence is named; the double click on
// the company label opens that template in the designer; "Lazer" goes back.
TEST_F(EntryFormPrint, TextOutputIsStoredAndPrintsThroughTheTemplate)
{
    QString previewed, designed;
    scripts.on(QStringLiteral("TextPreview"),
               [&](QDialog& d) { previewed = static_cast<report::TextPreview&>(d).Text->toPlainText(); });
    scripts.on(QStringLiteral("TemplateDesigner"),
               [&](QDialog& d) { designed = d.findChild<QPlainTextEdit*>()->toPlainText(); });
    run([&](TF4FIS1& f) {
        EXPECT_TRUE(f.print->RPRN1->isChecked());
        f.print->RPRN2->click();
        EXPECT_EQ(vardos::state().YAZICI_TIPI, 1);
        EXPECT_EQ(user(QStringLiteral("PKULPRN")), 1);
        EXPECT_EQ(user(QStringLiteral("PKULVY6")), 1);
        typeReceipt(f);
        f.BUTYAZ->click();
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Rapor şablonu bulunamadı : Rapor_Txfis.fr3")});
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/Rapor_Txfis.fr3"),
                                folder() + QStringLiteral("/Rapor_Txfis.fr3")));
        f.BUTYAZ->click();
        QTest::mouseDClick(f.LFIR, Qt::LeftButton);
        f.print->RPRN1->click();
        EXPECT_EQ(user(QStringLiteral("PKULPRN")), 0);
    });
    EXPECT_TRUE(previewed.contains(QStringLiteral("100.00 Tahsil edilmiştir.")));
    EXPECT_TRUE(previewed.contains(QStringLiteral("     102.00001.000001")));
    EXPECT_TRUE(designed.startsWith(QStringLiteral("Fiş yazdırma şablonu")));
    EXPECT_EQ(workLines(), 2);
    EXPECT_FALSE(scripts.shown().contains(QStringLiteral("QPrintPreviewDialog")));
}

// After a save, F2 on the voucher's first line brings back the first
// account of the voucher saved; on any other new, still empty line it
// prints the voucher and leaves the line as it was.
TEST_F(EntryFormPrint, F2OnANewLineBelowTheFirstPrints)
{
    run([&](TF4FIS1& f) {
        openVoucher(f, QStringLiteral("09.03.2009"));
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("30"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("30"), {});
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        ASSERT_FALSE(f.active());
        openVoucher(f, QStringLiteral("10.03.2009"));
        typeLine(f, "102", "1", "1", QStringLiteral("Banka"), QStringLiteral("20"), {});
        ASSERT_EQ(f.grid->Tg.recNo(), 1);
        press(f, Qt::Key_F2);
        EXPECT_EQ(scripts.shown().count(QStringLiteral("QPrintPreviewDialog")), 1);
        EXPECT_EQ(f.grid->Tg.integer(QStringLiteral("GM11")), 0);
        EXPECT_EQ(f.grid->DG->currentColumn(), VoucherLineGrid::CM11);
        typeLine(f, "120", "1", "1", QStringLiteral("Alıcı"), {}, QStringLiteral("20"));
        press(f, Qt::Key_F5);
        keys::press(f.MTBAK, Qt::Key_E);
        ASSERT_FALSE(f.active());
        // The next voucher's first line: the account of the first line saved.
        openVoucher(f, QStringLiteral("11.03.2009"));
        press(f, Qt::Key_F2);
        EXPECT_EQ(f.grid->Lhkod->text(), QStringLiteral("TL.102.00001.000001"));
        EXPECT_EQ(scripts.shown().count(QStringLiteral("QPrintPreviewDialog")), 1);
    });
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HFIS=10301")), 2);
}

} // namespace

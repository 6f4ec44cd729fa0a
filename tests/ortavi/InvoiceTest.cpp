#include "ortavi/core/FirmaFat.h"
#include "ortavi/core/Invoice.h"
#include "ortavi/core/TFM.h"
#include "platform/db/DbError.h"
#include "platform/report/Dataset.h"
#include "platform/report/ReportDataset.h"
#include "tests/ortavi/OrtaviData.h"

#include <QFile>
#include <functional>
#include <stdexcept>

namespace {

using ortavi::InvoiceFigures;
using ortavi::InvoiceNumbers;
using ortavi::InvoiceRequest;

class OrtaviInvoice : public OrtaviData {
protected:
    void SetUp() override
    {
        OrtaviData::SetUp();
        prepareSchema();
    }
    // An invoice of 100 for 3 persons and 1 day of the cafeteria.
    static InvoiceRequest request(const QString& amount = QStringLiteral("100"))
    {
        InvoiceRequest r{QStringLiteral("Ayşe"),   QStringLiteral("Kaya"),  QStringLiteral("Atatürk Cad. 5"),
                         QStringLiteral("Kat 2"),  QStringLiteral("Çankaya"), QStringLiteral("Ankara"),
                         QStringLiteral("Kavaklıdere"), QStringLiteral("1234567890"), QStringLiteral("02.01.2009"),
                         QStringLiteral(" KAFETERYA "), QStringLiteral("Çay,Tost"), {}, 1};
        r.figures = InvoiceFigures::HESAP9(QStringLiteral("3"), QStringLiteral("1"), amount, QStringLiteral("."));
        return r;
    }
    void setNext(int number)
    {
        module.MCN1.exec(QStringLiteral("Update FIRMA_FAT set FIRFATNO=%1 where FINC=1").arg(number));
    }
    QString next() { return QString::number(scalar(mainDb(), QStringLiteral("select FIRFATNO from FIRMA_FAT where FINC=1"))); }
    // A printer that prints every invoice and notes its number in `printed`.
    std::function<bool(int)> recordingPrinter()
    {
        return [this](int n) {
            printed << n;
            return true;
        };
    }
    QList<int> printed;

    ortavi::TFM host;
};

// The amount shared over persons × days to the cent: the line carries the
// rounded price and its total, the header the cent left over and the
// amount itself, all as numbers.
TEST_F(OrtaviInvoice, TablesCarryTheFiguresToTheCent)
{
    ortavi::fillInvoice(host.Gust, host.Gdt, request(), 5, QTime(14, 30, 15));
    const report::Dataset& line = host.Gdt.rows();
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.value(0, QStringLiteral("GFIY")), QVariant(33.33));
    EXPECT_EQ(line.value(0, QStringLiteral("GTUT")), QVariant(99.99));
    EXPECT_EQ(line.value(0, QStringLiteral("GMIK")), QVariant(3.0));
    EXPECT_EQ(line.text(0, QStringLiteral("GKOD")), QStringLiteral("Çay,Tost"));
    EXPECT_EQ(line.text(0, QStringLiteral("GCINS")), QStringLiteral("KAFETERYA"));
    const report::Dataset& head = host.Gust.rows();
    ASSERT_EQ(head.rowCount(), 1);
    EXPECT_EQ(head.value(0, QStringLiteral("WKDTUT1")), QVariant(0.01));
    EXPECT_EQ(head.value(0, QStringLiteral("WNETTUT")), QVariant(100.0));
    EXPECT_EQ(head.value(0, QStringLiteral("WTOPLAM")), QVariant(99.99));
    EXPECT_EQ(head.value(0, QStringLiteral("WFATNO")), QVariant(qlonglong(5)));
    EXPECT_EQ(head.text(0, QStringLiteral("WFIRMA")), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(head.text(0, QStringLiteral("WILCX")), QStringLiteral("Çankaya / Ankara"));
    EXPECT_EQ(head.text(0, QStringLiteral("WVDX")), QStringLiteral("Kavaklıdere 1234567890"));
    EXPECT_EQ(head.text(0, QStringLiteral("WDUZSAAT")), QStringLiteral("14:30"));
    EXPECT_EQ(head.text(0, QStringLiteral("YCEV1")), QStringLiteral("Yüz YTL= sıfır YeniKuruş"));
    // Fields the invoice leaves unset print as nothing, not as zero.
    EXPECT_FALSE(head.value(0, QStringLiteral("WBAKIYE")).isValid());
    // A second invoice replaces the first.
    ortavi::fillInvoice(host.Gust, host.Gdt, request(QStringLiteral("50")), 6, QTime(15, 0));
    EXPECT_EQ(host.Gdt.rows().rowCount(), 1);
    EXPECT_EQ(host.Gust.rows().value(0, QStringLiteral("WNETTUT")), QVariant(50.0));
}

// District and province, tax office and number: joined when both are
// given, else the one given.
TEST_F(OrtaviInvoice, AddressAndTaxTextsJoinWhatIsGiven)
{
    struct Case {
        QString district, province, office, number, place, tax;
    };
    const Case cases[] = {{"Çankaya", "Ankara", "Kavaklıdere", "12", "Çankaya / Ankara", "Kavaklıdere 12"},
                          {"", "Ankara", "Kavaklıdere", "", "Ankara", "Kavaklıdere"},
                          {"Çankaya", "", "", "12", "Çankaya", "12"},
                          {"", "", "", "", "", ""}};
    for (const Case& c : cases) {
        InvoiceRequest r = request();
        r.district = c.district;
        r.province = c.province;
        r.taxOffice = c.office;
        r.taxNumber = c.number;
        ortavi::fillInvoice(host.Gust, host.Gdt, r, 1, QTime(9, 0));
        EXPECT_EQ(host.Gust.text(QStringLiteral("WILCX")), c.place);
        EXPECT_EQ(host.Gust.text(QStringLiteral("WVDX")), c.tax);
    }
}

// The short template names the stay itself: a lodging unit's name is left
// out of its line, but not of other templates' lines.
TEST_F(OrtaviInvoice, ShortTemplateLeavesLodgingUnitOutOfTheLine)
{
    struct Case {
        int templateNumber;
        QString unit, line;
    };
    const Case cases[] = {{27, "KONAKLAMA", ""},        {27, "Yatak", ""},           {27, "oda servisi", ""},
                          {27, "KAFETERYA", "KAFETERYA"}, {1, "KONAKLAMA", "KONAKLAMA"}};
    for (const Case& c : cases) {
        InvoiceRequest r = request();
        r.templateNumber = c.templateNumber;
        r.unitName = c.unit;
        EXPECT_EQ(r.lineText(), c.line) << c.unit.toStdString();
    }
}

// Printed invoices take consecutive numbers read fresh under the lock; a
// print that fails or throws takes none.
TEST_F(OrtaviInvoice, OnlyPrintedInvoicesTakeNumbers)
{
    setNext(5);
    InvoiceNumbers numbers(module.MCN1);
    EXPECT_EQ(numbers.current(), 5);
    EXPECT_EQ(numbers.take([](int n) { return n == 5; }), 5);
    EXPECT_EQ(numbers.take([](int n) { return n == 6; }), 6);
    EXPECT_EQ(next(), QStringLiteral("7"));
    EXPECT_EQ(numbers.take([](int) { return false; }), 0);
    EXPECT_THROW(numbers.take([](int) -> bool { throw std::runtime_error("printer"); }), std::runtime_error);
    EXPECT_EQ(next(), QStringLiteral("7"));
    // A stored 0 is the first invoice.
    setNext(0);
    EXPECT_EQ(numbers.take([](int) { return true; }), 1);
    EXPECT_EQ(next(), QStringLiteral("2"));
}

// The number's write meets another terminal's (a deadlock, or a cluster's
// conflict at the commit) after it was read: the write runs again, but the
// invoice is printed once, with no lock held, under the number stored.
TEST_F(OrtaviInvoice, InvoiceWhoseNumberMeetsAConflictPrintsOnce)
{
    setNext(5);
    int conflicts = 0;
    module.MCN1.setCommitFault([&](db::Connection&, db::Connection::CommitMoment now) {
        if (now == db::Connection::CommitMoment::Before && conflicts++ == 0)
            throw db::DbError(QStringLiteral("deadlock"), 1213, QStringLiteral("COMMIT"));
    });
    EXPECT_EQ(InvoiceNumbers(module.MCN1).take(recordingPrinter()), 5);
    module.MCN1.setCommitFault({});
    EXPECT_EQ(printed, QList<int>{5});
    EXPECT_EQ(next(), QStringLiteral("6"));
}

// The connection drops during the number's commit. Landed unheard (cut
// after), the lock row tells so and the invoice prints once under it; not
// landed (cut before), nothing prints, the desk is told nothing was stored
// and the next invoice takes the same number: no number is printed twice.
TEST_F(OrtaviInvoice, InvoiceWhoseCommitIsCutOffIsPrintedOnceUnderItsNumber)
{
    setNext(5);
    InvoiceNumbers numbers(module.MCN1);
    const auto print = recordingPrinter();
    cutCommitAt(module.MCN1, db::Connection::CommitMoment::After);
    EXPECT_EQ(numbers.take(print), 5);
    module.MCN1.setCommitFault({});
    EXPECT_EQ(next(), QStringLiteral("6"));

    cutCommitAt(module.MCN1, db::Connection::CommitMoment::Before);
    try {
        numbers.take(print);
        ADD_FAILURE() << "reported taken";
    } catch (const db::CommitUnknown& e) {
        ADD_FAILURE() << e.message().toStdString();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("hiçbir şey kaydedilmedi"))) << e.message().toStdString();
    }
    module.MCN1.setCommitFault({});
    EXPECT_EQ(next(), QStringLiteral("6"));
    EXPECT_EQ(numbers.take(print), 6);
    EXPECT_EQ(printed, (QList<int>{5, 6}));
}

// The outcome of the number's commit cannot be told: nothing is printed,
// and the desk hears the number that may be left unused; the next invoice
// takes the number after it, so none is printed twice.
TEST_F(OrtaviInvoice, InvoiceNumberOfUnknownOutcomeIsNamedAndNothingPrinted)
{
    setNext(5);
    InvoiceNumbers numbers(module.MCN1);
    const auto print = recordingPrinter();
    cutCommitUnheard(module.MCN1);
    try {
        numbers.take(print);
        ADD_FAILURE() << "reported taken";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("FATURA NUMARASININ ALINIP ALINMADIĞI ANLAŞILAMADI"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Fatura basılmadı. 5 numarası"))) << e.message().toStdString();
    }
    module.MCN1.setCommitFault({});
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(numbers.take(print), 6);
}

// A bad date stops the invoice before anything is printed or numbered.
TEST_F(OrtaviInvoice, UnreadableDateIsRefused)
{
    InvoiceRequest r = request();
    EXPECT_TRUE(r.refusal().isEmpty());
    r.dateText = QStringLiteral("31.02.2009");
    EXPECT_EQ(r.refusal(), QStringLiteral("Tarih hatalı: \"31.02.2009\" .....!  "));
}

// The shipped template for one invoice prints exactly the expected page.
TEST_F(OrtaviInvoice, ShippedTemplatePrintsTheExpectedInvoice)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/ortavi/Fat0001.fr3"), QStringLiteral("Fat0001.fr3")));
    ortavi::fillInvoice(host.Gust, host.Gdt, request(), 5, QTime(14, 30));
    ortavi::FirmaFat seeded;
    seeded.FIRFATN1 = 1;
    ASSERT_TRUE(host.load(seeded.templateFile()));
    host.Rapor.prepareReport({&host.Gecust, &host.Gecdet});
    QFile expected(QStringLiteral(ZEVRA_TEST_DIR "/Invoice/Fat0001.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(host.Rapor.prepared().text(), QString::fromUtf8(expected.readAll())) << host.Rapor.prepared().text().toStdString();
}

} // namespace

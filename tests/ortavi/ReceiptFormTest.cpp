#include "ortavi/core/ProgramState.h"
#include "ortavi/core/TFM.h"
#include "ortavi/forms/TFEVMAK.h"
#include "platform/report/PageOutput.h"
#include "platform/report/TextPreview.h"
#include "tests/ortavi/OrtaviFixture.h"
#include "tests/ortavi/ReceiptHouse.h"
#include "tests/support/Fits.h"
#include "tests/support/Keys.h"
#include "tests/support/Preview.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ortavi::TFEVMAK;

class OrtaviReceiptForm : public ReceiptHouse<OrtaviForms> {
protected:
    OrtaviReceiptForm() { ortavi::setFM(&host); }
    ~OrtaviReceiptForm() override { ortavi::setFM(nullptr); }
    // Marks the class on a row of the classes grid by the keyboard.
    static void mark(TFEVMAK& f, int row)
    {
        goCell(f.DG2, row, 0);
        f.DG2->setFocus();
        keys::press(f.DG2, Qt::Key_Space);
    }
    // Types the customer's name and surname, Enter between them.
    static void customer(TFEVMAK& f, const QString& name, const QString& surname)
    {
        f.EAD->setFocus();
        typeHere(f, name);
        pressHere(f, Qt::Key_Return);
        typeHere(f, surname);
    }
    // The texts a grid column shows, joined by "|".
    static QString shown(ui::DataGrid* grid, int column)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->datasetModel()->displayText(r, column);
        return out.join('|');
    }
    QString receipts(const QString& columns)
    {
        return joined(module.MCN1, QStringLiteral("select concat_ws(',',%1) from MAKBUZ order by MINC").arg(columns));
    }
    // The first column of a query's rows, joined by "|".
    static QString joined(db::Connection& c, const QString& sql)
    {
        const db::ResultSet rs = c.select(sql);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, 0);
        return out.join('|');
    }
    static bool onPage(const report::Page& page, const QString& text) { return page.find(text) != nullptr; }

    // The lines of a printed job's first page.
    QString printed(int job) const
    {
        QStringList lines;
        for (const report::PageText& t : prints.jobs().at(job).model.pages.first().texts)
            lines << t.text;
        return lines.join('\n');
    }
    void setInvoice(const QString& assignments)
    {
        module.MCN1.exec(QStringLiteral("Update FIRMA_FAT set %1 where FINC=1").arg(assignments));
    }
    QString nextInvoice() { return text(QStringLiteral("select FIRFATNO from FIRMA_FAT where FINC=1")); }
    static void shipTemplate()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/ortavi/Fat0001.fr3"), QStringLiteral("Fat0001.fr3")));
    }

    ortavi::TFM host;
    report::CapturedPrints prints;
};

// The whole receipt: two classes marked for a civil servant, the name typed
// and F2: a customer card of kind 2, the row with both lines, the unit's
// number advanced, the page printed with total and words, the screen clear.
TEST_F(OrtaviReceiptForm, ReceiptIsStoredPrintedAndScreenCleared)
{
    runForm<TFEVMAK>([this](TFEVMAK& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ FEVMAK ]   ZEVRA KONAKLAMA  / MAKBUZ KESİM İŞLEMİ"));
        EXPECT_EQ(f.LBIRIM->text(), QStringLiteral("Birim :  KAFETERYA"));
        EXPECT_EQ(shown(f.DG2, 1), QStringLiteral("Çay|Tost"));
        f.CB1->setCurrentIndex(1);
        mark(f, 0);
        mark(f, 1);
        EXPECT_EQ(shown(f.DG2, 0), QStringLiteral("X|X"));
        EXPECT_EQ(f.ETOP->text(), QStringLiteral("31,00"));
        customer(f, QStringLiteral("Ayşe"), QStringLiteral("Kaya"));
        pressHere(f, Qt::Key_F2);

        EXPECT_TRUE(f.EAD->text().isEmpty());
        EXPECT_TRUE(f.ETOP->text().isEmpty());
        EXPECT_EQ(shown(f.DG2, 0), QStringLiteral("|"));
        EXPECT_EQ(f.CB1->currentIndex(), 0);
        EXPECT_EQ(ortavi::state().SECILI_MISAFIR, 0);
        pressHere(f, Qt::Key_Escape);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(joined(module.MCN1, QStringLiteral("select concat_ws(',',MISNO,MISTIP,MISTIP9,MISAD,MISOYAD) from MISKAY")),
              QStringLiteral("1,2,2,Ayşe,Kaya"));
    EXPECT_EQ(receipts(QStringLiteral("MAKGNO,MAKNO,MAKUTP,MAKIS1,MAKAC1,MAKTUT1,MAKIS2,MAKAC2,MAKTUT2,MAKGTUT,MAKMISNO,MAKODA")),
              QStringLiteral("2,1,2,1,Çay,6,2,Tost,25,31,1,0"));
    EXPECT_EQ(text(QStringLiteral("select HGMAK from HGRUP where HGNO=2")), QStringLiteral("1"));
    ASSERT_EQ(prints.jobs().size(), 1);
    const report::Page& page = prints.jobs().first().model.pages.first();
    for (const char16_t* t : {u"MAKBUZU", u"KAFETERYA", u"1", u"TOPLAM :", u"31", u"Çay", u"Tost", u"Ayşe  Kaya",
                              u"Yalnız= OtuzBir YTL= sıfır YeniKuruş"})
        EXPECT_TRUE(onPage(page, QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
}

// Previewed, the receipt offers its PDF under its own title and number,
// not the window's caption: the file is written with the receipt in it.
TEST_F(OrtaviReceiptForm, PreviewPdfIsSavedUnderItsOfferedName)
{
    setInvoice(QStringLiteral("FIRPRSW=2"));
    QString written;
    scripts.on(QStringLiteral("QPrintPreviewDialog"), [&](QDialog& d) { written = preview::saveAsPdf(d, folder()); });
    runForm<TFEVMAK>([this](TFEVMAK& f) {
        mark(f, 0);
        customer(f, QStringLiteral("Ayşe"), QStringLiteral("Kaya"));
        pressHere(f, Qt::Key_F2);
        pressHere(f, Qt::Key_Escape);
        f.DG1->setFocus();
        pressHere(f, Qt::Key_Escape);
    });
    EXPECT_EQ(written, folder() + QStringLiteral("/KAFETERYA MAKBUZU 1.pdf"));
    EXPECT_TRUE(preview::pdfText(written).contains(QStringLiteral("MAKBUZU")));
}

// A receipt that cannot be stored says why, stores nothing, consumes no
// number and keeps what was typed.
TEST_F(OrtaviReceiptForm, RefusedReceiptKeepsTheScreen)
{
    struct Case {
        QString name;
        bool marked;
        QString date;
        QString message;
    };
    const Case cases[] = {
        {{}, true, {}, QStringLiteral("AD,  SOYAD    Kısmını  boş  geçmeyiniz .....!  ")},
        {QStringLiteral("Ali"), false, {}, QStringLiteral("SEÇİLİ  işlem Yok .....!  ")},
        {QStringLiteral("Ali"), true, QStringLiteral("31.02.2009"), QStringLiteral("Tarih hatalı: \"31.02.2009\" .....!  ")}};
    for (const Case& c : cases) {
        dialogs.clear();
        runForm<TFEVMAK>([&](TFEVMAK& f) {
            if (c.marked)
                mark(f, 1);
            if (!c.date.isEmpty())
                f.ME1->setText(c.date);
            customer(f, c.name, QStringLiteral("Veli"));
            pressHere(f, Qt::Key_F2);
            EXPECT_EQ(f.ESOY->text(), QStringLiteral("Veli"));
            EXPECT_EQ(shown(f.DG2, 0), c.marked ? QStringLiteral("|X") : QStringLiteral("|"));
            f.CIKISClick();
        });
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
    }
    EXPECT_EQ(text(QStringLiteral("select count(*) from MAKBUZ")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from MISKAY")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("select HGMAK from HGRUP where HGNO=2")), QStringLiteral("0"));
    EXPECT_TRUE(prints.jobs().isEmpty());
}

// Two stations preparing receipts of one unit: each receipt carries only
// the classes its own screen marked, and one screen's clear leaves the
// other's marks.
TEST_F(OrtaviReceiptForm, TwoStationsKeepTheirOwnMarks)
{
    TFEVMAK first;
    TFEVMAK second;
    first.FormShow();
    second.FormShow();
    first.Tbsinif.moveTo(0);
    first.DG2DblClick();
    second.Tbsinif.moveTo(1);
    second.DG2DblClick();
    first.EAD->setText(QStringLiteral("Bir"));
    first.BUTMAKClick();
    EXPECT_TRUE(second.isMarked(1));
    second.EAD->setText(QStringLiteral("İki"));
    second.BUTMAKClick();
    EXPECT_EQ(receipts(QStringLiteral("MAKAD,MAKNO,MAKAC1,MAKAC2,MAKGTUT")), QStringLiteral("Bir,1,Çay,,5|İki,2,Tost,,20"));
}

// A guest card picked through the card form fills the customer and its
// guest type; its surname edited afterwards, the receipt carries a new
// card of kind 1 with the edited name.
TEST_F(OrtaviReceiptForm, PickedCardEditedYieldsNewCard)
{
    rows::Card card;
    card.no = 40;
    card.type = 2;
    card.name = QStringLiteral("Ayşe");
    card.surname = QStringLiteral("Kaya");
    card.address1 = QStringLiteral("Çarşı 1");
    rows::insert(module.MCN1, card);
    scripts.on(QStringLiteral("TFEVTAN4"), [](QDialog& card) { keys::press(card.focusWidget(), Qt::Key_Escape); });
    runForm<TFEVMAK>([](TFEVMAK& f) {
        mark(f, 0);
        f.BUTARA->click();
        EXPECT_EQ(f.EAD->text(), QStringLiteral("Ayşe"));
        EXPECT_EQ(f.EADR1->text(), QStringLiteral("Çarşı 1"));
        EXPECT_EQ(f.CB1->currentIndex(), 1);
        f.ESOY->setFocus();
        f.ESOY->end(false);
        typeHere(f, QStringLiteral("lı"));
        pressHere(f, Qt::Key_F2);
        f.CIKISClick();
    });
    EXPECT_EQ(joined(module.MCN1, QStringLiteral("select concat_ws(',',MISNO,MISTIP,MISTIP9,MISOYAD) from MISKAY order by MISNO")),
              QStringLiteral("40,2,1,Kaya|41,2,1,Kayalı"));
    EXPECT_EQ(receipts(QStringLiteral("MAKMISNO,MAKUTP,MAKTUT1,MAKSOY")), QStringLiteral("41,2,6,Kayalı"));
}

// The invoice figures follow the typed amount and quantities on leaving
// the edits; empty persons and days show 1.
TEST_F(OrtaviReceiptForm, InvoiceFiguresFollowTheEdits)
{
    runForm<TFEVMAK>([](TFEVMAK& f) {
        f.ETUTAR->setFocus();
        typeHere(f, QStringLiteral("100"));
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.EAD);
        EXPECT_EQ(f.EKISI->text(), QStringLiteral("1"));
        EXPECT_EQ(f.EGUN->text(), QStringLiteral("1"));
        EXPECT_EQ(f.EFIYAT->text(), QStringLiteral("100,00"));
        f.EKISI->setFocus();
        f.EKISI->setText(QStringLiteral("3"));
        pressHere(f, Qt::Key_Return);
        EXPECT_EQ(f.EFIYAT->text(), QStringLiteral("33,33"));
        EXPECT_EQ(f.ETUTAR->text(), QStringLiteral("100,00"));
        f.CIKISClick();
    });
}

// Two printed invoices of one visit carry consecutive numbers read from
// the server and leave the next; a preview shows the next number and takes
// none. The page carries the customer, the services and the cents.
TEST_F(OrtaviReceiptForm, PrintedInvoicesTakeConsecutiveNumbers)
{
    shipTemplate();
    setInvoice(QStringLiteral("FIRFATNO=5"));
    QString preview;
    scripts.on(QStringLiteral("TextPreview"),
               [&](QDialog& d) { preview = static_cast<report::TextPreview&>(d).Text->toPlainText(); });
    runForm<TFEVMAK>([](TFEVMAK& f) {
        mark(f, 0);
        mark(f, 1);
        customer(f, QStringLiteral("Ayşe"), QStringLiteral("Kaya"));
        f.EKISI->setText(QStringLiteral("3"));
        f.ETUTAR->setText(QStringLiteral("100"));
        f.BUTFATURA->click();
        EXPECT_EQ(f.EFIYAT->text(), QStringLiteral("33,33"));
        f.BUTFATURA->click();
        f.RPRN2->click();
        f.BUTFATURA->click();
        f.CIKISClick();
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    ASSERT_EQ(prints.jobs().size(), 2);
    EXPECT_TRUE(printed(0).contains(QStringLiteral("No    : 5"))) << printed(0).toStdString();
    EXPECT_TRUE(printed(1).contains(QStringLiteral("No    : 6")));
    for (const char16_t* t : {u"Ayşe Kaya", u"Çay,Tost", u"KAFETERYA", u"33,33", u"99,99", u"0,01", u"100,00",
                              u"Yüz YTL= sıfır YeniKuruş"})
        EXPECT_TRUE(printed(0).contains(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
    EXPECT_TRUE(preview.contains(QStringLiteral("No    : 7"))) << preview.toStdString();
    EXPECT_EQ(nextInvoice(), QStringLiteral("7"));
    EXPECT_EQ(host.Gust.rows().value(0, QStringLiteral("WFATNO")), QVariant(qlonglong(7)));
}

// A receipt clears the whole screen, the invoice's persons and days with
// its amount: "Fatura" right after "Makbuz" starts from one person for one
// day, not from the receipt's persons and days at a price of 0.
TEST_F(OrtaviReceiptForm, InvoiceRightAfterAReceiptStartsFromAClearScreen)
{
    shipTemplate();
    runForm<TFEVMAK>([](TFEVMAK& f) {
        mark(f, 0);
        customer(f, QStringLiteral("Ayşe"), QStringLiteral("Kaya"));
        f.EKISI->setText(QStringLiteral("2"));
        f.EGUN->setText(QStringLiteral("3"));
        f.ETUTAR->setText(QStringLiteral("120"));
        f.EGUN->setFocus();
        QTest::mouseClick(f.BUTMAK, Qt::LeftButton);
        for (QLineEdit* e : {f.EKISI, f.EGUN, f.EFIYAT, f.ETUTAR})
            EXPECT_TRUE(e->text().isEmpty() || e->text() == QStringLiteral("1")) << e->objectName().toStdString();
        f.BUTFATURA->click();
        f.CIKISClick();
    });
    ASSERT_EQ(prints.jobs().size(), 2);
    const report::MemoryTable& line = host.Gdt;
    EXPECT_EQ(line.rows().value(0, QStringLiteral("GKISI")).toDouble(), 1);
    EXPECT_EQ(line.rows().value(0, QStringLiteral("GGUN")).toDouble(), 1);
    EXPECT_EQ(line.rows().value(0, QStringLiteral("GTUT")).toDouble(), 0);
}

// An invoice that cannot be printed says why and takes no number: a
// missing template file, an unreadable date.
TEST_F(OrtaviReceiptForm, RefusedInvoiceTakesNoNumber)
{
    shipTemplate();
    struct Case {
        QString settings, date, message;
    };
    const Case cases[] = {
        {QStringLiteral("FIRFATNO=5,FIRFATN1=27"), {}, QStringLiteral("Rapor şablonu bulunamadı : Fat0027.fr3")},
        {QStringLiteral("FIRFATNO=5,FIRFATN1=1"), QStringLiteral("31.02.2009"), QStringLiteral("Tarih hatalı: \"31.02.2009\" .....!  ")}};
    for (const Case& c : cases) {
        dialogs.clear();
        setInvoice(c.settings);
        runForm<TFEVMAK>([&](TFEVMAK& f) {
            if (!c.date.isEmpty())
                f.ME1->setText(c.date);
            f.BUTFATURA->click();
            f.CIKISClick();
        });
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(nextInvoice(), QStringLiteral("5"));
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
}

// A double click on the unit label opens the invoice template in the designer.
TEST_F(OrtaviReceiptForm, UnitLabelOpensTheTemplateDesigner)
{
    shipTemplate();
    scripts.on(QStringLiteral("TemplateDesigner"), [](QDialog& d) { d.reject(); });
    runForm<TFEVMAK>([](TFEVMAK& f) {
        QTest::mouseDClick(f.LBIRIM, Qt::LeftButton);
        f.CIKISClick();
    });
    EXPECT_TRUE(scripts.shown().contains(QStringLiteral("TemplateDesigner")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// At its normal size the form shows every value whole: a whole date, names
// and address lines as long as their columns, receipt numbers and amounts
// in the fields, and the classes with their prices in the grids.
TEST_F(OrtaviReceiptForm, FieldsAndColumnsFitTheirValues)
{
    runForm<TFEVMAK>([](TFEVMAK& f) {
        fits::showAt(f, {1000, 680});
        EXPECT_EQ(f.size(), QSize(1000, 680));
        const QString letters(50, u'x'), amount = QStringLiteral("9.999.999,99");
        const std::pair<QLineEdit*, QString> fields[] = {
            {f.ME1, QStringLiteral("00.00.0000")}, {f.EAD, letters.left(25)},   {f.ESOY, letters.left(25)},
            {f.EMAK, QString(8, u'9')},            {f.ETOP, amount},            {f.EADR1, letters},
            {f.EADR2, letters},                    {f.EILCE, letters.left(20)}, {f.EIL, letters.left(20)},
            {f.EVDA, letters.left(20)},            {f.EVNO, QString(14, u'9')}, {f.EKISI, QStringLiteral("9999")},
            {f.EGUN, QStringLiteral("9999")},      {f.EFIYAT, amount},          {f.ETUTAR, amount}};
        for (const auto& [field, widest] : fields)
            EXPECT_TRUE(fits::field(field, widest));
        for (int c = 0; c < f.DG2->model()->columnCount(); ++c)
            EXPECT_TRUE(fits::column(f.DG2, c, c >= 2 ? QStringLiteral("999.999,99") : QString()));
        for (int c = 0; c < f.DG1->model()->columnCount(); ++c)
            EXPECT_TRUE(fits::column(f.DG1, c));
        for (const QTableView* grid : {f.DG1, f.DG2})
            EXPECT_TRUE(fits::allColumnsShow(grid));
        f.reject();
    });
}

} // namespace

#include "platform/office/WorkbookReader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PickList.h"
#include "tests/vardos/lists/BaBsCompany.h"
#include "vardos/lists/ExtractionPanel.h"
#include "vardos/lists/TF4LS11.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using vardos::TF4LS11;

// The BA/BS lists form shown through the modal runner.
class BaBsForm : public BaBsCompany {
protected:
    void run(const std::function<void(TF4LS11&)>& script) { runForm<TF4LS11>(QStringLiteral("TF4LS11"), script); }

    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->setText(text);
    }
    static void key(QWidget* field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field, Qt::Key(key), modifiers);
    }
    // Limits and dates typed into the options.
    static void range(TF4LS11& f, const QString& from, const QString& to, const QString& lower = QStringLiteral("0,00"))
    {
        type(f.ME1, from);
        type(f.ME2, to);
        type(f.BTUT1, lower);
        f.BH1->setFocus();
    }
    // The message after a file was written: its full path.
    QString written(const QString& name) const
    {
        return QDir::toNativeSeparators(folder() + QLatin1Char('/') + name) + QStringLiteral("   dosyası oluşturuldu ...............");
    }
    QByteArray fileBytes(const QString& name)
    {
        QFile file(folder() + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray golden(const char* name)
    {
        QFile file(QStringLiteral(ZEVRA_SOURCE_DIR "/tests/vardos/lists/") + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
    }
    // The declaration parameters of the golden files.
    void declarationParameters()
    {
        module.Mcn1.exec(QStringLiteral(
            "Update BEYPARAM set BEY_VDAKOD='034257', BEY_TIP='aylik', BEY_YIL=2010, BEY_ULKE='052', "
            "MUK_VERNO='1112223334', MUK_SOYAD='', MUK_AD='Deneme Ticaret Ltd. Şti.', MUK_TICSNO='4455', "
            "MUK_ALAN='212', MUK_TELNO='5556677', HSV_VERNO='1112223334', HSV_SOYAD='', HSV_AD='Deneme Ticaret Ltd. Şti.', "
            "HSV_TICSNO='4455', HSV_ALAN='212', HSV_TELNO='5556677', DUZ_VERNO='9998887776', DUZ_SOYAD='Güneş', "
            "DUZ_AD='İlkay Çağrı', DUZ_TICSNO='', DUZ_ALAN='216', DUZ_TELNO='4443322'"));
    }
    // Two counterparties of November 2010 on the side's class: 12345.50 and 75.
    void novemberDocuments(int documentClass)
    {
        document(counterparty("AK1", "Ak & Co", "1111111111"), QDate(2010, 11, 15), 12345.5, "F1", documentClass);
        document(counterparty("SO1", "Şölen Gıda <Öz>", "2222222222"), QDate(2010, 11, 20), 75, "F2", documentClass);
    }
    // The summary of the range (15-30 November 2010 unless given) shown and
    // its declaration written.
    void writeDeclaration(TF4LS11& f, int side, const QString& other = {}, const QString& from = QStringLiteral("15.11.2010"),
                          const QString& to = QStringLiteral("30.11.2010"))
    {
        f.CBSA->setCurrentIndex(side - 1);
        range(f, from, to);
        f.BUTEKRAN->click();
        ASSERT_TRUE(f.DG1->isVisible());
        f.EDIGER->setText(other);
        f.BUTXML->click();
    }
};

// The limits start at 8000,00 up to working year 2009 and at 5000,00 from
// 2010; the rest of the start values are the same every year.
TEST_F(BaBsForm, ShowStartsWithTheLimitsOfTheWorkingYear)
{
    counterparty("K1", "Birinci");
    counterparty("K3", "Üçüncü");
    for (const auto& [year, lower] : {std::pair{2009, "8000,00"}, std::pair{2010, "5000,00"}}) {
        vardos::state().CALISMA_YILI = year;
        run([&, lower = lower](TF4LS11& f) {
            EXPECT_EQ(f.BTUT1->text(), QString::fromUtf8(lower));
            EXPECT_EQ(f.ETUT1->text(), QStringLiteral("990000000,00"));
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Frm : [ F4ls11 ]  ") + vardos::state().BASLIK_METNI
                                           + QStringLiteral("   -   MUHASEBE PROGRAMI  /   BA  -  BA   LİSTELERİ"));
            EXPECT_EQ(f.Lbs->text(), QStringLiteral("BS  /  BA  Listeleri"));
            EXPECT_EQ(f.LFIR->text(), QStringLiteral("007  Deneme Ltd."));
            EXPECT_EQ(f.Cgrup->count(), 8);
            EXPECT_EQ(f.Cgrupad->text(), QStringLiteral("Karma hesap"));
            // The company's placeholder cards Z1-Z9 come last.
            EXPECT_EQ(f.BH1->text() + "/" + f.BHESAD->text() + "/" + f.EH1->text() + "/" + f.EHESAD->text(),
                      QStringLiteral("K1/Birinci/Z9/Zz"));
            EXPECT_EQ(f.ME1->text() + "-" + f.ME2->text(), QStringLiteral("01.01.2008-31.03.2008"));
            EXPECT_EQ(f.CBSA->currentText() + f.CLTIP->currentText(), QStringLiteral("SatışÖzet"));
            EXPECT_TRUE(f.PKAYNAK1->isChecked() && f.RDTAR1->isChecked() && f.RDOSYA1->isChecked());
            EXPECT_TRUE(f.PAA->isVisible());
            EXPECT_EQ(f.PAA->pos(), QPoint(2, 80));
            EXPECT_FALSE(f.PA1->isVisible());
            EXPECT_TRUE(f.BH1->hasFocus());
        });
    }
}

// The code check: a known code shows its card; an unknown one becomes the
// group's first card in BH1 and its last in EH1. A group limits the cards.
TEST_F(BaBsForm, UnknownCodeBecomesTheGroupsFirstOrLastCard)
{
    counterparty("K1", "Birinci");
    counterparty("K2", "İkinci");
    const qint64 supplier = counterparty("S1", "Satıcı");
    module.Mcn1.exec(QStringLiteral("Update MASTER1 set M11=320 where MREF=%1").arg(supplier));
    run([&](TF4LS11& f) {
        type(f.BH1, "K2");
        key(f.BH1, Qt::Key_Return);
        EXPECT_EQ(f.BH1->text() + "/" + f.BHESAD->text(), QStringLiteral("K2/İkinci"));
        EXPECT_TRUE(f.EH1->hasFocus());
        type(f.BH1, "ZZ");
        key(f.BH1, Qt::Key_Return);
        EXPECT_EQ(f.BH1->text() + "/" + f.BHESAD->text(), QStringLiteral("K1/Birinci"));
        type(f.EH1, "A");
        key(f.EH1, Qt::Key_Return);
        EXPECT_EQ(f.EH1->text() + "/" + f.EHESAD->text(), QStringLiteral("Z9/Zz"));
        EXPECT_TRUE(f.ME1->hasFocus());
        f.Cgrup->setCurrentIndex(1);
        EXPECT_EQ(f.Cgrupad->text(), QStringLiteral("ALICILAR"));
        EXPECT_EQ(f.EH1->text() + "/" + f.EHESAD->text(), QStringLiteral("K2/İkinci"));
    });
}

// The key table of the options: Enter and down move on, up and Esc move
// back, F1 copies the field above, Esc in BH1 closes the form.
TEST_F(BaBsForm, KeysWalkTheOptions)
{
    counterparty("K1", "Birinci");
    counterparty("K2", "İkinci");
    run([&](TF4LS11& f) {
        const QList<std::tuple<QWidget*, int, QWidget*>> steps = {
            {f.BH1, Qt::Key_Down, f.EH1},   {f.EH1, Qt::Key_Return, f.ME1}, {f.ME1, Qt::Key_Up, f.EH1},
            {f.EH1, Qt::Key_Escape, f.BH1}, {f.BH1, Qt::Key_Up, f.CBSA},    {f.CBSA, Qt::Key_Down, f.CLTIP},
            {f.CLTIP, Qt::Key_Return, f.BH1}, {f.ME2, Qt::Key_Return, f.BTUT1}, {f.ETUT1, Qt::Key_Return, f.CBSA},
            {f.BTUT1, Qt::Key_Escape, f.ME2}};
        for (const auto& [from, k, to] : steps) {
            from->setFocus();
            key(from, k);
            EXPECT_TRUE(to->hasFocus()) << from->objectName() << " " << k << " -> " << to->objectName();
        }
        f.EH1->setFocus();
        key(f.EH1, Qt::Key_F1);
        EXPECT_EQ(f.EH1->text() + "/" + f.EHESAD->text(), QStringLiteral("K1/Birinci"));
        EXPECT_TRUE(f.ME1->hasFocus());
        f.ME1->setText("05.02.2008");
        key(f.ME2, Qt::Key_F1);
        EXPECT_EQ(f.ME2->text(), "05.02.2008");
        f.BTUT1->setText("100,00");
        key(f.ETUT1, Qt::Key_F1);
        EXPECT_EQ(f.ETUT1->text(), "100,00");
        f.BH1->setFocus();
        key(f.BH1, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
}

// Leaving an amount rewrites it with thousands marks; leaving a date
// completes it.
TEST_F(BaBsForm, LeftAmountsAndDatesAreRewritten)
{
    run([&](TF4LS11& f) {
        type(f.BTUT1, "12500");
        type(f.ME1, "5.2.2008");
        f.CBSA->setFocus();
        EXPECT_EQ(f.BTUT1->text(), "12.500,00");
        EXPECT_EQ(f.ME1->text(), "05.02.2008");
    });
}

// The search panel takes the card of the row for the field it was opened
// for; F1 steps the order, Esc leaves.
TEST_F(BaBsForm, SearchPanelTakesACard)
{
    counterparty("K1", "Birinci");
    counterparty("K2", "İkinci");
    counterparty("K3", "Üçüncü");
    run([&](TF4LS11& f) {
        f.PBUL2->click();
        EXPECT_TRUE(f.PN22->isVisible());
        EXPECT_EQ(f.PN22->pos(), QPoint(471, 7));
        EXPECT_FALSE(f.EHESAD->isVisible());
        EXPECT_EQ(f.PN22->hint->text(), QStringLiteral("[ F1 ]  -  Kod sıralı"));
        key(f.PN22->grid, Qt::Key_F1);
        EXPECT_EQ(f.PN22->hint->text(), QStringLiteral("[ F1 ]  -  Ver.no sıralı"));
        key(f.PN22->grid, Qt::Key_F1);
        key(f.PN22->grid, Qt::Key_F3);
        for (QChar c : QStringLiteral("ik"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, f.PN22->searchBox, Qt::Key_unknown, c, Qt::NoModifier);
        key(f.PN22->searchBox, Qt::Key_Return);
        EXPECT_FALSE(f.PN22->isVisible());
        EXPECT_EQ(f.EH1->text() + "/" + f.EHESAD->text(), QStringLiteral("K2/İkinci"));
        EXPECT_TRUE(f.ME1->hasFocus());
        f.PBUL1->click();
        key(f.PN22->grid, Qt::Key_Escape);
        EXPECT_TRUE(f.BH1->hasFocus());
        EXPECT_EQ(f.BH1->text(), "K1");
    });
}

// "Ekran" shows the prepared summary in DG1 with the period and side; Esc
// goes back to the options. "Detaylı" shows DG2.
TEST_F(BaBsForm, ScreenShowsTheListAndEscReturns)
{
    const qint64 card = counterparty("K1", "Birinci");
    document(card, QDate(2008, 2, 1), 100, "1");
    document(card, QDate(2008, 2, 2), 200, "2");
    run([&](TF4LS11& f) {
        range(f, "01.01.2008", "31.03.2008");
        f.BUTEKRAN->click();
        EXPECT_TRUE(f.DG1->isVisible());
        EXPECT_FALSE(f.PAA->isVisible() || f.LUU->isVisible());
        EXPECT_EQ(f.DG1->pos(), QPoint(2, 76));
        EXPECT_EQ(f.LH2->text(), QStringLiteral("Tarih  :  01.01.2008  -  31.03.2008"));
        EXPECT_EQ(f.LH2A->text(), QStringLiteral("[   Bs  Listesi   ]"));
        EXPECT_TRUE(f.LISEXCEL2->isVisible());
        EXPECT_EQ(column(f.DG1, 3), (QStringList{"Birinci", "", "T O P L A M :", ""}));
        EXPECT_EQ(column(f.DG1, 5), (QStringList{"300,00", "", "300,00", ""}));
        EXPECT_EQ(f.DG1->datasetModel()->data(f.DG1->datasetModel()->index(2, 3), Qt::ForegroundRole).value<QColor>(),
                  QColor(255, 0, 0));
        key(f.DG1, Qt::Key_Escape);
        EXPECT_TRUE(f.PAA->isVisible());
        EXPECT_TRUE(f.BH1->hasFocus());
        f.CLTIP->setCurrentIndex(1);
        f.BUTEKRAN->click();
        EXPECT_TRUE(f.DG2->isVisible());
        EXPECT_FALSE(f.DG1->isVisible());
        EXPECT_EQ(column(f.DG2, 5), (QStringList{"1", "2", "2", "", "2", ""}));
    });
}

// A code typed but not yet checked when "Ekran" is pressed is checked
// first: a code no card has becomes the group's first card.
TEST_F(BaBsForm, UncheckedCodeIsCheckedBeforePreparing)
{
    document(counterparty("K1", "Birinci"), QDate(2008, 2, 1), 100, "1");
    document(counterparty("K2", "İkinci"), QDate(2008, 2, 1), 200, "2");
    run([&](TF4LS11& f) {
        range(f, "01.01.2008", "31.03.2008");
        type(f.BH1, "ZZZ");
        f.BUTEKRAN->click();
        EXPECT_EQ(f.BH1->text() + "/" + f.BHESAD->text(), QStringLiteral("K1/Birinci"));
        EXPECT_EQ(column(f.DG1, 1), (QStringList{"K1", "K2", "", "", ""}));
    });
}

// The printed lists: company name, the side's title and the dates on
// every page; a rule over the total, and over the subtotals of the
// detailed list.
TEST_F(BaBsForm, PrintedListsTitleAndRules)
{
    document(counterparty("K1", "Birinci"), QDate(2008, 2, 1), 100, "1", 1);
    const auto rules = [](const report::PageReport& r) {
        QList<bool> above;
        for (int row = 0; row < r.rows.rowCount(); ++row)
            above << r.rowStyle(r.rows, row).ruleAbove;
        return above;
    };
    run([&](TF4LS11& f) {
        f.CBSA->setCurrentIndex(1);
        range(f, "01.01.2008", "31.03.2008");
        f.CLTIP->setCurrentIndex(1);
        f.BUTEKRAN->click();
        const report::PageReport detailed = f.Qr2();
        QStringList texts;
        for (const report::BandText& t : detailed.pageHeader.texts)
            texts << t.text;
        EXPECT_TRUE(texts.contains(QStringLiteral("Deneme Ltd.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("[   Ba  Listesi   ]")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Tarih  :  01.01.2008  -  31.03.2008")));
        EXPECT_EQ(rules(detailed), (QList<bool>{false, true, false, true, false}));
        key(f.DG2, Qt::Key_Escape);
        f.CLTIP->setCurrentIndex(0);
        f.BUTEKRAN->click();
        const report::PageReport summary = f.QR1();
        EXPECT_EQ(summary.pageHeader.texts.value(2).text, QStringLiteral("[  Ba  Listesi   ]"));
        EXPECT_EQ(rules(summary), (QList<bool>{false, false, true, false}));
    });
}

// A date that is no date is told before anything is emptied: the last
// list stays in the work table and the options stay.
TEST_F(BaBsForm, BadDateIsToldAndTheLastListStays)
{
    document(counterparty("K1", "Birinci"), QDate(2008, 2, 1), 100, "1");
    run([&](TF4LS11& f) {
        range(f, "01.01.2008", "31.03.2008");
        f.BUTEKRAN->click();
        key(f.DG1, Qt::Key_Escape);
        dialogs.clear();
        f.ME2->setText("45.13.2008");
        f.BUTEKRAN->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("TARİH HATALI : 45.13.2008  ( gg.aa.yyyy ) .....")});
        EXPECT_TRUE(f.PAA->isVisible());
    });
    EXPECT_EQ(summaryRows().size(), 4);
}

// The fixed workbook is written whole: after a longer list, nothing of it
// stays below the new total. Its name says the format it holds: ".xlsx",
// an .xlsx package.
TEST_F(BaBsForm, WorkbookAfterALongerListKeepsNothingBelow)
{
    document(counterparty("K1", "Birinci"), QDate(2008, 2, 1), 100, "1");
    document(counterparty("K2", "İkinci"), QDate(2008, 2, 1), 200, "2");
    document(counterparty("K3", "Üçüncü"), QDate(2008, 2, 1), 3000, "3");
    const QString path = folder() + QStringLiteral("/ZEVRA/MUHXLS/BS007.xlsx");
    run([&](TF4LS11& f) {
        range(f, "01.01.2008", "31.03.2008");
        f.BUTEKRAN->click();
        f.LISEXCEL2->click();
        key(f.DG1, Qt::Key_Escape);
        type(f.BTUT1, "1000,00");
        f.BUTEKRAN->click();
        f.Qlis.moveTo(2);
        f.LISEXCEL2->click();
        EXPECT_EQ(f.Qlis.recNo(), 2);
        EXPECT_TRUE(f.DG1->hasFocus());
    });
    EXPECT_EQ(dialogs.texts(), QStringList(2, path + QStringLiteral("  Dosyası Hazırlandı ..... ")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(4), QByteArray("PK\x03\x04"));
    const office::SheetCells cells = office::SheetCells::read(path);
    EXPECT_EQ(cells.cell(2, 4), QStringLiteral("007  Deneme Ltd."));
    EXPECT_EQ(cells.cell(3, 4), QStringLiteral("BS / BA  Listesi   [ 01.01.2008 - 31.03.2008 ]"));
    EXPECT_EQ(cells.cell(5, 2), QStringLiteral(" Bs/Ba kodu"));
    EXPECT_EQ(cells.cell(7, 2), QStringLiteral("K3"));
    EXPECT_EQ(cells.cell(7, 9), QStringLiteral("3.000,00"));
    EXPECT_EQ(cells.cell(9, 4), QStringLiteral("T O P L A M :"));
    for (int row = 10; row <= 12; ++row)
        for (int c = 1; c <= 15; ++c)
            EXPECT_FALSE(cells.has(row, c)) << row << "/" << c;
}

// The declaration files of both sides, byte for byte: the header from
// BEYPARAM, the month of the start date, amounts rounded to whole numbers
// with three digits, the total of the written numbers, "0" for an empty
// other goods total, XML characters escaped, Turkish letters as single
// ISO-8859-9 bytes, CR LF line ends.
TEST_F(BaBsForm, DeclarationFilesMatchTheGoldenFiles)
{
    declarationParameters();
    novemberDocuments(101);
    novemberDocuments(1);
    run([&](TF4LS11& f) {
        writeDeclaration(f, 1);
        key(f.DG1, Qt::Key_Escape);
        writeDeclaration(f, 2);
        EXPECT_EQ(f.EDIGER->text(), "0");
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{written("BS007.XML"), written("BA007.XML")}));
    EXPECT_EQ(fileBytes("BS007.XML"), golden("BaBsDeclarationBS.xml"));
    EXPECT_EQ(fileBytes("BA007.XML"), golden("BaBsDeclarationBA.xml"));
}

// Control characters in a counterparty's title or in the declaration
// parameters never reach the file: those XML 1.0 does not allow are left
// out (tab, line feed and carriage return stay), so the file parses.
TEST_F(BaBsForm, ControlCharactersNeverReachTheDeclaration)
{
    QString controls;
    for (char16_t c = 0x01; c <= 0x1F; ++c)
        controls += QChar(c);
    declarationParameters();
    module.Mcn1.exec(QStringLiteral("Update BEYPARAM set MUK_AD=") + db::sqlText(QStringLiteral("Deneme") + controls + QStringLiteral("Ltd.")));
    document(counterparty("AK1", QStringLiteral("Ak") + controls + QStringLiteral("Co"), "1111111111"), QDate(2010, 11, 15),
             12345.5, "F1", 101);
    run([&](TF4LS11& f) { writeDeclaration(f, 1); });
    const QByteArray file = fileBytes("BS007.XML");
    EXPECT_TRUE(file.contains("<unvan>Ak\t\n\rCo</unvan>")) << file.toStdString();
    EXPECT_TRUE(file.contains("<adi>Deneme\t\n\rLtd.</adi>")) << file.toStdString();
    QXmlStreamReader reader(file);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

// The other goods total is added to the grand total as typed.
TEST_F(BaBsForm, OtherGoodsTotalIsAddedToTheGrandTotal)
{
    declarationParameters();
    novemberDocuments(101);
    run([&](TF4LS11& f) { writeDeclaration(f, 1, " 1500 "); });
    const QByteArray file = fileBytes("BS007.XML");
    EXPECT_TRUE(file.contains("            <digerMalHizBedelTop>1500</digerMalHizBedelTop>\r\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("            <genelToplam>13921</genelToplam>\r\n")) << file.toStdString();
}

// Refusals write nothing and keep an earlier file: an other goods total
// that is no whole number, a text the code page cannot hold, a detailed
// list.
TEST_F(BaBsForm, RefusedDeclarationKeepsTheEarlierFile)
{
    declarationParameters();
    novemberDocuments(101);
    run([&](TF4LS11& f) {
        writeDeclaration(f, 1);
        const QByteArray first = fileBytes("BS007.XML");
        ASSERT_FALSE(first.isEmpty());
        dialogs.clear();
        f.EDIGER->setText("12,5");
        f.BUTXML->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                       "Diğer mal ve hizmetler toplamı tam sayı olmalıdır : 12,5  .....  dosya yazılmadı")});
        EXPECT_TRUE(f.EDIGER->hasFocus());
        EXPECT_EQ(fileBytes("BS007.XML"), first);

        key(f.DG1, Qt::Key_Escape);
        module.Mcn1.exec(QStringLiteral("Update MASTER1 set MAD='Ωmega' where MBAKOD='AK1'"));
        writeDeclaration(f, 1);
        EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("Bu metin ISO-8859-9 ile yazılamaz : Ωmega  .....  dosya yazılmadı"));
        EXPECT_EQ(fileBytes("BS007.XML"), first);

        key(f.DG1, Qt::Key_Escape);
        f.CLTIP->setCurrentIndex(1);
        f.BUTEKRAN->click();
        f.BUTXML->click();
        EXPECT_TRUE(dialogs.texts().value(2).startsWith(QStringLiteral("Bildirim dosyası yalnız ÖZET listeden yazılır")));
        EXPECT_EQ(fileBytes("BS007.XML"), first);
    });
}

// A declaration the tax administration would refuse or read otherwise
// than the list shows is asked about before writing: no tax number of the
// taxpayer, the year the parameters were seeded with, a list of more than
// one month (the file declares the start date's month only), a type that
// does not fit the range. Hayır writes nothing, Evet writes the file as it
// is.
TEST_F(BaBsForm, DeclarationAsksBeforeWritingWhatWouldNotFit)
{
    const QString noTaxNumber = QStringLiteral("MÜKELLEF VERGİ NUMARASI BOŞ .....");
    const QString otherYear = QStringLiteral("BİLDİRİM YILI  2009 ,  LİSTENİN YILI  2010 .....");
    const QString twoMonths =
        QStringLiteral("LİSTE BİR AYDAN UZUN :  01.10.2010 - 30.11.2010 ,  DOSYAYA YALNIZ  10. AY  YAZILIR .....");
    const QString wholeYear =
        QStringLiteral("LİSTE BİR AYDAN UZUN :  01.01.2010 - 31.12.2010 ,  DOSYAYA YALNIZ  1. AY  YAZILIR .....");
    const auto type = [](const char* t) {
        return QStringLiteral("BEYANNAME TİPİ  ") + QString::fromUtf8(t) + QStringLiteral(" ,  LİSTENİN TARİH ARALIĞINA UYMUYOR .....");
    };
    const QString anyway = QStringLiteral("DOSYA YİNE DE YAZILSIN MI ?");
    struct Case {
        const char* what;
        const char* update; // of BEYPARAM after the golden parameters
        const char *from, *to;
        QStringList question; // lines asked; none: written without a question
        const char* month;    // the month the file declares
    };
    const Case cases[] = {
        {"complete parameters", "BEY_YIL=2010", "15.11.2010", "30.11.2010", {}, "11"},
        {"monthly type spelled in Turkish", "BEY_TIP='Aylık'", "01.11.2010", "30.11.2010", {}, "11"},
        {"empty tax number", "MUK_VERNO=''", "15.11.2010", "30.11.2010", {noTaxNumber, anyway}, "11"},
        {"blank tax number", "MUK_VERNO='   '", "15.11.2010", "30.11.2010", {noTaxNumber, anyway}, "11"},
        {"year of another list", "BEY_YIL=2009", "15.11.2010", "30.11.2010", {otherYear, anyway}, "11"},
        {"both", "MUK_VERNO='', BEY_YIL=2009", "15.11.2010", "30.11.2010", {noTaxNumber, otherYear, anyway}, "11"},
        {"two months", "BEY_YIL=2010", "01.10.2010", "30.11.2010", {twoMonths, type("aylik"), anyway}, "10"},
        {"yearly type for a month", "BEY_TIP='Yıllık'", "15.11.2010", "30.11.2010", {type("Yıllık"), anyway}, "11"},
        {"yearly type for the year", "BEY_TIP='Yıllık'", "01.01.2010", "31.12.2010", {wholeYear, anyway}, "1"},
    };
    novemberDocuments(101);
    document(counterparty("EK1", "Ekim Ltd", "3333333333"), QDate(2010, 10, 5), 6000, "F3", 101);
    for (const Case& k : cases) {
        declarationParameters();
        module.Mcn1.exec(QStringLiteral("Update BEYPARAM set ") + QString::fromUtf8(k.update));
        for (const bool yes : {false, true}) {
            QFile::remove(folder() + QStringLiteral("/BS007.XML"));
            dialogs.clear();
            const bool asked = !k.question.isEmpty();
            if (asked)
                dialogs.answer(yes);
            run([&](TF4LS11& f) {
                writeDeclaration(f, 1, {}, QString::fromLatin1(k.from), QString::fromLatin1(k.to));
            });
            QStringList shown;
            if (asked)
                shown << k.question.join('\n');
            if (!asked || yes)
                shown << written(QStringLiteral("BS007.XML"));
            EXPECT_EQ(dialogs.texts(), shown) << k.what << " " << yes;
            const QByteArray file = fileBytes(QStringLiteral("BS007.XML"));
            EXPECT_EQ(!file.isEmpty(), !asked || yes) << k.what << " " << yes;
            if (!file.isEmpty())
                EXPECT_TRUE(file.contains(QByteArray("<ay>") + k.month + "</ay>")) << k.what;
            if (!asked)
                break;
        }
    }
}

// "Ekran" and "Yazıcı" with nobody above the lower limit say so, and show
// and preview nothing.
TEST_F(BaBsForm, EmptyListIsTold)
{
    novemberDocuments(101);
    run([&](TF4LS11& f) {
        range(f, QStringLiteral("01.11.2010"), QStringLiteral("30.11.2010"), QStringLiteral("20.000,00"));
        f.BUTEKRAN->click();
        EXPECT_FALSE(f.DG1->isVisible());
        EXPECT_TRUE(f.PAA->isVisible());
        f.BUTYAZ->click();
    });
    EXPECT_EQ(dialogs.texts(),
              QStringList(2, QStringLiteral("SEÇİLEN TARİH VE TUTAR ARALIĞINDA LİSTELENECEK HESAP YOK ....")));
    EXPECT_TRUE(scripts.shown().filter(QStringLiteral("QPrintPreviewDialog")).isEmpty());
}

// "Parametre" opens the taxpayer form on its declaration panel and reads
// the parameters again when it closes.
TEST_F(BaBsForm, ParametersAreReadAgainAfterTheTaxpayerForm)
{
    declarationParameters();
    novemberDocuments(101);
    standIn(QStringLiteral("TF4YAR9"),
            [this] { module.Mcn1.exec(QStringLiteral("Update BEYPARAM set BEY_VDAKOD='777'")); });
    run([&](TF4LS11& f) {
        f.VAZGEC->click();
        writeDeclaration(f, 1);
    });
    EXPECT_EQ(opened, (QList<Opened>{{QStringLiteral("TF4YAR9"), 55, 0}}));
    EXPECT_TRUE(fileBytes("BS007.XML").contains("<vdKodu>777</vdKodu>"));
}

// The extraction panel opens on a double click of "BS  /  BA  Listeleri"
// at the place of the options; "G e r i" closes it first and the form
// only the second time.
TEST_F(BaBsForm, ExtractionPanelOpensOnTheLabelAndClosesOnBack)
{
    counterparty("K1", "Birinci");
    run([&](TF4LS11& f) {
        QTest::mouseDClick(f.Lbs, Qt::LeftButton);
        EXPECT_TRUE(f.PA1->isVisible());
        EXPECT_FALSE(f.PAA->isVisible());
        EXPECT_EQ(f.PA1->pos(), QPoint(2, 80));
        EXPECT_EQ(f.PA1->LISX->text(), QStringLiteral("İslem"));
        EXPECT_TRUE(f.PA1->RBS1->isChecked() && f.PA1->RHB1->isChecked());
        f.CIKIS->click();
        EXPECT_FALSE(f.PA1->isVisible());
        EXPECT_TRUE(f.PAA->isVisible());
        EXPECT_TRUE(f.BH1->hasFocus());
        EXPECT_TRUE(f.isVisible());
        f.CIKIS->click();
        EXPECT_FALSE(f.isVisible());
    });
}

// The panel opens only from the options view, not from the list view.
TEST_F(BaBsForm, ExtractionPanelStaysClosedOverTheList)
{
    document(counterparty("K1", "Birinci"), QDate(2008, 2, 1), 100, "1");
    run([&](TF4LS11& f) {
        range(f, "01.01.2008", "31.03.2008");
        f.BUTEKRAN->click();
        f.LbsDblClick();
        EXPECT_FALSE(f.PA1->isVisible());
        EXPECT_TRUE(f.DG1->isVisible());
    });
}

// The rows the extraction filled are listed by "Geçici dosya", grouped by
// the names it wrote, with their document counts.
TEST_F(BaBsForm, TemporarySourceListsTheExtractedNames)
{
    const auto voucherRow = [&](const QString& text, double credit) {
        const qint64 inc = scalar(database, QStringLiteral("Select IFNULL(Max(HINC),0)+1 from MASHAR"));
        module.Mcn1.exec(QStringLiteral("Insert Into MASHAR (HINC,HYIL,HAY,HTAR,HFIS,HM11,HM12,HM13,HBORC,HALCK,HAC,"
                                        "HBELTIP) values (%1,2009,3,'2009-03-05',5001,600,1,1,0,%2,%3,0)")
                             .arg(inc).arg(credit, 0, 'f', 2).arg(db::sqlText(text)));
    };
    voucherRow(QStringLiteral("3798 NOLU FAT. ABC LTD"), 100);
    voucherRow(QStringLiteral("3799 NOLU FAT. ABC LTD"), 200);
    voucherRow(QStringLiteral("12 NOLU FAT XYZ"), 50);
    voucherRow(QStringLiteral("KIRA GELIRI"), 70);
    run([&](TF4LS11& f) {
        QTest::mouseDClick(f.Lbs, Qt::LeftButton);
        f.PA1->RHB2->click();
        f.PA1->YISLEM->click();
        f.CIKIS->click();
        f.RDOSYA2->click();
        range(f, "01.03.2009", "31.03.2009");
        f.BUTEKRAN->click();
        ASSERT_TRUE(f.DG1->isVisible());
        EXPECT_EQ(column(f.DG1, 3), (QStringList{"ABC LTD", "XYZ", "", "T O P L A M :", ""}));
        EXPECT_EQ(column(f.DG1, 4), (QStringList{"2", "1", "", "3", ""}));
        EXPECT_EQ(column(f.DG1, 5), (QStringList{"300,00", "50,00", "", "350,00", ""}));
    });
    EXPECT_TRUE(dialogs.errors().isEmpty());
}

} // namespace

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "tests/vardos/lists/ListCompany.h"
#include "platform/office/WorkbookReader.h"
#include "platform/ui/DataGrid.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/lists/DocumentExtraction.h"
#include "vardos/lists/ExtractionPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vardos::ExtractionChoice;

// Voucher rows of 2009 on the sales and purchase main codes, written as
// the voucher forms leave them, and the extraction run over them.
class DocumentExtraction : public ListCompany {
protected:
    qint64 voucherRow(int m11, const QString& text, const QString& number = {}, int marker = 0)
    {
        return voucherRow(m11, text, number, marker, module.Mcn1);
    }

    qint64 voucherRow(int m11, const QString& text, const QString& number, int marker, db::Connection& on)
    {
        const qint64 inc = on.select(QStringLiteral("Select IFNULL(Max(HINC),0)+1 from MASHAR")).integer(0, 0);
        on.exec(QStringLiteral("Insert Into MASHAR (HINC,HYIL,HAY,HTAR,HFIS,HM11,HM12,HM13,HBORC,HALCK,HAC,"
                                        "HBELNO,HBELTIP,HIN4) values (%1,2009,3,'2009-03-05',5001,%2,1,1,0,100,%3,%4,0,%5)")
                             .arg(QString::number(inc), QString::number(m11), db::sqlText(text), db::sqlText(number),
                                  QString::number(marker)));
        return inc;
    }

    // HIN4|HBELTIP|HBELNO|HESAD of one row.
    QString stored(qint64 inc)
    {
        const db::ResultSet rs = module.Mcn1.select(
            QStringLiteral("Select HIN4,HBELTIP,HBELNO,HESAD from MASHAR where HINC=%1").arg(inc));
        return QStringList{rs.text(0, 0), rs.text(0, 1), rs.text(0, 2), rs.text(0, 3)}.join(u'|');
    }

    int run(int side, QStringList* progress = nullptr, int listChoice = 1)
    {
        return vardos::runDocumentExtraction(module.Mcn1, ExtractionChoice{side, listChoice, 1},
                                             [progress](int, int, const QString& item) {
                                                 if (progress)
                                                     *progress << item;
                                             });
    }
};

// The sales run fills the rows whose text names an invoice, keeps a
// number typed at voucher entry and a quote in a name as data, and leaves
// rows without a keyword, of other codes, or excluded by text alone.
TEST_F(DocumentExtraction, SalesRunFillsRowsWithAKeyword)
{
    const qint64 plain = voucherRow(600, QStringLiteral("3798 NOLU FAT. ABC LTD"));
    const qint64 typed = voucherRow(602, QStringLiteral("55 NOLU FAT O'NEIL"), QStringLiteral("A-77"));
    const qint64 noKeyword = voucherRow(600, QStringLiteral("KIRA GELIRI"));
    const qint64 excluded = voucherRow(600, QStringLiteral("12 NOLU FATURA ABC"));
    const qint64 purchase = voucherRow(153, QStringLiteral("9 NOLU FAT XYZ"));
    QStringList progress;
    EXPECT_EQ(run(1, &progress), 2);
    EXPECT_EQ(stored(plain), "445|101|3798|ABC LTD");
    EXPECT_EQ(stored(typed), "445|101|A-77|O'NEIL");
    EXPECT_EQ(stored(noKeyword), "0|0||");
    EXPECT_EQ(stored(excluded), "0|0||");
    EXPECT_EQ(stored(purchase), "0|0||");
    EXPECT_TRUE(progress.contains(" tar : 05.03.2009   belno :  3798")) << progress.join(u'/').toStdString();
}

// A re-run replaces its own side's names with the same result and keeps
// every number; the purchase run leaves rows of the sales marker alone.
TEST_F(DocumentExtraction, ReRunGivesTheSameRowsAndSidesStayApart)
{
    const qint64 sale = voucherRow(600, QStringLiteral("3798 NOLU FAT. ABC LTD"), QStringLiteral("A-77"));
    const qint64 buy = voucherRow(770, QStringLiteral("SATIŞ 567 NOLU FAT ŞEN"));
    run(1);
    run(1);
    EXPECT_EQ(stored(sale), "445|101|A-77|ABC LTD");
    EXPECT_EQ(stored(buy), "0|0||");
    run(2);
    EXPECT_EQ(stored(sale), "445|101|A-77|ABC LTD");
    EXPECT_EQ(stored(buy), "446|1|567|ŞEN");
}

// Another terminal saves a voucher and corrects one while the run goes on.
// The run held the company lock from its first row to its last, so both
// waited until they gave up (a busy office could not save for the whole
// run). Between two steps they go through, and each row ends with the data
// of the text it holds: the corrected one's new text, the new voucher's
// own, as the run reads them under the lock of a later step.
TEST_F(DocumentExtraction, SavesBesideTheRunGoThroughAndGetTheDataOfTheirText)
{
    voucherRow(600, QStringLiteral("3798 NOLU FAT. ABC LTD"));
    const qint64 corrected = voucherRow(600, QStringLiteral("12 NOLU FAT. ESKI FIRMA"));
    db::Connection other;
    other.setDatabase(database);
    other.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
    qint64 saved = 0;
    QString refused;
    int steps = 0;
    vardos::runDocumentExtraction(
        module.Mcn1, ExtractionChoice{1, 1, 1},
        [&](int, int, const QString&) {
            if (steps++ > 0)
                return;
            try {
                vardos::CompanyTransaction save(other);
                saved = voucherRow(600, QStringLiteral("88 NOLU FAT. YENI KAYIT"), {}, 0, other);
                other.exec(QStringLiteral("Update MASHAR set HAC='77 NOLU FAT. YENI FIRMA' where HINC=%1").arg(corrected));
                save.commit();
            } catch (const db::DbError& e) {
                refused = e.message();
            }
        },
        1);
    ASSERT_GT(steps, 0);
    ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_EQ(stored(corrected), "445|101|77|YENI FIRMA");
    EXPECT_EQ(stored(saved), "445|101|88|YENI KAYIT");
}

// A sales row whose text no longer names an invoice loses its name and
// class on the next run; the marker and the number stay.
TEST_F(DocumentExtraction, ReRunClearsNamesNoLongerFound)
{
    const qint64 inc = voucherRow(600, QStringLiteral("3798 NOLU FAT. ABC LTD"));
    run(1);
    module.Mcn1.exec(QStringLiteral("Update MASHAR set HAC='KIRA' where HINC=%1").arg(inc));
    run(1);
    EXPECT_EQ(stored(inc), "445|0|3798|");
}

// A second run of any list choice after a first of any choice leaves every
// row it does not select as the first run left it and refills every row it
// selects: a row the first run filled never keeps the marker without its
// name and class, whether its number was found, typed by hand or empty.
TEST_F(DocumentExtraction, SecondRunOfEitherChoiceKeepsOrRefillsEveryRow)
{
    const struct {
        const char* text;
        const char* number;
        const char* filled;
    } rows[] = {
        {"3798 NOLU FAT. ABC LTD", "", "445|101|3798|ABC LTD"},
        {"55 NOLU FAT DEF", "A-77", "445|101|A-77|DEF"},
        {"FAT. XYZ", "", "445|101||XYZ"},
    };
    const auto selects = [](int choice, const QString& number) {
        return choice == 1 || (choice == 2) == !number.isEmpty();
    };
    for (int first = 1; first <= 3; ++first)
        for (int second = 1; second <= 3; ++second) {
            module.Mcn1.exec(QStringLiteral("Delete from MASHAR"));
            QList<qint64> incs;
            for (const auto& r : rows)
                incs << voucherRow(600, QString::fromUtf8(r.text), QString::fromUtf8(r.number));
            run(1, nullptr, first);
            run(1, nullptr, second);
            for (qsizetype i = 0; i < incs.size(); ++i) {
                const QString number = QString::fromUtf8(rows[i].number);
                const QString expected = selects(first, number) || selects(second, number)
                                             ? QString::fromUtf8(rows[i].filled)
                                             : QStringLiteral("0|0|") + number + QStringLiteral("|");
                EXPECT_EQ(stored(incs.at(i)), expected) << "runs " << first << ", " << second << ": " << rows[i].text;
            }
        }
}

// A "%1" or "%5" in an explanation is data: the run is not refused and the
// names are stored and listed as typed.
TEST_F(DocumentExtraction, PercentSignsInTheTextAreData)
{
    const qint64 vat = voucherRow(600, QStringLiteral("12 NOLU FAT %1 KDV"));
    const qint64 ali = voucherRow(600, QStringLiteral("13 NOLU FAT Ali %5"));
    vardos::ExtractionPanel panel(module.Mcn1);
    panel.open(7, QStringLiteral("Deneme Ltd."));
    panel.RHB2->click();
    panel.YISLEM->click();
    EXPECT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'/').toStdString();
    EXPECT_EQ(stored(vat), "445|101|12|%1 KDV");
    EXPECT_EQ(stored(ali), "445|101|13|Ali %5");
    EXPECT_EQ(column(panel.DGGEC, 7), (QStringList{"%1 KDV", "Ali %5"}));
}

// Values longer than their columns are cut to them, not refused.
TEST_F(DocumentExtraction, LongNameAndNumberAreCutToTheColumns)
{
    const QString number = QString(35, u'7');
    const QString name = QStringLiteral("ÇOK UZUN BİR FİRMA ADI TİCARET VE SANAYİ LİMİTED ŞİRKETİ");
    const qint64 longNumber = voucherRow(649, number + QStringLiteral(" NOLU FAT X"));
    const qint64 longName = voucherRow(649, QStringLiteral("1 NOLU FAT ") + name);
    run(1);
    EXPECT_EQ(stored(longNumber), QStringLiteral("445|101|%1|X").arg(number.left(30)));
    EXPECT_EQ(stored(longName), QStringLiteral("445|101|1|ÇOK UZUN BİR FİRMA ADI TİCARET VE SANAYİ"));
}

// A server error in the middle of a step leaves the previous run's results
// of its rows in place: a step's clearing and refilling are one transaction.
TEST_F(DocumentExtraction, ServerErrorKeepsThePreviousResults)
{
    const qint64 first = voucherRow(600, QStringLiteral("1 NOLU FAT AAA"));
    const qint64 second = voucherRow(600, QStringLiteral("2 NOLU FAT BBB"));
    run(1);
    module.Mcn1.exec(QStringLiteral("Update MASHAR set HAC='2 NOLU FAT PATLA' where HINC=%1").arg(second));
    module.Mcn1.exec(QStringLiteral("Create Trigger STOPX before update on MASHAR for each row "
                                    "if NEW.HESAD='PATLA' then signal sqlstate '45000' set message_text='durdu'; end if"));
    EXPECT_THROW(run(1), db::DbError);
    EXPECT_EQ(stored(first), "445|101|1|AAA");
    EXPECT_EQ(stored(second), "445|101|2|BBB");
}

// A step refused after others were stored keeps them and says so; the
// run is simply run again, and goes through every row.
TEST_F(DocumentExtraction, RefusedStepKeepsTheStepsBeforeItAndARunAgainFinishes)
{
    const qint64 first = voucherRow(600, QStringLiteral("1 NOLU FAT AAA"));
    const qint64 second = voucherRow(600, QStringLiteral("2 NOLU FAT PATLA"));
    module.Mcn1.exec(QStringLiteral("Create Trigger STOPX before update on MASHAR for each row "
                                    "if NEW.HESAD='PATLA' then signal sqlstate '45000' set message_text='durdu'; end if"));
    try {
        vardos::runDocumentExtraction(module.Mcn1, ExtractionChoice{1, 1, 1}, {}, 1);
        ADD_FAILURE() << "the refused step passed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("işlenen 1 satır kaydedildi"))) << e.message().toStdString();
    }
    EXPECT_EQ(stored(first), "445|101|1|AAA");
    EXPECT_EQ(stored(second), "0|0||");
    module.Mcn1.exec(QStringLiteral("Drop Trigger STOPX"));
    EXPECT_EQ(vardos::runDocumentExtraction(module.Mcn1, ExtractionChoice{1, 1, 1}, {}, 1), 2);
    EXPECT_EQ(stored(second), "445|101|2|PATLA");
}

// The list choices and orders of the control list, and the exclusions
// compared as the server does, without regard to case.
TEST_F(DocumentExtraction, SelectionFollowsChoiceOrderAndExclusions)
{
    voucherRow(600, QStringLiteral("B 1 NOLU FAT"), QStringLiteral("1"));
    voucherRow(600, QStringLiteral("A"));
    voucherRow(600, QStringLiteral("2008 yılından devir"));
    voucherRow(600, QStringLiteral("kdv raporu"));
    module.Mcn1.exec(QStringLiteral("Update MASHAR set HESAD=HAC"));
    auto texts = [this](int listChoice, int order) {
        const db::ResultSet rs = module.Mcn1.select(vardos::extractionSelect(ExtractionChoice{1, listChoice, order}));
        QStringList t;
        for (int r = 0; r < rs.rowCount(); ++r)
            t << rs.text(r, rs.column(QStringLiteral("HAC")));
        return t;
    };
    EXPECT_EQ(texts(1, 1), (QStringList{"A", "B 1 NOLU FAT"}));
    EXPECT_EQ(texts(2, 1), (QStringList{"B 1 NOLU FAT"}));
    EXPECT_EQ(texts(3, 2), (QStringList{"A"}));
}

// The panel opens on sales, list only, all rows, by name; "İşlem" in the
// extraction mode fills the rows, shows the last one written in E1 and
// lists the result.
TEST_F(DocumentExtraction, PanelRunsAndListsTheFilledRows)
{
    voucherRow(600, QStringLiteral("3798 NOLU FAT. ABC LTD"));
    voucherRow(600, QStringLiteral("KIRA GELIRI"));
    vardos::ExtractionPanel panel(module.Mcn1);
    panel.open(7, QStringLiteral("Deneme Ltd."));
    EXPECT_TRUE(panel.RBS1->isChecked() && panel.RHB1->isChecked() && panel.RLS1->isChecked() && panel.RBSIR1->isChecked());
    EXPECT_EQ(panel.LISX->text(), QStringLiteral("İslem"));
    panel.RLS3->click();
    panel.YISLEM->click();
    EXPECT_EQ(panel.choice().listChoice, 1);
    EXPECT_EQ(panel.Esay->text(), "2");
    EXPECT_EQ(column(panel.DGGEC, 7), (QStringList{"", ""}));

    panel.RHB2->click();
    panel.YISLEM->click();
    EXPECT_EQ(panel.E1->text(), QStringLiteral(" tar : 05.03.2009   belno :  3798"));
    EXPECT_EQ(panel.LISX->text(), QStringLiteral("İşlem "));
    EXPECT_EQ(column(panel.DGGEC, 7), (QStringList{"", "ABC LTD"}));
    EXPECT_EQ(column(panel.DGGEC, 6), (QStringList{"", "3798"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A refused run shows the server's message and the list keeps showing
// what the previous run wrote.
TEST_F(DocumentExtraction, PanelShowsTheServerMessageOfAFailedRun)
{
    const qint64 inc = voucherRow(600, QStringLiteral("1 NOLU FAT PATLA"));
    module.Mcn1.exec(QStringLiteral("Create Trigger STOPX before update on MASHAR for each row "
                                    "if NEW.HESAD='PATLA' then signal sqlstate '45000' set message_text='durdu'; end if"));
    vardos::ExtractionPanel panel(module.Mcn1);
    panel.open(7, QStringLiteral("Deneme Ltd."));
    panel.RHB2->click();
    panel.YISLEM->click();
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors().front().contains("durdu")) << dialogs.errors().front().toStdString();
    EXPECT_EQ(stored(inc), "0|0||");
}

// The control list is written whole to the company's fixed workbook of the
// side; the grid is back on its row afterwards.
TEST_F(DocumentExtraction, ControlListWorkbookReadsBack)
{
    voucherRow(600, QStringLiteral("3798 NOLU FAT. ABC LTD"));
    voucherRow(602, QStringLiteral("KIRA GELIRI"));
    vardos::ExtractionPanel panel(module.Mcn1);
    panel.open(7, QStringLiteral("Deneme Ltd."));
    panel.RHB2->click();
    panel.YISLEM->click();
    panel.Qh1.moveTo(1);
    panel.LISEXCEL1->click();
    const QString path = folder() + QStringLiteral("/ZEVRA/MUHXLS/GECBS007.xlsx");
    EXPECT_EQ(dialogs.texts(), QStringList{path + QStringLiteral("  Dosyası Hazırlandı ..... ")});
    EXPECT_EQ(panel.Qh1.recNo(), 1);
    const office::SheetCells cells = office::SheetCells::read(path);
    EXPECT_EQ(cells.cell(2, 7), QStringLiteral("Kontrol Listesi"));
    EXPECT_EQ(cells.cell(3, 7), QStringLiteral("Deneme Ltd."));
    EXPECT_EQ(cells.cell(5, 9), QStringLiteral(" Firma"));
    EXPECT_EQ(cells.cell(5, 12), QStringLiteral(" Toplam"));
    EXPECT_FALSE(cells.has(6, 1));
    QStringList last;
    for (int c = 2; c <= 12; ++c)
        last << cells.cell(8, c);
    EXPECT_EQ(last, (QStringList{"600", "1", "1", "5001", "05.03.2009", "3798 NOLU FAT. ABC LTD", "3798", "ABC LTD", "",
                                 "100,00", "100,00"}));
    EXPECT_FALSE(cells.has(9, 2));
}

} // namespace

#include "platform/db/DbError.h"
#include "platform/db/ResultSet.h"
#include "platform/report/PageOutput.h"
#include "platform/ui/FormRegistry.h"
#include "tests/support/Preview.h"
#include "tests/vardos/lists/ListCompany.h"
#include "vardos/lists/LevelTotals.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListScaffold.h"
#include "vardos/lists/OutputTypeSwitch.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/VoucherHandOver.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QRadioButton>

namespace {

using fmt::Money;

Money tl(double value) { return Money::fromDouble(value); }

// The explanation of every list: document date (unless it is a no-date
// value), document number, text.
TEST(MovementText, JoinsDocumentDateNumberAndText)
{
    struct Case {
        QDate date;
        const char* number;
        QString shown;
    };
    const Case cases[] = {{QDate(2008, 3, 5), " A-15 ", "05.03.08/A-15 Kira"},
                          {QDate(), "A-15", "A-15 Kira"},
                          {QDate(1899, 12, 30), "A-15", "A-15 Kira"},
                          {QDate(1899, 12, 31), "", "Kira"},
                          {QDate(2008, 3, 5), "", "05.03.08/Kira"}};
    for (const Case& c : cases)
        EXPECT_EQ(vardos::movementText(c.date, QString::fromLatin1(c.number), QStringLiteral("Kira")), c.shown);
}

// Level subtotals: every row adds to every level; taking a level restarts
// it and leaves the others; the balance falls on the larger side, while
// the rows' own balance sides add up apart (the trial balance shows both).
TEST(LevelTotals, BreaksRestartOneLevel)
{
    vardos::LevelTotals totals(2);
    totals.add(tl(100), tl(30));
    totals.add(tl(5), tl(0));
    const vardos::LevelSums first = totals.take(1);
    EXPECT_EQ(first.debit, tl(105));
    EXPECT_EQ(first.debitBalance(), tl(75));
    EXPECT_EQ(first.creditBalance(), Money());
    totals.add(tl(0), tl(200));
    EXPECT_EQ(totals.at(1).creditBalance(), tl(200));
    EXPECT_EQ(totals.at(0).debit, tl(105));
    EXPECT_EQ(totals.at(0).creditBalance(), tl(125));
    EXPECT_EQ(totals.at(0).debitBalances, tl(75));
    EXPECT_EQ(totals.at(0).creditBalances, tl(200));
}

// The date completion fills empty dates from the period and normalises
// typed ones; the period check is inclusive.
TEST(ListDates, CompletedAndCheckedAgainstPeriod)
{
    struct Case {
        QString from, to;
        QString completedFrom, completedTo;
        bool within;
    };
    const Case cases[] = {{"  ", "", "01.01.2008", "31.03.2008", true},
                          {"15.02.2008", " ", "15.02.2008", "31.03.2008", true},
                          {"31.12.2007", "", "31.12.2007", "31.03.2008", false},
                          {"", "01.04.2008", "01.01.2008", "01.04.2008", false}};
    for (const Case& c : cases) {
        const vardos::DateRange d = vardos::completeDates(c.from, c.to, "01.01.2008", "31.03.2008");
        EXPECT_EQ(d.from, c.completedFrom);
        EXPECT_EQ(d.to, c.completedTo);
        EXPECT_EQ(vardos::withinPeriod(d, "01.01.2008", "31.03.2008"), c.within) << c.from << c.to;
    }
}

class ListEngine : public ListCompany {};

// Rows keep their running key, zero amounts are NULL, a column a row leaves
// out takes its default; a refused row leaves the previous rows in place.
TEST_F(ListEngine, WorkTableIsWrittenWholeOrNotAtAll)
{
    const QString table = QStringLiteral("GECFLIS01");
    vardos::WorkTableWriter first(module.Mcn3, table, QStringLiteral("FKNO"));
    first.append(vardos::ListRow().number("FSNO", 5).amount("FBORC", Money()).amount("FALCK", tl(12.5))
                     .text("FAC", QStringLiteral("O'Neil")).amountAlways("FGBAK", Money()));
    first.append(vardos::ListRow().number("FIN1", 50));
    first.write();
    const db::ResultSet rows = module.Mcn3.select("Select FKNO,FSNO,FBORC,FALCK,FAC,FGBAK,FIN1 from GECFLIS01 order by FKNO");
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.integer(0, 0), 1);
    EXPECT_TRUE(rows.isNull(0, 2));
    EXPECT_EQ(rows.money(0, 3), tl(12.5));
    EXPECT_EQ(rows.text(0, 4), QStringLiteral("O'Neil"));
    EXPECT_FALSE(rows.isNull(0, 5));
    EXPECT_EQ(rows.integer(1, 0), 2);
    // A column a row leaves out takes its default: 0 for a number, empty
    // for an amount.
    EXPECT_FALSE(rows.isNull(1, 1));
    EXPECT_EQ(rows.integer(1, 1), 0);
    EXPECT_TRUE(rows.isNull(1, 3));
    EXPECT_EQ(rows.integer(1, 6), 50);

    // A refused write leaves the previous list.
    vardos::WorkTableWriter refused(module.Mcn3, table, QStringLiteral("FKNO"));
    refused.append(vardos::ListRow().number("FSNO", 7));
    refused.append(vardos::ListRow().number("NOCOLUMN", 1));
    EXPECT_THROW(refused.write(), db::DbError);
    EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECFLIS01 where FSNO=5"), 1);
    EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECFLIS01"), 2);
}

// A streamed table is stored while its rows are appended, a batch at a
// time: after finish() and commit() it holds every row with its running
// key. A row naming a column the stream was not given, or a writer given
// up before its commit (its rows could not all be made), stores none of
// the new rows: a list keeps its previous rows, a book is left empty. The
// rows name their columns with texts made for each row, so a later row's
// name may sit where an earlier batch's other name was.
TEST_F(ListEngine, StreamedWorkTableIsWholeOrNothing)
{
    using OnFailure = vardos::WorkTableWriter::OnFailure;
    const QString table = QStringLiteral("GECFLIS01");
    const auto count = [this] { return scalar(prefix + "MUHLIS", "Select count(*) from GECFLIS01"); };
    for (const OnFailure onFailure : {OnFailure::KeepPrevious, OnFailure::LeaveEmpty}) {
        {
            vardos::WorkTableWriter streamed(module.Mcn3, table, QStringLiteral("FKNO"));
            streamed.stream({QStringLiteral("FSNO"), QStringLiteral("FBORC")}, onFailure);
            for (int i = 1; i <= 2500; ++i)
                streamed.append(vardos::ListRow().number("FSNO", i).amount("FBORC", Money::fromCents(i * 100)));
            streamed.finish();
            streamed.commit();
        }
        EXPECT_EQ(count(), 2500);
        EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECFLIS01 where FKNO=FSNO and FBORC=FSNO"), 2500);
        EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECFLIS01 where FIN1 is null"), 0);

        for (const bool unknownColumn : {true, false}) {
            {
                vardos::WorkTableWriter failing(module.Mcn3, table, QStringLiteral("FKNO"));
                failing.stream({QStringLiteral("FSNO")}, onFailure);
                for (int i = 1; i <= 1500; ++i)
                    failing.append(vardos::ListRow().number("FSNO", i));
                if (unknownColumn) {
                    failing.append(vardos::ListRow().number("FIN1", 1));
                    EXPECT_THROW(failing.finish(), std::logic_error);
                }
            }
            EXPECT_EQ(count(), onFailure == OnFailure::KeepPrevious ? 2500 : 0) << unknownColumn;
            // Something for the next failure to empty.
            if (onFailure == OnFailure::LeaveEmpty)
                module.Mcn3.exec("Insert into GECFLIS01 (FKNO,FSNO) values (1,1)");
        }
    }
}

// A statement without opening amounts starts at key 1 and one without
// any rows writes nothing, not even the total.
TEST_F(ListEngine, StatementRowsAndKeys)
{
    vardos::StatementLayout layout;
    layout.table = QStringLiteral("GECFLIS01");
    vardos::writeStatement(module.Mcn3, layout, Money(), Money(), {});
    EXPECT_EQ(scalar(prefix + "MUHLIS", "Select count(*) from GECFLIS01"), 0);
    vardos::writeStatement(module.Mcn3, layout, Money(), Money(),
                           {{10101, QDate(2008, 1, 10), "Kira", tl(0), tl(80)}});
    const db::ResultSet rows = module.Mcn3.select("Select FKNO,FIN1,FAC,FGBAK,FGBAKX from GECFLIS01 order by FKNO");
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.integer(0, 0), 1);
    EXPECT_EQ(rows.money(0, 3), tl(-80));
    EXPECT_EQ(rows.text(0, 4), QStringLiteral("A"));
    EXPECT_EQ(rows.integer(1, 1), 50);
    EXPECT_EQ(rows.text(2, 2), QStringLiteral("T O P L A M  >>"));
}

// "Fişe gir": a row numbered 0 opens nothing; the voucher update form is
// opened through the registry with the voucher handed over and the list
// prepared again.
TEST_F(ListEngine, VoucherHandOverOpensUpdateForm)
{
    int prepared = 0;
    const auto again = [&] { ++prepared; };
    EXPECT_FALSE(vardos::openVoucher(nullptr, 0, "10.02.2008", again));
    EXPECT_EQ(prepared, 0);

    standIn(QStringLiteral("TF4FIS2"), [] { vardos::state().GECIS_KODU = 0; });
    EXPECT_TRUE(vardos::openVoucher(nullptr, 10301, " 10.02.2008 ", again));
    EXPECT_EQ(opened, (QList<Opened>{{QStringLiteral("TF4FIS2"), 0, 20}}));
    EXPECT_EQ(vardos::state().GECIS_FIS_NO, 10301);
    EXPECT_EQ(vardos::state().GECIS_FIS_TARIHI, QStringLiteral("10.02.2008"));
    EXPECT_EQ(vardos::state().GECIS_KODU, 0);
    EXPECT_EQ(prepared, 1);
}

// The menus reach both lists through the form table.
TEST_F(ListEngine, FormTableOpensTheLists)
{
    for (const char* form : {"TF4LS1", "TF4TAN4"})
        EXPECT_TRUE(ui::FormRegistry::open(QString::fromLatin1(form))) << form;
    EXPECT_EQ(scripts.shown(), (QStringList{"TF4LS1", "TF4TAN4"}));
}

// The switch shows the user's output type and keeps a change of it in the
// state and in the user's row.
TEST_F(ListEngine, OutputTypeSwitchStoresChoice)
{
    vardos::state().KULLANICI_EK = "03";
    vardos::state().YAZICI_TIPI = 1;
    module.Mcn2.exec("Insert ignore into PARKUL (PKULNO,PKULAD) values (3,'U3')");
    vardos::OutputTypeSwitch types;
    types.showCurrent();
    EXPECT_TRUE(types.TEXT->isChecked());
    for (auto [radio, type] : {std::pair{types.LAZER, 0}, std::pair{types.TEXT, 1}}) {
        radio->click();
        EXPECT_EQ(vardos::state().YAZICI_TIPI, type);
        EXPECT_EQ(scalar(prefix + "MUHGEN", "Select PKULPRN from PARKUL where PKULNO=3"), type);
    }
}

// A company, title or line typed with "{page}" or "{pages}" is printed as
// typed on every page of a list; only the page label gets the number.
TEST(ListHeader, UserTextHoldingPagePlaceholdersPrintsAsTyped)
{
    vardos::ListReport list;
    list.company = QStringLiteral("Firma {page}");
    list.title = QStringLiteral("{pages} Listesi");
    list.lines = {QStringLiteral("Devir {page} / {pages}")};
    list.columns = {{QStringLiteral("Hesap Adı"), QStringLiteral("AD"), 0, 190}};
    report::Dataset rows({QStringLiteral("AD")});
    for (int i = 1; i <= 80; ++i)
        rows.appendRow({QStringLiteral("Hesap %1").arg(i)});
    const report::PageModel model = list.build(rows, QDate(2026, 12, 14)).paginate();
    ASSERT_EQ(model.pages.size(), 2);
    for (int p = 0; p < 2; ++p)
        for (const QString& text : {QStringLiteral("Firma {page}"), QStringLiteral("{pages} Listesi"),
                                    QStringLiteral("Devir {page} / {pages}"), QStringLiteral("Sayfa : %1").arg(p + 1)})
            EXPECT_TRUE(model.pages[p].find(text)) << p << ' ' << text.toStdString();
}

// The reports of a range are one document, previewed once under the
// list's title: nothing goes to the printer on its own, each report keeps
// its own page numbers.
TEST_F(ListEngine, RangeOfReportsIsOneDocument)
{
    report::CapturedPrints printer;
    vardos::ListReport list;
    list.title = QStringLiteral("[ Kasa Defteri ]");
    const report::PageModel page = list.build(report::Dataset()).paginate();
    QString written, text;
    scripts.on(QStringLiteral("QPrintPreviewDialog"), [&](QDialog& d) {
        written = preview::saveAsPdf(d, folder());
        text = preview::pdfText(written);
    });
    vardos::previewReports({page, page, page}, nullptr);
    EXPECT_EQ(written, folder() + QStringLiteral("/[ Kasa Defteri ].pdf"));
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_EQ(scripts.shown(), QStringList{QStringLiteral("QPrintPreviewDialog")});
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
    EXPECT_EQ(text.count(QStringLiteral("Sayfa : 1")), 3);
}

} // namespace

// The official journal of a year, each of the five variants: a company of
// 100,000 vouchers and 400,000 "TL" postings (2 to 6 rows a voucher,
// balanced to the cent) on posting accounts under the ledgers 100, 120,
// 320, 600 and 770 and their sub-ledgers. Timed, for each of the twelve
// months as the user goes through them: the start-number proposal, the
// formation of the month's records, the journal for the printer route
// (paging on, entry numbers stored) and, for one month, its pages written
// into a PDF.
//
// The floor beside each variant: the server's bulk load of the same book
// rows (each month's, as the variant wrote them in this run) into an empty
// table of the book table's shape, through the same loader. Target: every
// variant within 1.3 times its floor. Run through scripts/bench, which
// starts a throwaway database server.

#include "bench/GeneratedYear.h"
#include "bench/SavesBeside.h"
#include "bench/ServerFloor.h"
#include "platform/db/ResultSet.h"
#include "platform/format/DateText.h"
#include "platform/report/Dataset.h"
#include "platform/report/PageOutput.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/BookReports.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookState.h"
#include "vardos/books/Journal.h"
#include "vardos/books/OfficialRecords.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/WorkTables.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
constexpr int YEAR = VoucherCompany::YEAR;
constexpr int PDF_MONTH = 12;
constexpr double TARGET_RATIO = 1.3;
const QString DATABASE = QStringLiteral("zbenchMUH003");
const QString LISTS = QStringLiteral("zbenchMUHLIS003");
const QString BOOK = QStringLiteral("GECMIZL01");

void dropDatabases()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(LISTS));
}

struct Year {
    std::unique_ptr<VoucherCompany> company;
    QVector<GeneratedAccount> accounts;
    db::Connection lists;
};

// The year: the rows of each voucher name its number as an invoice.
void makeYear(Year& y)
{
    dropDatabases();
    y.company = std::make_unique<VoucherCompany>(DATABASE);
    y.accounts = fillYear(*y.company, VOUCHERS, [](int number) { return QStringLiteral("Fatura %1").arg(number); });
    y.lists.exec(QStringLiteral("CREATE DATABASE `%1`").arg(LISTS));
    y.lists.reconnect(LISTS);
    createWorkTables(y.lists, QStringLiteral("01"));
}

// The book as the form sets it for the printer route once the records are
// formed: the start number and carried amounts from their total row, the
// whole book asked for.
BookState printedBook(db::Connection& company, int variant, int month)
{
    const db::ResultSet total =
        company.select(QStringLiteral("Select RIN1, RBORC, RALCK from %1 where RTIP1=%2")
                           .arg(OfficialRecords::tableName(month), QString::number(OfficialRecords::TOTAL_ROW)));
    BookState book;
    book.DEFTER_TIPI = variant;
    book.RESMI_AY = month;
    book.LISTE_SECIMI = 3;
    book.BASLANGIC_MADDE = book.MADDE_NO = int(total.integer(0, 0));
    book.DEVIR_BORC = total.money(0, 1);
    book.DEVIR_ALACAK = total.money(0, 2);
    book.AY_BAS_TARIHI = fmt::dateText(QDate(YEAR, month, 1));
    book.AY_SON_TARIHI = fmt::dateText(QDate(YEAR, month, 1).addMonths(1).addDays(-1));
    book.DONEM_BASLIGI = AY_ADLARI[month] + QStringLiteral(" / ") + QString::number(YEAR);
    book.CIKTI_TURU = 2;
    book.CIKTI_YERI = 2;
    book.BASKI_MODU = 2;
    book.ARALIK_TIPI = variant == 1 || variant == 4 ? 1 : 0;
    book.ILK_SAYFA = 1;
    book.SON_SAYFA = 99999;
    book.MADNO_YAZ = 1;
    return book;
}

// The page route of the printer: the book's rows as the form reads them
// for the page report, laid out and written into a PDF. Returns the number
// of pages.
int writePages(db::Connection& lists, const BookState& book, const QString& path)
{
    const report::PageModel pages =
        journalReport(book, QStringLiteral("Deneme Ltd."),
                      report::Dataset::fromResultSet(lists.select(QLIS_SQL(BOOK, book, journalColumns(book)))))
            .paginate();
    if (!report::writePdf(pages, path))
        throw std::runtime_error("the PDF could not be written");
    return int(pages.pages.size());
}

void BM_TwelveMonthlyJournals(benchmark::State& state, int variant)
{
    Year y;
    makeYear(y);
    VoucherCompany& c = *y.company;
    const AccountNames names(c.db.select(AccountNames::Q11Statement(variant)), variant);
    Journal journal(c.db, y.lists, BOOK, names, {0});
    OfficialRecords monthRecords(c.db);
    QTemporaryDir folder;
    double proposals = 0, records = 0, journals = 0, pdf = 0, floor = 0;
    qint64 bookRows = 0;
    int pages = 0;
    const auto seconds = [](const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; };
    for (auto _ : state) {
        for (int month = 1; month <= 12; ++month) {
            // The proposal taken as it stands, the records formed with it.
            QElapsedTimer t;
            t.start();
            const QString proposal = monthRecords.proposeStartNumber(month, YEAR);
            proposals += seconds(t);
            t.restart();
            monthRecords.form(month, OfficialRecords::readStartNumber(proposal).value_or(1), names);
            BookState book = printedBook(c.db, variant, month);
            records += seconds(t);
            t.restart();
            journal.YEVMIYEHAZIRLIK(book);
            journals += seconds(t);
            if (month == PDF_MONTH) {
                t.restart();
                pages = writePages(y.lists, book, folder.filePath(QStringLiteral("YEVMIYE.pdf")));
                pdf += seconds(t);
            }
            state.PauseTiming();
            db::LoadRows rows = capturedRows(y.lists, BOOK, QStringLiteral("KSIR"));
            bookRows += rows.rowCount();
            floor += floorLoad(y.lists, BOOK, QStringLiteral("FLOORBOOK"), rows);
            state.ResumeTiming();
        }
    }
    const double program = proposals + records + journals + pdf;
    state.counters["program_s"] = program;
    state.counters["floor_s"] = floor;
    state.counters["ratio_to_floor(target<=1.3)"] = program / floor;
    state.counters["proposals_s"] = proposals;
    state.counters["records_s"] = records;
    state.counters["journals_s"] = journals;
    state.counters["journals_alone_ratio_to_floor"] = journals / floor;
    state.counters["pdf_s"] = pdf;
    state.counters["pdf_pages"] = pages;
    state.counters["book_rows"] = double(bookRows);
    state.counters["postings"] = double(c.count(QStringLiteral("Select count(*) from MASHAR")));
    if (program > TARGET_RATIO * floor)
        state.SetLabel("above target");
    y.company.reset();
    dropDatabases();
}

// The twelve months' journals of variant 1 (entry numbers and side marks
// written back into the vouchers' rows) as the user forms them one after
// the other, while another terminal saves vouchers of the same company
// throughout. Goal: no save refused, none waiting more than 2 s.
void BM_BesideLongRunsJournal(benchmark::State& state)
{
    constexpr int variant = 1;
    Year y;
    makeYear(y);
    VoucherCompany& c = *y.company;
    const AccountNames names(c.db.select(AccountNames::Q11Statement(variant)), variant);
    Journal journal(c.db, y.lists, BOOK, names, {0});
    OfficialRecords monthRecords(c.db);
    double seconds = 0;
    for (auto _ : state) {
        SavesBeside saves(c, y.accounts.back().ref, y.accounts.front().ref);
        QElapsedTimer clock;
        clock.start();
        for (int month = 1; month <= 12; ++month) {
            const QString proposal = monthRecords.proposeStartNumber(month, YEAR);
            monthRecords.form(month, OfficialRecords::readStartNumber(proposal).value_or(1), names);
            BookState book = printedBook(c.db, variant, month);
            journal.YEVMIYEHAZIRLIK(book);
        }
        seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        saves.finish(state, 2);
    }
    state.counters["run_s"] = seconds;
    y.company.reset();
    dropDatabases();
}

const bool registered = [] {
    for (int variant = 1; variant <= 5; ++variant)
        benchmark::RegisterBenchmark(QStringLiteral("TwelveMonthlyJournals/variant %1").arg(variant).toStdString().c_str(),
                                     BM_TwelveMonthlyJournals, variant)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("BesideLongRuns/journal", BM_BesideLongRunsJournal)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    return true;
}();

} // namespace

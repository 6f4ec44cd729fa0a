/*
 * Builds the page reports of the book form from a BookState and the prepared rows. Each report
 * function hands its column table to bookReport, which lays the page out through ListReport, and
 * setSummary then places the totals under the amount columns. The journal and the ledger end with
 * pageTheBook, which may empty that summary again and so must run after setSummary. Nothing is
 * added up here: totals and last page numbers come from the state, so they have to be set before a
 * report is built.
 */
#include "vardos/books/BookReports.h"

#include "platform/format/Money.h"
#include "vardos/books/BookFormats.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookState.h"
#include "vardos/lists/ListReport.h"
#include "vardos/lists/ListWorkbook.h"

namespace vardos {

namespace {

using report::Align;

// In each table the columns leave one unit between them and the last one ends at 190, the length
// of the summary's rule: 166 + 24 in the journal, 157 + 33 in the records list. A changed width
// has to be made up in its neighbours.
struct Column {
    const char* field;
    const char* heading;
    double x, width;
};

// The row kind the rules are drawn by.
const QString KIND_FIELD = QStringLiteral("KIN2");

// The shared layout of the three reports: the list report's header with
// the period as its date, the columns in the book formats. The rule line
// and the separator of the journal and the ledger draw their rule at the
// foot of the line they take, so it stands above the total after them
// (the records' rows have no such kinds).
report::PageReport bookReport(const BookState& book, const QString& company, const QString& title,
                              std::initializer_list<Column> columns, const report::Dataset& rows)
{
    ListReport list;
    list.company = company;
    list.title = title;
    list.dateText = book.DONEM_BASLIGI;
    list.kindField = KIND_FIELD;
    const report::RowStyle rule{false, false, true};
    list.kinds = RowKinds().paper(BOOK_ROW_RULE, rule).paper(BOOK_ROW_SEPARATOR, rule);
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // A field with a book format is set to the right, one without to the left. The variant is
        // passed too, since the format may depend on it as well as on the field.
        const QString format = bookFormat(field, book.DEFTER_TIPI);
        list.columns.append({QString::fromUtf8(c.heading), field, c.x, c.width,
                             format.isEmpty() ? Align::Left : Align::Right, format});
    }
    list.detailSize = 7;
    report::PageReport r = list.build(rows);
    // A book page of 51 counted lines and its closing rows fits one sheet.
    r.detail.height = 4;
    return r;
}

// The summary: one line a caption with its debit and credit under the
// amount columns.
struct SummaryLine {
    QString caption;
    fmt::Money debit, credit;
};
void setSummary(report::PageReport& r, const QList<SummaryLine>& lines)
{
    // The positions are looked up in the columns already built, so the totals follow their column
    // when a layout moves it. The records list names its amounts RBORC and RALCK, the books KBORC
    // and KALCK. The debit column's width serves both amounts.
    double debitX = 0, creditX = 0, width = 0;
    for (const report::DetailColumn& c : r.detail.columns) {
        if (c.field == QLatin1String("KBORC") || c.field == QLatin1String("RBORC"))
            debitX = c.x, width = c.width;
        if (c.field == QLatin1String("KALCK") || c.field == QLatin1String("RALCK"))
            creditX = c.x;
    }
    // One line gives a height of 7 and two give 12; the lines start at 1.5 and 6.5, below the rule
    // drawn at 0.5.
    r.summary.height = 2 + 5.0 * lines.size();
    r.summary.lines.append({0, 0.5, 190, 0.5});
    for (int i = 0; i < lines.size(); ++i) {
        const double y = 1.5 + 5.0 * i;
        const SummaryLine& l = lines.at(i);
        // The caption ends 2 units before the debit column, so that column must start at 62 or
        // later. The records list comes closest: its debit column at 122 puts the caption from 60
        // to 120.
        r.summary.texts.append({debitX - 62, y, 60, l.caption, Align::Right, true, 8, 5});
        r.summary.texts.append({debitX, y, width, workbookAmount(l.debit), Align::Right, true, 8, 5});
        r.summary.texts.append({creditX, y, width, workbookAmount(l.credit), Align::Right, true, 8, 5});
    }
}

// The book's pages: numbered as asked, no header past the last page asked
// for, the summary only when the book's last page is printed.
void pageTheBook(report::PageReport& r, const BookState& book, int lastPage)
{
    // Set before the early return, because the entry range breaks at the book's pages too and
    // journalColumns reads this name in every range mode.
    r.breakColumn = QStringLiteral("KIN3");
    // In this mode ILK_SAYFA and SON_SAYFA hold entry numbers, as the journal's preparation
    // compares them, so they must not number pages or decide on the summary. Only variants 1 and 4
    // know the mode; for the others a 3 still pages by the two fields.
    if (book.ARALIK_TIPI == 3 && (book.DEFTER_TIPI == 1 || book.DEFTER_TIPI == 4))
        return;
    r.firstPageNumber = book.ILK_SAYFA;
    // Copied so that the header's condition keeps its own value and does not refer to the book
    // after the report is returned.
    const int last = book.SON_SAYFA;
    r.pageHeader.printIf = [last](int page) { return page <= last; };
    // With 12 pages in the book, a range ending at 8 drops the totals, and one ending at 12 or
    // beyond keeps them.
    if (book.SON_SAYFA < lastPage)
        r.summary = {};
}

} // namespace

report::PageReport recordsReport(const BookState& book, const QString& company, const report::Dataset& rows)
{
    // This list has no book pages, so pageTheBook is not called and the print range in the state
    // has no effect on it.
    report::PageReport r = bookReport(book, company, QStringLiteral("RESMİ KAYITLAR LİSTESİ"),
                                      {{"RH11", "Kod", 0, 20}, {"RHESAD", "HESAP ADI", 21, 100},
                                       {"RBORC", "Borç", 122, 34}, {"RALCK", "Alacak", 157, 33}},
                                      rows);
    setSummary(r, {{QStringLiteral("Genel TOPLAM : "), book.RAPOR_BORC, book.RAPOR_ALACAK}});
    return r;
}

report::PageReport journalReport(const BookState& book, const QString& company, const report::Dataset& rows)
{
    const QString title = QStringLiteral("YEVMİYE DEFTERİ");
    // Variant 5 rows carry the account code in KHESKOD and the name alone in KHESAD, hence two
    // columns. In the other variants the preparation writes code and name together into KHESAD,
    // which gets one wide column.
    report::PageReport r =
        book.DEFTER_TIPI == 5
            ? bookReport(book, company, title,
                         {{"KIN1", "Madde No", 0, 12}, {"KHESKOD", "Hesap Kodu", 13, 28}, {"KHESAD", "Hesap Adı", 42, 48},
                          {"KACX2", "Açıklama", 91, 49}, {"KBORC", "Borç", 141, 24}, {"KALCK", "Alacak", 166, 24}},
                         rows)
            : bookReport(book, company, title,
                         {{"KIN1", "Madde No", 0, 16}, {"KHESAD", "Hesap Kodu /  Hesap Adı", 17, 94},
                          {"KDB1", "İzahat", 112, 27}, {"KBORC", "Borç", 140, 25}, {"KALCK", "Alacak", 166, 24}},
                         rows);
    if (book.DEFTER_TIPI == 5)
        setSummary(r, {{QStringLiteral("BU AYIN TOPLAMI : "), book.AY_TOPLAM_BORC, book.AY_TOPLAM_ALACAK},
                       {QStringLiteral("GENEL TOPLAM : "), book.YEVMIYE_BORC, book.YEVMIYE_ALACAK}});
    else
        setSummary(r, {{QStringLiteral("Genel TOPLAM : "), book.YEVMIYE_BORC, book.YEVMIYE_ALACAK}});
    pageTheBook(r, book, book.YEV_SAYFA);
    return r;
}

QStringList journalColumns(const BookState& book)
{
    // Built without rows, only for its column table, so a column added to the journal's layout is
    // also read from the book table.
    const report::PageReport r = journalReport(book, {}, {});
    // The page break and the rules read these two fields although no column prints them, so they
    // are put in by hand. Variant 5 gives KIN3, KIN2, KIN1, KHESKOD, KHESAD, KACX2, KBORC, KALCK.
    QStringList columns{r.breakColumn, KIND_FIELD};
    for (const report::DetailColumn& c : r.detail.columns)
        if (!columns.contains(c.field, Qt::CaseInsensitive))
            columns << c.field;
    return columns;
}

report::PageReport ledgerReport(const BookState& book, const QString& company, const report::Dataset& rows)
{
    const QString title = QStringLiteral("DEFTERİ KEBİR");
    report::PageReport r;
    switch (book.DEFTER_TIPI) {
    // The widest table, nine columns: it alone prints KACX3 as the account code and shows the two
    // explanation amounts KDB1 and KDB2.
    case 4:
        r = bookReport(book, company, title,
                       {{"KACX3", "HesKodu", 0, 18}, {"KHESAD", "Hesap Adı", 19, 40}, {"KACX1", "Tarih", 60, 14},
                        {"KIN1", "Mad.no", 75, 10}, {"KACX2", "Açıklama", 86, 30}, {"KDB1", "İzah.1", 117, 18},
                        {"KDB2", "İzah.2", 136, 18}, {"KBORC", "Borç", 155, 17}, {"KALCK", "Alacak", 173, 17}},
                       rows);
        break;
    case 5:
        r = bookReport(book, company, title,
                       {{"KACX1", "Tarih", 0, 17}, {"KIN1", "Mad.no", 18, 12}, {"KHESKOD", "HesKodu", 31, 22},
                        {"KHESAD", "Hesap Adı", 54, 38}, {"KACX2", "Açıklama", 93, 48}, {"KBORC", "Borç", 142, 24},
                        {"KALCK", "Alacak", 167, 23}},
                       rows);
        break;
    // Variants 1 to 3 print KM11, the main account code, where variant 5 prints KHESKOD.
    default:
        r = bookReport(book, company, title,
                       {{"KACX1", "Tarih", 0, 17}, {"KIN1", "Mad.no", 18, 12}, {"KM11", "HesKodu", 31, 13},
                        {"KHESAD", "Hesap Adı", 45, 45}, {"KACX2", "Açıklama", 91, 49}, {"KBORC", "Borç", 141, 24},
                        {"KALCK", "Alacak", 166, 24}},
                       rows);
    }
    // The records list prints the same two fields, so they must hold the ledger's sums when this
    // is called.
    setSummary(r, {{QStringLiteral("GENEL TOPLAM : "), book.RAPOR_BORC, book.RAPOR_ALACAK}});
    pageTheBook(r, book, book.KEB_SAYFA);
    return r;
}

} // namespace vardos

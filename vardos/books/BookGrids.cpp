/*
 * Describes the columns and row colours of the three book lists as data for a grid.
 * bookGridColumns hands over to the function of the list, which picks a column set by variant, and
 * columnsOf turns that set into grid columns with number formats from bookFormat. For the colours,
 * a caller reads a row's kind from the field that bookKindField names and passes it to
 * bookRowLook. Nothing is kept between calls.
 */
#include "vardos/books/BookGrids.h"

#include "vardos/books/BookFormats.h"

namespace vardos {

namespace {

struct Column {
    const char* field;
    const char* title;
    int width;
};

// Keeps the given order, which is the order of the columns in the result.
QList<ui::GridColumn> columnsOf(std::initializer_list<Column> columns, int variant)
{
    QList<ui::GridColumn> out;
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // Titles hold Turkish letters and have to be decoded as UTF-8. The format depends on the
        // variant as well: KDB1 gets ###,##0.00 in variants 2 and 3 and ###,###.## in the others.
        out.append({field, QString::fromUtf8(c.title), bookFormat(field, variant), c.width});
    }
    return out;
}

QList<ui::GridColumn> recordsColumns(int variant)
{
    // Besides the formats, this title is all that the variant changes; the fields stay the same.
    const char* name = variant == 3 || variant == 5 ? "    HESAP   ADI " : "    HESP   ADI ";
    return columnsOf({{"RACX3", ".", 20},
                      {"RH11", "Ana Hesap", 80},
                      {"RHESAD", name, 320},
                      {"RBORC", "   DEVİR  BORÇ", 130},
                      {"RALCK", "   DEVİR  ALACAK ", 130}},
                     variant);
}

// Variant 4 adds KDB2 and takes its narrow first column from KACX4. Variant 5 shows code and name
// in separate columns and has no KDB column. Any other value gets the last set.
QList<ui::GridColumn> journalColumns(int variant)
{
    if (variant == 4)
        return columnsOf({{"KACX4", ".", 20},
                          {"KIN1", "Madde No", 70},
                          {"KHESAD", " HESAP KODU   /    HESAP  ADI ", 380},
                          {"KDB1", "İzahat", 110},
                          {"KDB2", "İZAHAT", 110},
                          {"KBORC", "   B O R Ç", 130},
                          {"KALCK", "  ALACAK", 130}},
                         variant);
    if (variant == 5)
        return columnsOf({{"KACX3", ".", 20},
                          {"KIN1", "Mad.No", 60},
                          {"KHESKOD", " Hesap Kodu", 150},
                          {"KHESAD", "  HESAP ADI ", 260},
                          {"KACX2", "  AÇIKLAMA", 260},
                          {"KBORC", "  B O R Ç", 120},
                          {"KALCK", "  ALACAK", 120}},
                         variant);
    return columnsOf({{"KACX3", ".", 20},
                      {"KIN1", "Madde No", 70},
                      {"KHESAD", " HESAP KODU   /    HESAP  ADI ", 420},
                      {"KDB1", "  İ Z A H A T", 130},
                      {"KBORC", "   B O R Ç", 130},
                      {"KALCK", "  ALACAK", 130}},
                     variant);
}

// KACX3 changes its role: in variant 4 it is the "Hes.Kod" column at width 150 and KACX4 fills the
// narrow first column, while in the other sets KACX3 is that narrow column. Variant 4's column
// with an empty field name gets no format.
QList<ui::GridColumn> ledgerColumns(int variant)
{
    if (variant == 4)
        return columnsOf({{"KACX4", ".", 20},
                          {"KACX3", "Hes.Kod", 150},
                          {"", ".", 20},
                          {"KHESAD", "   HESAP  ADI", 260},
                          {"KACX1", "Tarih", 80},
                          {"KIN1", "Mad.No", 60},
                          {"KACX2", "    A Ç I K L A M A", 230},
                          {"KDB1", "İzah.1", 100},
                          {"KDB2", "İzah.2", 100},
                          {"KBORC", "    BORÇ", 110},
                          {"KALCK", " ALACAK", 110}},
                         variant);
    if (variant == 5)
        return columnsOf({{"KACX3", ".", 20},
                          {"KACX1", "Tarih", 80},
                          {"KIN1", "Mad.No", 60},
                          {"KHESKOD", "Hes.Kod", 90},
                          {"KHESAD", "   HESAP  ADI", 260},
                          {"KACX2", "    A Ç I K L A M A", 260},
                          {"KBORC", "    BORÇ", 120},
                          {"KALCK", " ALACAK", 120}},
                         variant);
    return columnsOf({{"KACX3", ".", 20},
                      {"KACX1", "Tarih", 80},
                      {"KIN1", variant == 2 ? "Mad No" : "Madde No", 70},
                      {"KM11", "Hes.Kod", 70},
                      {"KHESAD", "   HESAP  ADI", 260},
                      {"KACX2", "    A Ç I K L A M A", 260},
                      {"KBORC", "    BORÇ", 120},
                      {"KALCK", " ALACAK", 120}},
                     variant);
}

} // namespace

QList<ui::GridColumn> bookGridColumns(BookList list, int variant)
{
    // There is no default branch, so a compiler that checks switches can report a new BookList
    // value left out here. The empty list below answers a value outside the enum.
    switch (list) {
    case BookList::Records: return recordsColumns(variant);
    case BookList::Journal: return journalColumns(variant);
    case BookList::Ledger: return ledgerColumns(variant);
    }
    return {};
}

QColor bookTotalBackground() { return QColor(183, 255, 219); }

ui::RowLook bookRowLook(BookList list, int variant, int kind)
{
    ui::RowLook look;
    // Kind 50 is tested first and applies to all three lists. Kind 42 is red in variant 4's ledger
    // but plain in its journal, and a records row of kind 40 stays plain too.
    if (kind == 50)
        look.background = bookTotalBackground();
    else if (list != BookList::Records && (kind == 40 || (kind == 42 && list == BookList::Ledger && variant == 4)))
        look.foreground = QColor(255, 0, 0);
    return look;
}

// The two fields share the number 50 for totals, which is why bookRowLook can test it without
// looking at the list.
QString bookKindField(BookList list)
{
    return list == BookList::Records ? QStringLiteral("RTIP1") : QStringLiteral("KIN2");
}

} // namespace vardos

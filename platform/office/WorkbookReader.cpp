/*
 * Reads a workbook into a map of texts keyed by row and column. The first bytes of the file choose
 * the reader: one asks freexl for cell after cell, the other unpacks two XML members from the zip
 * and resolves the cells' references to shared strings. Both count from 1 in the result, and a
 * file that cannot be opened or parsed gives an empty map instead of an error.
 */
#include "platform/office/WorkbookReader.h"

#include <QFile>
#include <freexl.h>
#include <QStringList>
#include <minizip/unzip.h>
#include <optional>
#include <pugixml.hpp>

namespace office {

namespace {

// One member of the zip file, whole; empty when it is missing.
QByteArray member(unzFile zip, const char* name)
{
    QByteArray data;
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return data;
    char buffer[8192];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, got);
    unzCloseCurrentFile(zip);
    return data;
}

// The text of a string item: its own <t>, or the runs of rich text.
QString itemText(const pugi::xml_node& item)
{
    // Only "r" children are joined, so other parts of the item, such as phonetic hints, stay out
    // of the text.
    if (pugi::xml_node t = item.child("t"))
        return QString::fromUtf8(t.text().get());
    QString text;
    for (pugi::xml_node run : item.children("r"))
        text += QString::fromUtf8(run.child("t").text().get());
    return text;
}

// "B12" -> row 12, column 2. A reference outside the 1048576 rows and
// 16384 columns a sheet has is nothing: the file's numbers are not trusted.
std::optional<QPair<int, int>> cellPosition(const QString& ref)
{
    constexpr int ROWS = 1048576, COLUMNS = 16384;
    int column = 0, i = 0;
    // Letters are digits in base 26 with A as 1: "AB12" gives 1, then 1 * 26 + 2 = 28, and row 12.
    // The loop stops once the column passes the limit, so a long run of letters cannot overflow
    // the int; "XFD" is 16384, the last column accepted.
    for (; i < ref.size() && column <= COLUMNS; ++i) {
        const char16_t letter = ref.at(i).toUpper().unicode();
        if (letter < 'A' || letter > 'Z')
            break;
        column = column * 26 + (letter - 'A' + 1);
    }
    bool isNumber = false;
    // Whatever follows the letters must read as a number as a whole, so "B", "B1C" and an empty
    // reference are refused.
    const int row = ref.mid(i).toInt(&isNumber);
    if (!isNumber || row < 1 || row > ROWS || column < 1 || column > COLUMNS)
        return std::nullopt;
    return QPair<int, int>{row, column};
}

} // namespace

SheetCells SheetCells::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return file.read(8) == compoundFile ? readXls(path) : readXlsx(path);
}

SheetCells SheetCells::readXls(const QString& path)
{
    SheetCells sheet;
    const void* book = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &book) != FREEXL_OK) {
        freexl_close(book);
        return sheet;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The sheet has to be selected first: the dimensions and the cell reads below refer to the
    // active worksheet.
    if (freexl_select_active_worksheet(book, 0) == FREEXL_OK
        && freexl_worksheet_dimensions(book, &rows, &columns) == FREEXL_OK) {
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(book, r, c, &value) != FREEXL_OK)
                    continue;
                QString text;
                switch (value.type) {
                // This continues the cell loop, not just the switch, so an empty cell gets no
                // entry and has() is false for it.
                case FREEXL_CELL_NULL: continue;
                case FREEXL_CELL_INT: text = QString::number(value.value.int_value); break;
                // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3, and
                // 100.0 as 100.
                case FREEXL_CELL_DOUBLE: text = QString::number(value.value.double_value, 'g', 15); break;
                default: text = QString::fromUtf8(value.value.text_value);
                }
                sheet.m_cells.insert({int(r) + 1, int(c) + 1}, text);
            }
    }
    freexl_close(book);
    return sheet;
}

SheetCells SheetCells::readXlsx(const QString& path)
{
    SheetCells sheet;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return sheet;
    // Both members are copied into memory, so the zip can be closed before parsing. The shared
    // strings may be missing; the sheet may not.
    const QByteArray strings = member(zip, "xl/sharedStrings.xml");
    const QByteArray cells = member(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);

    QStringList shared;
    pugi::xml_document stringDoc;
    // A string's position in this list is the index the cells use, so an item without text still
    // has to take its place.
    if (!strings.isEmpty() && stringDoc.load_buffer(strings.constData(), size_t(strings.size())))
        for (pugi::xml_node si : stringDoc.child("sst").children("si"))
            shared << itemText(si);

    pugi::xml_document doc;
    if (cells.isEmpty() || !doc.load_buffer(cells.constData(), size_t(cells.size())))
        return sheet;
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            const QString type = QString::fromUtf8(c.attribute("t").value());
            QString text;
            // The value is an index here: 2 means the third shared string. An index outside the
            // list reads as empty.
            if (type == QLatin1String("s"))
                text = shared.value(c.child("v").text().as_int());
            else if (type == QLatin1String("inlineStr"))
                text = itemText(c.child("is"));
            else
                text = QString::fromUtf8(c.child("v").text().get());
            // Cells are placed by their own reference, not by their order, because a sheet may
            // leave out empty cells.
            if (const auto place = cellPosition(QString::fromUtf8(c.attribute("r").value())))
                sheet.m_cells.insert(*place, text);
        }
    return sheet;
}

// Keys sort by row before column, so the last key holds the highest row. This is a row number, not
// a count of filled rows: cells in rows 2 and 7 alone give 7.
int SheetCells::rowCount() const
{
    return m_cells.isEmpty() ? 0 : m_cells.lastKey().first;
}

} // namespace office

/*
 * Writes a list's headings and rows to a workbook in the export folder, under a counted name or
 * one fixed per company. Both exports return the path, or an empty string after showing an error.
 */
#include "vardos/lists/ListWorkbook.h"

#include "platform/format/NumberFormat.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

namespace vardos {

namespace {

QString save(const ListWorkbook& list, const QString& path)
{
    if (!list.sheet().save(path)) {
        ui::Dialogs::error(QStringLiteral("SAVE YAPILAMADI"));
        return {};
    }
    ui::Dialogs::message(path + QStringLiteral("  Dosyası Hazırlandı ..... "));
    return path;
}

} // namespace

office::Workbook ListWorkbook::sheet() const
{
    office::Workbook book;
    int row = 0;
    for (const QList<QStringList>* part : {&headings, &rows})
        for (const QStringList& cells : *part) {
            // The row number runs on from the headings into the rows and starts at 1, as the
            // columns do.
            ++row;
            book.clearRow(row, width);
            for (int c = 0; c < cells.size(); ++c)
                if (!cells.at(c).isEmpty())
                    book.setCell(row, c + 1, cells.at(c));
        }
    return book;
}

QString workbookAmount(const fmt::Money& value)
{
    // An empty text makes sheet() skip the cell, so zero amounts appear blank.
    return value.isZero() ? QString() : fmt::formatMoney(QStringLiteral("###,##0.00"), value);
}

QString workbookFolder() { return sys::mapWindowsPath(QStringLiteral("C:\\ZEVRA\\MUHXLS")); }

QString exportCounterWorkbook(const ListWorkbook& list)
{
    const std::optional<QString> path = office::counterFileName(workbookFolder(), list.prefix);
    // No path means that every numbered name is taken, and nothing is saved.
    if (!path) {
        ui::Dialogs::error(QStringLiteral("MUHXLS klasöründe ") + list.prefix + QStringLiteral("0001 - ")
                           + list.prefix + QStringLiteral("1000 dosyalarının hepsi var; eskilerini siliniz ....."));
        return {};
    }
    return save(list, *path);
}

QString exportFixedWorkbook(const ListWorkbook& list, int companyNo)
{
    // Company 7 gives the prefix followed by 007.
    return save(list, workbookFolder() + QLatin1Char('/') + office::workbookFileName(list.prefix + fmt::zeroPadded(companyNo, 3)));
}

} // namespace vardos

/*
 * Collects text cells in a map keyed by row and column, then writes them in one pass to a
 * temporary file that takes the target's place only after a complete write. Once the workbook is
 * created, every failure exit removes the temporary file. The naming helpers build file names and
 * look for a free one.
 */
#include "platform/office/Workbook.h"

#include "platform/format/NumberFormat.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <xlsxwriter.h>

namespace office {

void Workbook::setCell(int row, int column, const QString& text)
{
    m_cells.insert({row, column}, text);
}

void Workbook::clearRow(int row, int width)
{
    for (int c = 1; c <= width; ++c)
        setCell(row, c, {});
}

bool Workbook::save(const QString& path) const
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    QFile::remove(temporary);

    lxw_workbook* book = workbook_new(QFile::encodeName(temporary).constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // Columns as wide as their longest text, as the spreadsheet's autofit did.
    QHash<int, int> widths;
    bool written = sheet != nullptr;
    for (auto it = m_cells.cbegin(); written && it != m_cells.cend(); ++it) {
        // Cells holding the empty text, as clearRow leaves them, are neither written nor counted
        // for the widths.
        if (it.value().isEmpty())
            continue;
        const QByteArray text = it.value().toUtf8();
        written = worksheet_write_string(sheet, lxw_row_t(it.key().first - 1), lxw_col_t(it.key().second - 1),
                                         text.constData(), nullptr) == LXW_NO_ERROR;
        // Counted in UTF-16 units, not in the bytes of the UTF-8 text: a longest text of 10 gives
        // a column 12 wide.
        widths[it.key().second] = std::max(widths.value(it.key().second), int(it.value().size()));
    }
    for (auto it = widths.cbegin(); written && it != widths.cend(); ++it)
        worksheet_set_column(sheet, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value() + 2, nullptr);
    // Closed even after a failed cell, because this call also frees the workbook.
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    if (!written || !closed) {
        QFile::remove(temporary);
        return false;
    }
    // QFile::rename does not overwrite, so a file already there has to go first.
    const QString existing = sys::findNoCase(path);
    if (QFileInfo::exists(existing) && !QFile::remove(existing)) {
        QFile::remove(temporary);
        return false;
    }
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

QString workbookFileName(const QString& stem) { return stem + QStringLiteral(".xlsx"); }

// The name is found free but not reserved: until a file takes it, a later call can return it
// again.
std::optional<QString> counterFileName(const QString& folder, const QString& prefix)
{
    for (int counter = 1; counter <= 1000; ++counter) {
        const QString name = folder + QLatin1Char('/') + workbookFileName(prefix + fmt::zeroPadded(counter, 4));
        if (!sys::existsNoCase(name))
            return name;
    }
    return std::nullopt;
}

} // namespace office

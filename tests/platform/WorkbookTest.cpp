#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path) { QFile(path).open(QIODevice::WriteOnly); }

// Cells written as text read back as written, Turkish letters and leading
// blanks included; an existing file of the name is written over.
TEST(Workbook, CellsReadBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sub/") + office::workbookFileName(QStringLiteral("BS007"));
    for (const QString& text : {QStringLiteral("önce"), QStringLiteral("   İşçi Ağı & <Şube>")}) {
        office::Workbook book;
        book.clearRow(1, 3);
        book.setCell(1, 2, text);
        book.setCell(3, 28, QStringLiteral("1.234,50"));
        ASSERT_TRUE(book.save(path));
        const office::SheetCells cells = office::SheetCells::read(path);
        EXPECT_EQ(cells.cell(1, 2), text);
        EXPECT_FALSE(cells.has(1, 1));
        EXPECT_EQ(cells.cell(3, 28), QStringLiteral("1.234,50"));
        EXPECT_EQ(cells.rowCount(), 3);
    }
    EXPECT_EQ(QDir(dir.path() + "/sub").entryList(QDir::Files), QStringList{"BS007.xlsx"});
}

// A workbook is named by the format it holds: the name ends in ".xlsx" and
// the file is the zip package of an .xlsx workbook, which spreadsheet
// programs open without a warning about the name.
TEST(Workbook, NameEndsInTheFormatWritten)
{
    QTemporaryDir dir;
    office::Workbook book;
    book.setCell(1, 1, QStringLiteral("Mizan"));
    const QString path = office::counterFileName(dir.path(), QStringLiteral("Miz")).value_or(QString());
    EXPECT_EQ(path, dir.path() + QStringLiteral("/Miz0001.xlsx"));
    ASSERT_TRUE(book.save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("PK\x03\x04"));
    EXPECT_EQ(office::SheetCells::read(path).cell(1, 1), QStringLiteral("Mizan"));
}

// A save that cannot be made leaves nothing under the name, nor a temporary file.
TEST(Workbook, FailedSaveLeavesNoFile)
{
    QTemporaryDir dir;
    touch(dir.path() + QStringLiteral("/MUHXLS"));
    office::Workbook book;
    book.setCell(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(book.save(dir.path() + QStringLiteral("/MUHXLS/Miz0001.xlsx")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"MUHXLS"});
    EXPECT_TRUE(office::SheetCells::read(dir.path() + QStringLiteral("/MUHXLS")).isEmpty());
}

// Counter names: the first free from 0001, regardless of letter case;
// none when all 1000 exist.
TEST(Workbook, CounterNameIsFirstFree)
{
    QTemporaryDir dir;
    const auto next = [&] { return office::counterFileName(dir.path(), "Miz").value_or(QString()); };
    EXPECT_EQ(next(), dir.path() + "/Miz0001.xlsx");
    touch(dir.path() + "/miz0001.XLSX");
    touch(dir.path() + "/Miz0003.xlsx");
    EXPECT_EQ(next(), dir.path() + "/Miz0002.xlsx");
    for (int i = 1; i <= 1000; ++i)
        touch(dir.path() + QStringLiteral("/Miz%1.xlsx").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_FALSE(office::counterFileName(dir.path(), "Miz").has_value());
}

} // namespace

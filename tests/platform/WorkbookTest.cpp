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
    const QString path = dir.path() + QStringLiteral("/sub/BS007.XLS");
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
    EXPECT_EQ(QDir(dir.path() + "/sub").entryList(QDir::Files), QStringList{"BS007.XLS"});
}

// A save that cannot be made leaves nothing under the name, nor a temporary file.
TEST(Workbook, FailedSaveLeavesNoFile)
{
    QTemporaryDir dir;
    touch(dir.path() + QStringLiteral("/MUHXLS"));
    office::Workbook book;
    book.setCell(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(book.save(dir.path() + QStringLiteral("/MUHXLS/Miz0001.XLS")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"MUHXLS"});
    EXPECT_TRUE(office::SheetCells::read(dir.path() + QStringLiteral("/MUHXLS")).isEmpty());
}

// Counter names: the first free from 0001, regardless of letter case;
// none when all 1000 exist.
TEST(Workbook, CounterNameIsFirstFree)
{
    QTemporaryDir dir;
    const auto next = [&] { return office::counterFileName(dir.path(), "Miz", ".XLS").value_or(QString()); };
    EXPECT_EQ(next(), dir.path() + "/Miz0001.XLS");
    touch(dir.path() + "/miz0001.xls");
    touch(dir.path() + "/Miz0003.XLS");
    EXPECT_EQ(next(), dir.path() + "/Miz0002.XLS");
    for (int i = 1; i <= 1000; ++i)
        touch(dir.path() + QStringLiteral("/Miz%1.XLS").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_FALSE(office::counterFileName(dir.path(), "Miz", ".XLS").has_value());
}

} // namespace

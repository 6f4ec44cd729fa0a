#include "tests/vardos/periodend/ImportLines.h"
#include "platform/office/WorkbookReader.h"
#include "platform/sys/TextCodec.h"
#include "tests/vardos/periodend/XlsFixture.h"
#include "vardos/periodend/ImportFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <minizip/zip.h>
#include <string>
#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace vardos;

namespace {

// Every byte the conversion table names, and the plain ones it leaves: the
// outside programs write code page 857 with box lines and printer codes.
TEST(ImportFiles, TurkceConvertsEveryByteOfItsTable)
{
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"\x80", "Ç"}, {"\x81", "ü"}, {"\x87", "ç"}, {"\x8D", "ı"}, {"\x94", "ö"}, {"\x98", "İ"},
        {"\x99", "Ö"}, {"\x9A", "Ü"}, {"\x9E", "Ş"}, {"\x9F", "ş"}, {"\xA6", "Ğ"}, {"\xA7", "ğ"},
        {"\xCD\xCD", "=="}, {"\xC4", "-"}, {"A\x0A" "B", "AB"}, {"A\x0F" "B", "AB"}, {"A\x12" "B", "AB"},
        {"A\x1B" "B", "AB"}, {"Kasa 1/2,3", "Kasa 1/2,3"}, {"  \x09 Banka \x0D ", "Banka"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TURKCE(QByteArray(c.bytes)), QString::fromUtf8(c.text)) << c.bytes;
}

// A chart line stores each field of its positions; a level letter outside
// K, M, N, D (a lower-case d too) reads as "D" with level 30, kept as read.
TEST(ImportFiles, ChartLineFieldsAndLevels)
{
    const QByteArray bytes = chartLine("TL", "100", "00001", "000001", 1, "K", 7, "KASA \x80\x87", 12345, 67)
        + "\r\n" + chartLine("TL", "100", "00001", "000002", 0, "d", 0, "ALT", 0, 0) + "\r\n"
        + chartLine("US", "320", "00010", "000100", 2, "N", 0, "SATICI", 0, 0) + "\x1a";
    const ImportFile<ChartFileLine> file = readChartFile("MAS005.TXT", bytes);
    ASSERT_TRUE(file.ok()) << file.problems.text().toStdString();
    ASSERT_EQ(file.lines.size(), 3);
    const ChartFileLine& a = file.lines[0];
    EXPECT_EQ(a.key(), "TL.100.00001.000001");
    EXPECT_EQ(a.MAE, 1);
    EXPECT_EQ(a.MTIP, "K");
    EXPECT_EQ(a.MTIPX, "K");
    EXPECT_EQ(a.MTIP9, 1);
    EXPECT_EQ(a.MZIN, 7);
    EXPECT_EQ(a.MAD, QString::fromUtf8("KASA Çç"));
    EXPECT_EQ(a.DEVB.cents(), 12345);
    EXPECT_EQ(a.DEVA.cents(), 67);
    EXPECT_EQ(file.lines[1].MTIP, "d");
    EXPECT_EQ(file.lines[1].MTIPX, "D");
    EXPECT_EQ(file.lines[1].MTIP9, 30);
    EXPECT_EQ(file.lines[2].MTIP9, 3);
    EXPECT_EQ(file.lines[2].line, 3);
}

// A voucher line stores every field; a line cut short after the
// explanation reads its amounts as 0; "t" or "o" at 144 marks the cash line.
// The second line only balances the first.
TEST(ImportFiles, VoucherLineFieldsAndShortLines)
{
    const QByteArray full = harLine({.key = {"TL", "100", "00001", "000001"}, .number = 42, .date = "20260315",
                                     .text = "SATI\x9E", .debit = 123456, .credit = 7, .vat = 1800, .base = 10000,
                                     .mark = 't'});
    const QByteArray balance = harLine({.key = {"TL", "102", "00001", "000001"}, .number = 42, .credit = 123449});
    QByteArray cut = harLine({.key = {"TL", "100", "00001", "000001"}, .number = 43, .date = "20260316", .text = "KISA"});
    cut.truncate(74);
    const ImportFile<VoucherFileLine> file = readVoucherFile("HAR005.TXT", full + "\n" + balance + "\n" + cut + "\n");
    ASSERT_TRUE(file.ok()) << file.problems.text().toStdString();
    ASSERT_EQ(file.lines.size(), 3);
    const VoucherFileLine& v = file.lines[0];
    EXPECT_EQ(v.HESKOD, "TL.100.00001.000001");
    EXPECT_EQ(v.HFIS, 42);
    EXPECT_EQ(v.HTAR, QDate(2026, 3, 15));
    EXPECT_EQ(v.HAC, QString::fromUtf8("SATIŞ"));
    EXPECT_EQ(v.HBORC.cents(), 123456);
    EXPECT_EQ(v.HALCK.cents(), 7);
    EXPECT_EQ(v.HKDVT.cents(), 1800);
    EXPECT_EQ(v.HMAT.cents(), 10000);
    EXPECT_TRUE(v.cashLine);
    EXPECT_TRUE(file.lines[2].HBORC.isZero());
    EXPECT_TRUE(file.lines[2].HMAT.isZero());
    EXPECT_FALSE(file.lines[2].cashLine);
}

// Every bad line of a file is named with the file and its line number, not
// only the first: a voucher number that is not digits, an invalid date, an
// amount with a sign.
TEST(ImportFiles, EveryBadLineIsNamed)
{
    const HarFields good{.key = {"TL", "100", "00001", "000001"}, .number = 1, .date = "20260101"};
    HarFields badDate = good;
    badDate.date = "20080231";
    QByteArray badNumber = harLine(good);
    badNumber.replace(16, 5, "12A45");
    QByteArray badAmount = harLine(good);
    badAmount.replace(74, 15, "-00000000001000");
    const ImportFile<VoucherFileLine> file =
        readVoucherFile("HAR007.TXT", harLine(good) + "\n" + badNumber + "\n" + harLine(badDate) + "\n" + badAmount + "\n");
    ASSERT_EQ(file.problems.size(), 3) << file.problems.text().toStdString();
    EXPECT_TRUE(file.problems.shown()[0].startsWith(QString::fromUtf8("HAR007.TXT satır 2: fiş no"))) << file.problems.shown()[0].toStdString();
    EXPECT_TRUE(file.problems.shown()[1].startsWith(QString::fromUtf8("HAR007.TXT satır 3: tarih"))) << file.problems.shown()[1].toStdString();
    EXPECT_TRUE(file.problems.shown()[1].contains("20080231"));
    EXPECT_TRUE(file.problems.shown()[2].startsWith(QString::fromUtf8("HAR007.TXT satır 4: borç"))) << file.problems.shown()[2].toStdString();
    EXPECT_EQ(file.lines.size(), 1);
}

// A year of rows is read in parts, each on a thread of its own: its lines
// and its bad lines come out in the order and with the numbers of the
// file, blank lines counted, across the borders of the parts.
TEST(ImportFiles, YearOfRowsKeepsItsOrderAndLineNumbers)
{
    // 100,000 lines of about 150 bytes: several parts.
    QList<QByteArray> rows;
    for (int v = 1; v <= 50000; ++v) {
        for (const bool debit : {true, false})
            rows << harLine({.key = {"TL", "100", "00001", "000001"}, .number = v, .date = "20260101",
                             .debit = debit ? v : 0, .credit = debit ? 0 : v});
        if (v % 997 == 0)
            rows << "  ";
    }
    const ImportFile<VoucherFileLine> file = readVoucherFile("HAR007.TXT", rows.join("\r\n"));
    ASSERT_TRUE(file.ok()) << file.problems.shown().first().toStdString();
    ASSERT_EQ(file.lines.size(), 100000);
    int at = 0;
    for (int n = 1; n <= rows.size(); ++n) {
        if (rows[n - 1].trimmed().isEmpty())
            continue;
        ASSERT_EQ(file.lines[at].line, n);
        ASSERT_EQ(file.lines[at].HFIS, file.lines[at].HBORC.cents() + file.lines[at].HALCK.cents());
        ++at;
    }

    const QList<int> bad = {2, 50001, rows.size() - 1};
    for (const int n : bad)
        rows[n - 1].replace(16, 5, "12A45");
    const ImportFile<VoucherFileLine> marked = readVoucherFile("HAR007.TXT", rows.join("\n"));
    ASSERT_EQ(marked.problems.size(), bad.size()) << marked.problems.text().toStdString();
    for (int i = 0; i < bad.size(); ++i)
        EXPECT_TRUE(marked.problems.shown()[i].startsWith(QString::fromUtf8("HAR007.TXT satır %1: fiş no").arg(bad[i])))
            << marked.problems.shown()[i].toStdString();
    EXPECT_EQ(marked.lines.size(), 100000 - bad.size());
}

// A file of bad lines read in parts keeps the texts of its first bad lines
// only, in the file's order, and counts the rest: its message stays short
// and its reading small.
TEST(ImportFiles, BadLinesAcrossPartsKeepTheFirstAndCountTheRest)
{
    const QByteArray line = QByteArray(150, 'X') + "\r\n";
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += line;
    const ImportFile<VoucherFileLine> file = readVoucherFile("HAR007.TXT", bytes);
    EXPECT_EQ(file.problems.size(), 100000);
    ASSERT_EQ(file.problems.shown().size(), sys::ProblemList::SHOWN);
    for (int i = 0; i < sys::ProblemList::SHOWN; ++i)
        EXPECT_TRUE(file.problems.shown()[i].startsWith(QStringLiteral("HAR007.TXT satır %1: ").arg(i + 1)))
            << file.problems.shown()[i].toStdString();
    EXPECT_TRUE(file.problems.text().endsWith(QString::fromUtf8("\n..... ve 99990 satır daha")));
}

// A numeric field the line ends inside, or one holding anything but
// digits, makes the line unreadable: 12.345,67 cut after "0000000012" must
// not be read as 12,00. Only a field wholly past the end reads 0. A voucher
// whose "TL" lines do not balance to the cent is named with its lines; a
// file with nothing to read says so.
TEST(ImportFiles, CutOrForeignFieldsAndUnbalancedVouchersAreNamed)
{
    const HarFields debit{.key = {"TL", "100", "00001", "000001"}, .number = 3, .debit = 1234567};
    const HarFields credit{.key = {"TL", "102", "00001", "000001"}, .number = 3, .credit = 1234567};
    const auto changed = [](const HarFields& f, int position, const QByteArray& bytes) {
        QByteArray line = harLine(f);
        line.replace(position - 1, bytes.size(), bytes);
        return line;
    };
    const struct {
        const char* why;
        QByteArray bytes;
        const char* named;
    } cases[] = {
        {"line ends inside the debit", harLine(credit) + "\n" + harLine(debit).left(84), "HAR005.TXT satır 2: borç eksik"},
        {"line ends inside the voucher number", harLine(debit).left(19), "HAR005.TXT satır 1: fiş no eksik"},
        {"amount written with separators", changed(debit, 75, "      12345,67 ") + "\n" + harLine(credit),
         "HAR005.TXT satır 1: borç tutar değil"},
        {"blanks in an amount", harLine(debit) + "\n" + changed(credit, 90, "               "),
         "HAR005.TXT satır 2: alacak tutar değil"},
        {"a cent apart", harLine(debit) + "\n" + changed(credit, 90, "000000001234566"),
         "HAR005.TXT satır 1-2: fiş 3 borç, alacak eşit değil (borç 12.345,67 alacak 12.345,66)"},
        {"empty file", "", "HAR005.TXT: dosyada okunacak satır yok"},
        {"only blanks and the end mark", "  \r\n\r\n\x1a", "HAR005.TXT: dosyada okunacak satır yok"},
    };
    for (const auto& c : cases) {
        const ImportFile<VoucherFileLine> file = readVoucherFile("HAR005.TXT", c.bytes);
        ASSERT_EQ(file.problems.size(), 1) << c.why << ": " << file.problems.text().toStdString();
        EXPECT_TRUE(file.problems.shown()[0].startsWith(QString::fromUtf8(c.named))) << c.why << ": " << file.problems.shown()[0].toStdString();
    }

    // Each run of one number is a voucher; lines of another unit are not
    // in the "TL" totals.
    HarFields dollars = debit;
    dollars.key.unit = "US";
    const ImportFile<VoucherFileLine> balanced = readVoucherFile(
        "HAR005.TXT", harLine(debit) + "\n" + harLine(dollars) + "\n" + harLine(credit) + "\n" + changed(credit, 17, "00004")
                          + "\n" + changed(debit, 17, "00004") + "\n");
    EXPECT_TRUE(balanced.ok()) << balanced.problems.text().toStdString();
    EXPECT_EQ(balanced.lines.size(), 5);
}

// A file written in UTF-8 is read by characters: its Turkish letters come
// out right and the fields after them stand where they stand in a code page
// 857 file; a byte order mark is no part of the first line. A letter that
// code page lacks makes its line unreadable.
TEST(ImportFiles, Utf8FileIsReadByCharacters)
{
    const auto utf8 = [](const QByteArray& cp857) { return sys::decode(cp857, sys::CodePage::Dos857).toUtf8(); };
    const QByteArray bytes = "\xEF\xBB\xBF"
        + utf8(chartLine("TL", "120", "00001", "000001", 1, "D", 0, "\x9E\x98\x9EL\x98 \x80" "A\xA6 \xCD\xC4", 1234567, 0)) + "\r\n"
        + utf8(chartLine("TL", "120", "00001", "000002", 1, "D", 0, "G\x9AL \x99Z", 0, 5));
    const ImportFile<ChartFileLine> file = readChartFile("MAS005.TXT", bytes);
    ASSERT_TRUE(file.ok()) << file.problems.text().toStdString();
    ASSERT_EQ(file.lines.size(), 2);
    EXPECT_EQ(file.lines[0].key(), "TL.120.00001.000001");
    EXPECT_EQ(file.lines[0].MAD, QString::fromUtf8("ŞİŞLİ ÇAĞ =-"));
    EXPECT_EQ(file.lines[0].DEVB.cents(), 1234567);
    EXPECT_EQ(file.lines[1].MAD, QString::fromUtf8("GÜL ÖZ"));
    EXPECT_EQ(file.lines[1].DEVA.cents(), 5);

    const ImportFile<ChartFileLine> foreign =
        readChartFile("MAS005.TXT", bytes + "\r\n" + chartLine("TL", "120", "00001", "000003", 1, "D", 0, "X", 0, 0).replace(23, 2, "\xD0\xB6"));
    ASSERT_EQ(foreign.problems.size(), 1) << foreign.problems.text().toStdString();
    EXPECT_TRUE(foreign.problems.shown()[0].startsWith(QString::fromUtf8("MAS005.TXT satır 3: "))) << foreign.problems.shown()[0].toStdString();
}

// A company line: number, both name lines converted, the year.
TEST(ImportFiles, CompanyLineAndBadYear)
{
    const QByteArray good = firmaLine(12, "AHMET'\x87", "MERKEZ", "2026");
    const ImportFile<CompanyFileLine> file = readCompanyFile("FIRMA.TXT", good + "\n" + firmaLine(13, "X", "", "20x6"));
    ASSERT_EQ(file.lines.size(), 1);
    EXPECT_EQ(file.lines[0].PFNO, 12);
    EXPECT_EQ(file.lines[0].PFAD, QString::fromUtf8("AHMET'ç"));
    EXPECT_EQ(file.lines[0].PFGAD, "MERKEZ");
    EXPECT_EQ(file.lines[0].PFYIL, 2026);
    ASSERT_EQ(file.problems.size(), 1);
    EXPECT_TRUE(file.problems.shown()[0].startsWith(QString::fromUtf8("FIRMA.TXT satır 2: yıl")));
}

// The books hold companies 1-999 and four-digit years: FIRMA.TXT once
// added company 000 and the year 20. Such a line is named, not taken.
TEST(ImportFiles, CompanyOutsideTheBooksIsRefused)
{
    const struct {
        QByteArray line;
        const char* named;
    } cases[] = {
        {firmaLine(0, "SIFIR", "", "2026"), "FIRMA.TXT satır 1: firma no 1-999 arasında değil ('000')"},
        {firmaLine(12, "YIL", "", "0020"), "FIRMA.TXT satır 1: yıl 1000-9999 arasında değil ('0020')"},
        {firmaLine(12, "YIL", "", "20"), "FIRMA.TXT satır 1: yıl eksik ('20')"},
    };
    for (const auto& c : cases) {
        const ImportFile<CompanyFileLine> file = readCompanyFile("FIRMA.TXT", c.line + "\n" + firmaLine(13, "IYI", "", "2026"));
        EXPECT_EQ(file.lines.size(), 1) << c.named;
        EXPECT_EQ(file.problems.text(), QString::fromUtf8(c.named));
    }
}

// The two workbook formats read alike: rows with the code columns empty
// take the defaults (E11 100, E12 1) and count the second sub-code from 1;
// numeric cells read as the sheet shows them (320, not 320.0); a nameless
// row is passed over; a row after ten nameless ones is read.
TEST(ImportFiles, SheetAccountsFromXlsAndXlsx)
{
    QTemporaryDir dir;
    const QString xls = dir.filePath("HESAP.XLS"), xlsx = dir.filePath("hesap.xlsx");
    XlsFixture old;
    lxw_workbook* book = workbook_new(QFile::encodeName(xlsx).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const auto text = [&](int row, int column, const char* value) {
        old.setCell(row, column, QString::fromUtf8(value));
        worksheet_write_string(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value, nullptr);
    };
    const auto number = [&](int row, int column, double value) {
        old.setCell(row, column, value);
        worksheet_write_number(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value, nullptr);
    };
    text(1, 4, "BİRİNCİ");
    number(2, 1, 0);
    text(2, 4, "İKİNCİ");
    number(3, 1, 320);
    number(3, 2, 7);
    number(3, 3, 12);
    text(3, 4, "SATICI");
    number(4, 1, 5);
    text(14, 4, "SON");
    ASSERT_TRUE(old.save(xls));
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    for (const QString& path : {xls, xlsx}) {
        const office::SheetCells cells = office::SheetCells::read(path);
        EXPECT_EQ(cells.cell(3, 1), "320") << path.toStdString();
        const ImportFile<SheetAccount> file = readSheetAccounts("HESAP", cells, " 100", "1");
        ASSERT_TRUE(file.ok()) << path.toStdString();
        QStringList got;
        for (const SheetAccount& a : file.lines)
            got << QString::number(a.row) + ' ' + a.key() + ' ' + a.MAD;
        EXPECT_EQ(got, (QStringList{QString::fromUtf8("1 TL.100.00001.000001 BİRİNCİ"),
                                    QString::fromUtf8("2 TL.100.00001.000002 İKİNCİ"),
                                    QString::fromUtf8("3 TL.320.00007.000012 SATICI"),
                                    QString::fromUtf8("14 TL.100.00001.000003 SON")}))
            << path.toStdString();
    }
}

// A code past its INT column is refused naming the file and row: the
// server would have stored 2147483647 in its place.
TEST(ImportFiles, SheetAccountCodeBeyondItsColumnIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hesap.xlsx");
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 2, "99999999999", nullptr);
    worksheet_write_string(sheet, 0, 3, "UZUN", nullptr);
    worksheet_write_string(sheet, 1, 3, "KISA", nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    const ImportFile<SheetAccount> file = readSheetAccounts("HESAP", office::SheetCells::read(path), "100", "1");
    EXPECT_EQ(file.problems.shown(), QStringList{QStringLiteral("HESAP satır 1: kod çok büyük ('99999999999')")});
    ASSERT_EQ(file.lines.size(), 1);
    EXPECT_EQ(file.lines[0].MAD, QStringLiteral("KISA"));
}

// The rows a sheet's run reads, as "row name".
QStringList sheetRows(const QString& path)
{
    const ImportFile<SheetAccount> file = readSheetAccounts("HESAP", office::SheetCells::read(path), "100", "1");
    QStringList rows;
    for (const SheetAccount& a : file.lines)
        rows << QString::number(a.row) + ' ' + a.MAD;
    return rows;
}

// The run ends at the 11th nameless row, counted over the whole sheet, and
// before row 10001: names past either stop became accounts.
TEST(ImportFiles, SheetRunEndsAtTheEleventhBlankRowAndBeforeRow10001)
{
    QTemporaryDir dir;
    XlsFixture blanks;
    for (int row : {1, 7, 13, 15})
        blanks.setCell(row, 4, QStringLiteral("AD") + QString::number(row));
    blanks.setCell(14, 1, 320.0); // codes without a name: a blank row too
    ASSERT_TRUE(blanks.save(dir.filePath("BOS.XLS")));
    EXPECT_EQ(sheetRows(dir.filePath("BOS.XLS")), (QStringList{"1 AD1", "7 AD7", "13 AD13"}));

    lxw_workbook* book = workbook_new(QFile::encodeName(dir.filePath("DOLU.xlsx")).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int row = 1; row <= 10001; ++row)
        worksheet_write_string(sheet, lxw_row_t(row - 1), 3, ("AD" + std::to_string(row)).c_str(), nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    const QStringList rows = sheetRows(dir.filePath("DOLU.xlsx"));
    ASSERT_EQ(rows.size(), 10000);
    EXPECT_EQ(rows.last(), "10000 AD10000");
}

// An .xlsx of one sheet whose sheet1.xml is `sheet`, as any program may
// write it.
bool saveXlsx(const QString& path, const QByteArray& sheet)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const bool written = zipOpenNewFileInZip64(zip, "xl/worksheets/sheet1.xml", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                               Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK
        && zipWriteInFileInZip(zip, sheet.constData(), unsigned(sheet.size())) == ZIP_OK && zipCloseFileInZip(zip) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

// A cell's row number comes from the file: a small sheet naming row
// 200,000,000 kept the run busy half a minute, and row 2,147,483,647 (or a
// column of many letters) made it count for ever. Such cells stand on no
// row of a sheet; the run ends at once with the rows above.
TEST(ImportFiles, SheetCellFarOutsideTheSheetEndsTheRunAtOnce)
{
    QTemporaryDir dir;
    const auto cell = [](const char* ref, const char* name) {
        return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + name + "</t></is></c>";
    };
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\">" + cell("D1", "BIR") + cell("D200000000", "ORTA")
        + cell("D2147483647", "UZAK") + cell("D99999999999", "DAHA UZAK") + cell("AAAAAAAAAAAAAAAAD2", "SUTUN")
        + cell("XFE3", "SUTUN") + "</row></sheetData></worksheet>";
    const QString path = dir.filePath("UZAK.xlsx");
    ASSERT_TRUE(saveXlsx(path, sheet));
    QElapsedTimer clock;
    clock.start();
    const office::SheetCells cells = office::SheetCells::read(path);
    EXPECT_FALSE(cells.has(2147483647, 4));
    EXPECT_FALSE(cells.has(2, 4));
    EXPECT_EQ(sheetRows(path), QStringList{"1 BIR"});
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace

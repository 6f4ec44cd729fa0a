/*
 * Collects cell values in memory and turns them into workbook bytes only when saved. Saving runs
 * in two stages: workbook() lays out the record stream, with a globals part followed by the sheet
 * part, and compoundFile() wraps that stream in 512-byte sectors. Both write their numbers through
 * put(), so field order and width alone define the format. Cells may be set in any order before
 * saving.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <map>

// A small .xls workbook (BIFF8 in a compound file) of one sheet, for the
// spreadsheet import tests: text cells are written as labels, numbers as
// numbers, as the old spreadsheet program stored them.
class XlsFixture {
public:
    // Rows and columns count from 1, since workbook() subtracts 1 on writing. Setting the same
    // cell again replaces its value.
    void setCell(int row, int column, const QVariant& value) { m_cells[{row, column}] = value; }

    bool save(const QString& path) const
    {
        QFile file(path);
        // The bytes are built only once the file has opened. WriteOnly truncates an existing file.
        return file.open(QIODevice::WriteOnly) && file.write(compoundFile(workbook())) > 0;
    }

private:
    // Callers name T explicitly because it fixes the field width: a bare literal would be deduced
    // as int and take four bytes.
    template<typename T>
    static void put(QByteArray& out, T value)
    {
        const T le = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&le), sizeof le);
    }
    static void record(QByteArray& out, quint16 type, const QByteArray& body)
    {
        put<quint16>(out, type);
        // The length counts the body alone, without these four header bytes.
        put<quint16>(out, quint16(body.size()));
        out += body;
    }
    static QByteArray bof(quint16 kind)
    {
        QByteArray b;
        put<quint16>(b, 0x0600);
        put<quint16>(b, kind);
        put<quint16>(b, 0x0DBB);
        put<quint16>(b, 0x07CC);
        put<quint32>(b, 0);
        put<quint32>(b, 6);
        return b;
    }

    QByteArray workbook() const
    {
        QByteArray globals;
        record(globals, 0x0809, bof(0x0005));
        QByteArray codepage;
        put<quint16>(codepage, 1200);
        record(globals, 0x0042, codepage);
        const QByteArray sheetName("Sheet1");
        // Record header, sheet offset, four single bytes and the 8-bit name: 4 + 4 + 4 + 6 = 18.
        const int boundSheetSize = 4 + 4 + 4 + sheetName.size();
        const int endSize = 4;
        QByteArray sheet;
        record(sheet, 0x0809, bof(0x0010));
        int lastRow = 0, lastColumn = 0;
        for (const auto& [place, value] : m_cells) {
            lastRow = std::max(lastRow, place.first);
            lastColumn = std::max(lastColumn, place.second);
        }
        QByteArray dimensions;
        put<quint32>(dimensions, 0);
        // The range end is exclusive and counts from 0, so the last row counted from 1 fits
        // unchanged.
        put<quint32>(dimensions, quint32(lastRow));
        put<quint16>(dimensions, 0);
        put<quint16>(dimensions, quint16(lastColumn));
        put<quint16>(dimensions, 0);
        record(sheet, 0x0200, dimensions);
        for (const auto& [place, value] : m_cells) {
            QByteArray cell;
            put<quint16>(cell, quint16(place.first - 1));
            put<quint16>(cell, quint16(place.second - 1));
            put<quint16>(cell, 0);
            if (value.typeId() == QMetaType::QString) {
                const QString text = value.toString();
                put<quint16>(cell, quint16(text.size()));
                cell += char(1); // UTF-16
                for (QChar c : text)
                    put<quint16>(cell, c.unicode());
                record(sheet, 0x0204, cell);
            } else {
                // Anything but a QString lands here: an int 5 is stored as 5.0, a value that
                // cannot convert as 0.
                put<double>(cell, value.toDouble());
                record(sheet, 0x0203, cell);
            }
        }
        record(sheet, 0x000A, {});

        QByteArray boundSheet;
        // The sheet's offset must be known before this record and the end record are appended: 26
        // + 18 + 4 = 48.
        put<quint32>(boundSheet, quint32(globals.size() + boundSheetSize + endSize));
        boundSheet += char(0);
        boundSheet += char(0);
        boundSheet += char(sheetName.size());
        boundSheet += char(0);
        boundSheet += sheetName;
        record(globals, 0x0085, boundSheet);
        record(globals, 0x000A, {});
        QByteArray stream = globals + sheet;
        // A stream below 4096 bytes would belong in the mini stream.
        if (stream.size() < 4096)
            stream.append(4096 - stream.size(), '\0');
        return stream;
    }

    // The compound file: header, one FAT sector, the stream, one directory sector.
    static QByteArray compoundFile(const QByteArray& stream)
    {
        constexpr quint32 END = 0xFFFFFFFE, FREE = 0xFFFFFFFF, FATSECT = 0xFFFFFFFD;
        // Rounds up to whole sectors: 4096 bytes give 8, so the directory is sector 9, after the
        // FAT in sector 0.
        const int streamSectors = int((stream.size() + 511) / 512);
        const quint32 directory = quint32(1 + streamSectors);
        QByteArray header;
        header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        header.append(16, '\0');
        put<quint16>(header, 0x003E);
        put<quint16>(header, 0x0003);
        put<quint16>(header, 0xFFFE);
        put<quint16>(header, 9);
        put<quint16>(header, 6);
        header.append(6, '\0');
        put<quint32>(header, 0);
        put<quint32>(header, 1);
        put<quint32>(header, directory);
        put<quint32>(header, 0);
        put<quint32>(header, 4096);
        put<quint32>(header, END);
        put<quint32>(header, 0);
        put<quint32>(header, END);
        put<quint32>(header, 0);
        // First of the 109 FAT locations: the FAT is in sector 0. The other 108 stay free and fill
        // the header to 512 bytes.
        put<quint32>(header, 0);
        for (int i = 1; i < 109; ++i)
            put<quint32>(header, FREE);

        QByteArray fat;
        put<quint32>(fat, FATSECT);
        // Each stream sector names its successor. The FAT sector holds 128 entries, two of them
        // for itself and the directory, leaving 126 stream sectors or 64,512 bytes.
        for (int i = 1; i <= streamSectors; ++i)
            put<quint32>(fat, i == streamSectors ? END : quint32(i + 1));
        put<quint32>(fat, END);
        while (fat.size() < 512)
            put<quint32>(fat, FREE);

        QByteArray body = stream;
        body.append(streamSectors * 512 - stream.size(), '\0');

        QByteArray dir;
        const auto entry = [&dir](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
            QByteArray e;
            for (QChar c : name)
                put<quint16>(e, c.unicode());
            e.append(64 - e.size(), '\0');
            // Name length in bytes with its terminator: "Workbook" gives 18.
            put<quint16>(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
            e += char(type);
            e += char(1);
            put<quint32>(e, FREE);
            put<quint32>(e, FREE);
            put<quint32>(e, child);
            e.append(16 + 4 + 16, '\0');
            put<quint32>(e, start);
            put<quint32>(e, size);
            put<quint32>(e, 0);
            dir += e;
        };
        entry(QStringLiteral("Root Entry"), 5, 1, END, 0);
        // Entry 1, the root's child. The size is that of the stream before sector padding.
        entry(QStringLiteral("Workbook"), 2, FREE, 1, quint32(stream.size()));
        // Two empty entries complete the sector: 4 × 128 = 512 bytes.
        entry({}, 0, FREE, 0, 0);
        entry({}, 0, FREE, 0, 0);
        return header + fat + body + dir;
    }

    // Ordered by row, then column, so the cell records come out in sheet order.
    std::map<std::pair<int, int>, QVariant> m_cells;
};

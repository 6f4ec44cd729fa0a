/*
 * Each line builder turns plain values into fixed-width byte fields and hands them, with their
 * 1-based start columns, to one shared routine that assembles the line. Amounts are passed as
 * whole hundredths. The result carries no line terminator.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>

// Lines of the transfer files, built field by field at their byte
// positions, as an outside program writes them.

inline QByteArray placed(std::initializer_list<std::pair<int, QByteArray>> fields)
{
    QByteArray line;
    for (const auto& [position, bytes] : fields) {
        // Grow only when the field ends past the current line, filling gaps with spaces: a 3-byte
        // field at position 6 needs 8 bytes. Fields may come in any order, and where two overlap
        // the later one wins.
        if (line.size() < position - 1 + bytes.size())
            line.resize(position - 1 + bytes.size(), ' ');
        line.replace(position - 1, bytes.size(), bytes);
    }
    return line;
}

// An amount of 15 characters: 13 digits of units, 2 of hundredths.
inline QByteArray amount15(qint64 cents) { return QByteArray::number(cents).rightJustified(15, '0'); }

// The width counts bytes, so a multi-byte character takes several columns and may be cut in half
// at the end.
inline QByteArray text(const char* bytes, int width) { return QByteArray(bytes).leftJustified(width, ' ', true); }

inline QByteArray chartLine(const char* unit, const char* main, const char* sub1, const char* sub2, int MAE,
                            const char* level, int MZIN, const char* name, qint64 debit, qint64 credit)
{
    // MAE must be a single digit, because the level starts in the very next column.
    return placed({{1, unit}, {3, main}, {6, sub1}, {11, sub2}, {17, QByteArray::number(MAE)}, {18, level},
                   {19, QByteArray::number(MZIN).rightJustified(5, '0')}, {24, text(name, 40)},
                   {64, amount15(debit)}, {79, amount15(credit)}});
}

struct HarFields {
    struct Key {
        const char* unit;
        const char* main;
        const char* sub1;
        const char* sub2;
    } key;
    int number = 1;
    const char* date = "20260101";
    const char* text = "";
    // In hundredths: 12345 is written as 000000000012345.
    qint64 debit = 0, credit = 0, vat = 0, base = 0;
    char mark = ' ';
};

inline QByteArray harLine(const HarFields& f)
{
    // The number fills columns 17 to 21; 22 to 26 stay blank.
    return placed({{1, f.key.unit}, {3, f.key.main}, {6, f.key.sub1}, {11, f.key.sub2},
                   {17, QByteArray::number(f.number).rightJustified(5, '0')}, {27, f.date}, {35, text(f.text, 40)},
                   {75, amount15(f.debit)}, {90, amount15(f.credit)}, {105, amount15(f.vat)}, {120, amount15(f.base)},
                   {135, "1800"}, {139, "00000"}, {144, QByteArray(1, f.mark)}});
}

inline QByteArray firmaLine(int number, const char* name, const char* second, const char* year)
{
    return placed({{1, QByteArray::number(number).rightJustified(3, '0')}, {4, text(name, 30)}, {34, text(second, 45)},
                   {79, year}});
}

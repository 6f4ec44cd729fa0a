/*
 * Builds small seed files line by line: the line helpers place texts at fixed columns, the encoder
 * joins the lines into bytes, and writeSmallSet puts the finished files into a folder that must
 * already exist. Widths count characters before encoding, so a Turkish letter takes one column.
 */
#pragma once

#include "platform/sys/TextCodec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// Small seed files for tests, written in fixed columns as the delivered ones.
namespace fixtures {

// A line with each text starting at its column (from 1), blanks between.
inline QString columns(std::initializer_list<std::pair<int, QString>> parts)
{
    QString line;
    for (const auto& [column, text] : parts) {
        // Pads or cuts the line to just before the column: with "A1" at 1 and the next text at 6,
        // the line grows to 5 characters first. Parts must come in rising column order, since a
        // lower column cuts off what is already there, and a text too long for its place loses its
        // end to the next part.
        line = line.leftJustified(column - 1, QLatin1Char(' '), true);
        line += text;
    }
    return line;
}

// Lines of the balance-sheet and income-statement layouts.
inline QString balanceLine(const QString& code, int side, const QString& name, const QString& kind, int level,
                           const QString& sign = QStringLiteral("+"), const QString& fields = {})
{
    // The name fills columns 8 to 52, which leaves 53 blank before the kind at 54.
    return columns({{1, code}, {6, QString::number(side)}, {8, name.leftJustified(45)}, {54, kind},
                    {56, QString::number(level)}, {58, sign}, {60, fields}});
}

inline QString incomeLine(const QString& code, const QString& name, const QString& kind, int level,
                          const QString& sign = QStringLiteral("+"), const QString& groups = {})
{
    // The name fills columns 6 to 40, and the fixed letters at 42, 44 and 51 are the same on each
    // line made here.
    return columns({{1, code}, {6, name.leftJustified(35)}, {42, QStringLiteral("K")}, {44, QStringLiteral("KKKKKK")},
                    {51, QStringLiteral("ZZZZZZ")}, {58, kind}, {60, QString::number(level)}, {62, sign},
                    {64, groups}});
}

// CR LF lines in Windows-1254, as the delivered files are.
inline QByteArray file(const QStringList& lines)
{
    // The last line is ended too, so an empty list still gives one CR LF.
    return sys::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"), sys::CodePage::Windows1254);
}

namespace detail {
inline void write(const QString& folder, const QString& name, const QStringList& lines)
{
    // WriteOnly empties an existing file, so writing a set again replaces the old one. When the
    // file can't be opened, nothing is written and no error is raised here.
    QFile f(folder + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(file(lines));
}
} // namespace detail

// A complete small set: 6 classes, 5 groups, balance layouts of 4 lines
// (the second layout 5), income layouts of 3 lines.
inline void writeSmallSet(const QString& folder)
{
    detail::write(folder, QStringLiteral("SINIF.TXT"),
                  {QStringLiteral("0- NAZIM HESAPLAR"), QStringLiteral("1A DÖNEN VARLIKLAR"),
           QStringLiteral("2A DURAN VARLIKLAR"), QStringLiteral("3P KISA VADELİ YABANCI KAYNAKLAR"),
           QStringLiteral("4P UZUN VADELİ YABANCI KAYNAKLAR"), QStringLiteral("5P ÖZKAYNAKLAR")});
    detail::write(folder, QStringLiteral("GRUP.TXT"),
          {QStringLiteral("10 A HAZIR DEĞERLER"), QStringLiteral("12 A TİCARİ ALACAKLAR"),
           QStringLiteral("32 P TİCARİ BORÇLAR"), QStringLiteral("60 T BRÜT SATIŞLAR"),
           QStringLiteral("62 T SATIŞLARIN MALİYETİ")});
    // Both balance layouts start from these four lines. The last argument begins at column 60 and
    // may vary in length: "100199" ends at 65, "500589590599" at 71.
    const QStringList balance = {
        balanceLine(QStringLiteral("A1"), 1, QStringLiteral("DÖNEN VARLIKLAR"), QStringLiteral("E"), 1,
                    QStringLiteral("+"), QStringLiteral("100199")),
        balanceLine(QStringLiteral("A2"), 1, QStringLiteral("DURAN VARLIKLAR"), QStringLiteral("E"), 1,
                    QStringLiteral("+"), QStringLiteral("200299")),
        balanceLine(QStringLiteral("P1"), 2, QStringLiteral("YABANCI KAYNAKLAR"), QStringLiteral("E"), 1,
                    QStringLiteral("+"), QStringLiteral("300499")),
        balanceLine(QStringLiteral("P2"), 2, QStringLiteral("ÖZKAYNAKLAR"), QStringLiteral("E"), 1,
                    QStringLiteral("+"), QStringLiteral("500589590599")),
    };
    detail::write(folder, QStringLiteral("BILAN1.TXT"), balance);
    // The extra line goes onto a copy, as the shared list is const. Its last text names the codes
    // P1 and P2 of lines above it.
    detail::write(folder, QStringLiteral("BILAN2.TXT"),
          QStringList(balance) << balanceLine(QStringLiteral("PT"), 2, QStringLiteral("TOPLAM"), QStringLiteral("T"), 1,
                                              QStringLiteral("+"), QStringLiteral("P1 P2 000")));
    const QStringList income = {
        incomeLine(QStringLiteral("001"), QStringLiteral("BRÜT SATIŞLAR"), QStringLiteral("E"), 1,
                   QStringLiteral("+"), QStringLiteral("600A602A")),
        incomeLine(QStringLiteral("002"), QStringLiteral("SATIŞ MALİYETİ"), QStringLiteral("E"), 2,
                   QStringLiteral("-"), QStringLiteral("620B623B")),
        incomeLine(QStringLiteral("003"), QStringLiteral("DÖNEM KARI VEYA ZARARI"), QStringLiteral("T"), 1,
                   QStringLiteral("+"), QStringLiteral("001A002B000 ")),
    };
    // Unlike the balance layouts, the two income files are identical.
    detail::write(folder, QStringLiteral("GELIR1.TXT"), income);
    detail::write(folder, QStringLiteral("GELIR2.TXT"), income);
}

} // namespace fixtures

#pragma once

#include "platform/format/Money.h"
#include "platform/sys/ProblemList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <iterator>

namespace office { class SheetCells; }

namespace vardos {

// The import files of the data transfer, read without a window or a
// connection: each line is cut by byte positions of the raw line, and only
// then is a field converted. A file written in UTF-8 is first brought to
// code page 857, so its positions count characters too. A line that cannot
// be read is listed as "<file> satır <n>: <what>", the first bad lines of
// the file and how many more, so the user can mend them at once; a numeric
// field the line ends inside is such a line. A file with no record is a
// problem too.

// "<file> satır <lines>: <what>", as a problem of a file is named.
QString lineProblem(const QString& fileName, const QString& lines, const QString& what);

// A text field of an import file: trimmed of blanks and control bytes,
// 0xCD and 0xC4 (the box lines) become "=" and "-", the printer control
// bytes 0x0A, 0x0F, 0x12, 0x1B go, the rest is read as code page 857.
QString TURKCE(QByteArrayView field);

// One account line of MAS<nnn>.TXT.
struct ChartFileLine {
    int line = 0;
    QString MTL;
    QString M11, M12, M13; // the codes as they stand in the file
    int MAE = 0;
    QString MTIP;  // as read
    QString MTIPX; // K, M, N or D
    int MTIP9 = 30;
    int MZIN = 0;
    QString MAD;
    fmt::Money DEVB, DEVA;

    QString key() const;
};

// One voucher row of HAR<nnn>.TXT.
struct VoucherFileLine {
    int line = 0;
    QString HMTL;
    QString HM11, HM12, HM13;
    int HFIS = 0;
    QDate HTAR;
    QString HAC;
    fmt::Money HBORC, HALCK, HKDVT, HMAT;
    bool cashLine = false; // "t" or "o" at 144: row number 1
    // The account key, "TL.100.00001.000001", made as the line is read: a
    // year of rows is read on several threads, but looked up on one.
    QString HESKOD;
};

// One company line of FIRMA.TXT.
struct CompanyFileLine {
    int line = 0;
    int PFNO = 0;
    QString PFAD, PFGAD;
    int PFYIL = 0;
};

// The lines of a file in the file's order, kept in the parts they were
// read in: moving a year of rows once more into one block would cost about
// as much as reading them.
template<typename Line>
class FileLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Line;
        using difference_type = qsizetype;
        using pointer = const Line*;
        using reference = const Line&;

        const_iterator() = default;
        const Line& operator*() const { return (*m_parts)[m_part][m_at]; }
        const Line* operator->() const { return &**this; }
        const_iterator& operator++()
        {
            if (++m_at == (*m_parts)[m_part].size()) {
                m_at = 0;
                ++m_part;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& o) const { return m_part == o.m_part && m_at == o.m_at; }

    private:
        friend class FileLines;
        const_iterator(const QVector<QVector<Line>>* parts, qsizetype part) : m_parts(parts), m_part(part) {}
        const QVector<QVector<Line>>* m_parts = nullptr;
        qsizetype m_part = 0;
        qsizetype m_at = 0;
    };

    qsizetype size() const { return m_starts.isEmpty() ? 0 : m_starts.last() + m_parts.last().size(); }
    bool isEmpty() const { return size() == 0; }
    const Line& operator[](qsizetype i) const
    {
        const qsizetype part = std::upper_bound(m_starts.begin(), m_starts.end(), i) - m_starts.begin() - 1;
        return m_parts[part][i - m_starts[part]];
    }
    const Line& at(qsizetype i) const { return (*this)[i]; }
    const Line& front() const { return m_parts.first().first(); }
    const_iterator begin() const { return {&m_parts, 0}; }
    const_iterator end() const { return {&m_parts, m_parts.size()}; }

    // A part read after the others; an empty one is not kept.
    void append(QVector<Line>&& part)
    {
        if (part.isEmpty())
            return;
        m_starts << size();
        m_parts << std::move(part);
    }
    FileLines& operator<<(const Line& line)
    {
        if (m_parts.isEmpty())
            append({line});
        else
            m_parts.last() << line;
        return *this;
    }

private:
    QVector<QVector<Line>> m_parts; // none empty
    QVector<qsizetype> m_starts;    // the place of each part's first line
};

// The lines of a file that could be read, and the ones that could not.
template<typename Line>
struct ImportFile {
    FileLines<Line> lines;
    sys::ProblemList problems;
    bool ok() const { return problems.isEmpty(); }
};

// `fileName` names the file in the problems; `bytes` is its content. A
// voucher file whose lines are all read names every voucher (a run of lines
// with one number) whose "TL" debit and credit differ.
ImportFile<ChartFileLine> readChartFile(const QString& fileName, const QByteArray& bytes);
ImportFile<VoucherFileLine> readVoucherFile(const QString& fileName, const QByteArray& bytes);
ImportFile<CompanyFileLine> readCompanyFile(const QString& fileName, const QByteArray& bytes);

// An account of the spreadsheet (first sheet, no heading row): codes from
// columns 1-3 padded to 3, 5 and 6 digits, the defaults where a cell is
// empty or "0" (the second sub-code then counts from 1), name from column 4.
// Rows without a name are passed over; the 11th of them ends the run, and
// so does row 10001; a sheet without a named row is a problem.
struct SheetAccount {
    int row = 0;
    QString M11, M12, M13;
    QString MAD;

    QString key() const;
};
ImportFile<SheetAccount> readSheetAccounts(const QString& fileName, const office::SheetCells& sheet, const QString& E11,
                                           const QString& E12);

} // namespace vardos

/*
 * Turns the lines of one voucher into print rows. HAZIRLIK collects them in memory, debit side
 * first, then credit, then the generated cash line, and store writes them out at the end. The
 * codes of the current line stand in m_main, m_sub and m_second, while the m_prev fields name the
 * group still open. When they differ, the break methods write the closed group's rows from the
 * running totals and move the previous codes on. Totals are thus written after their lines, and
 * orderedRows brings them to the front on reading. readChart must run before the sides, because
 * the breaks take account names from its hashes.
 */
#include "vardos/vouchers/VoucherPrintRows.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/RowExplanation.h"
#include "vardos/vouchers/PostingRule.h"

#include <QStringList>
#include <algorithm>

namespace vardos {

namespace {

const QString cashLedger = QStringLiteral("100");

// Fixed widths let the codes match the chart keys and sort correctly as text: sub-ledger 2 becomes
// 00002 and stands before 00010.
QString pad(qint64 value, int width) { return fmt::zeroPadded(value, width); }

// A zero amount is stored as NULL, which also fills the amount column of the side a row does not
// belong to.
QString amountOrNull(const fmt::Money& amount) { return amount.isZero() ? QStringLiteral("NULL") : amount.sqlText(); }

} // namespace

// Titles and the amount in words.

QString printTitle(int titleKind)
{
    static const char* const titles[] = {"[ Tahsil Fişi ]", "[ Ödeme Fişi ]",  "[ Mahsup Fişi ]",
                                         "[ Yevmiye Fişi ]", "[ Açılış Fişi ]", "[ Kapanış Fişi ]"};
    return titleKind >= 1 && titleKind <= 6 ? QString::fromUtf8(titles[titleKind - 1]) : QString();
}

fmt::Money cashAmountOf(const PrintSummary& summary)
{
    return summary.titleKind == 1 ? summary.credit : summary.titleKind == 2 ? summary.debit : fmt::Money();
}

QString cashPhrase(int titleKind)
{
    return titleKind == 1 ? QStringLiteral("Tahsil edilmiştir.") : titleKind == 2 ? QStringLiteral("Ödenmiştir.") : QString();
}

int readGNFISMUV(db::Connection& general)
{
    const db::ResultSet rs = general.select(QStringLiteral("Select GNFISMUV from GENPAR1 order by GNKEY1"));
    return rs.rowCount() > 0 ? int(rs.integer(0, 0)) : 1;
}

// The preparation.

VoucherPrintRows::VoucherPrintRows(db::Connection& company, db::Connection& lists) : m_company(company), m_lists(lists) {}

// KACX2 sorts a group's rows ahead of its lines, because a shorter code precedes the longer ones
// that begin with it: 120, then 120.00001, then 120.00001.01, then 120.00001.010203. Under the
// same code 120 the spacer (KIN3 0) comes before the total (KIN3 1).
QString VoucherPrintRows::orderedRows(const QString& printTable)
{
    return QStringLiteral("Select * from ") + printTable + QStringLiteral(" order By KIN1, KACX2, KIN2, KIN3");
}

PrintSummary VoucherPrintRows::HAZIRLIK(const PrintVoucher& voucher)
{
    // Everything a former run left behind is reset, so one object can prepare several prints.
    // m_enteredLines in particular is false after a run that printed a cash line.
    m_voucher = voucher;
    m_rows.clear();
    m_grand = {};
    m_titleKind = 0;
    m_cashDebitLines = m_cashCreditLines = 0;
    m_enteredLines = true;
    m_counter = 0;
    m_width = 0;
    readChart();
    printSide(1);
    printSide(2);
    printCashLine();
    store();

    // A generated cash line has already set the kind to 1 or 2. Otherwise an opening or closing
    // voucher wins over the cash lines, and an unreadable date counts as an ordinary voucher. Cash
    // lines on the debit side only give 1, on the credit side only 2, on both sides 4, on neither
    // 3.
    if (m_titleKind == 0) {
        PostingPeriod period;
        period.DONEM_BASI = fmt::parseDateText(voucher.DONEM_BASI);
        period.CALISMA_YILI = voucher.CALISMA_YILI;
        const QDate date = fmt::parseDateText(voucher.dateText);
        const VoucherClass kind = date.isValid() ? voucherClass(date, voucher.number, period) : OrdinaryVoucher;
        if (kind == OpeningVoucher)
            m_titleKind = 5;
        else if (kind == ClosingVoucher)
            m_titleKind = 6;
        else if (m_cashDebitLines > 0)
            m_titleKind = m_cashCreditLines > 0 ? 4 : 1;
        else
            m_titleKind = m_cashCreditLines > 0 ? 2 : 3;
    }
    return {m_titleKind, m_grand.debit, m_grand.credit};
}

// The chart arrives sorted by key and the contains tests keep the first hit, so m_firstOfMain
// holds the name of the lowest key under each main code. Codes up to 50 are not read and get an
// empty name.
void VoucherPrintRows::readChart()
{
    m_secondLedgers.clear();
    m_accounts.clear();
    m_firstOfMain.clear();
    const db::ResultSet chart = m_company.select(
        QStringLiteral("Select M1KEY, MAD, M11, MTIP9 from MASTER1 Where M11>50 and MTL=\"TL\" Order By M1KEY"));
    for (int r = 0; r < chart.rowCount(); ++r) {
        const QString key = chart.text(r, 0);
        const QString name = chart.text(r, 1);
        if (!m_accounts.contains(key))
            m_accounts.insert(key, name);
        if (!m_firstOfMain.contains(int(chart.integer(r, 2))))
            m_firstOfMain.insert(int(chart.integer(r, 2)), name);
        if (chart.integer(r, 3) == 3 && !m_secondLedgers.contains(key))
            m_secondLedgers.insert(key, name);
    }
}

// Lines of one side: only lines marked for posting, in TL, with a main
// code; a line without amounts prints on both sides.
void VoucherPrintRows::printSide(int side)
{
    m_side = side;
    const QString filter = side == 1 ? QStringLiteral(" (GALCK=0 or GALCK Is Null) ") : QStringLiteral(" (GBORC=0 or GBORC Is Null) ");
    const db::ResultSet lines = m_lists.select(
        QStringLiteral("Select GM11, GM12, GM13, GHESAD, GAC, GBELNO, GBELTARX, GBORC, GALCK from ") + m_voucher.lineTable
        + QStringLiteral(" where GHVY=1 and GMTL=\"TL\"  and GM11>0 and ") + filter
        + QStringLiteral(" order By GMTL, GM11, GM12, GM13, GSIR"));
    // The credit rows follow the debit rows' counters even past 20000, so
    // a side of 10,000 rows or more never collides with the other.
    m_counter = side == 1 ? 10000 : std::max(20000, m_counter);
    // The voucher date is parsed once here and handed to movementText with each line's own
    // document date.
    const QDate voucherDate = fmt::parseDateText(m_voucher.dateText);
    for (int r = 0; r < lines.rowCount(); ++r) {
        m_main = pad(lines.integer(r, 0), 3);
        m_sub = pad(lines.integer(r, 1), 5);
        m_second = pad(lines.integer(r, 2), 6);
        // The first line seeds the previous codes, so no break fires before anything has been
        // printed.
        if (r == 0) {
            m_prevMain = m_main;
            m_prevSub = m_sub;
            zeroGroups();
            MUV2_VARMI();
        }
        // The ledger test must come first. KEBKIR closes the sub-ledger as well and sets m_prevSub
        // to the new line's code, so going from 120.00001 to 320.00002 does not close a sub-ledger
        // a second time in the next test.
        if (m_main != m_prevMain)
            KEBKIR();
        if (m_sub != m_prevSub)
            MUVKIR1();
        // After a break the second sub-ledger was just looked up for this
        // line, so only a change inside one sub-ledger closes a group.
        if (m_width != 0 && secondKeyOf(m_width) != m_secondKey)
            MUVKIR2();
        const QString explanation = movementText(fmt::parseDateText(lines.text(r, 6).trimmed()), lines.text(r, 5),
                                                 lines.text(r, 4).left(42), voucherDate);
        printLine(lines.text(r, 3), explanation, lines.money(r, 7), lines.money(r, 8));
        // Only lines on the cash account itself are counted, by their full key; other accounts of
        // the cash ledger do not influence the title.
        if (QStringLiteral("TL.%1.%2.%3").arg(m_main, m_sub, m_second) == m_voucher.cashKey)
            ++(side == 1 ? m_cashDebitLines : m_cashCreditLines);
    }
    // No later line triggers the break of the last group, so it is closed here. A side without
    // lines writes nothing, as the previous codes would still be those of the other side.
    if (lines.rowCount() > 0)
        KEBKIR();
}

// The generated cash line of a receipt (debit) or a payment (credit): a
// group of its own, counted from 500.
void VoucherPrintRows::printCashLine()
{
    // For a journal (0) there is no cash line and the title kind stays open for HAZIRLIK to
    // decide.
    const int side = m_voucher.cashSide;
    if (side != 1 && side != 2)
        return;
    m_side = side;
    m_counter = 500;
    const QString& key = m_voucher.cashKey;
    // The positions rely on the key layout TL.100.00001.000001: the main code starts at 3, the
    // sub-ledger at 7 and the last part at 13.
    m_main = m_prevMain = key.mid(3, 3);
    m_sub = m_prevSub = key.mid(7, 5);
    m_second = key.mid(13, 6);
    zeroGroups();
    m_titleKind = side;
    // The cash line balances the entered lines, so a receipt puts their credit total on the debit
    // side and a payment their debit total on the credit side.
    const fmt::Money amount = side == 1 ? m_voucher.creditTL : m_voucher.debitTL;
    printLine(QStringLiteral("Kasa Hesabı"),
              side == 1 ? QStringLiteral("Muhtelif Tahsilatlar") : QStringLiteral("Muhtelif Ödemeler"),
              side == 1 ? amount : fmt::Money(), side == 2 ? amount : fmt::Money());
    // Must be set before KEBKIR, which otherwise would write a sub-ledger row whenever the cash
    // key lies outside ledger 100.
    m_enteredLines = false;
    KEBKIR();
}

// Writes one detail row and adds its amounts to every open total. KACX2 keeps the code without the
// credit side's indent, since the print order and the main code in store are taken from it.
void VoucherPrintRows::printLine(const QString& name, const QString& explanation, const fmt::Money& debit,
                                 const fmt::Money& credit)
{
    const QString text = m_main + QLatin1Char('.') + m_sub + QLatin1Char('.') + m_second;
    Row row;
    row.KIN2 = 4;
    row.KM12 = m_sub.toInt();
    row.KM13 = m_second.toInt();
    row.KHESKOD = code(text);
    row.KHESAD = name.left(32);
    row.KACX1 = explanation;
    row.KACX2 = text;
    row.amount = m_side == 1 ? debit : credit;
    write(row);
    m_ledger.add(debit, credit);
    m_subLedger.add(debit, credit);
    if (m_width != 0)
        m_secondLedger.add(debit, credit);
    m_grand.add(debit, credit);
}

// Group breaks.

void VoucherPrintRows::MUV2_VARMI()
{
    // The shortest prefix found in the chart wins. When none is found only m_width is reset and
    // the other m_second fields keep their old values, so m_width has to be tested before they are
    // used.
    m_width = 0;
    for (int width = 1; width <= 3; ++width) {
        const QString key = secondKeyOf(width);
        const auto found = m_secondLedgers.constFind(key);
        if (found == m_secondLedgers.constEnd())
            continue;
        m_width = width;
        m_secondKey = key;
        m_secondName = found.value();
        m_secondCode = m_main + QLatin1Char('.') + m_sub + QLatin1Char('.') + m_second.left(width + 1);
        return;
    }
}

// Keeps width + 1 digits of the current line's last part and fills up to six with zeros: 010203
// gives 010000 for width 1, 010000 for width 2 and 010200 for width 3.
QString VoucherPrintRows::secondKeyOf(int width) const
{
    return QStringLiteral("TL.") + m_main + QLatin1Char('.') + m_sub + QLatin1Char('.') + m_second.left(width + 1)
        + QString(5 - width, QLatin1Char('0'));
}

void VoucherPrintRows::KEBKIR()
{
    // The last sub-ledger of the cash ledger, and the cash group, get no sub-ledger row.
    if (m_enteredLines && m_prevMain != cashLedger)
        MUVKIR1();
    // The spacer has neither code text nor name; it carries the main code in KACX2 only to be
    // sorted directly above the ledger total.
    Row spacer;
    spacer.KIN2 = 1;
    spacer.KACX2 = m_prevMain;
    write(spacer);
    Row total;
    total.KIN2 = 1;
    total.KIN3 = 1;
    total.KHESKOD = code(m_prevMain);
    total.KHESAD = m_firstOfMain.value(m_prevMain.toInt()).left(32);
    total.KACX2 = m_prevMain;
    total.amount = sideAmount(m_ledger);
    write(total);
    // The previous codes move on only after the total is written, because its code and name come
    // from them. The look-up then serves the line that caused the break.
    m_prevMain = m_main;
    m_prevSub = m_sub;
    zeroGroups();
    MUV2_VARMI();
}

void VoucherPrintRows::MUVKIR1()
{
    // The inner group closes first, while m_secondCode and m_secondLedger still describe it; the
    // look-up at the end replaces them.
    if (m_width != 0)
        MUVKIR2();
    if (m_voucher.GNFISMUV > 0) {
        const QString key = QStringLiteral("TL.") + m_prevMain + QLatin1Char('.') + m_prevSub + QStringLiteral(".000000");
        const QString text = m_prevMain + QLatin1Char('.') + m_prevSub;
        Row row;
        row.KIN2 = 2;
        row.KIN3 = 1;
        row.KHESKOD = code(text);
        // A sub-ledger the chart lacks is named after its ledger account,
        // never after another account that comes first under the main code.
        const QString ledgerKey = QStringLiteral("TL.") + m_prevMain + QStringLiteral(".00000.000000");
        row.KHESAD = m_accounts.value(key, m_accounts.value(ledgerKey)).left(32);
        row.KACX2 = text;
        row.amount = sideAmount(m_subLedger);
        write(row);
    }
    m_prevSub = m_sub;
    m_subLedger = {};
    m_secondLedger = {};
    MUV2_VARMI();
}

void VoucherPrintRows::MUVKIR2()
{
    // The digits after 120.00001. begin at position 10. If they are all zero the group stands for
    // the sub-ledger itself, so no separate row is written.
    const QString digits = m_secondCode.mid(10);
    const bool allZero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
    if (!allZero && m_voucher.GNFISMUV != 0) {
        Row row;
        row.KIN2 = 3;
        row.KIN3 = 1;
        row.KHESKOD = code(m_secondCode);
        row.KHESAD = m_secondName.left(32);
        row.KACX2 = m_secondCode;
        row.amount = sideAmount(m_secondLedger);
        write(row);
    }
    MUV2_VARMI();
    m_secondLedger = {};
}

void VoucherPrintRows::zeroGroups()
{
    m_ledger = {};
    m_subLedger = {};
    m_secondLedger = {};
}

QString VoucherPrintRows::code(const QString& text) const
{
    return m_side == 2 && !text.isEmpty() ? QStringLiteral("     ") + text : text;
}

// Writing.

void VoucherPrintRows::write(Row row)
{
    row.KSIR = ++m_counter;
    row.KIN1 = m_side;
    // Detail rows take the counter as KIN3, which keeps lines with the same account code in the
    // order they were read.
    if (row.KIN2 == 4)
        row.KIN3 = row.KSIR;
    m_rows.append(row);
}

// The table is emptied and filled in one transaction, a few hundred rows a
// statement; account names and explanations enter escaped.
void VoucherPrintRows::store()
{
    constexpr int batch = 200;
    db::Transaction all(m_lists);
    // The delete runs even when there are no rows, so an empty voucher does not leave the previous
    // print in the table.
    m_lists.exec(QStringLiteral("Delete from ") + m_voucher.printTable);
    for (int from = 0; from < m_rows.size(); from += batch) {
        QStringList tuples;
        for (int r = from; r < std::min<int>(m_rows.size(), from + batch); ++r) {
            const Row& w = m_rows.at(r);
            const QString main = w.KACX2.left(3);
            // The seven texts go in through a single arg call, which replaces all their places at
            // once; chained calls would treat a "%9" inside an account name as a placeholder.
            tuples << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,'TL',%8,%9,%10,%11,%12,%13,%14)")
                          .arg(w.KSIR).arg(w.KIN1).arg(w.KIN2).arg(w.KIN3).arg(main.toInt()).arg(w.KM12).arg(w.KM13)
                          .arg(db::sqlText(w.KHESKOD), db::sqlText(w.KHESAD), db::sqlText(w.KACX1),
                               db::sqlText(w.KACX2), db::sqlText(main),
                               amountOrNull(w.KIN1 == 1 ? w.amount : fmt::Money()),
                               amountOrNull(w.KIN1 == 2 ? w.amount : fmt::Money()));
        }
        m_lists.exec(QStringLiteral("Insert Into ") + m_voucher.printTable
                     + QStringLiteral(" (KSIR,KIN1,KIN2,KIN3,KM11,KM12,KM13,KMTL,KHESKOD,KHESAD,KACX1,KACX2,KMX11,KBORC,KALCK)"
                                      " values ")
                     + tuples.join(QLatin1Char(',')));
    }
    all.commit();
}

} // namespace vardos

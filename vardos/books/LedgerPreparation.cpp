#include "vardos/books/LedgerPreparation.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookState.h"
#include "vardos/books/EntryWording.h"
#include "vardos/books/OfficialRecords.h"

#include <QHash>

namespace vardos {

namespace {

const QString KSIR = QStringLiteral("KSIR");

// The texts of the ledger rows; variants 2 and 3 have their own spacing.
QString carriedText(int variant)
{
    return variant == 2 || variant == 3 ? QStringLiteral("          GEÇEN AYDAN DEVİR :")
                                        : QStringLiteral("        GEÇEN AYDAN DEVİR :");
}
QString grandTotalText(int variant)
{
    return variant == 2 || variant == 3 ? QStringLiteral("          GENEL  TOPLAM :")
                                        : QStringLiteral("     GENEL  TOPLAM  :");
}
const QString TOTAL_TEXT = QStringLiteral("          KEBİR  TOPLAMI :");
const QString CARRIED_FORWARD_TEXT = QStringLiteral("          NAKLİ YEKUN :");

// The month's span as the statements read it: from the first day up to,
// not including, the day after the last, whatever the time of day.
QString monthFilter(const QDate& from, const QDate& to, const QString& column = QStringLiteral("HTAR"))
{
    return QStringLiteral("%1>=%2 and %1<%3").arg(column, db::sqlDate(from), db::sqlDate(to.addDays(1)));
}

} // namespace

LedgerPreparation::LedgerPreparation(db::Connection& company, db::Connection& lists, BookState& book,
                                     AccountNames names, Setting setting)
    : m_company(company), m_book(book), m_names(std::move(names)), m_setting(std::move(setting)),
      m_rows(lists, m_setting.table, KSIR), m_from(fmt::parseDateText(book.AY_BAS_TARIHI)),
      m_to(fmt::parseDateText(book.AY_SON_TARIHI)), m_variant(book.DEFTER_TIPI)
{
}

// The preparation. Nothing is written until every row is laid out, and then
// in one transaction, so a failure leaves the previous book in the table.
void LedgerPreparation::KEBIRHAZIRLIK(const std::function<void(const QString&)>& progress)
{
    m_book.KEB_SAYFA = 0;
    m_pageLines = 0;
    m_book.RAPOR_BORC = {};
    m_book.RAPOR_ALACAK = {};
    const QList<Account> accounts = readAccounts();
    if (m_variant == 4)
        writeBreakdowns(accounts, progress);
    else
        writeMovements(accounts, progress);
    writeClosing();
    m_rows.write();
}

QList<LedgerPreparation::Account> LedgerPreparation::readAccounts()
{
    const db::ResultSet rows = m_company.select(
        QStringLiteral("Select RH11, RHESAD, Round(RBORC*100), Round(RALCK*100) from %1 where RTIP1=%2 order by RSIR")
            .arg(OfficialRecords::tableName(m_book.RESMI_AY), QString::number(OfficialRecords::ACCOUNT_ROW)));
    // Variants 2, 3 and 5 take the carried amounts only after January;
    // the records carry none in January, so every variant prints the same.
    const bool carried = m_variant == 1 || m_variant == 4 || m_book.RESMI_AY > 1;
    QList<Account> accounts;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Account a;
        a.m11 = int(rows.integer(r, 0));
        a.name = rows.text(r, 1);
        if (carried) {
            a.carriedDebit = fmt::Money::fromCents(rows.integer(r, 2));
            a.carriedCredit = fmt::Money::fromCents(rows.integer(r, 3));
        }
        accounts << a;
    }
    return accounts;
}

// Variants 1 and 5 show one row per entry on the account, variants 2 and 3
// one per voucher row; both are read for the whole month at once.
void LedgerPreparation::writeMovements(const QList<Account>& accounts,
                                       const std::function<void(const QString&)>& progress)
{
    const bool perEntry = m_variant == 1 || m_variant == 5;
    const QString sql =
        perEntry ? QStringLiteral("Select HM11, HMADNO, Date(HTAR), HFIS, Sum(Round(HBORC*100)), Sum(Round(HALCK*100)) "
                                  "from MASHAR where HMTL=\"TL\" and %1 group by HM11, HMADNO, HFIS, Date(HTAR) "
                                  "order by HM11, HMADNO, Date(HTAR), HFIS")
                 : QStringLiteral("Select HM11, HMADNO, Date(HTAR), HFIS, Round(HBORC*100), Round(HALCK*100) "
                                  "from MASHAR where HMTL=\"TL\" and %1 order by HM11, HMADNO, HTAR, HFIS, HSIR");
    const db::ResultSet moves = m_company.select(sql.arg(monthFilter(m_from, m_to)));
    // Only the movement lines carry an entry's wording, so only they read the cash rows.
    const EntryWording wording(m_company, m_from, m_to, m_book.KASA_REF);
    QHash<int, QList<int>> rowsOf;
    for (int r = 0; r < moves.rowCount(); ++r)
        rowsOf[int(moves.integer(r, 0))] << r;

    for (const Account& account : accounts) {
        if (progress)
            progress(QStringLiteral("  İŞLEM  :    ") + QString::number(account.m11));
        const QList<int> mine = rowsOf.value(account.m11);
        if (account.carriedDebit.isZero() && account.carriedCredit.isZero() && mine.isEmpty())
            continue;
        m_account = account;
        if (m_book.RESMI_AY > 1)
            carriedRow();
        for (int r : mine) {
            const QDate date = moves.date(r, 2);
            const int voucher = int(moves.integer(r, 3));
            const fmt::Money debit = fmt::Money::fromCents(moves.integer(r, 4));
            const fmt::Money credit = fmt::Money::fromCents(moves.integer(r, 5));
            m_rows.append(accountRow(int(moves.integer(r, 1)), 0)
                              .text(QStringLiteral("KACX1"), fmt::dateText(date))
                              .text(QStringLiteral("KACX2"), EntryWording::entryText(voucher, wording.FISTIPBUL(date, voucher)))
                              .amount(QStringLiteral("KBORC"), debit)
                              .amount(QStringLiteral("KALCK"), credit));
            m_account.monthDebit += debit;
            m_account.monthCredit += credit;
        }
        totalRow();
    }
}

// Variant 4: per account its debit and credit sides, each broken down into
// sub-ledger sums and, under each, its posting rows. A row with both a debit
// and a credit counts in the side totals but in neither breakdown.
void LedgerPreparation::writeBreakdowns(const QList<Account>& accounts,
                                        const std::function<void(const QString&)>& progress)
{
    const QString span = monthFilter(m_from, m_to);
    const db::ResultSet totals = m_company.select(
        QStringLiteral("Select HM11, Sum(Round(HBORC*100)), Sum(Round(HALCK*100)) from MASHAR where HMTL=\"TL\" and %1 "
                       "group by HM11")
            .arg(span));
    QHash<int, QPair<qint64, qint64>> monthOf;
    for (int r = 0; r < totals.rowCount(); ++r)
        monthOf.insert(int(totals.integer(r, 0)), {totals.integer(r, 1), totals.integer(r, 2)});

    const db::ResultSet postings = m_company.select(
        QStringLiteral("Select H.HM11, H.HALCK<>0, H.HM12, H.HM13, H.HMADNO, Date(H.HTAR), H.HAC, Round(H.HBORC*100), "
                       "Round(H.HALCK*100), M.MAD from MASHAR H left join MASTER1 M on H.HESREF=M.MREF "
                       "where H.HMTL=\"TL\" and %1 and ((H.HBORC<>0 and H.HALCK=0) or (H.HALCK<>0 and H.HBORC=0)) "
                       "order by H.HM11, 2, H.HM12, H.HM13, H.HMADNO, H.HTAR, H.HFIS, H.HSIR")
            .arg(monthFilter(m_from, m_to, QStringLiteral("H.HTAR"))));
    QHash<QPair<int, int>, QList<int>> postingsOf; // (main code, side 0 debit / 1 credit)
    for (int r = 0; r < postings.rowCount(); ++r)
        postingsOf[{int(postings.integer(r, 0)), int(postings.integer(r, 1))}] << r;

    // The last button a printer one: a narrower indent and short dates.
    const bool printed = m_book.CIKTI_TURU == 2 || m_book.CIKTI_TURU == 3;
    const QString indent(printed ? 3 : 6, QLatin1Char(' '));
    const QString dateFormat = printed ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yyyy");

    for (const Account& account : accounts) {
        if (progress)
            progress(QStringLiteral("  İŞLEM  :    ") + QString::number(account.m11));
        const auto [debitCents, creditCents] = monthOf.value(account.m11);
        if (account.carriedDebit.isZero() && account.carriedCredit.isZero() && debitCents == 0 && creditCents == 0)
            continue;
        m_account = account;
        m_account.monthDebit = fmt::Money::fromCents(debitCents);
        m_account.monthCredit = fmt::Money::fromCents(creditCents);
        if (m_book.RESMI_AY > 1)
            carriedRow();
        for (int side = 0; side < 2; ++side) {
            const fmt::Money sideTotal = side == 0 ? m_account.monthDebit : m_account.monthCredit;
            if (sideTotal.isZero())
                continue;
            const QString lead = side == 0 ? QString() : indent;
            const QString m = QString::number(account.m11);
            m_rows.append(accountRow(0, BOOK_ROW_HEADER)
                              .text(QStringLiteral("KACX3"), lead + m)
                              .text(QStringLiteral("KHESAD"), lead + account.name)
                              .amount(side == 0 ? QStringLiteral("KBORC") : QStringLiteral("KALCK"), sideTotal));
            const QList<int> rows = postingsOf.value({account.m11, side});
            for (int i = 0; i < rows.size();) {
                // One sub-ledger: its sum first, then its posting rows.
                const int sub = int(postings.integer(rows.at(i), 2));
                int end = i;
                fmt::Money subTotal;
                for (; end < rows.size() && postings.integer(rows.at(end), 2) == sub; ++end)
                    subTotal += fmt::Money::fromCents(postings.integer(rows.at(end), 7 + side));
                const QString subCode = m + QLatin1Char('.') + QString::number(sub);
                m_rows.append(accountRow(0, BOOK_ROW_SUBLEDGER_HEADER)
                                  .text(QStringLiteral("KACX3"), lead + subCode)
                                  .text(QStringLiteral("KHESAD"), lead + m_names.HESAPOKU(account.m11, sub, 0).name)
                                  .amount(QStringLiteral("KDB2"), subTotal));
                for (; i < end; ++i) {
                    const int r = rows.at(i);
                    m_rows.append(accountRow(int(postings.integer(r, 4)), 0)
                                      .text(QStringLiteral("KACX3"),
                                            lead + subCode + QLatin1Char('.') + QString::number(postings.integer(r, 3)))
                                      .text(QStringLiteral("KHESAD"), lead + postings.text(r, 9))
                                      .text(QStringLiteral("KACX1"), postings.date(r, 5).toString(dateFormat))
                                      .text(QStringLiteral("KACX2"), postings.text(r, 6))
                                      .amount(QStringLiteral("KDB1"), fmt::Money::fromCents(postings.integer(r, 7 + side))));
                }
            }
        }
        totalRow();
    }
}

// The end of the book: the separator and the grand total, on the screen
// and on the text route (the page report prints its own summary).
void LedgerPreparation::writeClosing()
{
    const bool textRoute = m_book.CIKTI_YERI == 2 && m_setting.YAZICI_TIPI == 1;
    if (m_book.CIKTI_YERI != 1 && !textRoute)
        return;
    if (textRoute)
        ruleLine();
    m_rows.append(pageRow(0, BOOK_ROW_SEPARATOR));
    m_rows.append(pageRow(0, BOOK_ROW_TOTAL)
                      .text(QStringLiteral("KACX2"), grandTotalText(m_variant))
                      .amount(QStringLiteral("KBORC"), m_book.RAPOR_BORC)
                      .amount(QStringLiteral("KALCK"), m_book.RAPOR_ALACAK));
}

// Rows.

ListRow LedgerPreparation::pageRow(int entry, int kind) const
{
    ListRow row;
    row.number(QStringLiteral("KIN1"), entry).number(QStringLiteral("KIN2"), kind).number(QStringLiteral("KIN3"), m_book.KEB_SAYFA);
    return row;
}

ListRow LedgerPreparation::countedRow(int entry, int kind)
{
    KEBSIRA();
    return pageRow(entry, kind);
}

// The current account's main code; variant 5 shows it as the text of its
// "Hes.Kod" column.
ListRow& LedgerPreparation::withCode(ListRow& row) const
{
    row.number(QStringLiteral("KM11"), m_account.m11);
    if (m_variant == 5)
        row.text(QStringLiteral("KHESKOD"), fmt::zeroPadded(m_account.m11, 3));
    return row;
}

// A counted row of the current account: its code, and in variants 1, 2, 3
// and 5 its name (variant 4 names its rows itself).
ListRow LedgerPreparation::accountRow(int entry, int kind)
{
    ListRow row = countedRow(entry, kind);
    withCode(row);
    if (m_variant != 4)
        row.text(QStringLiteral("KHESAD"), m_account.name);
    return row;
}

void LedgerPreparation::carriedRow()
{
    ListRow row = accountRow(0, BOOK_ROW_HEADER);
    if (m_variant == 4)
        row.text(QStringLiteral("KACX3"), QString::number(m_account.m11)).text(QStringLiteral("KHESAD"), m_account.name);
    m_rows.append(row.text(QStringLiteral("KACX1"), {})
                      .text(QStringLiteral("KACX2"), carriedText(m_variant))
                      .amount(QStringLiteral("KBORC"), m_account.carriedDebit)
                      .amount(QStringLiteral("KALCK"), m_account.carriedCredit));
}

void LedgerPreparation::totalRow()
{
    ListRow row = accountRow(0, BOOK_ROW_HEADER);
    if (m_variant == 4)
        row.text(QStringLiteral("KACX3"), QString::number(m_account.m11) + QStringLiteral("  =============="))
            .text(QStringLiteral("KHESAD"),
                  m_account.name + QStringLiteral("  ===================================================="));
    m_rows.append(row.text(QStringLiteral("KACX1"), {})
                      .text(QStringLiteral("KACX2"), TOTAL_TEXT)
                      .amount(QStringLiteral("KBORC"), m_account.totalDebit())
                      .amount(QStringLiteral("KALCK"), m_account.totalCredit()));
    m_book.RAPOR_BORC += m_account.totalDebit();
    m_book.RAPOR_ALACAK += m_account.totalCredit();
}

// Paging: on paper a page holds 51 counted lines; the 52nd closes it with
// the rule, the account's amounts so far, four blank lines, and opens the
// next page with the same amounts. On the screen nothing is counted.
void LedgerPreparation::KEBSIRA()
{
    if (m_book.CIKTI_YERI == 1)
        return;
    if (m_book.KEB_SAYFA == 0)
        m_book.KEB_SAYFA = 1;
    if (++m_pageLines <= PAGE_LINES)
        return;
    ruleLine();
    pageCarriedForward();
    for (int i = 0; i < 4; ++i)
        blankLine();
    ++m_book.KEB_SAYFA;
    m_pageLines = 2;
    pageCarriedForward();
}

void LedgerPreparation::pageCarriedForward()
{
    ListRow row = pageRow(0, m_variant == 2 || m_variant == 3 ? BOOK_ROW_TOTAL : BOOK_ROW_LINE);
    m_rows.append(withCode(row)
                      .text(QStringLiteral("KHESAD"), m_account.name)
                      .text(QStringLiteral("KACX1"), {})
                      .text(QStringLiteral("KACX2"), CARRIED_FORWARD_TEXT)
                      .amount(QStringLiteral("KBORC"), m_account.totalDebit())
                      .amount(QStringLiteral("KALCK"), m_account.totalCredit()));
}

void LedgerPreparation::blankLine()
{
    ++m_pageLines;
    YEV_BOSLUK(m_rows, m_book.KEB_SAYFA);
}

void LedgerPreparation::ruleLine()
{
    ++m_pageLines;
    YEV_CIZGI1(m_rows, m_book.KEB_SAYFA);
}

} // namespace vardos

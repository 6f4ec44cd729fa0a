#include "vardos/books/Journal.h"

#include "platform/db/Aside.h"
#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/LoadRows.h"
#include "platform/db/LongRun.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"
#include "platform/format/Money.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/BookRows.h"
#include "vardos/books/BookState.h"
#include "vardos/books/EntryWording.h"
#include "vardos/books/JournalPaging.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/DayRuns.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <future>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vardos {

namespace {

using fmt::Money;

constexpr int DEBIT_SIDE = 1;
constexpr int CREDIT_SIDE = 2;

// A month's voucher rows are found through the date index: the server
// would rather read the whole year's rows for a twelfth of them.
constexpr QLatin1String BY_DATE("force index (HIN_3)");

// One "TL" row of a voucher.
struct Posting {
    int m11 = 0, m12 = 0, m13 = 0;
    Money debit, credit;
    QString explanation;
};

// A voucher: the rows with one date and one number. `stamp` is the date
// as the server holds it, the key of the entry-number write-back.
struct Voucher {
    QString stamp;
    QDate date;
    int number = 0;
    QList<Posting> rows;
};

// The explanation of a variant 5 line: document date "dd.mm.yy/", the
// document number and the row's own explanation.
QString detailExplanation(const QString& explanation, const QString& documentNumber, const QDate& documentDate)
{
    QString text = explanation;
    const QString number = documentNumber.trimmed();
    if (!number.isEmpty())
        text = number + QLatin1Char(' ') + text;
    const QString date = fmt::dateText(documentDate);
    if (documentDate.isValid() && !fmt::isNoDateText(date))
        text = date.left(6) + date.right(2) + QLatin1Char('/') + text;
    return text;
}

// The "TL" rows from `from` to before `before` in voucher order, grouped
// into vouchers; the explanations only for the variant that shows them.
QList<Voucher> readVouchers(db::Connection& company, const QDate& from, const QDate& before, bool explanations)
{
    // The stamp comes as the server's text: parsing a date and time as
    // local time costs a time-zone lookup per voucher.
    const db::ResultSet r = company.select(
        QStringLiteral("Select HTAR,HFIS,HM11,HM12,HM13,HBORC,HALCK,Cast(HTAR as char)%1 from MASHAR %2 where "
                       "HMTL=\"TL\" and HTAR>=%3 and HTAR<%4 order by HTAR,HFIS,HSIR,HINC")
            .arg(explanations ? QStringLiteral(",HAC,HBELNO,HBELTAR") : QString(), BY_DATE, db::sqlDate(from),
                 db::sqlDate(before)));
    QList<Voucher> vouchers;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QDate date = r.date(i, 0);
        const int number = int(r.integer(i, 1));
        if (vouchers.isEmpty() || vouchers.last().date != date || vouchers.last().number != number)
            vouchers.append({r.text(i, 7), date, number, {}});
        vouchers.last().rows.append(
            {int(r.integer(i, 2)), int(r.integer(i, 3)), int(r.integer(i, 4)), r.money(i, 5), r.money(i, 6),
             explanations ? detailExplanation(r.text(i, 8), r.text(i, 9), r.date(i, 10)) : QString()});
    }
    return vouchers;
}

// The columns a variant's book rows name.
QStringList bookColumns(int variant)
{
    QStringList columns{QStringLiteral("KIN1"), QStringLiteral("KIN2"), QStringLiteral("KIN3"), QStringLiteral("KM11"),
                        QStringLiteral("KHESAD"), QStringLiteral("KBORC"), QStringLiteral("KALCK")};
    if (variant != 1)
        columns << QStringLiteral("KM12") << QStringLiteral("KM13");
    if (variant == 5)
        columns << QStringLiteral("KHESKOD") << QStringLiteral("KACX2");
    else if (variant != 1)
        columns << QStringLiteral("KDB1");
    if (variant == 4)
        columns << QStringLiteral("KDB2");
    return columns;
}

QString code3(int m) { return QStringLiteral("%1").arg(m, 3, 10, QLatin1Char('0')); }
QString code5(int s) { return QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0')); }
QString code6(int t) { return QStringLiteral("%1").arg(t, 6, 10, QLatin1Char('0')); }

QString progressText(int variant, const Voucher& v)
{
    const QString date = fmt::dateText(v.date);
    const QString number = QString::number(v.number);
    switch (variant) {
    case 1:
        return QStringLiteral("   Tarih : ") + date + QStringLiteral("   Fis no : ") + number;
    case 4:
        return QStringLiteral("   İşlem   :    ") + date + QStringLiteral("     ") + number;
    case 5:
        return QStringLiteral(" İşlem :   ") + number + QStringLiteral("  ") + date;
    default:
        return QStringLiteral(" İşlem :  ") + number + QStringLiteral("  ") + date;
    }
}

// One run of the preparation: the book rows, the pages and the sums.
class Preparation {
public:
    Preparation(BookState& book, WorkTableWriter& rows, const AccountNames& names, const QHash<int, QString>& mainCards,
                const std::optional<EntryWording>& wording, const Journal::Period& period)
        : m_book(book), m_variant(book.DEFTER_TIPI), m_rows(rows), m_names(names), m_mainCards(mainCards),
          m_wording(wording), m_period(period),
          m_pager(rows, m_variant, book.CIKTI_YERI == 2, book.DEVIR_BORC, book.DEVIR_ALACAK),
          m_rangeMode(book.ARALIK_TIPI == 3 && (m_variant == 1 || m_variant == 4)),
          m_before{book.DEVIR_BORC, book.DEVIR_ALACAK}
    {
    }

    // Vouchers numbered, with the entry number each received.
    struct Numbered {
        QString stamp;
        int number;
        int entry;
    };
    QList<Numbered> numbered;

    void entries(const QList<Voucher>& vouchers, const std::function<void(const QString&)>& progress);
    void close();

private:
    struct Sums {
        Money debit, credit;
    };

    // The account texts of the book lines, built once per kind of line,
    // side and account: a month writes the same few hundred accounts tens
    // of thousands of times.
    enum class TextKind { Main, SubLedger, Posting, DetailCode, DetailName };
    struct TextKey {
        TextKind kind;
        int side, m11, m12, m13;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& k, size_t seed)
        {
            return qHashMulti(seed, int(k.kind), k.side, k.m11, k.m12, k.m13);
        }
    };
    AccountNames::Found accountText(TextKind kind, int side, int m11, int m12 = 0, int m13 = 0);
    AccountNames::Found buildAccountText(const TextKey& key) const;
    const QString& headerText(const QDate& date);

    void startEntry(const Voucher& v);
    void mainSideLines(const Voucher& v, int side);
    void carriedIn();
    void YEVANAYAZ(int side, int m11, const Money& debit, const Money& credit);
    void MUAVINYAZ(int side, int m11, int m12, const Money& sum);
    void DETAYYAZ(int side, int m11, int m12, int m13, const Money& sum);
    void explanation(const Voucher& v);
    void KIRILIM1(const Voucher& v);
    void detailLine(const Posting& p);
    void monthTotals();
    QString indent(int side) const;
    ListRow line(int m11) const;
    void addToMonth(const Money& debit, const Money& credit);

    BookState& m_book;
    int m_variant;
    WorkTableWriter& m_rows;
    const AccountNames& m_names;
    const QHash<int, QString>& m_mainCards;
    const std::optional<EntryWording>& m_wording; // absent in variant 5
    Journal::Period m_period;
    JournalPager m_pager;
    bool m_rangeMode;
    bool m_started = false;
    const Voucher* m_voucher = nullptr;
    int m_entry = 0;
    int FIS_SATIR = 0;
    Sums m_month;
    Sums m_before;
    Sums m_range;
    QHash<TextKey, AccountNames::Found> m_texts;
    QDate m_headerDate;
    QString m_header;
};

AccountNames::Found Preparation::accountText(TextKind kind, int side, int m11, int m12, int m13)
{
    const TextKey key{kind, side, m11, m12, m13};
    auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd())
        found = m_texts.insert(key, buildAccountText(key));
    return *found;
}

// Main accounts are named by variant 1's "TL" main-account cards, else by
// the name query; a sub-ledger line is shown by variant 4 only when its
// card exists, so its `found` is kept. Variant 5 indents a credit row's
// code and name by four blanks.
AccountNames::Found Preparation::buildAccountText(const TextKey& key) const
{
    const QString mainCode = code3(key.m11);
    switch (key.kind) {
    case TextKind::Main:
        return {true, indent(key.side) + mainCode + QStringLiteral("  ")
                          + (m_variant == 1 ? m_mainCards.value(key.m11) : m_names.HESAPOKU(key.m11, 0, 0).name)};
    case TextKind::SubLedger: {
        const AccountNames::Found card = m_names.HESAPOKU(key.m11, key.m12, 0);
        return {card.found, indent(key.side) + mainCode + QLatin1Char('.') + code5(key.m12) + QStringLiteral("  ")
                                + card.name};
    }
    case TextKind::Posting:
        return {true, indent(key.side) + mainCode + QLatin1Char('.') + code5(key.m12) + QLatin1Char('.')
                          + code6(key.m13) + QStringLiteral("  ") + m_names.HESAPOKU(key.m11, key.m12, key.m13).name};
    case TextKind::DetailCode:
    case TextKind::DetailName:
        break;
    }
    const QString blanks = key.side == CREDIT_SIDE ? QStringLiteral("    ") : QString();
    if (key.kind == TextKind::DetailCode)
        return {true, blanks + mainCode + QLatin1Char('.') + code5(key.m12) + QLatin1Char('.') + code6(key.m13)};
    return {true, blanks + m_names.HESAPOKU(key.m11, key.m12, key.m13).name};
}

// The dated line opening an entry; vouchers come in date order, so the
// text of the last date is kept.
const QString& Preparation::headerText(const QDate& date)
{
    if (date != m_headerDate || m_header.isEmpty()) {
        const bool textRoute = m_book.CIKTI_YERI == 2 && m_period.YAZICI_TIPI == 1;
        const QString day = fmt::dateText(date);
        if (m_variant != 5)
            m_header = QStringLiteral(" -------------  ") + day + QStringLiteral("  --------------");
        else if (textRoute)
            m_header = QStringLiteral("------ Tarih : ") + day + QStringLiteral(" ------");
        else
            m_header = QStringLiteral(" ------- Tarih :  ") + day + QStringLiteral("  ---------------");
        m_headerDate = date;
    }
    return m_header;
}

ListRow Preparation::line(int m11) const
{
    ListRow row;
    row.number(QStringLiteral("KIN1"), 0)
        .number(QStringLiteral("KIN2"), BOOK_ROW_LINE)
        .number(QStringLiteral("KIN3"), m_pager.YEV_SAYFA())
        .number(QStringLiteral("KM11"), m11);
    return row;
}

QString Preparation::indent(int side) const
{
    if (side != CREDIT_SIDE)
        return {};
    const bool narrow = (m_variant == 2 || m_variant == 3) && m_book.CIKTI_YERI == 2;
    return QString(narrow ? 10 : 11, QLatin1Char(' '));
}

void Preparation::addToMonth(const Money& debit, const Money& credit)
{
    m_month.debit += debit;
    m_month.credit += credit;
    m_pager.add(debit, credit);
}

// The entry's number and whether its rows are written (range mode 3).
void Preparation::startEntry(const Voucher& v)
{
    m_voucher = &v;
    m_entry = m_book.MADDE_NO++;
    numbered.append({v.stamp, v.number, m_entry});
    m_pager.setWriting(!m_rangeMode || (m_entry >= m_book.ILK_SAYFA && m_entry <= m_book.SON_SAYFA));
    m_pager.setEntry(m_entry);
    FIS_SATIR = 0;
}

void Preparation::entries(const QList<Voucher>& vouchers, const std::function<void(const QString&)>& progress)
{
    for (const Voucher& v : vouchers) {
        if (progress)
            progress(progressText(m_variant, v));
        if (m_variant == 5) {
            startEntry(v);
            for (const Posting& p : v.rows)
                detailLine(p);
            continue;
        }
        if (m_variant == 1) {
            // One line per side and main code with a "TL" main-account card;
            // a row with a credit counts on the credit side.
            std::map<std::pair<int, int>, Sums> lines;
            for (const Posting& p : v.rows) {
                const int side = !p.credit.isZero() ? CREDIT_SIDE : !p.debit.isZero() ? DEBIT_SIDE : 0;
                if (side == 0 || !m_mainCards.contains(p.m11))
                    continue;
                Sums& s = lines[{side, p.m11}];
                s.debit += p.debit;
                s.credit += p.credit;
            }
            if (lines.empty())
                continue;
            startEntry(v);
            for (const auto& [key, sums] : lines) {
                YEVANAYAZ(key.first, key.second, sums.debit, sums.credit);
                addToMonth(sums.debit, sums.credit);
            }
            explanation(v);
            continue;
        }
        startEntry(v);
        mainSideLines(v, DEBIT_SIDE);
        mainSideLines(v, CREDIT_SIDE);
        explanation(v);
    }
}

// The lines of one side of an entry: each main account, then its
// sub-ledgers and posting accounts as the variant shows them. A row counts
// on a side when its amount of that side is not 0.
void Preparation::mainSideLines(const Voucher& v, int side)
{
    // The side's amounts in account order, one per posting account.
    struct Amount {
        int m11, m12, m13;
        Money amount;
        auto key() const { return std::tie(m11, m12, m13); }
    };
    QVarLengthArray<Amount, 16> amounts;
    for (const Posting& p : v.rows) {
        const Money& amount = side == DEBIT_SIDE ? p.debit : p.credit;
        if (!amount.isZero())
            amounts.append({p.m11, p.m12, p.m13, amount});
    }
    std::sort(amounts.begin(), amounts.end(), [](const Amount& a, const Amount& b) { return a.key() < b.key(); });
    const auto sum = [](const Amount* from, const Amount* to) {
        Money total;
        for (const Amount* a = from; a != to; ++a)
            total += a->amount;
        return total;
    };
    const Amount* const end = amounts.end();
    for (const Amount* main = amounts.begin(); main != end;) {
        const Amount* mainEnd = std::find_if(main, end, [&](const Amount& a) { return a.m11 != main->m11; });
        const Money mainSum = sum(main, mainEnd);
        const Money debit = side == DEBIT_SIDE ? mainSum : Money();
        const Money credit = side == CREDIT_SIDE ? mainSum : Money();
        YEVANAYAZ(side, main->m11, debit, credit);
        addToMonth(debit, credit);
        for (const Amount* sub = main; sub != mainEnd;) {
            const Amount* subEnd = std::find_if(sub, mainEnd, [&](const Amount& a) { return a.m12 != sub->m12; });
            if (m_variant == 2 || m_variant == 4)
                MUAVINYAZ(side, sub->m11, sub->m12, sum(sub, subEnd));
            if (m_variant == 3 || m_variant == 4)
                for (const Amount* account = sub; account != subEnd;) {
                    const Amount* accountEnd = std::find_if(account, subEnd, [&](const Amount& a) {
                        return a.m13 != account->m13;
                    });
                    DETAYYAZ(side, account->m11, account->m12, account->m13, sum(account, accountEnd));
                    account = accountEnd;
                }
            sub = subEnd;
        }
        main = mainEnd;
    }
}

// The line carried from the previous month, before the book's first entry;
// not in January, nor when only an entry range is printed.
void Preparation::carriedIn()
{
    if (m_started)
        return;
    m_started = true;
    if (m_book.RESMI_AY <= 1 || m_rangeMode)
        return;
    m_pager.countLine();
    bookAmountRow(m_rows, BOOK_ROW_TOTAL, m_pager.YEV_SAYFA(), QStringLiteral("GEÇEN AYDAN DEVİR :"), m_book.DEVIR_BORC,
                  m_book.DEVIR_ALACAK);
    m_pager.YEV_BOSLUK();
}

void Preparation::YEVANAYAZ(int side, int m11, const Money& debit, const Money& credit)
{
    carriedIn();
    if (++FIS_SATIR == 1) {
        // The range opens with what was carried into its first entry.
        if (m_rangeMode && m_entry == m_book.ILK_SAYFA && !(m_before.debit.isZero() && m_before.credit.isZero()))
            bookAmountRow(m_rows, BOOK_ROW_TOTAL, m_pager.YEV_SAYFA(), QStringLiteral("D E V i R   :"), m_before.debit,
                          m_before.credit);
        m_pager.MADDE_ICI = 0;
        m_pager.YEVSIRA();
        m_pager.MADDE_ICI = 1;
        if (m_pager.writing()) {
            ListRow header;
            header.number(QStringLiteral("KIN1"), m_entry)
                .number(QStringLiteral("KIN2"), BOOK_ROW_HEADER)
                .number(QStringLiteral("KIN3"), m_pager.YEV_SAYFA())
                .text(QStringLiteral("KHESAD"), headerText(m_voucher->date));
            m_rows.append(header);
        }
    }
    m_pager.YEVSIRA();
    if (m_rangeMode) {
        Sums& sums = m_entry < m_book.ILK_SAYFA ? m_before : m_range;
        if (m_entry <= m_book.SON_SAYFA) {
            sums.debit += debit;
            sums.credit += credit;
        }
    }
    if (!m_pager.writing())
        return;
    m_rows.append(line(m11)
                      .text(QStringLiteral("KHESAD"), accountText(TextKind::Main, side, m11).name)
                      .amount(QStringLiteral("KBORC"), debit)
                      .amount(QStringLiteral("KALCK"), credit));
}

// Variant 4 shows a sub-ledger only when its card exists; variant 2
// always, with the sum in the first explanation amount.
void Preparation::MUAVINYAZ(int side, int m11, int m12, const Money& sum)
{
    const AccountNames::Found found = accountText(TextKind::SubLedger, side, m11, m12);
    if (m_variant == 4 && !found.found)
        return;
    m_pager.YEVSIRA();
    if (!m_pager.writing())
        return;
    ListRow row = line(m11);
    row.number(QStringLiteral("KM12"), m12);
    if (m_variant == 2)
        row.number(QStringLiteral("KM13"), 0);
    row.text(QStringLiteral("KHESAD"), found.name)
        .amount(m_variant == 2 ? QStringLiteral("KDB1") : QStringLiteral("KDB2"), sum);
    m_rows.append(row);
}

void Preparation::DETAYYAZ(int side, int m11, int m12, int m13, const Money& sum)
{
    m_pager.YEVSIRA();
    if (!m_pager.writing())
        return;
    m_rows.append(line(m11)
                      .number(QStringLiteral("KM12"), m12)
                      .number(QStringLiteral("KM13"), m13)
                      .text(QStringLiteral("KHESAD"), accountText(TextKind::Posting, side, m11, m12, m13).name)
                      .amount(QStringLiteral("KDB1"), sum));
}

// The line closing an entry of variants 1 to 4: voucher number and wording.
void Preparation::explanation(const Voucher& v)
{
    const int kind = m_wording->FISTIPBUL(v.date, v.number);
    m_pager.YEVSIRA();
    if (m_pager.writing())
        m_rows.append(line(0).text(QStringLiteral("KHESAD"), EntryWording::entryText(v.number, kind)));
}

// Variant 5: the dated header opening each voucher's entry.
void Preparation::KIRILIM1(const Voucher& v)
{
    carriedIn();
    m_pager.MADDE_ICI = 0;
    m_pager.YEVSIRA();
    m_pager.MADDE_ICI = 1;
    ListRow row;
    row.number(QStringLiteral("KIN1"), m_entry)
        .number(QStringLiteral("KIN2"), BOOK_ROW_HEADER)
        .number(QStringLiteral("KIN3"), m_pager.YEV_SAYFA())
        .text(QStringLiteral("KHESKOD"), {})
        .text(QStringLiteral("KHESAD"), headerText(v.date));
    m_rows.append(row);
}

// Variant 5: a voucher row as it was entered; a credit row indented.
void Preparation::detailLine(const Posting& p)
{
    if (++FIS_SATIR == 1)
        KIRILIM1(*m_voucher);
    m_pager.YEVSIRA();
    const int side = p.credit.isZero() ? DEBIT_SIDE : CREDIT_SIDE;
    m_rows.append(line(p.m11)
                      .number(QStringLiteral("KM12"), p.m12)
                      .number(QStringLiteral("KM13"), p.m13)
                      .text(QStringLiteral("KHESKOD"), accountText(TextKind::DetailCode, side, p.m11, p.m12, p.m13).name)
                      .text(QStringLiteral("KHESAD"), accountText(TextKind::DetailName, side, p.m11, p.m12, p.m13).name)
                      .text(QStringLiteral("KACX2"), p.explanation)
                      .amount(QStringLiteral("KBORC"), p.debit)
                      .amount(QStringLiteral("KALCK"), p.credit));
    addToMonth(p.debit, p.credit);
}

// The close of the book: its last blank line and, on the screen and the
// text route, the month or range totals; the page report prints its own.
void Preparation::close()
{
    m_pager.setWriting(true);
    if (m_variant == 1)
        YEV_BOSLUK(m_rows, m_pager.YEV_SAYFA());
    else {
        if (m_variant != 5)
            m_pager.YEVSIRA();
        m_pager.YEV_BOSLUK();
    }
    const bool textRoute = m_book.CIKTI_YERI == 2 && m_period.YAZICI_TIPI == 1;
    if (m_book.CIKTI_YERI == 1 || textRoute)
        monthTotals();
    m_book.AY_TOPLAM_BORC = m_month.debit;
    m_book.AY_TOPLAM_ALACAK = m_month.credit;
    m_book.YEVMIYE_BORC = m_pager.YEVMIYE_BORC();
    m_book.YEVMIYE_ALACAK = m_pager.YEVMIYE_ALACAK();
    m_book.YEV_SAYFA = m_pager.YEV_SAYFA();
}

void Preparation::monthTotals()
{
    const int page = m_pager.YEV_SAYFA();
    if (m_book.CIKTI_YERI == 2)
        YEV_CIZGI1(m_rows, page);
    const auto total = [&](const QString& text, const Money& debit, const Money& credit) {
        bookAmountRow(m_rows, BOOK_ROW_TOTAL, page, text, debit, credit);
    };
    if (m_rangeMode) {
        const bool fromYearStart = m_before.debit.isZero() && m_before.credit.isZero();
        total(fromYearStart ? QStringLiteral("TOPLAM ............. :") : QStringLiteral("ARA TOPLAM ......... :"),
              m_range.debit, m_range.credit);
        if (!fromYearStart)
            total(QStringLiteral("GENEL TOPLAM ....... :"), m_before.debit + m_range.debit,
                  m_before.credit + m_range.credit);
        return;
    }
    if (m_book.RESMI_AY > 1) {
        const QString text = m_variant == 1   ? QStringLiteral("BU  AYIN TOPLAMI ....:")
                             : m_variant == 5 ? QStringLiteral("BU  AYIN TOPLAMI :")
                                              : QStringLiteral("BU  AYIN TOPLAMI ...:");
        total(text, m_month.debit, m_month.credit);
    }
    total(m_variant == 1 ? QStringLiteral("AY SONU GENEL TOPLAM :") : QStringLiteral("AYSONU GENEL TOPLAM :"),
          m_book.DEVIR_BORC + m_month.debit, m_book.DEVIR_ALACAK + m_month.credit);
}

// Variant 1's names: the "TL" main-account card of each main code, the
// first in key order.
QHash<int, QString> mainAccountCards(db::Connection& company)
{
    const db::ResultSet r = company.select(QStringLiteral(
        "Select M11, MAD from MASTER1 where MTL=\"TL\" and M12=0 and M13=0 and M11>50 order by M1KEY desc"));
    QHash<int, QString> cards;
    for (int i = 0; i < r.rowCount(); ++i)
        cards.insert(int(r.integer(i, 0)), r.text(i, 1));
    return cards;
}

// What the month's write-back sets in the vouchers' rows: variant 1's side
// marks, sparing the document-extraction marks (a row with a credit on the
// credit side, one with a debit alone on the debit side), and the entry
// numbers into the rows of every unit. It is written a run of days at a
// time as the runs are prepared, in the company's locked transaction
// begun before, on a thread of its own: the connection is that thread's
// from the first run until finish(). The numbers come through a temporary
// table of (date, number, entry); rows that already hold their number are
// left alone, so a repeated preparation writes no number.
class WriteBack {
public:
    WriteBack(db::Connection& company, const BookState& book)
        : m_company(company), m_marks(book.DEFTER_TIPI == 1),
          m_numbers(book.DEFTER_TIPI != 1 || book.MADNO_YAZ == 1)
    {
    }

    // Writes the run behind the runs before it.
    void add(const DayRun& run, QList<Preparation::Numbered> numbered)
    {
        m_last = std::async(std::launch::async, [this, before = std::move(m_last), run,
                                                 numbered = std::move(numbered)]() mutable {
            if (before.valid())
                before.get();
            else
                start();
            write(run, numbered);
        });
    }

    void finish()
    {
        m_last.get();
        if (m_numbers)
            m_company.exec(QStringLiteral("Drop temporary table JMADNO"));
    }

private:
    void start()
    {
        if (!m_numbers)
            return;
        m_company.exec(QStringLiteral("Drop temporary table if exists JMADNO"));
        m_company.exec(QStringLiteral("Create temporary table JMADNO (HTAR datetime, HFIS integer, MADNO integer, "
                                      "primary key (HTAR, HFIS))"));
    }

    void write(const DayRun& run, const QList<Preparation::Numbered>& numbered)
    {
        const QString marked =
            QStringLiteral("(M.HBORC<>0 or M.HALCK<>0) and M.HMTL=\"TL\" and M.HIN4 not in (445,446)");
        const QString mark = QStringLiteral("If(M.HALCK<>0, %1, %2)").arg(CREDIT_SIDE).arg(DEBIT_SIDE);
        const QString days =
            QStringLiteral("M.HTAR>=%1 and M.HTAR<%2").arg(db::sqlDate(run.from), db::sqlDate(run.before));
        if (!m_numbers) {
            m_company.exec(
                QStringLiteral("Update MASHAR M %1 set M.HIN4=%2 where %3 and %4").arg(BY_DATE, mark, marked, days));
            return;
        }
        db::LoadRows rows({QStringLiteral("HTAR"), QStringLiteral("HFIS"), QStringLiteral("MADNO")});
        for (const Preparation::Numbered& n : numbered) {
            rows.text(n.stamp).number(n.number).number(n.entry);
            rows.endRow();
        }
        m_company.load(QStringLiteral("JMADNO"), rows);
        // The run's rows drive the update, each finding its voucher by the
        // temporary table's key; left to itself the server goes the other
        // way and looks up every voucher number through the whole year's
        // rows. A row set to what it holds is not written. With the marks,
        // a voucher without an entry keeps its rows' numbers: a single-table
        // update looking its number up costs the server less than a left join.
        if (m_marks)
            m_company.exec(QStringLiteral("Update MASHAR M %1 set M.HIN4=If(%2, %3, M.HIN4), M.HMADNO=Coalesce((Select "
                                          "J.MADNO from JMADNO J where J.HTAR=M.HTAR and J.HFIS=M.HFIS), M.HMADNO) "
                                          "where %4")
                               .arg(BY_DATE, marked, mark, days));
        else
            m_company.exec(QStringLiteral("Update MASHAR M %1 straight_join JMADNO J on M.HTAR=J.HTAR and "
                                          "M.HFIS=J.HFIS set M.HMADNO=J.MADNO where %2 and M.HMADNO<>J.MADNO")
                               .arg(BY_DATE, days));
    }

    db::Connection& m_company;
    bool m_marks;
    bool m_numbers;
    // Declared last: ending first, it waits for the writes before an
    // unfinished transaction is rolled back.
    std::future<void> m_last;
};

} // namespace

Journal::Journal(db::Connection& company, db::Connection& lists, QString table, const AccountNames& names, Period period)
    : m_company(company), m_lists(lists), m_table(std::move(table)), m_names(names), m_period(period)
{
}

// The numbers are the vouchers' rows, which the locked writers write: the
// month is read and written back under the company lock, taken before the
// first read, so no voucher changes between the two. A conflict found at
// the commit prepares the whole month again.
void Journal::YEVMIYEHAZIRLIK(BookState& book, const std::function<void(const QString&)>& progress)
{
    const int firstEntry = book.MADDE_NO;
    try {
        db::retryingWrite([&] {
            book.MADDE_NO = firstEntry;
            prepare(book, progress);
        });
    } catch (...) {
        // On a failure the vouchers keep the numbers they had and the
        // running number its start.
        book.MADDE_NO = firstEntry;
        throw;
    }
}

void Journal::prepare(BookState& book, const std::function<void(const QString&)>& progress)
{
    const QDate from = fmt::parseDateText(book.AY_BAS_TARIHI);
    const QDate to = fmt::parseDateText(book.AY_SON_TARIHI);
    const bool explanations = book.DEFTER_TIPI == 5;
    // A month of a large year holds the lock longer than a save waits for it.
    const db::LongRun announced(m_company);
    CompanyTransaction transaction(m_company);
    // The book table is emptied and then filled while the month is read
    // and prepared; a failure from here on leaves it empty.
    WorkTableWriter rows(m_lists, m_table, QStringLiteral("KSIR"));
    rows.stream(bookColumns(book.DEFTER_TIPI), WorkTableWriter::OnFailure::LeaveEmpty);
    // A voucher's rows share their date, so the runs of days follow each
    // other in voucher order.
    const QList<DayRun> runs = dayRuns(from, to);
    std::vector<std::future<QList<Voucher>>> read;
    for (const DayRun& run : runs)
        read.push_back(db::aside(m_company, [run, explanations](db::Connection& c) {
            return readVouchers(c, run.from, run.before, explanations);
        }));
    // Variant 5 writes no entry explanations, so it reads no cash rows.
    std::optional<EntryWording> wording;
    if (book.DEFTER_TIPI != 5)
        wording.emplace(m_company, from, to, book.KASA_REF);
    const QHash<int, QString> mainCards = book.DEFTER_TIPI == 1 ? mainAccountCards(m_company) : QHash<int, QString>();

    // The numbers and the rows are stored together.
    Preparation preparation(book, rows, m_names, mainCards, wording, m_period);
    WriteBack numbers(m_company, book);
    for (qsizetype run = 0; run < runs.size(); ++run) {
        preparation.entries(read[size_t(run)].get(), progress);
        numbers.add(runs[run], std::exchange(preparation.numbered, {}));
    }
    preparation.close();
    rows.finish();
    numbers.finish();
    transaction.commitChecked();
    rows.commit();
}

} // namespace vardos

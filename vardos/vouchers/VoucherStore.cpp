#include "vardos/vouchers/VoucherStore.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/format/DateText.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/DocumentClass.h"
#include "vardos/vouchers/Posting.h"
#include "vardos/vouchers/StoredVoucher.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherRefusal.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace vardos {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Row keys follow the largest one; the first new row takes SONINC's key.
qint64 largestRowKey(db::Connection& company)
{
    db::Query Qsonno(company);
    return SONINC(Qsonno, KeyKind::MASHAR) - 1;
}

// The "TL" debit and credit of the rows as they will be stored.
struct TLTotals {
    fmt::Money debit, credit;
    void add(const QString& unit, fmt::Money d, fmt::Money c)
    {
        if (unit == QLatin1String("TL")) {
            debit += d;
            credit += c;
        }
    }
    void addCash(int side, fmt::Money amount) { (side == Tahsil ? debit : credit) += amount; }
};

QString unbalanced(const TLTotals& t)
{
    if (t.debit == t.credit)
        return {};
    const fmt::Money balance = t.debit > t.credit ? t.debit - t.credit : t.credit - t.debit;
    return QStringLiteral("!!    BORÇ,  ALACAK   EŞİT DEĞİL  ....") + CRLF + CRLF + QStringLiteral(" BORÇ    : ")
        + NCEV(t.debit) + CRLF + QStringLiteral(" ALACAK : ") + NCEV(t.credit) + CRLF
        + QStringLiteral(" BAKİYE  : ") + NCEV(balance);
}

// The refusal of one grid line (numbered from 1): the title, the line and
// its text, then what is wrong with it.
QString lineRefusal(const QString& title, int index, const VoucherLine& l, const QString& detail)
{
    return title + CRLF + CRLF + QStringLiteral(" SATIR    : ") + QString::number(index + 1) + CRLF
        + QStringLiteral(" AÇIKLAMA : ") + l.GAC + CRLF + detail;
}

// Lines the store cannot write as typed: an amount without a posting account
// would be lost, and a document date that is no real date would be stored
// as "no date" under the typed text.
QString refusedLine(const QVector<VoucherLine>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const VoucherLine& l = lines[i];
        if (l.hasAmount() && !l.hasAccount())
            return lineRefusal(QStringLiteral("!!    HESAP  KODU  GEÇERSİZ  SATIR  VAR  ...."), i, l,
                               QStringLiteral(" BORÇ    : ") + NCEV(l.GBORC) + CRLF + QStringLiteral(" ALACAK : ")
                                   + NCEV(l.GALCK));
        const QString date = l.GBELTARX.trimmed();
        if (l.hasAccount() && !date.isEmpty() && !fmt::parseDateText(date).isValid())
            return lineRefusal(QStringLiteral("!!    BELGE  TARİHİ  GEÇERSİZ  SATIR  VAR  ...."), i, l,
                               QStringLiteral(" BELGE TARİHİ : ") + date);
    }
    return {};
}

TLTotals typedTotals(const QVector<VoucherLine>& lines)
{
    TLTotals t;
    for (const VoucherLine& l : lines)
        if (l.hasAccount())
            t.add(l.GMTL, l.GBORC, l.GALCK);
    return t;
}

void refuseIfAny(const QString& message)
{
    if (!message.isEmpty())
        throw VoucherRefusal(message);
}

bool insertOnce(QSet<qint64>& set, qint64 key)
{
    if (set.contains(key))
        return false;
    set.insert(key);
    return true;
}

// Every row of a voucher takes the class the rule gives the voucher, before
// anything is reversed: the totals hold rows by the rule (the rebuild sums
// them so), also rows stored under another class, as an import that wrote
// class 1 for every row left them. The keys of the rows whose stored class
// differed.
QStringList takeClass(QVector<VoucherRow>& rows, int voucherClass)
{
    QStringList keys;
    for (VoucherRow& row : rows) {
        if (row.HTIP2 == voucherClass)
            continue;
        row.HTIP2 = voucherClass;
        keys << QString::number(row.HINC);
    }
    return keys;
}

QString failed(const QString& what, const db::DbError& e) { return what + CRLF + CRLF + e.message(); }

// Runs one write of the store: it returns the voucher number saved, after
// its commit, and may leave a notice; a refusal or a server error becomes
// the result's message instead. A write the server ended as a deadlock
// stored nothing and runs again.
template <class Write>
StoreResult attempt(const QString& failure, Write write)
{
    StoreResult result;
    try {
        QString notice;
        result.number = db::retryingWrite([&] {
            notice.clear();
            return write(notice);
        });
        result.ok = true;
        result.message = notice;
    } catch (const VoucherRefusal& r) {
        result.message = r.message();
    } catch (const db::DbError& e) {
        result.message = failed(failure, e);
    }
    return result;
}

const QString notFound = QStringLiteral("FİŞ  bulunamadı .........  ");
const QString changedMeanwhile = QStringLiteral("FİŞ  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....") + QStringLiteral("\r\n\r\n")
    + QStringLiteral("Fişi yeniden okuyunuz.");

// The rows of a saved voucher; a voucher no longer there, or no longer as
// the form read it, is refused.
QVector<VoucherRow> storedVoucher(db::Connection& company, const VoucherId& id)
{
    QVector<VoucherRow> stored = readVoucher(company, id.year, id.month, id.number);
    if (stored.isEmpty())
        throw VoucherRefusal(notFound);
    if (!id.readStamp.isEmpty() && voucherStamp(stored) != id.readStamp)
        throw VoucherRefusal(changedMeanwhile);
    return stored;
}

// What the voucher's rows look like inside the transaction, about to be
// committed.
QByteArray stampNow(db::Connection& company, int year, int month, int number)
{
    return voucherStamp(readVoucher(company, year, month, number));
}

// What the user looks for when a commit's outcome is unknown: the date and
// the lines, which belong to this voucher alone. Its number does not: a
// number this save did not keep may hold another terminal's voucher since.
QString voucherToLookFor(const QVector<VoucherRow>& rows)
{
    constexpr int SHOWN = 8;
    QString text = QStringLiteral(" TARİH : ") + rows.first().HTAR.toString(QStringLiteral("dd.MM.yyyy")) + CRLF;
    for (int i = 0; i < rows.size() && i < SHOWN; ++i) {
        const VoucherRow& r = rows[i];
        text += QLatin1Char(' ') + r.HESKOD.trimmed() + QStringLiteral("  ") + r.HAC.trimmed()
            + (r.HBORC.isZero() ? QStringLiteral("  ALACAK : ") + NCEV(r.HALCK) : QStringLiteral("  BORÇ : ") + NCEV(r.HBORC))
            + CRLF;
    }
    if (rows.size() > SHOWN)
        text += QStringLiteral(" ... (toplam %1 satır)").arg(rows.size()) + CRLF;
    return text;
}

// Commits a write of one voucher. When the connection drops during the
// commit, the voucher is read on a new connection: as `written` the commit
// went through, as `before` it did not; anything else, or a server that
// cannot be reached, leaves the outcome unknown, and the user is told so
// with what to look up rather than typing the voucher again.
void commitVoucher(CompanyTransaction& transaction, int year, int month, int number, const QVector<VoucherRow>& before,
                   const QVector<VoucherRow>& written, const QString& unknownTitle)
{
    try {
        transaction.commit([&, beforeStamp = voucherStamp(before), writtenStamp = voucherStamp(written)](
                               db::Connection& company) -> std::optional<bool> {
            const QByteArray now = stampNow(company, year, month, number);
            if (now == writtenStamp)
                return true;
            if (now == beforeStamp)
                return false;
            return std::nullopt;
        });
    } catch (const db::CommitUnknown& e) {
        throw VoucherRefusal(unknownTitle + CRLF + CRLF + voucherToLookFor(written.isEmpty() ? before : written) + CRLF
                             + QStringLiteral("Fişi, listede bu tarihin fişlerine bu satırlarla bakmadan yeniden "
                                              "girmeyiniz.")
                             + CRLF + CRLF + e.message());
    }
}

const QString saveUnknown = QStringLiteral("FİŞİN  KAYDEDİLİP  KAYDEDİLMEDİĞİ  ANLAŞILAMADI  ....");
const QString deleteUnknown = QStringLiteral("FİŞİN  İPTAL  EDİLİP  EDİLMEDİĞİ  ANLAŞILAMADI  ....");

} // namespace

VoucherStore::VoucherStore(db::Connection& company, PostingPeriod period)
    : m_company(company), m_period(std::move(period))
{
}

QString VoucherStore::checkBalance(const QVector<VoucherLine>& lines, int cashSide)
{
    const QString invalid = refusedLine(lines);
    if (!invalid.isEmpty())
        return invalid;
    TLTotals t = typedTotals(lines);
    if (cashSide != 0)
        t.addCash(cashSide, cashAmount(cashSide, t.debit, t.credit));
    return unbalanced(t);
}

void VoucherStore::takeParameters(const CompanyTransaction& transaction)
{
    m_month = WorkingMonth::fromRow(transaction.parameters());
    m_period.takePeriodStart(m_month.PRBYIL);
}

StoreResult VoucherStore::saveNew(const QDate& date, int typedNumber, int kind, const QVector<VoucherLine>& lines,
                                  const std::function<void(db::Connection&)>& alongside)
{
    return attempt(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ...."), [&](QString& notice) {
        if (!date.isValid() || typedNumber <= 0 || kind < Tahsil || kind > Mahsup)
            throw VoucherRefusal(QStringLiteral("FİŞ  TARİHİ  VEYA  NUMARASI  GEÇERSİZ  ...."));
        // The typed lines are checked before the lock: other terminals
        // wait only for the writing.
        const CashAccount cash = CashAccount::read(m_company);
        const int side = cashSide(kind, cash);
        refuseIfAny(checkBalance(lines, side));
        CompanyTransaction transaction(m_company);
        takeParameters(transaction);
        // Only the working year and the next one have period slots.
        if (date.year() != m_period.CALISMA_YILI && date.year() != m_period.CALISMA_YILI + 1)
            throw VoucherRefusal(QStringLiteral("TARİH,  Dönem Limiti Dışındadır ...."));

        VoucherRow voucher;
        voucher.HTAR = date;
        voucher.HTARX = m_period.dateText(date);
        voucher.HFIS = freeNumber(m_company, date.year(), date.month(), firstNumberToTry(date, typedNumber, m_period));
        voucher.HTIP1 = kind;
        voucher.HTIP2 = voucherClass(date, voucher.HFIS, m_period);

        Posting posting(m_company, m_period.CALISMA_YILI);
        qint64 key = largestRowKey(m_company);
        int lineNumber = 19;
        TLTotals tl;
        QVector<VoucherRow> rows;
        for (const VoucherLine& line : lines) {
            if (!line.hasAccount())
                continue;
            VoucherRow row = voucher;
            fillRow(row, line);
            row.HKHD = 0;                 // the entry form leaves the VAT mode number at its default
            row.HBELTCKM = row.HBELVNO;
            row.HINC = ++key;
            row.HSIR = ++lineNumber;
            tl.add(row.HMTL, row.HBORC, row.HALCK);
            rows << row;
        }
        const fmt::Money amount = cashAmount(side, tl.debit, tl.credit);
        if (side != 0 && !amount.isZero()) {
            rows << cashLine(voucher, cash, side, amount);
            rows.last().HINC = ++key;
        }
        insertRows(m_company, rows);
        numberTaken(m_company, date.year(), date.month(), voucher.HFIS);
        for (const VoucherRow& row : rows)
            posting.MAS2KAYIT(row);
        posting.write();
        if (alongside)
            alongside(m_company);
        // The number was free: before this save the month had no such voucher.
        commitVoucher(transaction, date.year(), date.month(), voucher.HFIS, {},
                      readVoucher(m_company, date.year(), date.month(), voucher.HFIS), saveUnknown);
        if (voucher.HFIS != typedNumber)
            notice = QStringLiteral("FİŞ KAYIT NO :  ") + QString::number(voucher.HFIS)
                + QStringLiteral(" olarak Kaydedildi ....");
        return voucher.HFIS;
    });
}

StoreResult VoucherStore::saveCorrection(const VoucherId& id, const QVector<VoucherLine>& lines,
                                         const QVector<qint64>& removedKeys)
{
    return attempt(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ...."), [&](QString&) {
        refuseIfAny(refusedLine(lines));
        CompanyTransaction transaction(m_company);
        takeParameters(transaction);
        const CashAccount cash = CashAccount::read(m_company);
        StoredVoucher voucherRead = StoredVoucher::recognise(storedVoucher(m_company, id), cash);
        // As stored before this write, the class taken below included.
        const QVector<VoucherRow> before = voucherRead.rows;
        const QVector<VoucherRow>& stored = voucherRead.rows;
        const int cashIndex = voucherRead.cashIndex;
        const int side = voucherRead.cashSide;
        const int largestLine = voucherRead.largestLine;
        QHash<qint64, int> typed;
        for (int i = 0; i < stored.size(); ++i)
            if (!voucherRead.isCashLine(i))
                typed.insert(stored[i].HINC, i);

        // Every read line and removed key must still name a typed row of
        // this voucher, and each at most once.
        QSet<qint64> kept;
        for (const VoucherLine& line : lines)
            if (line.isRead() && (!typed.contains(line.EINC) || !insertOnce(kept, line.EINC)))
                throw VoucherRefusal(changedMeanwhile);
        QVector<qint64> removed;
        QSet<qint64> removedSet;
        for (qint64 k : removedKeys) {
            if (!typed.contains(k))
                continue;
            if (kept.contains(k))
                throw VoucherRefusal(changedMeanwhile);
            if (insertOnce(removedSet, k))
                removed << k;
        }

        // The rows as they will be stored: the lines with an account, and
        // any typed row the lines neither keep nor remove.
        TLTotals tl = typedTotals(lines);
        bool typedRemain = std::any_of(lines.begin(), lines.end(), [](const VoucherLine& l) { return l.hasAccount(); });
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            if (kept.contains(it.key()) || removedSet.contains(it.key()))
                continue;
            const VoucherRow& r = stored[it.value()];
            tl.add(r.HMTL, r.HBORC, r.HALCK);
            typedRemain = true;
        }
        const fmt::Money amount = cashAmount(side, tl.debit, tl.credit);
        TLTotals check = tl;
        if (cashIndex >= 0 && typedRemain)
            check.addCash(side, amount);
        refuseIfAny(unbalanced(check));

        const QDate date = stored.last().HTAR;
        VoucherRow voucher;
        voucher.HTAR = date;
        voucher.HTARX = m_period.dateText(date);
        voucher.HFIS = id.number;
        voucher.HTIP1 = voucherRead.kind();
        voucher.HTIP2 = voucherClass(date, id.number, m_period);
        // One voucher, one class: the rows kept are stored with it too.
        if (const QStringList keys = takeClass(voucherRead.rows, voucher.HTIP2); !keys.isEmpty())
            m_company.exec(QStringLiteral("Update MASHAR set HTIP2=%1 where HINC In (").arg(voucher.HTIP2)
                           + keys.join(',') + QLatin1Char(')'));

        Posting posting(m_company, m_period.CALISMA_YILI);
        qint64 key = largestRowKey(m_company);
        int lineNumber = largestLine + 1;
        QVector<VoucherRow> inserted;
        QVector<qint64> deleted;
        for (const VoucherLine& line : lines) {
            if (line.isRead()) {
                const VoucherRow& old = stored[typed.value(line.EINC)];
                posting.MAS2IPTAL(old);
                if (line.hasAccount()) {
                    VoucherRow row = old;
                    row.HTAR = voucher.HTAR;
                    row.HTARX = voucher.HTARX;
                    fillRow(row, line);
                    updateRow(m_company, row);
                    posting.MAS2KAYIT(row);
                } else {
                    // Its account is no longer a posting account; it carried no amount.
                    deleted << old.HINC;
                }
            } else if (line.hasAccount()) {
                VoucherRow row = voucher;
                fillRow(row, line);
                row.HINC = ++key;
                row.HSIR = ++lineNumber;
                inserted << row;
            }
        }
        for (qint64 k : removed) {
            posting.MAS2IPTAL(stored[typed.value(k)]);
            deleted << k;
        }

        if (cashIndex >= 0) {
            const VoucherRow& old = stored[cashIndex];
            posting.MAS2IPTAL(old);
            if (!typedRemain) {
                deleted << old.HINC;
            } else if (old.HESREF == cash.PKHESREF) {
                VoucherRow row = old;
                row.HBORC = side == Tahsil ? amount : fmt::Money();
                row.HALCK = side == Tediye ? amount : fmt::Money();
                updateRowAmounts(m_company, row);
                posting.MAS2KAYIT(row);
            } else {
                // The unit's cash account now has another reference: the line
                // moves to it under a new key.
                deleted << old.HINC;
                VoucherRow row = cashLine(voucher, cash, side, amount);
                row.HTIP1 = old.HTIP1;
                row.HBELTIP = Purchase;   // as the update form writes it; without a card it feeds no sums
                row.HINC = ++key;
                inserted << row;
            }
        }
        deleteRows(m_company, deleted);
        insertRows(m_company, inserted);
        for (const VoucherRow& row : inserted)
            posting.MAS2KAYIT(row);
        posting.write();
        const QVector<VoucherRow> written = readVoucher(m_company, id.year, id.month, id.number);
        if (written.isEmpty())
            numberReleased(m_company, id.year, id.month, id.number);
        commitVoucher(transaction, id.year, id.month, id.number, before, written, saveUnknown);
        return id.number;
    });
}

StoreResult VoucherStore::deleteVoucher(const VoucherId& id)
{
    return attempt(QStringLiteral("FİŞ  İPTAL  EDİLEMEDİ  ...."), [&](QString&) {
        CompanyTransaction transaction(m_company);
        takeParameters(transaction);
        const QVector<VoucherRow> stored = storedVoucher(m_company, id);
        QVector<VoucherRow> reversed = stored;
        takeClass(reversed, voucherClass(stored.last().HTAR, id.number, m_period));
        Posting posting(m_company, m_period.CALISMA_YILI);
        QVector<qint64> keys;
        for (const VoucherRow& row : reversed) {
            posting.MAS2IPTAL(row);
            keys << row.HINC;
        }
        deleteRows(m_company, keys);
        numberReleased(m_company, id.year, id.month, id.number);
        posting.write();
        commitVoucher(transaction, id.year, id.month, id.number, stored, {}, deleteUnknown);
        return id.number;
    });
}

QStringList VoucherStore::writeGenerated(const QDate& date, int number, VoucherClass voucherClass,
                                         const QVector<VoucherLine>& lines)
{
    QStringList moves;
    if (!lines.isEmpty())
        for (const MovedVoucher& moved : moveOffGeneratedNumber(m_company, date, number, voucherClass))
            moves << moved.text();
    const bool posts = voucherClass != OpeningVoucher;
    Posting posting(m_company, m_period.CALISMA_YILI);
    QVector<qint64> earlier;
    for (const VoucherRow& row : readVoucher(m_company, date.year(), date.month(), number)) {
        if (row.HTAR != date || row.HTIP2 != voucherClass)
            continue;
        if (posts)
            posting.MAS2IPTAL(row);
        earlier << row.HINC;
    }
    deleteRows(m_company, earlier);

    VoucherRow voucher;
    voucher.HTAR = date;
    voucher.HTARX = m_period.dateText(date);
    voucher.HFIS = number;
    voucher.HTIP1 = Mahsup;
    voucher.HTIP2 = voucherClass;
    // The generated voucher's first row takes the largest key plus two,
    // as the period reset numbers its rows.
    qint64 key = largestRowKey(m_company) + 1;
    int lineNumber = 19;
    QVector<VoucherRow> rows;
    for (const VoucherLine& line : lines) {
        VoucherRow row = voucher;
        fillRow(row, line);
        row.HKHD = 0;
        row.HINC = ++key;
        row.HSIR = ++lineNumber;
        rows << row;
    }
    insertRows(m_company, rows);
    // Rarely written, and their rows without an amount go in bulk.
    forgetNumberRuns(m_company);
    if (posts) {
        for (const VoucherRow& row : rows)
            posting.MAS2KAYIT(row);
        posting.write();
    }
    return moves;
}

StoreResult VoucherStore::replaceGenerated(const QDate& date, int number, VoucherClass voucherClass,
                                           const std::function<QVector<VoucherLine>()>& lines)
{
    return attempt(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ...."), [&](QString& notice) {
        CompanyTransaction transaction(m_company);
        takeParameters(transaction);
        notice = writeGenerated(date, number, voucherClass, lines()).join(CRLF);
        // Rows without an amount post nothing; they go without a reversal.
        m_company.exec(QStringLiteral("Delete from MASHAR where HTIP2>=100 and HBORC=0 and HALCK=0 "));
        transaction.commit();
        return number;
    });
}

StoreResult VoucherStore::deleteGenerated(const QDate& date, int number, VoucherClass voucherClass)
{
    return attempt(QStringLiteral("FİŞ  İPTAL  EDİLEMEDİ  ...."), [&](QString&) {
        CompanyTransaction transaction(m_company);
        takeParameters(transaction);
        writeGenerated(date, number, voucherClass, {});
        transaction.commit();
        return number;
    });
}

} // namespace vardos

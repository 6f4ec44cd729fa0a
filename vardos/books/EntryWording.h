#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace db { class Connection; }

namespace vardos {

// The wording kind of a journal entry (FISTIPBUL), shared by the journal
// and the ledger: opening voucher or closing voucher by the class its rows
// are stored with, never by its number or the working month, else by the
// sides the cash account takes in the voucher. The cash rows and the
// opening and closing vouchers of the whole period are read once, so a
// kind costs no query.
class EntryWording {
public:
    static constexpr int CASH_RECEIPT = 1;
    static constexpr int CASH_PAYMENT = 2;
    static constexpr int JOURNAL_VOUCHER = 3;
    static constexpr int CASH_BOTH_SIDES = 4;
    static constexpr int OPENING = 5;
    static constexpr int CLOSING = 6;

    // Reads the cash rows (any unit) and the vouchers stored as opening or
    // closing vouchers dated from `from` to `to`, both days included.
    EntryWording(db::Connection& company, const QDate& from, const QDate& to, qint64 KASA_REF);

    // The kind of the voucher with this date and number, 1..6.
    int FISTIPBUL(const QDate& date, int voucher) const;

    // "Nolu Mahsup fişi gereğince" and the like.
    static QString wording(int kind);
    // "<nnnnn>  <wording>": the explanation of an entry.
    static QString entryText(int voucher, int kind);

private:
    struct CashSides {
        bool debit = false;
        bool credit = false;
    };
    QHash<QPair<qint64, int>, CashSides> m_cash;
    QHash<QPair<qint64, int>, int> m_generated;   // the class of each opening or closing voucher
};

} // namespace vardos

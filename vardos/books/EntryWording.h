#pragma once

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>

namespace db { class Connection; }

namespace vardos {

// The entry wording kind of the vouchers of a span of days (FISTIPBUL):
// 5 the opening voucher, 6 the closing voucher, 1 a cash receipt, 2 a cash
// payment, 4 cash on both sides, 3 (a journal voucher) without a cash row.
// The cash sides of every voucher are read in one grouped query.
class EntryWording {
public:
    EntryWording(db::Connection& company, const QDate& from, const QDate& to, qint64 KASA_REF, const QDate& DONEM_BASI,
                 const QDate& AY_SONU);

    int FISTIPBUL(const QDate& date, int voucher) const;

    static QString wording(int kind);
    // "<nnnnn>  <wording>": the voucher number as five digits.
    static QString entryText(int voucher, int kind);

private:
    QDate m_opening, m_closing;
    QHash<QPair<QDate, int>, int> m_cashSides; // bit 1 debit, bit 2 credit
};

} // namespace vardos

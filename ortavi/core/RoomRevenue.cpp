/*
 * Loads the stays of one night and, in a single pass, sums fee, payment and balance and splits the
 * payments by class. The class totals and the grid mark both come from paymentClass, so the two
 * can't disagree about a stay.
 */
#include "ortavi/core/RoomRevenue.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace ortavi {

RoomRevenue RoomRevenue::read(db::Connection& connection, const QDate& night)
{
    RoomRevenue r;
    r.rows = connection.select(
        QStringLiteral("Select KBINA,KODA,KAD, KSOYAD,KALBORC,KALALC,KALBAK,KNBABA,KTEL1,KODTIP  from KALAN where KTAR=")
        + db::sqlDate(night) + QStringLiteral(" order by KTAR,KBINA,KODA,KSIRA"));
    const int fee = r.rows.requireColumn(QStringLiteral("KALBORC"));
    const int paid = r.rows.requireColumn(QStringLiteral("KALALC"));
    const int balance = r.rows.requireColumn(QStringLiteral("KALBAK"));
    const int kodtip = r.rows.requireColumn(QStringLiteral("KODTIP"));
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        const fmt::Money amount = r.rows.money(row, paid);
        ++r.count;
        r.fee += r.rows.money(row, fee);
        r.paid += amount;
        r.balance += r.rows.money(row, balance);
        // Each stay lands in exactly one class, so the class counts add up to count and the class
        // amounts to paid. Open can hold money too: 50 paid with KODTIP 4 adds 50 there.
        ClassTotal& c = r.classes[paymentClass(amount, r.rows.integer(row, kodtip))];
        ++c.count;
        c.amount += amount;
    }
    return r;
}

RoomRevenue::PaymentClass RoomRevenue::paymentClass(const fmt::Money& paid, qint64 kodtip)
{
    if (paid.isZero())
        return Open;
    if (kodtip == 3)
        return Bank;
    if (kodtip == 2)
        return Card;
    // Takes in 0, the column's default, so a paid stay whose type was left unset counts as cash.
    if (kodtip < 2)
        return Cash;
    return Open;
}

QString RoomRevenue::KODTIPX(const fmt::Money& paid, qint64 kodtip)
{
    switch (paymentClass(paid, kodtip)) {
    case Cash: return QStringLiteral("N");
    case Card: return QStringLiteral("V");
    case Bank: return QStringLiteral("B");
    default: return {};
    }
}

} // namespace ortavi

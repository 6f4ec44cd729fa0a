#include "vardos/books/EntryWording.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

namespace vardos {

// Every unit counts, as the cash test of a single voucher does. The day
// after the span closes it, so a time of day cannot drop the last day.
EntryWording::EntryWording(db::Connection& company, const QDate& from, const QDate& to, qint64 KASA_REF,
                           const QDate& DONEM_BASI, const QDate& AY_SONU)
    : m_opening(DONEM_BASI), m_closing(AY_SONU)
{
    const db::ResultSet sides = company.select(
        QStringLiteral("Select Date(HTAR), HFIS, Sum(HESREF=%1 and HBORC<>0), Sum(HESREF=%1 and HALCK<>0) from MASHAR "
                       "where HTAR>=%2 and HTAR<%3 group by Date(HTAR), HFIS")
            .arg(QString::number(KASA_REF), db::sqlDate(from), db::sqlDate(to.addDays(1))));
    for (int r = 0; r < sides.rowCount(); ++r) {
        const int bits = (sides.integer(r, 2) > 0 ? 1 : 0) | (sides.integer(r, 3) > 0 ? 2 : 0);
        if (bits != 0)
            m_cashSides.insert({sides.date(r, 0), int(sides.integer(r, 1))}, bits);
    }
}

int EntryWording::FISTIPBUL(const QDate& date, int voucher) const
{
    if (date == m_opening && voucher == 1)
        return 5;
    if (date == m_closing && voucher == 99999)
        return 6;
    switch (m_cashSides.value({date, voucher})) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    default: return 3;
    }
}

QString EntryWording::wording(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Nolu Tahsil fişi gereğince");
    case 2: return QStringLiteral("Nolu Ödeme fişi gereğince");
    case 4: return QStringLiteral("Nolu Yevmiye fişi gereğince");
    case 5: return QStringLiteral("Açılış fişi");
    case 6: return QStringLiteral("Kapanış fişi");
    default: return QStringLiteral("Nolu Mahsup fişi gereğince");
    }
}

QString EntryWording::entryText(int voucher, int kind)
{
    return QStringLiteral("%1  %2").arg(voucher, 5, 10, QLatin1Char('0')).arg(wording(kind));
}

} // namespace vardos

#include "vardos/vouchers/VoucherNumber.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/format/NumberFormat.h"

namespace vardos {

NumberRange numberRange(int day, int kind)
{
    const int base = day * 1000 + kind * 100;
    return {base + 1, base + 99};
}

QString numberText(int number) { return fmt::zeroPadded(number, 5); }

int proposeNumber(db::Connection& company, const QDate& date, int kind)
{
    const NumberRange range = numberRange(date.day(), kind);
    const db::ResultSet rs = company.select(
        QStringLiteral("Select HFIS from MASHAR where  HYIL=%1 and HAY=%2 and HFIS>=%3 and HFIS<=%4 group by HFIS order by HFIS")
            .arg(date.year()).arg(date.month()).arg(range.low).arg(range.high));
    return rs.rowCount() > 0 ? int(rs.integer(rs.rowCount() - 1, 0)) + 1 : range.low;
}

int freeNumber(db::Connection& company, int year, int month, int typed)
{
    for (int n = typed;; ++n) {
        const db::ResultSet rs = company.select(
            QStringLiteral("Select COUNT(*) as HADET from MASHAR where  HYIL=%1 and HAY=%2 and HFIS=%3")
                .arg(year).arg(month).arg(n));
        if (rs.integer(0, 0) == 0)
            return n;
    }
}

} // namespace vardos

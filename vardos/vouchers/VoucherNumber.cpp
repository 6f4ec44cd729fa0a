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
    const qint64 largest = company.select(
        QStringLiteral("Select MAX(HFIS) from MASHAR where  HYIL=%1 and HAY=%2 and HFIS>=%3 and HFIS<=%4")
            .arg(date.year()).arg(date.month()).arg(range.low).arg(range.high)).integer(0, 0);
    return largest > 0 ? int(largest) + 1 : range.low;
}

int freeNumber(db::Connection& company, int year, int month, int typed)
{
    // The used numbers from `typed` upwards in order: the first one missing
    // is free. The first look reads one number, as the typed one is mostly
    // free; a run of taken numbers is then read fifty at a time.
    int batch = 1;
    int n = typed;
    for (;;) {
        const db::ResultSet used = company.select(
            QStringLiteral("Select HFIS from MASHAR where  HYIL=%1 and HAY=%2 and HFIS>=%3 group by HFIS order by HFIS limit %4")
                .arg(year).arg(month).arg(n).arg(batch));
        for (int r = 0; r < used.rowCount(); ++r, ++n)
            if (used.integer(r, 0) != n)
                return n;
        if (used.rowCount() < batch)
            return n;
        batch = 50;
    }
}

} // namespace vardos

/*
 * Builds the three boundary dates of the working period as day, month and year texts, keeps them
 * in the shared state and turns such a text back into a QDate. computePeriodDates takes the
 * working year and the separator from the state, so both must be set before it runs.
 */
#include "vardos/core/PeriodDates.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "vardos/core/MonthTables.h"
#include "vardos/core/ProgramState.h"

#include <algorithm>

namespace vardos {

PeriodDates periodDates(int workingYear, int month, int monthYear, const QString& separator)
{
    const int m = std::clamp(month, 1, 12);
    PeriodDates dates;
    dates.DONEM_BASI = QStringLiteral("01") + separator + QStringLiteral("01") + separator + QString::number(workingYear);
    dates.GIRIS_SINIRI = QStringLiteral("30") + separator + QStringLiteral("06") + separator + QString::number(workingYear + 1);
    // The year is monthYear, not workingYear: month 2 of 2024 with "." gives "29.02.2024".
    dates.AY_SONU = monthDaysText(m, monthYear) + separator + twoDigits(m) + separator + QString::number(monthYear);
    return dates;
}

void computePeriodDates(db::Connection& company, ProgramState& state)
{
    db::Query q(company, QStringLiteral("Select * from PARAM1 order by PRKEY"));
    q.open();
    q.first();
    const PeriodDates dates =
        periodDates(state.CALISMA_YILI, int(q.integer(QStringLiteral("PRSAY"))), int(q.integer(QStringLiteral("PRSYIL"))), state.TARIH_AYRACI);
    state.DONEM_BASI = dates.DONEM_BASI;
    state.AY_SONU = dates.AY_SONU;
    state.GIRIS_SINIRI = dates.GIRIS_SINIRI;
}

QDate periodDate(const QString& text)
{
    // Read at every voucher save: the digits are taken in place.
    int digits[8];
    int n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        // A ninth digit ends the reading before it could be written past the array.
        if (n == 8)
            return {};
        digits[n++] = c.unicode() - '0';
    }
    if (n != 8)
        return {};
    // "30.06.2025" gives day 30, month 6, year 2025; eight digits that form no real date give an
    // invalid QDate.
    return QDate(digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7], digits[2] * 10 + digits[3],
                 digits[0] * 10 + digits[1]);
}

} // namespace vardos

/*
 * Composes a voucher row's explanation and decides which dates count as none.
 */
#include "vardos/core/RowExplanation.h"

namespace vardos {

bool isNoDate(const QDate& date)
{
    return !date.isValid() || date == QDate(1899, 12, 31) || date == QDate(1899, 12, 30);
}

QString movementText(const QDate& documentDate, const QString& documentNo, const QString& text, const QDate& voucherDate)
{
    // Built from the back: the number goes before the text, then the date before both.
    QString result = text;
    const QString number = documentNo.trimmed();
    if (!number.isEmpty())
        result = number + QLatin1Char(' ') + result;
    // Without a voucher date, every real document date is shown.
    if (!isNoDate(documentDate) && documentDate != voucherDate)
        result = documentDate.toString(QStringLiteral("dd.MM.yy")) + QLatin1Char('/') + result;
    return result;
}

} // namespace vardos

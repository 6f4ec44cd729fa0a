/*
 * Spells amounts in Turkish words: TUTAR_YAZIYLA formats the size, splits it at the decimal comma,
 * has RAKAM_YAZI word each part and joins the results between fixed labels.
 */
#include "ortavi/core/AmountWords.h"

#include "platform/format/Money.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/NumberWords.h"

#include <cmath>

namespace ortavi {

QString RAKAM_YAZI(const QString& digits)
{
    if (!digits.isEmpty() && !fmt::allDigits(digits))
        return {};
    if (digits.size() > fmt::numberWordsDigits)
        return digits;
    return fmt::numberWords(digits);
}

QString TUTAR_YAZIYLA(double amount)
{
    // An amount such as -0.004 rounds to zero and gets no "Eksi".
    const QString sign = amount < 0 && fmt::roundDecimal(amount, 2) != 0 ? QStringLiteral("Eksi") : QString();
    const double size = std::fabs(amount);
    // No decimals when both rounded decimals are zero: 12.999 is "13".
    const QString text = fmt::formatFloat(QStringLiteral("############.##"), size);
    const int comma = int(text.indexOf(QLatin1Char(',')));
    const QString lira = (comma < 0 ? text : text.left(comma)).trimmed();
    const QString liraWords = lira.isEmpty() ? QString() : RAKAM_YAZI(lira);
    QString kurusWords;
    if (comma >= 0) {
        // The pattern above drops trailing zeros, so 12.5 gives "12,5"; two fixed decimals give
        // "50", worded as fifty and not five.
        const QString exact = fmt::formatFloat(QStringLiteral("############.00"), size);
        kurusWords = RAKAM_YAZI(exact.mid(exact.indexOf(QLatin1Char(',')) + 1, 2));
    }
    // Whole amounts get "sıfır" here, while below one lira the lira words stay empty.
    if (kurusWords.isEmpty())
        kurusWords = QStringLiteral("sıfır");
    return QStringLiteral("Yalnız= ") + sign + liraWords + QStringLiteral(" YTL= ") + kurusWords
        + QStringLiteral(" YeniKuruş");
}

} // namespace ortavi

/*
 * Chooses a number mask from a field name and a variant, splitting names such as KDB12 into stem
 * and number so that one test covers a whole series.
 */
#include "vardos/books/BookFormats.h"

#include <QRegularExpression>

namespace vardos {

QString bookFormat(const QString& field, int variant)
{
    // A name that is not letters followed by digits stays whole and gets number 0, which fails the
    // range tests below.
    static const QRegularExpression numbered(QStringLiteral("^([A-Z]+?)(\\d+)$"));
    const QString name = field.toUpper();
    const QRegularExpressionMatch m = numbered.match(name);
    const QString stem = m.hasMatch() ? m.captured(1) : name;
    const int number = m.hasMatch() ? m.captured(2).toInt() : 0;
    const bool narrow = variant == 2 || variant == 3;

    if ((stem == QLatin1String("RH") || stem == QLatin1String("KM")) && number >= 11 && number <= 13)
        return QStringLiteral("######");
    if (name == QLatin1String("RBORC") || name == QLatin1String("RALCK"))
        return variant == 1 ? QStringLiteral("###,###.#0") : QStringLiteral("###,###.##");
    if (name == QLatin1String("RBBAK") || name == QLatin1String("RABAK"))
        return QStringLiteral("###,###.##");
    if (name == QLatin1String("KBORC") || name == QLatin1String("KALCK") || name == QLatin1String("KGBORC")
        || name == QLatin1String("KGALCK") || name == QLatin1String("KBAK"))
        return QStringLiteral("###,##0.00");
    if (stem == QLatin1String("KDB") && number >= 1 && number <= 16) {
        if (!narrow)
            return QStringLiteral("###,###.##");
        // In variants 2 and 3, KDB2 gets a mask, while KDB4 to KDB16 get none and show their value
        // as it is.
        return number <= 3 ? QStringLiteral("###,##0.00") : QString();
    }
    if (stem == QLatin1String("KIN") && number >= 1 && number <= 10)
        return narrow ? QStringLiteral("######") : QStringLiteral("#######");
    return {};
}

} // namespace vardos

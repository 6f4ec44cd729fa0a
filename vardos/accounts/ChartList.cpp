/*
 * Builds the indented key text of an account list and the two queries that read its rows from
 * MASTER1. Both queries share one select, which drops rows with an empty MAD and keeps M1KEY
 * between two bounds; each then adds its own filter and sort order. The SQL is only returned as
 * text, so running it is left to the caller.
 */
#include "vardos/accounts/ChartList.h"

#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"

namespace vardos {

QString chartDisplayKey(ChartListMode mode, const QString& level, int m11, int m12, int m13)
{
    const QString m = fmt::zeroPadded(m11, 3), a = fmt::zeroPadded(m12, 5), b = fmt::zeroPadded(m13, 6);
    const QString full = m + QLatin1Char('.') + a + QLatin1Char('.') + b;
    if (mode == ChartListMode::Counterparties)
        return QString(3, QLatin1Char(' ')) + full;
    if (level == QLatin1String("K"))
        return QString(5, QLatin1Char(' ')) + m;
    if (level == QLatin1String("M"))
        return QString(9, QLatin1Char(' ')) + m + QLatin1Char('.') + a;
    // With m 120, a 1 and b 1200 the full key 120.00001.001200 ends in 00 and shows as
    // 120.00001.0012; with b 1234 all six digits stay.
    if (level == QLatin1String("N"))
        return QString(9, QLatin1Char(' ')) + (b.endsWith(QLatin1String("00")) ? full.left(full.size() - 2) : full);
    return QString(14, QLatin1Char(' ')) + full;
}

namespace {

QString chartSelect(const QString& condition, const QString& from, const QString& to)
{
    return QStringLiteral("Select MREF,M11,M12,M13,M1KEY,MAD,MAE,MTIP,MTIP9,  MBAREF,MBAKOD,MVERNO,MADR1,MADR2,MILCE,"
                          "MILI from MASTER1  where MAD<>\"\"")
           + condition + QStringLiteral(" and M1KEY>=") + db::sqlText(from) + QStringLiteral(" and M1KEY<=")
           + db::sqlText(to);
}

} // namespace

QString chartListSql(const QString& unit, const QString& from, const QString& to, int listType)
{
    return chartSelect(QStringLiteral(" and M11>50"), unit + QLatin1Char('.') + from, unit + QLatin1Char('.') + to)
           + (listType == 3 ? QStringLiteral(" Order By MAD") : QStringLiteral(" order By M1KEY"));
}

QString counterpartyListSql(const QString& from, const QString& to, int listType)
{
    static const char* const orders[] = {" order By MBAKOD", " order By MVERNO", " order By M1KEY", " order By MAD"};
    // Clamping comes before the index: type 0 sorts by MBAKOD and type 9 by MAD.
    return chartSelect(QStringLiteral(" and MBAREF>0"), QStringLiteral("TL.") + from, QStringLiteral("TL.") + to)
           + QString::fromLatin1(orders[std::clamp(listType, 1, 4) - 1]);
}

} // namespace vardos

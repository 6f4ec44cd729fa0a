/*
 * Converts one saved voucher row into the named values of a work-table line. Values from the row
 * come first, then those of the account and the counterparty card where the look-ups find them,
 * and finally each G value is copied under its E name.
 */
#include "vardos/vouchers/VoucherReading.h"

#include "vardos/vouchers/LineLookUp.h"
#include "vardos/vouchers/VoucherRow.h"

namespace vardos {

// An invalid date formats to an empty text, so it gives the same result as the two placeholder
// dates.
QString savedDocumentDate(const VoucherRow& row)
{
    const QString date = row.HBELTAR.toString(QStringLiteral("dd.MM.yyyy"));
    return date == QLatin1String("31.12.1899") || date == QLatin1String("30.12.1899") ? QString() : date;
}

QVariantHash readLine(db::Connection& company, const VoucherRow& row)
{
    QVariantHash g{{QStringLiteral("GSIR"), row.HSIR},
                   {QStringLiteral("GMTL"), row.HMTL},
                   {QStringLiteral("GM11"), row.HM11},
                   {QStringLiteral("GM12"), row.HM12},
                   {QStringLiteral("GM13"), row.HM13},
                   {QStringLiteral("GHESREF"), row.HESREF},
                   {QStringLiteral("GINC"), row.HINC},
                   {QStringLiteral("GAC"), row.HAC},
                   {QStringLiteral("GTUT"), row.HTUT.toDouble()},
                   {QStringLiteral("GMAT"), row.HMAT.toDouble()},
                   {QStringLiteral("GKDVT"), row.HKDVT.toDouble()},
                   {QStringLiteral("GKOR"), row.HKOR},
                   {QStringLiteral("GKHD"), row.HKHD},
                   {QStringLiteral("GKHDX"), row.HKHDX},
                   {QStringLiteral("GBELREF"), row.HBELREF},
                   {QStringLiteral("GBELTARX"), savedDocumentDate(row)},
                   {QStringLiteral("GBELNO"), row.HBELNO},
                   {QStringLiteral("GHVY"), 0}};
    // A zero amount leaves its key out of the hash altogether, and its E twin with it.
    if (!row.HBORC.isZero())
        g.insert(QStringLiteral("GBORC"), row.HBORC.toDouble());
    if (!row.HALCK.isZero())
        g.insert(QStringLiteral("GALCK"), row.HALCK.toDouble());
    // A found account raises GHVY from the 0 set above to 1; otherwise the line keeps its
    // reference but has no account code or name.
    if (const std::optional<FoundAccount> account = HESAPOKU_REF(company, row.HESREF)) {
        g.insert(QStringLiteral("GHESKOD"), account->GHESKOD);
        g.insert(QStringLiteral("GHESAD"), account->GHESAD);
        g.insert(QStringLiteral("GHVY"), 1);
        g.insert(account->link.lineValues());
    }
    if (row.HBELREF > 0) {
        if (const std::optional<FoundCounterparty> card = counterpartyByRef(company, row.HBELREF)) {
            g.insert(QStringLiteral("GBELKOD"), card->GBELKOD);
            g.insert(QStringLiteral("GBELHKOD"), card->GBELHKOD);
            g.insert(QStringLiteral("GBELAD"), card->GBELAD);
            g.insert(QStringLiteral("GBELTIP"), row.HBELTIP);
            g.insert(QStringLiteral("GBELVNO"), row.HBELVNO);
        }
    }
    // The twins go into a copy because inserting into the hash being iterated would invalidate the
    // iterator. GSIR becomes ESIR, for example.
    QVariantHash line = g;
    for (auto it = g.cbegin(); it != g.cend(); ++it)
        line.insert(QLatin1Char('E') + it.key().mid(1), it.value());
    // Has to follow the loop, which has just copied GHVY into EHVY and may have left 0 there.
    line.insert(QStringLiteral("EHVY"), 1);
    return line;
}

} // namespace vardos

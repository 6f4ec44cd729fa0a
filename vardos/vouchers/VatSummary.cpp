/*
 * Sums the VAT of the lines in a work table and turns a sum into the values of a new voucher line.
 * build reads the work table on the list connection and also counts which sides the lines use;
 * line needs those counts and looks the account up on the company connection.
 */
#include "vardos/vouchers/VatSummary.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/vouchers/LineLookUp.h"

namespace vardos {

// Only lines with a VAT base (GMAT not 0) take part, in the counts as well as in the groups. One
// account used with two rates gives two groups.
VatSummary VatSummary::build(db::Connection& list, const QString& workTable)
{
    VatSummary s;
    const auto count = [&](const char* side) {
        return int(list.select(QStringLiteral("Select Count(*) as TADT from ") + workTable + QStringLiteral(" where GMAT<>0 and ")
                               + QLatin1String(side) + QStringLiteral("<>0"))
                       .integer(0, 0));
    };
    s.creditLines = count("GALCK");
    s.debitLines = count("GBORC");
    const db::ResultSet rs = list.select(
        QStringLiteral("Select GKOR,GKARHESKOD,GKARHESREF,GKARHESAD,  Sum(GKDVT) as TOPKDV, Sum(GMAT) as TOPMAT from ")
        + workTable + QStringLiteral(" where GMAT<>0  Group by GKOR,GKARHESKOD,GKARHESREF  order by GKOR,GKARHESKOD"));
    // The fields are filled by column position: 4 is the VAT sum, 2 the account reference. mid(3,
    // 16) drops the leading "TL.", so TL.191.00001.000001 becomes 191.00001.000001.
    for (int r = 0; r < rs.rowCount(); ++r)
        s.groups << VatGroup{rs.real(r, 0), rs.money(r, 4), rs.integer(r, 2), rs.text(r, 1).mid(3, 16), rs.text(r, 3)};
    return s;
}

QVariantHash VatSummary::line(db::Connection& company, const VatGroup& group) const
{
    const std::optional<FoundAccount> account = HESAPOKU_REF(company, group.accountRef);
    // The code is cut at fixed places: 191.00001.000001 gives 191, 1 and 1.
    QVariantHash v{{QStringLiteral("GMTL"), QStringLiteral("TL")},
                   {QStringLiteral("GM11"), group.code.mid(0, 3).toInt()},
                   {QStringLiteral("GM12"), group.code.mid(4, 5).toInt()},
                   {QStringLiteral("GM13"), group.code.mid(10, 6).toInt()},
                   {QStringLiteral("GHESKOD"), QStringLiteral("TL.") + group.code},
                   {QStringLiteral("GHESREF"), group.accountRef},
                   {QStringLiteral("GHESAD"), group.accountName},
                   {QStringLiteral("GAC"), account ? account->GHESAD : QString()},
                   {QStringLiteral("GHVY"), account ? 1 : 0}};
    if (creditLines > 0) {
        v.insert(QStringLiteral("GALCK"), group.total.toDouble());
        v.insert(QStringLiteral("GBORC"), 0.0);
    }
    // Runs after the credit block and overwrites its two values, which is how debit wins when both
    // sides occur.
    if (debitLines > 0) {
        v.insert(QStringLiteral("GBORC"), group.total.toDouble());
        v.insert(QStringLiteral("GALCK"), 0.0);
    }
    return v;
}

} // namespace vardos

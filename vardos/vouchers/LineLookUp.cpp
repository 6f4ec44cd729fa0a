/*
 * Finds accounts and counterparty cards in MASTER1 and returns them as plain values, with an empty
 * optional when nothing matches. Account look-ups share one column list and one row reader, which
 * also follows the account's VAT reference with a second query. Card look-ups share a query of
 * their own that returns a single row.
 */
#include "vardos/vouchers/LineLookUp.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"

namespace vardos {

namespace {

// The readers below take these columns by position, so a column added or moved here shifts their
// indexes.
const QString accountColumns =
    QStringLiteral("Select MREF,MTL,M11,M12,M13,M1KEY,MAD,DEVB,DEVA,MKARMREF,MKARVY,MKARKOR from MASTER1 where ");

// The result is joined to further tests with "and", so it must stay a plain chain of "and"
// conditions or be put in brackets.
QString scopeTest(LookUpScope scope)
{
    return scope == LookUpScope::PostingAccounts ? QStringLiteral("M11>50 and MTIP9=30") : QStringLiteral("MTIP9=30");
}

// The VAT account of a link: a posting account of any unit.
VatLink vatLink(db::Connection& company, const QString& unit, qint64 vatRef, double rate, int kind)
{
    VatLink link;
    // Only "TL" accounts that name a VAT account have a link; for the rest the link stays empty,
    // reference 0 included.
    if (unit != QLatin1String("TL") || vatRef <= 0)
        return link;
    // Stored before the query, so that the reference survives when no posting account matches it.
    // The code stays empty then, and accountFound() is false.
    link.GKARHESREF = vatRef;
    const db::ResultSet rs = company.select(accountColumns + QStringLiteral("M11>50 and MTIP9=30 and MREF=")
                                            + QString::number(vatRef));
    if (rs.rowCount() == 0)
        return link;
    link.GKARMTL = unit;
    link.GKARM11 = int(rs.integer(0, 2));
    link.GKARM12 = int(rs.integer(0, 3));
    link.GKARM13 = int(rs.integer(0, 4));
    link.GKARHESKOD = rs.text(0, 5);
    link.GKARHESAD = rs.text(0, 6);
    link.GKARKOR = rate;
    link.GKARVY = kind;
    return link;
}

// The first row of an account query (accountColumns) as found.
FoundAccount foundAccount(db::Connection& company, const db::ResultSet& rs)
{
    // Reads row 0 unchecked: callers test for an empty result first.
    FoundAccount a;
    a.GHESREF = rs.integer(0, 0);
    a.GHESKOD = rs.text(0, 5);
    a.GHESAD = rs.text(0, 6);
    a.DEVB = rs.money(0, 7);
    a.DEVA = rs.money(0, 8);
    // The rate is column 11 and the kind column 10, the reverse of the argument order.
    a.link = vatLink(company, rs.text(0, 1), rs.integer(0, 9), rs.real(0, 11), int(rs.integer(0, 10)));
    return a;
}

} // namespace

QVariantHash VatLink::lineValues() const
{
    // The kind goes out under two names, GKARHESVY and GKARVY, with the same value.
    QVariantHash v{{QStringLiteral("GKARHESREF"), GKARHESREF}, {QStringLiteral("GKARMTL"), GKARMTL},
                   {QStringLiteral("GKARM11"), GKARM11},       {QStringLiteral("GKARM12"), GKARM12},
                   {QStringLiteral("GKARM13"), GKARM13},       {QStringLiteral("GKARHESKOD"), GKARHESKOD},
                   {QStringLiteral("GKARHESAD"), GKARHESAD},   {QStringLiteral("GKARKOR"), GKARKOR},
                   {QStringLiteral("GKARHESVY"), GKARVY},      {QStringLiteral("GKARVY"), GKARVY}};
    // Without a VAT account the GKOR entry is left out altogether, not sent as 0.
    if (accountFound())
        v.insert(QStringLiteral("GKOR"), GKARKOR);
    return v;
}

QString LineCode::key() const { return accountKey(unit, m11, m12, m13); }

// Unit and whole key must both match; a main code alone does not find the accounts below it.
std::optional<FoundAccount> HESAPOKU(db::Connection& company, const LineCode& code, LookUpScope scope)
{
    const db::ResultSet rs = company.select(accountColumns + scopeTest(scope) + QStringLiteral(" and MTL=")
                                            + db::sqlText(code.unit) + QStringLiteral(" and M1KEY=")
                                            + db::sqlText(code.key()));
    if (rs.rowCount() == 0)
        return std::nullopt;
    FoundAccount a = foundAccount(company, rs);
    // The code handed back is the key built from the parts asked for, in place of the column's
    // text.
    a.GHESKOD = code.key();
    return a;
}

std::optional<FoundAccount> HESAPOKU_REF(db::Connection& company, qint64 reference)
{
    const db::ResultSet rs = company.select(accountColumns + scopeTest(LookUpScope::PostingAccounts)
                                            + QStringLiteral(" and MREF=") + QString::number(reference));
    if (rs.rowCount() == 0)
        return std::nullopt;
    return foundAccount(company, rs);
}

// Stays within the unit of the given code. The keys are compared as text, which agrees with number
// order as long as the parts fit their zero padding: "TL.600.00002.000001" comes before
// "TL.600.00010.000001".
std::optional<LineCode> nextAccount(db::Connection& company, const LineCode& code)
{
    const LookUpScope scope = LookUpScope::PostingAccounts;
    // The found account itself is not used; this only tells an unknown code, which gives nothing,
    // from the last account, which gives itself.
    if (!HESAPOKU(company, code, scope))
        return std::nullopt;
    const db::ResultSet rs = company.select(accountColumns + scopeTest(scope) + QStringLiteral(" and MTL=")
                                            + db::sqlText(code.unit) + QStringLiteral(" and M1KEY>")
                                            + db::sqlText(code.key()) + QStringLiteral(" order By M1KEY limit 1"));
    if (rs.rowCount() == 0)
        return code;
    return LineCode{rs.text(0, 1), int(rs.integer(0, 2)), int(rs.integer(0, 3)), int(rs.integer(0, 4))};
}

namespace {

const QString cards = QStringLiteral("Select MBAKOD,M1KEY,MBAREF,MAD,MVERNO from MASTER1 where MBAREF>0 and ");

// The test is put into the statement as it stands, so callers must escape any text in it. If
// several cards match, the lowest MBAKOD wins.
std::optional<FoundCounterparty> firstCard(db::Connection& company, const QString& test)
{
    const db::ResultSet rs = company.select(cards + test + QStringLiteral(" order By MBAKOD limit 1"));
    if (rs.rowCount() == 0)
        return std::nullopt;
    // The struct's fields follow another order than the query's columns: the reference is column 2
    // but comes last here.
    return FoundCounterparty{rs.text(0, 0), rs.text(0, 1), rs.text(0, 3), rs.text(0, 4), rs.integer(0, 2)};
}

} // namespace

std::optional<FoundCounterparty> HESAPOKU_BS(db::Connection& company, const QString& code)
{
    // Each column is tried only when the one before found nothing, so a text that is one card's
    // MBAKOD and another's MVERNO gives the first card.
    for (const char* column : {"MBAKOD", "MVERNO", "M1KEY"})
        if (auto card = firstCard(company, QLatin1String(column) + '=' + db::sqlText(code)))
            return card;
    return std::nullopt;
}

// The reference is a number, so it needs no escaping.
std::optional<FoundCounterparty> counterpartyByRef(db::Connection& company, qint64 reference)
{
    return firstCard(company, QStringLiteral("MBAREF=") + QString::number(reference));
}

} // namespace vardos

/*
 * Builds the opening and closing vouchers of the working year from the stored account figures and
 * hands them to the voucher store, or has the store delete them. ACILIS() and KAPANIS() differ in
 * the date, number, class and line maker they pass to create(), which runs that maker inside the
 * store's callback and totals its lines. Both makers start from accounts(), so they share one
 * choice of accounts and one order, by M1KEY.
 */
#include "vardos/periodend/OpeningClosing.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/AccountRows.h"

#include <QHash>

namespace vardos {

OpeningClosing::OpeningClosing(db::Connection& company, PostingPeriod period)
    : m_company(company), m_period(std::move(period))
{
}

QVector<OpeningClosing::Account> OpeningClosing::accounts()
{
    // The columns are read by position below, so DEVB and DEVA must stay at places 8 and 9 of this
    // list.
    const db::ResultSet rs = m_company.select(QStringLiteral(
        "Select MREF,MTL,M11,M12,M13,M1KEY,MTIP,MAD,DEVB, DEVA from MASTER1  where MTL=\"TL\" and MTIP9=30 and M11>50 "
        "order by M1KEY"));
    QVector<Account> out;
    out.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        Account a;
        VoucherLine& l = a.line;
        l.GHESREF = rs.integer(r, 0);
        l.GMTL = rs.text(r, 1);
        l.GM11 = int(rs.integer(r, 2));
        l.GM12 = int(rs.integer(r, 3));
        l.GM13 = int(rs.integer(r, 4));
        l.GHESKOD = accountKey(l.GMTL, l.GM11, l.GM12, l.GM13);
        l.GHVY = 1;
        a.DEVB = rs.money(r, 8);
        a.DEVA = rs.money(r, 9);
        out << a;
    }
    return out;
}

// Both amounts as they are, not netted.
QVector<VoucherLine> OpeningClosing::openingLines(bool* hasAccounts)
{
    const QVector<Account> all = accounts();
    // Lets the caller tell a company without such accounts from one whose accounts have no
    // amounts, as both give no lines.
    if (hasAccounts)
        *hasAccounts = !all.isEmpty();
    QVector<VoucherLine> lines;
    for (const Account& a : all) {
        if (a.DEVB.isZero() && a.DEVA.isZero())
            continue;
        VoucherLine l = a.line;
        // For the working year 2025 the text is "2024 Yılından Devir".
        l.GAC = QString::number(m_period.CALISMA_YILI - 1) + QStringLiteral(" Yılından Devir");
        l.GBORC = a.DEVB;
        l.GALCK = a.DEVA;
        lines << l;
    }
    return lines;
}

// The opening slot and the twelve months; the months of the next year stay out.
QVector<VoucherLine> OpeningClosing::closingLines(bool* hasAccounts)
{
    const QVector<Account> all = accounts();
    if (hasAccounts)
        *hasAccounts = !all.isEmpty();
    const db::ResultSet sums = m_company.select(QStringLiteral(
        "Select M2REF, SUM(MBORC) as TBORC, SUM(MALCK) as TALCK  from MASTER2  where M2SIR>=0 and M2SIR<=12 group by M2REF"));
    QHash<qint64, std::pair<fmt::Money, fmt::Money>> balances;
    for (int r = 0; r < sums.rowCount(); ++r)
        balances.insert(sums.integer(r, 0), {sums.money(r, 1), sums.money(r, 2)});
    QVector<VoucherLine> lines;
    for (const Account& a : all) {
        // An account with no summed rows gets 0 and 0 from value(), and so drops out as balanced.
        const auto [debit, credit] = balances.value(a.line.GHESREF);
        if (debit == credit)
            continue;
        // The difference goes on the opposite side, which brings the account to zero: debit 500
        // and credit 300 give a credit line of 200.
        VoucherLine l = a.line;
        l.GAC = QString::number(m_period.CALISMA_YILI) + QStringLiteral(" Yılı Kapanış Maddesi");
        (debit > credit ? l.GALCK : l.GBORC) = debit > credit ? debit - credit : credit - debit;
        lines << l;
    }
    return lines;
}

GeneratedVoucher OpeningClosing::create(const QDate& date, int number, VoucherClass voucherClass, MakeLines makeLines)
{
    GeneratedVoucher g;
    g.stored = VoucherStore(m_company, m_period).replaceGenerated(date, number, voucherClass, [&] {
        // Started afresh on each call, so the totals do not pile up if the store calls again;
        // stored is assigned after the store returns and is not lost here.
        g = GeneratedVoucher{};
        const QVector<VoucherLine> lines = (this->*makeLines)(&g.hasAccounts);
        for (const VoucherLine& l : lines) {
            g.debit += l.GBORC;
            g.credit += l.GALCK;
        }
        return lines;
    });
    return g;
}

GeneratedVoucher OpeningClosing::ACILIS()
{
    return create(openingDate(), OPENING_NUMBER, OpeningVoucher, &OpeningClosing::openingLines);
}

GeneratedVoucher OpeningClosing::KAPANIS()
{
    return create(closingDate(), CLOSING_NUMBER, ClosingVoucher, &OpeningClosing::closingLines);
}

StoreResult OpeningClosing::FISSIL(int action)
{
    VoucherStore store(m_company, m_period);
    // An action other than 3 removes the closing voucher.
    return action == 3 ? store.deleteGenerated(openingDate(), OPENING_NUMBER, OpeningVoucher)
                       : store.deleteGenerated(closingDate(), CLOSING_NUMBER, ClosingVoucher);
}

} // namespace vardos

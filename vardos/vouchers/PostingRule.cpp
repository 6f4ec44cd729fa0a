/*
 * Classifies a voucher by its date and number and picks the slot its row feeds. A PostingPeriod is
 * filled first, from the program state or from a bare year; voucherClass compares a voucher with
 * it, and periodSlot or rebuildSlot turns the class into a slot. The database is read in one
 * place, the current() overload that takes a connection.
 */
#include "vardos/vouchers/PostingRule.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/PeriodDates.h"
#include "vardos/core/ProgramState.h"
#include "vardos/vouchers/DocumentClass.h"

#include <algorithm>

namespace vardos {

QString voucherDateText(const QDate& date, const QString& separator)
{
    return twoDigits(date.day()) + separator + twoDigits(date.month()) + separator + QString::number(date.year());
}

QString PostingPeriod::dateText(const QDate& date) const { return voucherDateText(date, TARIH_AYRACI); }

PostingPeriod PostingPeriod::current(db::Connection& company, const ProgramState& s)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select PRBYIL from PARAM1 Order By PRKEY"));
    // Without a PARAM1 row the working year stands in for the start year, so takePeriodStart moves
    // nothing.
    return current(s, rs.rowCount() > 0 ? int(rs.integer(0, 0)) : s.CALISMA_YILI);
}

int slotYear(int workingYear, int PRBYIL) { return std::max(workingYear, PRBYIL); }

void PostingPeriod::takePeriodStart(int periodStartYear)
{
    PRBYIL = periodStartYear;
    // Working year 2024 with start year 2025 becomes 2025, beginning on 1 January 2025; with start
    // year 2023 only PRBYIL changes.
    const int year = slotYear(CALISMA_YILI, PRBYIL);
    if (year == CALISMA_YILI)
        return;
    // The year is set first because openingDate() reads it.
    CALISMA_YILI = year;
    DONEM_BASI = openingDate();
}

PostingPeriod PostingPeriod::current(const ProgramState& s, int PRBYIL)
{
    PostingPeriod p;
    p.CALISMA_YILI = s.CALISMA_YILI;
    p.TARIH_AYRACI = s.TARIH_AYRACI;
    p.DONEM_BASI = periodDate(s.DONEM_BASI);
    p.takePeriodStart(PRBYIL);
    return p;
}

PostingPeriod PostingPeriod::ofYear(int year)
{
    PostingPeriod p;
    p.CALISMA_YILI = year;
    p.PRBYIL = year;
    p.DONEM_BASI = p.openingDate();
    return p;
}

VoucherClass voucherClass(const QDate& date, int number, const PostingPeriod& period)
{
    // For 2024, number 1 opens on 1 January 2024 and on 1 January 2025; on 2 January it is an
    // ordinary voucher.
    if (number == OPENING_NUMBER && (date == period.DONEM_BASI || date == period.nextOpeningDate()))
        return OpeningVoucher;
    if (number == CLOSING_NUMBER && date == period.closingDate())
        return ClosingVoucher;
    return OrdinaryVoucher;
}

int firstNumberToTry(const QDate& date, int typed, const PostingPeriod& period)
{
    const QDate kept = period.nextOpeningDate();
    // The whole month counts, not just its first day: for 2024, a 1 typed for 17 January 2025
    // becomes 2.
    if (typed == OPENING_NUMBER && date.year() == kept.year() && date.month() == kept.month())
        return OPENING_NUMBER + 1;
    return typed;
}

int periodSlot(int year, int month, int voucherClass, int workingYear)
{
    // The class decides before the month does, or an opening voucher would land in slot 1 or 13.
    if (voucherClass == OpeningVoucher)
        return year == workingYear ? 0 : NO_SLOT;
    if (voucherClass == ClosingVoucher)
        return CLOSING_SLOT;
    if (year == workingYear)
        return month;
    return year == workingYear + 1 ? month + 12 : NO_SLOT;
}

int rebuildSlot(int year, int month, VoucherClass voucherClass, int workingYear)
{
    if (voucherClass != OrdinaryVoucher)
        return NO_SLOT;
    const int slot = periodSlot(year, month, voucherClass, workingYear);
    // September of the next year gives 21, which is skipped here, while posting refuses it.
    return slot > LAST_SLOT ? NO_SLOT : slot;
}

QDate slotFirstDay(int slot, int workingYear)
{
    // Counted from 2024, slot 15 is 1 March 2025. Slot 0 has no month and would give an invalid
    // date.
    return slot > 12 ? QDate(workingYear + 1, slot - 12, 1) : QDate(workingYear, slot, 1);
}

SalesPurchase salesPurchase(qint64 counterpartyRef, int documentClass, fmt::Money debit, fmt::Money credit)
{
    SalesPurchase sp;
    if (counterpartyRef <= 0)
        return sp;
    // The side doesn't matter: a sale with debit 0 and credit 250 counts as 250.
    if (documentClass == Sale)
        sp.sales = debit + credit;
    else if (documentClass == Purchase)
        sp.purchases = debit + credit;
    return sp;
}

} // namespace vardos

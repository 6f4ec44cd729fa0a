/*
 * Sums a month's voucher rows per date and number and writes them as display rows into a list
 * table. FISPENAC reads through monthVouchers from the company connection, then clears and fills
 * the table through the list connection, with listRow building each voucher and total statement.
 * The running debit and credit sums feed the closing total row. monthItems is separate and just
 * builds the month choices from the working period.
 */
#include "vardos/vouchers/MonthVoucherList.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/UZEVRA.h"
#include "vardos/vouchers/VoucherHeader.h"

namespace vardos {

namespace {

const QString unbalancedMark = QStringLiteral(" ??");

QString mark(fmt::Money debit, fmt::Money credit) { return NCEV(debit) != NCEV(credit) ? unbalancedMark : QString(); }

// One list row: FKNO, FSIR, FSNO, FACX1, FACX2, FACX3 and the amounts, in the
// shape of the form.
QString listRow(const QString& table, MonthListShape shape, int n, int kind, int number, const QString& label,
                const QString& date, fmt::Money debit, fmt::Money credit)
{
    const bool update = shape == MonthListShape::UpdateForm;
    QString columns = QStringLiteral("FKNO,FSIR,FSNO,FACX1,FACX2,FACX3");
    QStringList values{QString::number(n), QString::number(kind), QString::number(number),
                       db::sqlText(update ? label : date), db::sqlText(update ? date : QString()),
                       db::sqlText(mark(debit, credit))};
    // The update form's zero amounts are left out of the statement instead of being written as 0.
    // Each column added here needs its value appended in the same step, because the two lists are
    // matched by position.
    if (!update || !debit.isZero()) {
        columns += QStringLiteral(",FBORC");
        values << db::sqlMoney(debit);
    }
    if (!update || !credit.isZero()) {
        columns += QStringLiteral(",FALCK");
        values << db::sqlMoney(credit);
    }
    return QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + columns + QStringLiteral(") values (")
        + values.join(',') + ')';
}

} // namespace

QVector<MonthVoucher> monthVouchers(db::Connection& company, int year, int month)
{
    // The result is read by column position below, so the order date, number, debit, credit must
    // stay in step with the MonthVoucher fields.
    const db::ResultSet rs = company.select(
        QStringLiteral("Select HTAR, HFIS, Sum(HBORC) as HTBRC, Sum(HALCK) as HTALC from MASHAR  where HMTL=\"TL\" and HAY=")
        + QString::number(month) + QStringLiteral(" and HYIL=") + QString::number(year)
        + QStringLiteral(" group by HTAR,HFIS  Order by HTAR,HFIS"));
    QVector<MonthVoucher> vouchers;
    for (int r = 0; r < rs.rowCount(); ++r)
        vouchers << MonthVoucher{rs.date(r, 0), int(rs.integer(r, 1)), rs.money(r, 2), rs.money(r, 3)};
    return vouchers;
}

int FISPENAC(db::Connection& company, db::Connection& list, const QString& ek, int year, int month, MonthListShape shape)
{
    const QVector<MonthVoucher> vouchers = monthVouchers(company, year, month);
    // Leaving before the Delete is what keeps the earlier list when the month has no vouchers.
    if (vouchers.isEmpty())
        return 0;
    const QString table = QStringLiteral("GECFLIS") + ek;
    list.exec(QStringLiteral("Delete from ") + table);
    fmt::Money debit, credit;
    int n = 0;
    for (const MonthVoucher& v : vouchers) {
        // The counter is raised before use, so FKNO starts at 1 and runs on through the blank and
        // total rows: three vouchers take 1 to 3, the blank row 4 and the total 5.
        list.exec(listRow(table, shape, ++n, 0, v.number, {}, v.date.toString(QStringLiteral("dd.MM.yyyy")), v.debit,
                          v.credit));
        debit += v.debit;
        credit += v.credit;
    }
    if (vouchers.size() > 1) {
        list.exec(QStringLiteral("Insert Into ") + table + QStringLiteral(" (FKNO) values (") + QString::number(++n) + ')');
        const bool update = shape == MonthListShape::UpdateForm;
        // Both captions are passed because listRow puts the label into FACX1 for the update form
        // but the date argument there for the copy panel, which never shows the label.
        list.exec(listRow(table, shape, ++n, update ? 60 : 0, 0,
                          QStringLiteral("                         T O P L A M  :"),
                          update ? QString() : QStringLiteral("Toplam :"), debit, credit));
    }
    // Counts vouchers only; the blank and total rows are not included.
    return int(vouchers.size());
}

QStringList monthItems(const WorkingMonth& month)
{
    const int n = month.PRSAY + (month.PRSYIL == month.PRBYIL + 1 ? 12 : 0);
    QStringList items;
    for (int i = 0; i < n; ++i) {
        // Months past 12 wrap into the next year. From 04.2020 with PRSAY 3 and PRSYIL 2021 there
        // are 3 + 12 = 15 items; the last has m = 18 and becomes 06.2021. One subtraction is
        // enough up to m = 24.
        const int m = month.PRBAY + i;
        items << QStringLiteral("%1.%2").arg(m > 12 ? m - 12 : m, 2, 10, QChar('0')).arg(month.PRBYIL + (m > 12 ? 1 : 0));
    }
    return items;
}

} // namespace vardos

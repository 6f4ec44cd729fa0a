/*
 * Builds the data that benchmarks run on. The year filler first creates the accounts, then counts
 * the rows, then hands the bulk insert a callback that makes one row per call. That callback
 * carries the current voucher, its date and its running balance from call to call, so rows must be
 * requested once each and in ascending order. The import listing is independent of it.
 */
#include "bench/GeneratedYear.h"

#include "platform/db/LoadRows.h"
#include "vardos/core/AccountRows.h"
#include "vardos/vouchers/VoucherRow.h"

#include <random>

using namespace vardos;

// The last row of each voucher balances the others.
QVector<GeneratedAccount> fillYear(VoucherCompany& c, int vouchers, const std::function<QString(int number)>& text)
{
    QVector<GeneratedAccount> accounts;
    for (int m11 : {100, 120, 320, 600, 770}) {
        c.addLevel(QStringLiteral("TL"), m11, 0, QStringLiteral("Ana hesap %1").arg(m11));
        for (int m12 = 1; m12 <= 10; ++m12) {
            c.addLevel(QStringLiteral("TL"), m11, m12, QStringLiteral("Muavin %1").arg(m12));
            for (int m13 = 1; m13 <= 20; ++m13)
                accounts.push_back(
                    {c.addAccount(QStringLiteral("TL"), m11, m12, m13, QStringLiteral("Hesap %1").arg(m13)), m11, m12, m13});
        }
    }
    // Row counts cycle through 2, 3, 4, 5, 6, so 100,000 vouchers give 400,000 rows. The callback
    // uses the same rule to find where a voucher ends, so both must agree.
    const auto rowsOf = [](int voucher) { return 2 + voucher % 5; };
    qsizetype count = 0;
    for (int v = 0; v < vouchers; ++v)
        count += rowsOf(v);
    // The fixed seed repeats the same sequence of draws on each run.
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    int voucher = -1, row = 0, number = 0, month = 0;
    QDate date;
    qint64 balance = 0;
    QString explanation;
    insertRows(c.db, count, [&](qsizetype i) {
        if (voucher < 0 || row == rowsOf(voucher)) {
            ++voucher;
            row = 0;
            balance = 0;
            // Integer division splits the vouchers by month: of 100,000, voucher 8333 is still in
            // month 1 and 8334 opens month 2, where numbering restarts at 1.
            const int voucherMonth = 1 + voucher * 12 / vouchers;
            number = voucherMonth == month ? number + 1 : 1;
            month = voucherMonth;
            date = QDate(VoucherCompany::YEAR, month, 1 + pick(28));
            explanation = text(number);
        }
        const GeneratedAccount& a = accounts.at(pick(int(accounts.size())));
        VoucherRow r;
        r.HINC = i + 1;
        r.HTAR = date;
        r.HFIS = number;
        r.HSIR = 20 + row;
        r.HMTL = QStringLiteral("TL");
        r.HM11 = a.m11;
        r.HM12 = a.m12;
        r.HM13 = a.m13;
        r.HESREF = a.ref;
        r.HESKOD = accountKey(r.HMTL, a.m11, a.m12, a.m13);
        r.HAC = explanation;
        // The increment comes first, so a voucher's first row is a debit. In a two-row voucher, a
        // debit of 500 cents leaves balance 500, which the last row credits.
        if (++row == rowsOf(voucher))
            (balance > 0 ? r.HALCK : r.HBORC) = fmt::Money::fromCents(balance > 0 ? balance : -balance);
        else
            (row % 2 ? r.HBORC : r.HALCK) = fmt::Money::fromCents(1 + pick(10000000));
        balance += r.HBORC.cents() - r.HALCK.cents();
        return r;
    });
    return accounts;
}

void listForImport(db::Connection& general, const QString& base, int company)
{
    const QString name = base + QStringLiteral("GEN");
    general.exec(QStringLiteral("Create Database If Not Exists `%1`").arg(name));
    general.exec(QStringLiteral("Create Table If Not Exists `%1`.PARFIR (PFNO INTEGER NOT NULL PRIMARY KEY, PFAD VARCHAR(45), "
                                "PFGAD VARCHAR(80), PFYIL INTEGER)").arg(name));
    // Replacing on the primary key lets a repeated run list the same company again without a
    // duplicate error.
    general.exec(QStringLiteral("Replace Into `%1`.PARFIR values (%2, 'FİRMA', 'FİRMA', %3)")
                     .arg(name)
                     .arg(company)
                     .arg(VoucherCompany::YEAR));
    general.pointAt(name, general.login());
}

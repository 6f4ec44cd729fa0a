// The official journal of a year: a company of 100,000 vouchers and
// 400,000 "TL" postings (2 to 6 rows a voucher, balanced to the cent) on
// accounts under the main codes 100, 120, 320, 600 and 770 with sub-ledger
// cards, records formed for every month. Timed: the twelve monthly journals
// of one variant printed (paging on), rows written and entry numbers
// stored. Target: under 4 s a variant. Run through scripts/bench, which
// starts a throwaway database server.

#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/books/AccountNames.h"
#include "vardos/books/BookState.h"
#include "vardos/books/Journal.h"
#include "vardos/books/OfficialRecords.h"
#include "vardos/core/WorkTables.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/DateText.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <memory>
#include <random>

using namespace vardos;

namespace {

constexpr int VOUCHERS = 100000;
const QString DATABASE = QStringLiteral("zbenchMUH003");
const QString LISTS = QStringLiteral("zbenchMUHLIS003");
constexpr int YEAR = VoucherCompany::YEAR;

void dropDatabases()
{
    db::Connection admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(DATABASE));
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(LISTS));
}

struct Year {
    std::unique_ptr<VoucherCompany> company;
    db::Connection lists;
    int startNumber[13] = {};
};

// Vouchers are spread evenly over the months, numbered within each month;
// the last row of each voucher balances the others.
void makeYear(Year& y)
{
    dropDatabases();
    y.company = std::make_unique<VoucherCompany>(DATABASE);
    VoucherCompany& c = *y.company;
    QVector<qint64> accounts;
    QVector<std::array<int, 3>> codes;
    for (int m11 : {100, 120, 320, 600, 770}) {
        c.addAccount(QStringLiteral("TL"), m11, 0, 0, QStringLiteral("Ana hesap %1").arg(m11));
        for (int m12 = 1; m12 <= 10; ++m12) {
            c.addAccount(QStringLiteral("TL"), m11, m12, 0, QStringLiteral("Muavin %1").arg(m12));
            for (int m13 = 1; m13 <= 20; ++m13) {
                accounts << c.addAccount(QStringLiteral("TL"), m11, m12, m13, QStringLiteral("Hesap %1").arg(m13));
                codes.push_back({m11, m12, m13});
            }
        }
    }
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QStringList values;
    qint64 key = 0;
    int numberInMonth[13] = {};
    const auto flush = [&] {
        if (values.isEmpty())
            return;
        c.db.exec(QStringLiteral("Insert into MASHAR (HINC,HTAR,HFIS,HSIR,HMTL,HM11,HM12,HM13,HESREF,HBORC,HALCK,HYIL,"
                                 "HAY,HGUN) values ")
                  + values.join(QLatin1Char(',')));
        values.clear();
    };
    for (int v = 0; v < VOUCHERS; ++v) {
        const int month = 1 + v * 12 / VOUCHERS;
        const QDate date(YEAR, month, 1 + pick(28));
        const int number = ++numberInMonth[month];
        const int rows = 2 + v % 5;
        qint64 balance = 0;
        for (int r = 0; r < rows; ++r) {
            const int a = pick(int(accounts.size()));
            qint64 debit = 0, credit = 0;
            if (r == rows - 1)
                (balance > 0 ? credit : debit) = balance > 0 ? balance : -balance;
            else
                (r % 2 ? credit : debit) = 1 + pick(10000000);
            balance += debit - credit;
            values << QStringLiteral("(%1,%2,%3,%4,'TL',%5,%6,%7,%8,%9,%10,%11,%12,%13)")
                          .arg(QString::number(++key), db::sqlDate(date), QString::number(number), QString::number(r + 1),
                               QString::number(codes.at(a)[0]), QString::number(codes.at(a)[1]),
                               QString::number(codes.at(a)[2]), QString::number(accounts.at(a)),
                               fmt::Money::fromCents(debit).sqlText())
                          .arg(fmt::Money::fromCents(credit).sqlText(), QString::number(YEAR), QString::number(month),
                               QString::number(date.day()));
        }
        if (values.size() >= 4000)
            flush();
    }
    flush();

    const AccountNames names(c.db.select(AccountNames::Q11Statement(4)), 4);
    OfficialRecords records(c.db);
    for (int month = 1; month <= 12; ++month) {
        y.startNumber[month] = records.proposeStartNumber(month, YEAR).toInt();
        records.form(month, y.startNumber[month], names);
    }
    y.lists.exec(QStringLiteral("CREATE DATABASE `%1`").arg(LISTS));
    y.lists.reconnect(LISTS);
    createWorkTables(y.lists, QStringLiteral("01"));
}

void BM_TwelveMonthlyJournals(benchmark::State& state)
{
    const int variant = int(state.range(0));
    Year y;
    makeYear(y);
    VoucherCompany& c = *y.company;
    const AccountNames names(c.db.select(AccountNames::Q11Statement(variant)), variant);
    Journal journal(c.db, y.lists, QStringLiteral("GECMIZL01"), names, {QDate(YEAR, 1, 1), QDate(YEAR, 12, 31), 0});
    for (auto _ : state) {
        for (int month = 1; month <= 12; ++month) {
            BookState book;
            book.DEFTER_TIPI = variant;
            book.RESMI_AY = month;
            book.AY_BAS_TARIHI = fmt::dateText(QDate(YEAR, month, 1));
            book.AY_SON_TARIHI = fmt::dateText(QDate(YEAR, month, 1).addMonths(1).addDays(-1));
            book.MADDE_NO = y.startNumber[month];
            book.CIKTI_YERI = 2;
            book.ILK_SAYFA = 1;
            book.SON_SAYFA = 99999;
            book.MADNO_YAZ = 1;
            journal.YEVMIYEHAZIRLIK(book);
        }
    }
    state.counters["vouchers"] = double(c.count(QStringLiteral("Select count(Distinct HMADNO) from MASHAR")));
    state.counters["postings"] = double(c.count(QStringLiteral("Select count(*) from MASHAR")));
    state.counters["target_s"] = 4.0;
    y.company.reset();
    dropDatabases();
}
BENCHMARK(BM_TwelveMonthlyJournals)->Arg(4)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

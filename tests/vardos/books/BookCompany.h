#pragma once

#include "tests/vardos/books/BookFixture.h"
#include "vardos/books/OfficialRecords.h"
#include "vardos/core/WorkTables.h"

// A company of 2008 with a cash account, a supplier, sales and capital,
// each under its ledger and sub-ledger cards, and the user's book table.
class BookCompany : public BookTest {
protected:
    void SetUp() override
    {
        BookTest::SetUp();
        vardos::createWorkTables(module.Mcn3, vardos::state().KULLANICI_EK);
        for (auto [m11, name] : {std::pair{100, "KASA"}, {320, "SATICILAR"}, {500, "SERMAYE"}, {600, "YURTİÇİ SATIŞLAR"}}) {
            account("TL", m11, 0, 0, 1, QString::fromUtf8(name));
            account("TL", m11, 1, 0, 2, QString::fromUtf8(name) + QStringLiteral(" ALT"));
        }
        cash = account("TL", 100, 1, 1, 30, QStringLiteral("Merkez Kasa"));
        supplier = account("TL", 320, 1, 5, 30, QStringLiteral("Satıcı Veli"));
        supplier2 = account("TL", 320, 2, 1, 30, QStringLiteral("Satıcı Can"));
        capital = account("TL", 500, 1, 1, 30, QStringLiteral("Sermaye"));
        sales = account("TL", 600, 1, 1, 30, QStringLiteral("Satışlar"));
    }

    // A records row of the month: an account row, or the total row (kind
    // 50) with the month's start entry number.
    void record(int month, int rsir, int m11, const QString& name, double debit = 0, double credit = 0, int kind = 0,
                int start = 0)
    {
        company().exec(QStringLiteral("Insert Into %1 (RSIR,RH11,RHESAD,RBORC,RALCK,RTIP1,RIN1) values (%2,%3,%4,%5,%6,%7,%8)")
                           .arg(vardos::OfficialRecords::tableName(month), QString::number(rsir), QString::number(m11),
                                db::sqlText(name), db::sqlNumber(debit), db::sqlNumber(credit), QString::number(kind),
                                QString::number(start)));
    }
    // A voucher row on an account, with its codes and entry number.
    void line(qint64 ref, const QDate& date, int voucher, double debit, double credit, int entry,
              const QString& text = {}, int voucherClass = 1)
    {
        company().exec(QStringLiteral("Insert Into MASHAR (HINC,HTAR,HFIS,HSIR,HESREF,HMTL,HM11,HM12,HM13,HBORC,HALCK,"
                                      "HMADNO,HAC,HTIP2) Select %1,%2,%3,%1,MREF,MTL,M11,M12,M13,%4,%5,%6,%7,%9 from MASTER1 "
                                      "where MREF=%8")
                           .arg(QString::number(++m_row), db::sqlDate(date), QString::number(voucher), db::sqlNumber(debit),
                                db::sqlNumber(credit), QString::number(entry), db::sqlText(text), QString::number(ref),
                                QString::number(voucherClass)));
    }

    qint64 cash = 0, supplier = 0, supplier2 = 0, capital = 0, sales = 0;

private:
    int m_row = 0;
};

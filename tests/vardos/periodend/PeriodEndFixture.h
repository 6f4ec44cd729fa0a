#pragma once

#include "tests/vardos/ShellFixture.h"
#include "tests/vardos/vouchers/VoucherCompany.h"
#include "vardos/vouchers/VoucherRow.h"

#include <map>
#include <memory>

// Stored voucher rows written as they are, without posting: the rebuild
// and the reset must cope with whatever the rows say.
inline void insertRow(db::Connection& company, const QDate& date, int number, qint64 account, double debit,
                      double credit, qint64 card = 0, int documentClass = 0, int voucherClass = vardos::OrdinaryVoucher)
{
    static qint64 key = 1000000;
    vardos::VoucherRow row;
    row.HINC = ++key;
    row.HTAR = date;
    row.HTARX = date.toString(QStringLiteral("dd.MM.yyyy"));
    row.HFIS = number;
    row.HSIR = 20;
    row.HTIP2 = voucherClass;
    row.HESREF = account;
    row.HMTL = QStringLiteral("TL");
    row.HBORC = fmt::Money::fromDouble(debit);
    row.HALCK = fmt::Money::fromDouble(credit);
    row.HBELREF = card;
    row.HBELTIP = documentClass;
    vardos::insertRows(company, {row});
}

// A started program with companies of the test's own prefix: each is listed
// in PARFIR and has its database with the default rows and a small chart.
class PeriodEndTest : public ShellTest {
protected:
    void TearDown() override
    {
        module.Mcn1.disconnect();
        companies.clear();
        ShellTest::TearDown();
    }

    VoucherCompany& addCompany(int number, int year = VoucherCompany::YEAR)
    {
        module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD, PFYIL) values (%1, 'FİRMA %1', %2)").arg(number).arg(year));
        auto& c = companies[number];
        c = std::make_unique<VoucherCompany>(vardos::state().DB_KOK + vardos::threeDigits(number), year);
        return *c;
    }

    // The current company, as the company selection leaves it.
    void selectCompany(int number, int year = VoucherCompany::YEAR)
    {
        vardos::ProgramState& s = vardos::state();
        s.FIRMA_NO = number;
        s.FIRMA_ADI = QStringLiteral("FİRMA %1").arg(number);
        s.FIRMA_SECILDI = 1;
        s.CALISMA_YILI = year;
        s.DONEM_BASI = QStringLiteral("01.01.%1").arg(year);
        module.reconnect(module.Mcn1, s.DB_KOK + vardos::threeDigits(number));
    }

    std::map<int, std::unique_ptr<VoucherCompany>> companies;
};

// Two companies: 1 the current one, 2 the other that a copy or transfer
// reads (template company, source database).
class TwoCompanyTest : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        addCompany(1);
        addCompany(2);
        selectCompany(1);
    }
    VoucherCompany& source() { return *companies.at(2); }
};

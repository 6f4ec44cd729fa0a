/*
 * Builds a VoucherCompany before each test body, releases it afterwards, and supplies short makers
 * for dates and amounts.
 */
#pragma once

#include "tests/support/ServerTest.h"
#include "tests/vardos/vouchers/VoucherCompany.h"

#include <memory>

// A test on a fresh company database of the test's own prefix.
class VoucherTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        company = std::make_unique<VoucherCompany>(prefix + QStringLiteral("MUH001"));
    }
    void TearDown() override
    {
        // Reverses the order of SetUp, so the company is gone before the base tears down.
        company.reset();
        ServerTest::TearDown();
    }

    // Day comes first: day(5, 3) is 5 March.
    static QDate day(int d, int m, int y = VoucherCompany::YEAR) { return QDate(y, m, d); }
    static fmt::Money M(double amount) { return fmt::Money::fromDouble(amount); }

    std::unique_ptr<VoucherCompany> company;
};

#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/periodend/PeriodReset.h"

using namespace vardos;

namespace {

class Reset : public VoucherTest {
protected:
    void fill(qint64 account)
    {
        company->db.exec(QStringLiteral("Update MASTER2 set MBORC=5, MALCK=6, MDO1=7, MDO2=8 where M2REF=%1").arg(account));
        company->db.exec(QStringLiteral("Update MASTER1 set DEVB=5, DEVA=6 where MREF=%1").arg(account));
    }
};

// Slot 0 is the opening balance: its reset also clears the card's DEVB and
// DEVA; the months keep their totals, and the sales sums stay everywhere.
TEST_F(Reset, SlotZeroClearsTheOpeningBalanceAndKeepsTheMonths)
{
    VoucherCompany& c = *company;
    fill(c.bank);
    EXPECT_GT(MIZ_SIFIR(c.db, 0, 0), 0);
    EXPECT_EQ(c.slot(c.bank, 0), (SlotTotals{M(0), M(0), M(7), M(8)}));
    EXPECT_EQ(c.column(c.bank, QStringLiteral("DEVB")), M(0));
    EXPECT_EQ(c.column(c.bank, QStringLiteral("DEVA")), M(0));
    for (int slot = 1; slot <= 20; ++slot)
        EXPECT_EQ(c.slot(c.bank, slot), (SlotTotals{M(5), M(6), M(7), M(8)})) << slot;
}

// Missing rows are created with zero totals, keys following the largest
// M2INC plus two; counterparty cards (main code 50 and below) are not reset.
TEST_F(Reset, MissingRowsAreCreatedFromTheLargestKeyPlusTwo)
{
    VoucherCompany& c = *company;
    fill(c.cards.at(0));
    c.db.exec(QStringLiteral("Delete from MASTER1 where MREF<>%1 and M11>50").arg(c.bank));
    c.db.exec(QStringLiteral("Delete from MASTER2 where M2REF=%1 and M2SIR in (2,3)").arg(c.bank));
    const qint64 largest = c.count(QStringLiteral("Select MAX(M2INC) from MASTER2"));
    fill(c.bank);
    EXPECT_EQ(MIZ_SIFIR(c.db, 1, 3), 1);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(c.slot(c.bank, slot), (SlotTotals{M(0), M(0), M(slot == 1 ? 7 : 0), M(slot == 1 ? 8 : 0)})) << slot;
    EXPECT_EQ(c.count(QStringLiteral("Select M2INC from MASTER2 where M2REF=%1 and M2SIR=2").arg(c.bank)), largest + 2);
    EXPECT_EQ(c.count(QStringLiteral("Select M2INC from MASTER2 where M2REF=%1 and M2SIR=3").arg(c.bank)), largest + 3);
    EXPECT_EQ(c.slot(c.bank, 4).MBORC, M(5));
    EXPECT_EQ(c.slot(c.cards.at(0), 2), (SlotTotals{M(5), M(6), M(7), M(8)}));
}

} // namespace

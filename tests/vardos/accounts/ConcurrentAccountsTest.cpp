#include "platform/db/DbError.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/accounts/AccountCard.h"

#include <array>
#include <thread>

using namespace vardos;

namespace {

class ConcurrentAccounts : public VoucherTest {};

// Two terminals add accounts to one company at the same moment. Keys are
// taken as the largest plus one, so without turns both would take the same
// ones and one insert would fail with the server's duplicate-key text.
// Every add succeeds, no key is shared, every account gets its period rows,
// and a code both terminals add is stored once: the other one hears the
// card's own "already defined" answer.
TEST_F(ConcurrentAccounts, TwoTerminalsAddingAccountsAtOnceNeverCollide)
{
    constexpr int ADDS = 200, SHARED = 20;
    struct Outcome {
        int stored = 0, taken = 0;
        QStringList errors;
    };
    std::array<Outcome, 2> outcomes;
    std::vector<std::thread> terminals;
    for (int t = 0; t < 2; ++t)
        terminals.emplace_back([&, t] {
            db::Connection own;
            own.setDatabase(company->db.database());
            const auto add = [&](int first, int second) {
                CardToSave card;
                card.code = buildAccountCode(QStringLiteral("TL"), QStringLiteral("320"), QString::number(first),
                                             QString::number(second)).code;
                card.name = QStringLiteral("Satıcı %1-%2").arg(first).arg(second);
                try {
                    const SaveResult r = saveCard(own, card);
                    (r.keyTaken ? outcomes[t].taken : outcomes[t].stored) += 1;
                } catch (const db::DbError& e) {
                    outcomes[t].errors << e.message();
                }
            };
            for (int n = 1; n <= ADDS; ++n) {
                add(t + 1, n);
                if (n % (ADDS / SHARED) == 0)
                    add(9, n);
            }
        });
    for (std::thread& t : terminals)
        t.join();

    for (const Outcome& o : outcomes)
        EXPECT_TRUE(o.errors.isEmpty()) << o.errors.size() << " refused, first: " << o.errors.value(0).toStdString();
    EXPECT_EQ(outcomes[0].stored + outcomes[1].stored, 2 * ADDS + SHARED);
    EXPECT_EQ(outcomes[0].taken + outcomes[1].taken, SHARED);
    EXPECT_EQ(company->count("Select count(*) from MASTER1"), company->count("Select count(distinct MREF) from MASTER1"));
    EXPECT_EQ(company->count("Select count(*) from MASTER1"), company->count("Select count(distinct M1KEY) from MASTER1"));
    EXPECT_EQ(company->count("Select count(*) from MASTER2"), company->count("Select count(distinct M2INC) from MASTER2"));
    EXPECT_EQ(company->count("Select count(*) from MASTER2 M join MASTER1 A on A.MREF=M.M2REF where A.M11=320"),
              21 * (2 * ADDS + SHARED));
}

} // namespace

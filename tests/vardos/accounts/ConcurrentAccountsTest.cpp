#include "platform/db/DbError.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/accounts/AccountCard.h"
#include "vardos/core/ProgramState.h"
#include "vardos/shell/CompanySelection.h"

#include <QFile>

#include <array>
#include <atomic>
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

// A terminal chooses a company while another saves account cards in it.
// The check adds the ledger accounts of "HPL.TXT", taking keys as the
// largest plus one: outside the company lock it took the key the card was
// just given, and the choice stopped with the server's duplicate-key text.
// Every check goes on, every ledger account is added once, and the cards
// keep their keys.
TEST_F(ConcurrentAccounts, CompanyChosenWhileAnotherTerminalSavesCards)
{
    constexpr int CHECKS = 15;
    QFile delivered(QStringLiteral(ZEVRA_SOURCE_DIR "/templates/vardos/HPL.TXT"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("HPL.TXT"), delivered.readAll());
    const QString ledger = QStringLiteral("Select count(*) from MASTER1 where MTIP9=1");

    std::atomic<bool> checking{true};
    QStringList saveErrors;
    int saved = 0;
    std::thread saver([&] {
        db::Connection own;
        own.setDatabase(company->db.database());
        for (int n = 1; checking; ++n) {
            CardToSave card;
            card.code = buildAccountCode(QStringLiteral("TL"), QStringLiteral("320"), QStringLiteral("1"), QString::number(n)).code;
            card.name = QStringLiteral("Satıcı %1").arg(n);
            try {
                saved += saveCard(own, card).keyTaken ? 0 : 1;
            } catch (const db::DbError& e) {
                saveErrors << e.message();
            }
        }
    });
    QStringList checkErrors;
    qint64 firstLoad = 0;
    vardos::ProgramState state;
    state.CALISMA_YILI = VoucherCompany::YEAR;
    db::Connection chooser;
    chooser.setDatabase(company->db.database());
    for (int run = 0; run < CHECKS; ++run) {
        // Each choice finds the ledger accounts missing again.
        chooser.exec(QStringLiteral("Delete from MASTER1 where MTIP9=1"));
        try {
            vardos::checkCompanyDatabase(chooser, state);
        } catch (const db::DbError& e) {
            checkErrors << e.message();
        }
        const qint64 loaded = company->count(ledger);
        if (run == 0)
            firstLoad = loaded;
        else
            EXPECT_EQ(loaded, firstLoad) << run;
    }
    checking = false;
    saver.join();

    EXPECT_TRUE(checkErrors.isEmpty()) << checkErrors.size() << " of " << CHECKS
                                       << " choices stopped, first: " << checkErrors.value(0).toStdString();
    EXPECT_TRUE(saveErrors.isEmpty()) << saveErrors.size() << " refused, first: " << saveErrors.value(0).toStdString();
    EXPECT_GT(firstLoad, 250);
    EXPECT_GT(saved, 0);
    EXPECT_EQ(company->count(ledger), firstLoad);
    EXPECT_EQ(company->count("Select count(*) from MASTER1"), company->count("Select count(distinct MREF) from MASTER1"));
    EXPECT_EQ(company->count("Select count(*) from MASTER1"), company->count("Select count(distinct M1KEY) from MASTER1"));
    EXPECT_EQ(company->count("Select count(*) from MASTER1 where M11=320 and MTIP9<>1"), saved);
}

} // namespace

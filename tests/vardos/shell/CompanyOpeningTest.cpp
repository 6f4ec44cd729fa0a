#include "tests/support/ServerTest.h"
#include "tests/support/StatementCount.h"
#include "tests/vardos/CompanyOpening.h"

namespace {

// Every statement of a terminal is a round trip over the office network:
// opening a company set up before, from the login's keys to the main menu,
// sends no more than a few dozen, so that a slow link still opens it in
// seconds. (It counts every statement the server gets, so it runs alone.)
class WholeServerCompanyOpening : public ServerTest {};

TEST_F(WholeServerCompanyOpening, KnownCompanyOpensInAtMostSixtyStatements)
{
    copyDeliveredSeedFiles(folder());
    StatementCount count;
    const CompanyOpening first = openCompany(count, chooseNew(1, QStringLiteral("ABC"), 2009));
    ASSERT_EQ(first.company, 1);
    ASSERT_TRUE(first.messages.isEmpty()) << first.messages.join('|').toStdString();

    const CompanyOpening again = openCompany(count, chooseListed(1));
    EXPECT_EQ(again.company, 1);
    EXPECT_TRUE(again.messages.isEmpty()) << again.messages.join('|').toStdString();
    EXPECT_LE(again.statements, 60);
}

} // namespace

#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/periodend/CompanyRange.h"

#include <stdexcept>

using namespace vardos;

namespace {

class Range : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        for (int no : {1, 2, 3})
            addCompany(no);
        selectCompany(1);
    }

    CompanyRange range() { return CompanyRange(module.Mcn2, module.Mcn1, state().DB_KOK, state().serverLogin()); }
    QString current() const { return state().DB_KOK + QStringLiteral("001"); }
    // Marks the company's database, so a test sees which work stayed.
    static void mark(db::Connection& company) { company.exec(QStringLiteral("Update MASTER2 set MBORC=1")); }
    qint64 marked(int no)
    {
        return scalar(state().DB_KOK + threeDigits(no), QStringLiteral("select count(*) from MASTER2 where MBORC=1"));
    }
};

// Companies are visited in number order on their own databases; a number
// that PARFIR does not list is skipped, and the connection ends on the
// current company.
TEST_F(Range, VisitsTheListedCompaniesInTheRange)
{
    module.Mcn2.exec(QStringLiteral("delete from PARFIR where PFNO=2"));
    module.Mcn2.exec(QStringLiteral("insert into PARFIR (PFNO, PFAD, PFYIL) values (4, 'DÖRT', 2026)"));
    QStringList visited, progress;
    const RangeResult r = range().run(
        1, 3,
        [&](db::Connection& company, const RangeCompany& c) {
            visited << c.number + QLatin1Char('=') + company.select(QStringLiteral("select database()")).text(0, 0).right(6).toUpper();
        },
        [&](int n, int total, const QString& number) { progress << QStringLiteral("%1/%2 %3").arg(n).arg(total).arg(number); });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.done, 2);
    EXPECT_EQ(visited, (QStringList{QStringLiteral("001=MUH001"), QStringLiteral("003=MUH003")}));
    EXPECT_EQ(progress, (QStringList{QStringLiteral("1/2 001"), QStringLiteral("2/2 003")}));
    EXPECT_EQ(module.Mcn1.database(), current());
}

// An end below the start runs nothing and says nothing.
TEST_F(Range, EndBelowStartRunsNothing)
{
    int steps = 0;
    const RangeResult r = range().run(3, 1, [&](db::Connection&, const RangeCompany&) { ++steps; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(steps, 0);
}

// Each company is one transaction: the company that fails keeps its rows
// as they were, the ones before it keep their work, the run stops there,
// and the message names the company with the server's words. A refusal of
// the work and any other exception leave the connection restored too.
TEST_F(Range, FailingCompanyIsRolledBackAndTheConnectionRestored)
{
    const RangeResult r = range().run(1, 3, [](db::Connection& company, const RangeCompany& c) {
        mark(company);
        if (c.PFNO == 2)
            company.exec(QStringLiteral("Update NO_SUCH_TABLE set X=1"));
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.done, 1);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Firma  -  002 :  "))) << r.message;
    EXPECT_TRUE(r.message.contains(QLatin1String("no_such_table"), Qt::CaseInsensitive)) << r.message;
    EXPECT_GT(marked(1), 0);
    EXPECT_EQ(marked(2), 0);
    EXPECT_EQ(marked(3), 0);
    EXPECT_EQ(module.Mcn1.database(), current());

    const RangeResult refused = range().run(3, 3, [](db::Connection& company, const RangeCompany&) {
        mark(company);
        throw RangeRefusal(QStringLiteral("olmaz"));
    });
    EXPECT_EQ(refused.message, QStringLiteral("Firma  -  003 :  olmaz"));
    EXPECT_EQ(marked(3), 0);

    EXPECT_THROW(range().run(2, 2, [](db::Connection&, const RangeCompany&) { throw std::logic_error("x"); }),
                 std::logic_error);
    EXPECT_EQ(module.Mcn1.database(), current());
    // Database names are stored in lower case.
    EXPECT_EQ(module.Mcn1.select(QStringLiteral("select database()")).text(0, 0), current().toLower());
}

// A company that PARFIR lists but whose database is gone fails with the
// server's message; the companies before it are done.
TEST_F(Range, MissingDatabaseIsReportedByCompany)
{
    admin().exec(QStringLiteral("DROP DATABASE `%1`").arg(state().DB_KOK + QStringLiteral("002")));
    const RangeResult r = range().run(1, 3, [](db::Connection& company, const RangeCompany&) { mark(company); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Firma  -  002 :  "))) << r.message;
    EXPECT_GT(marked(1), 0);
    EXPECT_EQ(module.Mcn1.database(), current());
}

} // namespace

#include "platform/db/ResultSet.h"
#include "tests/vardos/vouchers/VoucherTest.h"
#include "vardos/vouchers/VoucherNumber.h"
#include "vardos/vouchers/VoucherRow.h"

#include <QElapsedTimer>
#include <QThread>
#include <array>
#include <iostream>
#include <thread>
#include <vector>

using namespace vardos;

namespace {

// Several terminals writing vouchers of one company at once, each on its own
// connection to the server.
class ConcurrentVouchers : public VoucherTest {
protected:
    // A terminal's own connection to the company database.
    std::unique_ptr<db::Connection> terminal()
    {
        auto c = std::make_unique<db::Connection>();
        c->setDatabase(company->db.database());
        return c;
    }

    // Waits until `count` other connections run a statement on the company
    // database (a save waiting for a lock is one).
    void waitForStatements(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (company->count(QStringLiteral("Select count(*) from information_schema.processlist where db=database() "
                                             "and command='Query' and id<>connection_id()"))
               < count) {
            ASSERT_LT(clock.elapsed(), 20000) << "the saves never started";
            QThread::msleep(5);
        }
    }

    // Balanced lines for a voucher of the kind; `n` varies the amounts and
    // the counterparty card.
    QVector<VoucherLine> linesFor(int kind, int n) const
    {
        const VoucherCompany& c = *company;
        const double a = 10 + n % 97, b = 1 + n % 13;
        const qint64 card = c.cards.at(n % c.cards.size());
        switch (kind) {
        case Tahsil: return {c.cardLine(c.sales, card, 0, a), c.line(c.customer, 0, b)};
        case Tediye: return {c.cardLine(c.expense, card, a, 0), c.line(c.vat, b, 0)};
        default: return {c.line(c.bank, a + b, 0), c.line(c.customer, 0, a), c.cardLine(c.sales, card, 0, b)};
        }
    }

    // The voucher date and kind of the n-th save: few days, so that
    // terminals keep proposing the same numbers.
    static QDate dateOf(int n) { return QDate(VoucherCompany::YEAR, 1 + n % 3, 1 + (n / 3) % 4); }
    static int kindOf(int n) { return 1 + (n / 12) % 3; }

    static QString movedNotice(int number)
    {
        return QStringLiteral("FİŞ KAYIT NO :  ") + QString::number(number) + QStringLiteral(" olarak Kaydedildi ....");
    }

    // Two distinct vouchers never share a number: each (year, month, number)
    // holds one day, one kind and each line number once.
    qint64 sharedNumbers()
    {
        return company->count(QStringLiteral(
                   "Select count(*) from (Select HYIL from MASHAR group by HYIL, HAY, HFIS, HSIR having count(*)>1) d"))
            + company->count(QStringLiteral(
                "Select count(*) from (Select HYIL from MASHAR group by HYIL, HAY, HFIS "
                "having count(distinct HGUN)>1 or count(distinct HTIP1)>1) d"));
    }
};

// Two terminals propose the same number and save at the same moment: the
// first keeps it, the second is saved under the next free number and told
// so. A third connection holds a period row the saves post to, so both are
// in flight before either can finish.
TEST_F(ConcurrentVouchers, SameProposedNumberFromTwoTerminals)
{
    VoucherCompany& c = *company;
    const QDate date = day(5, 3);
    const int proposed = proposeNumber(c.db, date, Mahsup);
    ASSERT_EQ(proposed, 5301);

    const auto blocker = terminal();
    blocker->begin();
    blocker->select(QStringLiteral("Select MBORC from MASTER2 where M2REF=%1 and M2SIR=3 for update").arg(c.bank));
    std::array<StoreResult, 2> results;
    std::vector<std::thread> terminals;
    for (StoreResult& result : results)
        terminals.emplace_back([&, lines = linesFor(Mahsup, 1)] {
            const auto own = terminal();
            result = VoucherStore(*own, c.period).saveNew(date, proposed, Mahsup, lines);
        });
    waitForStatements(2);
    blocker->rollback();
    for (std::thread& t : terminals)
        t.join();

    ASSERT_TRUE(results[0].ok) << results[0].message.toStdString();
    ASSERT_TRUE(results[1].ok) << results[1].message.toStdString();
    const StoreResult& first = results[0].number == proposed ? results[0] : results[1];
    const StoreResult& second = results[0].number == proposed ? results[1] : results[0];
    EXPECT_EQ(first.number, 5301);
    EXPECT_TRUE(first.message.isEmpty());
    EXPECT_EQ(second.number, 5302);
    EXPECT_EQ(second.message, movedNotice(5302));
    EXPECT_EQ(sharedNumbers(), 0);
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HYIL=2026 and HAY=3 and HFIS in (5301,5302)"), 6);
}

// Two terminals save 200 vouchers each into one company while this one
// saves, corrects and deletes its own: no write is refused, no row key or
// voucher number is taken twice, and the period totals equal the rows.
TEST_F(ConcurrentVouchers, TerminalsSavingCorrectingAndDeletingAtOnceAllSucceed)
{
    VoucherCompany& c = *company;
    constexpr int SAVES = 200;
    struct Saved { int typed; StoreResult result; };
    std::array<std::vector<Saved>, 2> saved;
    std::vector<std::thread> terminals;
    for (std::vector<Saved>& mine : saved)
        terminals.emplace_back([&] {
            const auto own = terminal();
            VoucherStore store(*own, c.period);
            for (int n = 0; n < SAVES; ++n) {
                const int typed = proposeNumber(*own, dateOf(n), kindOf(n));
                mine.push_back({typed, store.saveNew(dateOf(n), typed, kindOf(n), linesFor(kindOf(n), n))});
            }
        });

    // This terminal's own work: receipts saved, every second one corrected
    // (an amount changed, a line added: the cash line follows) and every
    // third one deleted.
    QStringList refused;
    int vouchers = 0;
    for (int n = 0; n < 100; ++n) {
        const StoreResult r = c.store().saveNew(dateOf(n), proposeNumber(c.db, dateOf(n), Tahsil), Tahsil, linesFor(Tahsil, n));
        if (!r.ok) {
            refused << r.message;
            continue;
        }
        ++vouchers;
        const VoucherId id{VoucherCompany::YEAR, dateOf(n).month(), r.number};
        if (n % 2 == 0) {
            QVector<VoucherLine> lines = c.readLines(id);
            lines[0].GALCK = M(500 + n);
            lines << c.line(c.customer, 0, 3);
            const StoreResult corrected = c.store().saveCorrection(id, lines, {});
            if (!corrected.ok)
                refused << corrected.message;
        }
        if (n % 3 == 0) {
            const StoreResult deleted = c.store().deleteVoucher(id);
            if (deleted.ok)
                --vouchers;
            else
                refused << deleted.message;
        }
    }
    for (std::thread& t : terminals)
        t.join();

    int moved = 0;
    for (const std::vector<Saved>& mine : saved)
        for (const Saved& s : mine) {
            if (!s.result.ok) {
                refused << s.result.message;
                continue;
            }
            ++vouchers;
            if (s.result.number != s.typed) {
                ++moved;
                EXPECT_GT(s.result.number, s.typed);
                EXPECT_EQ(s.result.message, movedNotice(s.result.number));
            } else {
                EXPECT_TRUE(s.result.message.isEmpty());
            }
        }
    EXPECT_TRUE(refused.isEmpty()) << refused.size() << " refused, first: " << refused.value(0).toStdString();
    EXPECT_EQ(c.count("Select count(*) from MASHAR"), c.count("Select count(distinct HINC) from MASHAR"));
    EXPECT_EQ(sharedNumbers(), 0);
    EXPECT_EQ(c.count("Select count(*) from (Select HYIL from MASHAR group by HYIL, HAY, HFIS) v"), vouchers);
    const QStringList differences = totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db));
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    std::cout << vouchers << " vouchers, " << moved << " saved under a later number than proposed\n";
}

// Two terminals read the same voucher; B corrects it first. A's correction
// comes from a read that no longer holds: it is refused, and the voucher
// stays exactly as B saved it, never a mix of the two.
TEST_F(ConcurrentVouchers, CorrectionFromAStaleReadIsRefused)
{
    VoucherCompany& c = *company;
    const QDate date = day(4, 2);
    const StoreResult saved = c.store().saveNew(date, 4101, Tahsil, {c.line(c.sales, 0, 100), c.line(c.customer, 0, 20)});
    ASSERT_TRUE(saved.ok);
    const auto readOn = [&](db::Connection& terminal) {
        return VoucherId{VoucherCompany::YEAR, 2, saved.number, voucherStamp(readVoucher(terminal, VoucherCompany::YEAR, 2, saved.number))};
    };
    const auto a = terminal(), b = terminal();
    const VoucherId readByA = readOn(*a), readByB = readOn(*b);
    QVector<VoucherLine> linesA = c.readLines(readByA), linesB = c.readLines(readByB);

    linesB[0].GALCK = M(300);
    linesB << c.line(c.vat, 0, 7);
    ASSERT_TRUE(VoucherStore(*b, c.period).saveCorrection(readByB, linesB, {}).ok);
    const QByteArray afterB = voucherStamp(readVoucher(c.db, VoucherCompany::YEAR, 2, saved.number));

    linesA[1].GALCK = M(25);
    const StoreResult refused = VoucherStore(*a, c.period).saveCorrection(readByA, linesA, {});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("FİŞ  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ...."))) << refused.message.toStdString();
    const StoreResult notDeleted = VoucherStore(*a, c.period).deleteVoucher(readByA);
    EXPECT_FALSE(notDeleted.ok);
    EXPECT_EQ(voucherStamp(readVoucher(c.db, VoucherCompany::YEAR, 2, saved.number)), afterB);

    // Read again, A's correction goes through.
    const VoucherId again = readOn(*a);
    QVector<VoucherLine> fresh = c.readLines(again);
    fresh[1].GALCK = M(25);
    EXPECT_TRUE(VoucherStore(*a, c.period).saveCorrection(again, fresh, {}).ok);
    const QStringList differences = totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db));
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

// The connection drops during a commit: the store reads the voucher again
// on a new connection and says what happened. Cut after the commit, the
// work was stored and the result says so; cut before it, nothing was
// stored and the result says not saved; when the server cannot be reached
// again, the message says the outcome is unknown and names the voucher by
// its date and lines.
TEST_F(ConcurrentVouchers, CommitWhoseConnectionDropsReportsWhatWasStored)
{
    VoucherCompany& c = *company;
    const QDate date = day(9, 3);
    const auto admin = terminal();
    // Cuts `victim` from the server the way a crash or network cut would.
    const auto cut = [&](db::Connection& victim) {
        const qint64 id = victim.select(QStringLiteral("Select connection_id()")).integer(0, 0);
        admin->exec(QStringLiteral("KILL CONNECTION %1").arg(id));
    };
    const auto rows = [&](int number) {
        return c.count(QStringLiteral("Select count(*) from MASHAR where HYIL=2026 and HAY=3 and HFIS=%1").arg(number));
    };
    enum class Cut { Before, After, AfterUnreachable };
    struct Case {
        const char* what;
        Cut when;
        bool stored;
    };
    const Case cases[] = {
        {"save cut after commit", Cut::After, true},
        {"save cut before commit", Cut::Before, false},
        {"save, server unreachable", Cut::AfterUnreachable, true},
    };
    int number = 9301;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto own = terminal();
        own->setCommitFault([&](db::Connection& conn, db::Connection::CommitMoment moment) {
            const bool before = moment == db::Connection::CommitMoment::Before;
            if (before != (k.when == Cut::Before))
                return;
            cut(conn);
            if (k.when == Cut::AfterUnreachable)
                conn.setHost(QStringLiteral("127.0.0.2"));
            if (!before)
                throw db::DbError(QStringLiteral("Lost connection to server during query"), 2013, QStringLiteral("COMMIT"));
        });
        const StoreResult r = VoucherStore(*own, c.period).saveNew(date, number, Mahsup, {c.line(c.bank, 5, 0), c.line(c.customer, 0, 5)});
        own->setCommitFault({});
        if (k.when == Cut::AfterUnreachable) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("FİŞİN  KAYDEDİLİP  KAYDEDİLMEDİĞİ  ANLAŞILAMADI"))) << r.message.toStdString();
            // The date and the lines, never a number another terminal may have taken since.
            EXPECT_TRUE(r.message.contains(QStringLiteral(" TARİH : 09.03.2026"))) << r.message.toStdString();
            EXPECT_TRUE(r.message.contains(c.line(c.bank, 5, 0).GHESKOD.trimmed())) << r.message.toStdString();
            EXPECT_FALSE(r.message.contains(QStringLiteral("FİŞ NO"))) << r.message.toStdString();
        } else {
            EXPECT_EQ(r.ok, k.stored) << r.message.toStdString();
            if (!k.stored)
                EXPECT_TRUE(r.message.startsWith(QStringLiteral("FİŞ  KAYDEDİLEMEDİ  ...."))) << r.message.toStdString();
        }
        EXPECT_EQ(rows(number), k.stored ? 2 : 0);
        number += 1;
    }

    // A correction and a deletion cut after their commit are reported done.
    const VoucherId id{VoucherCompany::YEAR, 3, 9301, voucherStamp(readVoucher(c.db, VoucherCompany::YEAR, 3, 9301))};
    const auto own = terminal();
    own->setCommitFault([&](db::Connection& conn, db::Connection::CommitMoment moment) {
        if (moment == db::Connection::CommitMoment::Before)
            return;
        cut(conn);
        throw db::DbError(QStringLiteral("Lost connection to server during query"), 2013, QStringLiteral("COMMIT"));
    });
    QVector<VoucherLine> lines = c.readLines(id);
    lines[0].GBORC = M(8);
    lines[1].GALCK = M(8);
    const StoreResult corrected = VoucherStore(*own, c.period).saveCorrection(id, lines, {});
    EXPECT_TRUE(corrected.ok) << corrected.message.toStdString();
    EXPECT_EQ(c.count("Select count(*) from MASHAR where HFIS=9301 and HBORC=8"), 1);
    const QStringList differences = totalsDifferences(totalsFromRows(c.db, c.period.PRBYIL), storedTotals(c.db));
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    const StoreResult deleted = VoucherStore(*own, c.period).deleteVoucher({VoucherCompany::YEAR, 3, 9301});
    EXPECT_TRUE(deleted.ok) << deleted.message.toStdString();
    EXPECT_EQ(rows(9301), 0);
}

} // namespace

namespace {

// The correction form reads a voucher outside any transaction while
// another terminal's long write (a year-end) holds its rows. The read must
// not wait for that writer: it waited the server's whole lock wait and then
// showed the server's text, or was picked as a deadlock victim. The read
// stamp already refuses a correction of rows that changed meanwhile.
TEST_F(ConcurrentVouchers, VoucherReadDoesNotWaitForAWriterHoldingItsRows)
{
    VoucherCompany& c = *company;
    const StoreResult saved = c.store().saveNew(day(5, 3), 1, Mahsup, linesFor(Mahsup, 1));
    ASSERT_TRUE(saved.ok);
    const auto writer = terminal(), reader = terminal();
    reader->exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
    db::Transaction holding(*writer);
    writer->select(QStringLiteral("Select * from MASHAR where HFIS=%1 for update").arg(saved.number));
    QElapsedTimer clock;
    clock.start();
    QVector<VoucherRow> rows;
    EXPECT_NO_THROW(rows = readVoucher(*reader, VoucherCompany::YEAR, 3, saved.number));
    EXPECT_EQ(rows.size(), linesFor(Mahsup, 1).size());
    EXPECT_LT(clock.elapsed(), 900);
}

} // namespace

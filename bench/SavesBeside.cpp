/*
 * Keeps a second client saving vouchers on its own thread and connection while a benchmark works.
 * The loop starts with construction and runs until the stop flag is set, gathering its counts in
 * plain members. These are read only after the thread has been joined, which is what makes them
 * readable without a lock.
 */
#include "bench/SavesBeside.h"

#include "vardos/vouchers/VoucherNumber.h"

#include <QElapsedTimer>
#include <chrono>

using namespace vardos;

// The thread is the last member declared, so the stop flag and counters are initialised before
// run() can touch them.
SavesBeside::SavesBeside(VoucherCompany& c, qint64 debit, qint64 credit, unsigned port)
    : m_c(c), m_debit(debit), m_credit(credit), m_port(port), m_thread([this] { run(); })
{
}

SavesBeside::~SavesBeside()
{
    m_stop = true;
    // After finish() the thread is no longer joinable; this join serves an early exit, where
    // destroying a running std::thread would terminate the program.
    if (m_thread.joinable())
        m_thread.join();
}

// A user types for a moment between two vouchers.
void SavesBeside::run()
{
    db::Connection own;
    own.setPort(m_port);
    own.setDatabase(m_c.db.database());
    VoucherStore store(own, m_c.period);
    for (int n = 0; !m_stop; ++n) {
        const QDate date(VoucherCompany::YEAR, 1 + n % 12, 1 + n % 28);
        const double amount = 100 + n % 1000;
        const QVector<VoucherLine> lines{m_c.line(m_debit, amount, 0, QStringLiteral("%1 NOLU FAT. YAN TERMINAL").arg(n)),
                                         m_c.line(m_credit, 0, amount)};
        QElapsedTimer clock;
        clock.start();
        // The number proposal is evaluated inside the timed span, so its wait counts too.
        const StoreResult r = store.saveNew(date, proposeNumber(own, date, Mahsup), Mahsup, lines);
        m_longest = std::max(m_longest, double(clock.nsecsElapsed()) / 1e9);
        ++m_saves;
        if (!r.ok && ++m_refused == 1)
            m_refusal = r.message;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void SavesBeside::finish(const std::vector<SavesBeside*>& terminals, benchmark::State& state, double goalSeconds)
{
    for (SavesBeside* t : terminals)
        t->m_stop = true;
    int saves = 0, refused = 0;
    double longest = 0;
    QString refusal;
    for (SavesBeside* t : terminals) {
        t->m_thread.join();
        saves += t->m_saves;
        refused += t->m_refused;
        longest = std::max(longest, t->m_longest);
        if (refusal.isEmpty())
            refusal = t->m_refusal;
    }
    state.counters["saves"] = saves;
    state.counters["refused"] = refused;
    state.counters["longest_wait_s"] = longest;
    if (refused > 0)
        state.SetLabel(("refused: " + refusal).toStdString());
    else if (longest > goalSeconds)
        state.SetLabel("longest wait above the goal");
}

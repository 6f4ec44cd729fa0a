#pragma once

#include "tests/vardos/vouchers/VoucherCompany.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <atomic>
#include <thread>
#include <vector>

// Another terminal of the office saving vouchers of the company while a
// long run goes on: from construction until finish(), on a thread and a
// connection of its own, two-line journal vouchers on `debit` and `credit`
// one after another, each save timed as its user waits for it.
// `port` is the server's, or a cluster node's (0: the default port).
class SavesBeside {
public:
    SavesBeside(VoucherCompany& c, qint64 debit, qint64 credit, unsigned port = 0);
    ~SavesBeside();
    SavesBeside(const SavesBeside&) = delete;
    SavesBeside& operator=(const SavesBeside&) = delete;

    // Stops the saves and puts the counters `saves`, `refused` and
    // `longest_wait_s` on `state`; the label names the first refusal and
    // any wait over `goalSeconds`.
    void finish(benchmark::State& state, double goalSeconds) { finish({this}, state, goalSeconds); }
    // The same for several terminals: their saves and refusals summed, the
    // longest wait of any.
    static void finish(const std::vector<SavesBeside*>& terminals, benchmark::State& state, double goalSeconds);

private:
    void run();

    VoucherCompany& m_c;
    qint64 m_debit, m_credit;
    unsigned m_port;
    std::atomic<bool> m_stop{false};
    int m_saves = 0;
    int m_refused = 0;
    double m_longest = 0;
    QString m_refusal;
    std::thread m_thread;
};

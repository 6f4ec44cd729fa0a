// A terminal opening a company: from the login's keys (F8 F8) to the main
// menu with the company chosen, the company set up by an earlier opening.
// How many statements it sends the server (target: at most 60), and how
// long it takes over a link that adds 50 ms each way, as across a slow
// office network (target: under 5 s), and directly. Run through
// scripts/bench, which starts a throwaway database server.

#include "bench/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "tests/support/StatementCount.h"
#include "tests/support/TcpProxy.h"
#include "tests/vardos/CompanyOpening.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int COMPANY = 7;
constexpr int MAX_STATEMENTS = 60;
constexpr double MAX_SECONDS = 5;
constexpr std::chrono::milliseconds LINK_DELAY{50};
const QString PREFIX = QStringLiteral("zbencho");

void BM_OpenCompany(benchmark::State& state)
{
    QTemporaryDir folder, driveC;
    // The login makes its work folders on drive C: one of the run's own.
    qputenv("ZEVRA_DRIVE_C", driveC.path().toUtf8());
    enterProgramFolder(folder, PREFIX);
    copyDeliveredSeedFiles(folder.path());
    const unsigned serverPort = db::ServerLogin::port();
    StatementCount count(serverPort);
    const CompanyOpening setUp = openCompany(count, chooseNew(COMPANY, QStringLiteral("ABC"), 2009));
    CompanyOpening direct, slow;
    for (auto _ : state) {
        direct = openCompany(count, chooseListed(COMPANY));
        TcpProxy link(QStringLiteral("127.0.0.1"), serverPort, LINK_DELAY);
        qputenv("MYSQL_TCP_PORT", QByteArray::number(link.port()));
        slow = openCompany(count, chooseListed(COMPANY));
        qputenv("MYSQL_TCP_PORT", QByteArray::number(serverPort));
    }
    db::Connection admin;
    const db::ResultSet made = admin.select(QStringLiteral("SHOW DATABASES LIKE ") + db::sqlText(PREFIX + '%'));
    for (int r = 0; r < made.rowCount(); ++r)
        admin.exec(QStringLiteral("DROP DATABASE `%1`").arg(made.text(r, 0)));

    const QStringList messages = setUp.messages + direct.messages + slow.messages;
    if (setUp.company != COMPANY || slow.company != COMPANY || !messages.isEmpty()) {
        state.SkipWithError(("company not opened: " + messages.join(QLatin1Char(' '))).toStdString().c_str());
        return;
    }
    state.counters["statements(target<=60)"] = double(slow.statements);
    state.counters["statements_to_login"] = double(slow.toLogin);
    state.counters["seconds_50ms_link(target<5)"] = slow.seconds;
    state.counters["seconds_direct"] = direct.seconds;
    state.counters["statements_first_opening"] = double(setUp.statements);
    if (slow.statements > MAX_STATEMENTS || slow.seconds >= MAX_SECONDS)
        state.SetLabel("above target");
}
BENCHMARK(BM_OpenCompany)->Name("OpenCompany")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

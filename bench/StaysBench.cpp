// Rebuilding the stays board of one night, as the stays form does after
// every check-in, cancel and payment: 300 rooms with 1,500 beds, 1,000 of
// them occupied by stays with a full guest copy. Target: under 0.25 s a
// rebuild. Run through scripts/bench, which starts a throwaway database
// server.

#include "bench/ProgramFolder.h"
#include "ortavi/core/NightBoard.h"
#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "ortavi/core/TDM.h"
#include "platform/db/SqlText.h"

#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace ortavi;

namespace {

constexpr int ROOMS = 300;
constexpr int BEDS_PER_ROOM = 5; // four beds and one extra bed
constexpr int STAYS = 1000;
const QDate NIGHT(2009, 1, 2);
const QString PREFIX = QStringLiteral("zbenchyat");

// Called before the run as well as after it, so databases left by an interrupted run do not get in
// the way.
void dropDatabases()
{
    db::Connection admin;
    for (const char* suffix : {"MISAFIR", "MISAFIRLIS", "MISAFIRGEN"})
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1%2`").arg(PREFIX, QLatin1String(suffix)));
}

// Rooms in two buildings, and stays on randomly chosen beds.
void fillHouse(db::Connection& main)
{
    QStringList rooms;
    for (int r = 0; r < ROOMS; ++r)
        rooms << QStringLiteral("(%1,'%2',%3,4,1,%4,%5,%6,%7,%8)")
                     .arg(r + 1)
                     .arg(r % 2 ? 'B' : 'A')
                     .arg(100 + r)
                     .arg(40 + r % 7)
                     .arg(50 + r % 5)
                     .arg(60)
                     .arg(70)
                     .arg(80);
    main.exec(QStringLiteral("Insert into ODA (OINC,OBINA,ODNO,OYATAK,OEKYATAK,OUCRET1,OUCRET2,OUCRET3,OUCRET4,OUCRET5) values ")
              + rooms.join(','));

    // Beds are numbered through the whole house, 0 to 1499. Shuffling the numbers and taking the
    // first 1,000 gives every stay a different bed, so STAYS must not exceed ROOMS *
    // BEDS_PER_ROOM. The fixed seed repeats the same layout from run to run.
    std::vector<int> beds(ROOMS * BEDS_PER_ROOM);
    for (int b = 0; b < int(beds.size()); ++b)
        beds[b] = b;
    std::shuffle(beds.begin(), beds.end(), std::mt19937(7));
    QStringList stays;
    for (int s = 0; s < STAYS; ++s) {
        // Bed 738 lies in room index 147, which gives building B, number 247 and place 4. Building
        // and number must be derived here exactly as in the room rows above, or the stays would
        // name rooms that do not exist.
        const int room = beds[s] / BEDS_PER_ROOM;
        // Each arg() call fills the lowest marker left, so the calls must follow the marker order.
        // %10 stands twice, giving KALBORC and KALBAK the same amount: 55.50 for stays 0, 3, 6 and
        // so on, otherwise 0.
        stays << QStringLiteral("(%1,'2009-01-02','%2',%3,%4,%5,%6,%7,%8,%9,'1980-05-06','Baba Adı','Ankara',"
                                "'Atatürk Cad. No: 1','05321234567',%10,0,%10,9)")
                     .arg(s + 1)
                     .arg(room % 2 ? 'B' : 'A')
                     .arg(100 + room)
                     .arg(1 + beds[s] % BEDS_PER_ROOM)
                     .arg(s + 1)
                     .arg(1 + s % 5)
                     .arg(db::sqlText(QStringLiteral("Misafir%1").arg(s)), db::sqlText(QStringLiteral("Soyadı%1").arg(s)),
                          db::sqlText(QStringLiteral("%1").arg(10000000000LL + s)))
                     .arg(s % 3 ? QStringLiteral("0") : QStringLiteral("55.50"));
    }
    main.exec(QStringLiteral("Insert into KALAN (KINC,KTAR,KBINA,KODA,KSIRA,KMISNO,KMISTIP,KAD,KSOYAD,KNTCKM,KNDOGTAR,KNBABA,"
                             "KNDOGYER,KADRES1,KTELCEP1,KALBORC,KALALC,KALBAK,KODTIP) values ")
              + stays.join(','));
}

void BM_RebuildNightBoard(benchmark::State& state)
{
    QTemporaryDir folder;
    enterProgramFolder(folder, PREFIX);
    dropDatabases();
    {
        // The inner block ends the module's life before the databases are dropped. The module is
        // registered with setDM before its set-up calls, and the schema step comes before
        // fillHouse, which inserts into tables that must already exist.
        TDM module;
        setDM(&module);
        module.DataModuleCreate();
        Schema(module).afterLogin(QStringLiteral("01"));
        fillHouse(module.MCN1);
        NightBoard board(module.MCN1, module.MCN3, QStringLiteral("01"));
        for (auto _ : state)
            board.GECODAHES(NIGHT);
        // Read once after the timed loop, so the counters show what the board holds without adding
        // to the measured time.
        const db::ResultSet occupied = module.MCN3.select(QStringLiteral("select sum(GKALAN), count(*) from GECODA01"));
        state.counters["occupied"] = double(occupied.integer(0, 0));
        state.counters["rooms"] = double(occupied.integer(0, 1));
        state.counters["target_s"] = 0.25;
        // Cleared while the module still exists, so the global pointer never refers to a destroyed
        // object.
        setDM(nullptr);
    }
    dropDatabases();
}
// Real time is used because the server's share of the work would not appear in this process's CPU
// time.
BENCHMARK(BM_RebuildNightBoard)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

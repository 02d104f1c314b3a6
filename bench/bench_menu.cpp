// Level menu speed: the activation over 20,000 records and a roster of 5,000 students (the
// statistics, the four points rankings, the column texts and the availability), today's list
// (the newest 1,000 records), the one-year period list (the newest 20,000 records) and the
// personal report's graph.
#include "app/app.h"
#include "benchsupport.h"
#include "menu/seisekitime1.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));

struct BigSchool {
    QTemporaryDir dir;
    std::unique_ptr<App> app;
    BigSchool() {
        bench::qtApp();
        const QString program = bench::writeBigSchool(dir.path(), kNow);
        app = std::make_unique<App>(bench::services(kNow), program);
        AppState& st = app->state();
        bench::loadMenuState(st, program, app->clock(), app->messages());
        st.installation.seasonColour = 0xC0FFC0;
        st.student.studentNumber = 2500;
        st.student.studentName = st.roster.studentNames[2500];
        st.student.gradeFilterText = QStringLiteral("全学年");
    }
    seisekitime1* loadMenu() {
        auto* menu = app->load(new seisekitime1(*app));
        menu->show();
        return menu;
    }
    void unload(seisekitime1* menu) {
        app->unload(menu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

BigSchool& school() {
    static BigSchool s;
    return s;
}

void BM_MenuActivation(benchmark::State& state) {
    BigSchool& s = school();
    for (auto _ : state) {
        state.PauseTiming();
        seisekitime1* menu = s.loadMenu();
        state.ResumeTiming();
        menu->activateScreen();
        state.PauseTiming();
        benchmark::DoNotOptimize(menu->rowCount(1));
        s.unload(menu);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuActivation)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MenuLoadAndActivation(benchmark::State& state) {
    BigSchool& s = school();
    for (auto _ : state) {
        seisekitime1* menu = s.loadMenu();
        menu->activateScreen();
        state.PauseTiming();
        s.unload(menu);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuLoadAndActivation)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TodayList(benchmark::State& state) {
    BigSchool& s = school();
    seisekitime1* menu = s.loadMenu();
    menu->activateScreen();
    menu->displayMode = 1;
    for (auto _ : state)
        menu->showTodayResults();
    state.counters["rows_level1"] = menu->rowCount(1);
    s.unload(menu);
}
BENCHMARK(BM_TodayList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OneYearPeriodList(benchmark::State& state) {
    BigSchool& s = school();
    seisekitime1* menu = s.loadMenu();
    menu->activateScreen();
    menu->displayMode = 1;
    menu->allResultsPeriod = 4;
    for (auto _ : state)
        menu->showPeriodResults();
    state.counters["rows_level1"] = menu->rowCount(1);
    s.unload(menu);
}
BENCHMARK(BM_OneYearPeriodList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The lists alone, without the screen: reading the newest 20,000 records and sorting the rounds
// into the levels' lists (a row's text is made when the list draws it).
void BM_OneYearPeriodRows(benchmark::State& state) {
    BigSchool& s = school();
    const AppState& st = s.app->state();
    for (auto _ : state) {
        const RecordTail tail =
            readResults(st.installation.dataFolder, kPeriodListRecords, s.app->messages());
        const LevelLists lists =
            periodResultLists(st, tail, kNow, 365, {QStringLiteral("全学年"), 2500, 1});
        benchmark::DoNotOptimize(lists[1].size());
    }
}
BENCHMARK(BM_OneYearPeriodRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// "グラフ" on the personal times: the student's sheet of levels 1 to 3 drawn on the picture box
// (two report rankings and a block per level, each block reading the newest 20,000 records).
void BM_GraphThreeBlocks(benchmark::State& state) {
    BigSchool& s = school();
    seisekitime1* menu = s.loadMenu();
    menu->activateScreen();
    menu->Option2[2]->click();
    for (auto _ : state) {
        menu->Command17->click();
        benchmark::DoNotOptimize(menu->Picture11->report().reportOwnPoints[3]);
    }
    s.unload(menu);
}
BENCHMARK(BM_GraphThreeBlocks)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

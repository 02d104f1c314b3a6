// Class overview speed: a grade of 200 students at four levels over 20,000 records with the
// statistics computed; the overview gathered and its first page drawn on the report panel's
// picture box, as the "クラス一覧" button does. With SUUDOKUAN_KEEP_SCHOOL set, the school
// stays on disk in the folder printed before the run, so that `suudokuan-admin overview FOLDER
// --text` can be timed on the same files.
#include "benchsupport.h"
#include "menu/classoverview.h"
#include "printing/paintersurface.h"
#include "schoolkit/records.h"
#include "text/dateserial.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));

struct OverviewSchool {
    QTemporaryDir dir;
    Services services = bench::services(kNow);
    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    OverviewSchool() {
        bench::qtApp();
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("SUUDOKUAN_KEEP_SCHOOL"));
        // Born in 2016: every student is in the fourth year of elementary school in 2026.
        const QString program = bench::writeSchool(
            dir.path(),
            {200, [](int n) { return QStringLiteral("生徒%1").arg(n); }, [](int) { return 2016; }});
        const double today = toDateSerial(kNow.date());
        bench::writeResults(program, 1, 20000, [today](int k) {
            return roundRecord(today - (20000 - k) / 60, (8 * 3600 + k % 30000) / 86400.0,
                               1 + (k / 4 * 7919) % 200, 1 + k % 4,
                               k % 97 == 0 ? 99999 : 25 + (k * 31) % 200);
        });
        std::fprintf(stderr, "school: %s\n", qPrintable(program));
        bench::loadMenuState(*state, program, *services.clock, *services.messages);
    }
};

OverviewSchool& school() {
    static OverviewSchool s;
    return s;
}

// The panel's picture box: 11600 × 8780 twips shown at 1100 × 830 pixels.
void BM_ClassOverviewPage(benchmark::State& st) {
    OverviewSchool& s = school();
    ImageSurface surface(QSizeF(11600, 8780));
    surface.setPixelSize(QSize(1100, 830));
    for (auto _ : st) {
        const ClassOverview overview =
            gatherClassOverview(*s.state, QStringLiteral("全学年"), kNow);
        surface.clear();
        drawOverviewPage(surface, overview,
                         overviewPages(overview, surface.width(), surface.height()).front());
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_ClassOverviewPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

// Speed of the criteria editor's distribution over a results file of 100,000 records: the first
// call, which scans the file, and a call when nothing changed (the editor shows the distribution
// after every key; target: a median of at most 10 ms, shown as medianUs).
#include "app/app.h"
#include "benchsupport.h"
#include "results/resultsfile.h"
#include "startup/settings.h"
#include "state/limits.h"
#include "teacher/distribution.h"
#include "teacher/frmtimedata.h"
#include "text/dateserial.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(16, 0));
constexpr int kRecords = 100'000;

// A school's results: 5,000 students at 4 levels over the last year, one round in twenty timed
// out, one in fifty over 1000 s. The file is dated an hour back, as a file is that no round has
// changed since the editor opened.
class BigResults {
public:
    // The results file of `folder`, or of a folder of its own when none is given.
    explicit BigResults(const QString& folder = {}) {
        folder_ = folder.isEmpty() ? QDir(dir_.path()).absolutePath() + u'/' : folder;
        const int today = toDateSerial(kNow.date());
        std::uint32_t seed = 12345;
        auto next = [&seed](std::uint32_t bound) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % bound);
        };
        bench::writeResults(folder_, 1, kRecords, [&](int) {
            const int roll = next(100);
            const std::int32_t time = roll < 5   ? kNoTime
                                      : roll < 7 ? 1000 + next(800)
                                                 : 20 + next(400);
            return roundRecord(today - next(365), next(86400) / 86400.0, 1 + next(5000),
                               1 + next(4), time);
        });
        timespec times[2]{};
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = ::time(nullptr) - 3600;
        ::utimensat(AT_FDCWD, QFile::encodeName(folder_ + kResultsFileName).constData(), times, 0);
    }
    const QString& folder() const { return folder_; }

private:
    QTemporaryDir dir_;
    QString folder_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times `show` each iteration and reports the median in microseconds.
template <typename Show> void measure(benchmark::State& st, Show show) {
    std::vector<double> seconds;
    using Clk = std::chrono::steady_clock;
    for (auto _ : st) {
        const auto t0 = Clk::now();
        const DistributionLines lines = show();
        const auto t1 = Clk::now();
        benchmark::DoNotOptimize(lines.allRounds.size());
        seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
        st.SetIterationTime(seconds.back());
    }
    st.counters["medianUs"] = median(seconds) * 1e6;
}

void BM_FirstDistribution(benchmark::State& st) {
    const BigResults results;
    Services services = bench::services(kNow);
    measure(st, [&] {
        DistributionCache cache;
        return cache.lines(results.folder(), 1, *services.messages);
    });
}
BENCHMARK(BM_FirstDistribution)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RepeatedDistribution(benchmark::State& st) {
    const BigResults results;
    Services services = bench::services(kNow);
    DistributionCache cache;
    cache.lines(results.folder(), 1, *services.messages);
    int level = 0;
    // The teacher moves from row to row: each call shows another level of the same counts.
    measure(st, [&] { return cache.lines(results.folder(), 1 + level++ % 4, *services.messages); });
}
BENCHMARK(BM_RepeatedDistribution)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A school whose results file holds the 100,000 rounds, with a teacher on the level menu's way
// into the editor.
struct EditorSchool {
    QTemporaryDir dir;
    std::unique_ptr<App> app;
    std::unique_ptr<BigResults> results;
    EditorSchool() {
        bench::qtApp();
        bench::RosterSpec roster;
        roster.name = [](int n) { return QStringLiteral("生徒%1").arg(n); };
        roster.birthYear = [](int n) { return 2010 + n % 10; };
        const QString program = bench::writeSchool(dir.path(), roster);
        app = std::make_unique<App>(bench::services(kNow), program);
        loadSettings(app->state(), program);
        results = std::make_unique<BigResults>(app->state().installation.dataFolder);
    }
    FrmTimeData* open() {
        app->showTimeData();
        return app->screen<FrmTimeData>();
    }
    void close(FrmTimeData* editor) {
        app->unload(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Times `step` each iteration; the median in milliseconds is the figure to watch.
template <typename Step> void measureMs(benchmark::State& st, Step step) {
    std::vector<double> seconds;
    using Clk = std::chrono::steady_clock;
    for (auto _ : st) {
        const auto t0 = Clk::now();
        step();
        seconds.push_back(std::chrono::duration<double>(Clk::now() - t0).count());
        st.SetIterationTime(seconds.back());
    }
    st.counters["medianMs"] = median(seconds) * 1e3;
}

// From the password panel's request to the editor filled in, the distribution of level 1
// included: each opening scans the results file afresh.
void BM_OpenEditor(benchmark::State& st) {
    EditorSchool school;
    FrmTimeData* editor = nullptr;
    measureMs(st, [&] {
        if (editor)
            school.close(editor);
        editor = school.open();
        benchmark::DoNotOptimize(editor->List3->count());
    });
}
BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// An arrow key in the edit box to the next level's distribution shown.
void BM_EditorKey(benchmark::State& st) {
    EditorSchool school;
    FrmTimeData* editor = school.open();
    int k = 0;
    measureMs(st, [&] {
        const Qt::Key key = (k++ % 6) < 3 ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->Gridinputtext, &press);
        benchmark::DoNotOptimize(editor->List3->count());
    });
}
BENCHMARK(BM_EditorKey)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Speed of the results file: loading 20,000 records and computing the statistics (target: a
// median of at most 2 ms, shown as medianLoadUs; the ratio to a plain read of the same file is
// printed beside it for comparison, not as a target), and one append with its lock and flush.
#include "results/recordround.h"
#include "results/resultsfile.h"
#include "results/statistics.h"
#include "schoolkit/fakeservices.h"
#include "schoolkit/records.h"
#include "text/dateserial.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(16, 0));

// 20,000 rounds of 5,000 students at 4 levels over the last 60 days.
QByteArray schoolResults() {
    std::vector<ResultRecord> records;
    const int today = toDateSerial(kNow.date());
    std::uint32_t seed = 12345;
    // A fixed seed and this linear congruential step make every run write the same 20,000 records;
    // the low 8 bits are dropped before the modulo, and the remainder is taken against `bound`, so
    // a draw lies in 0 to bound − 1.
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int n = 0; n < 20000; ++n) {
        // Draws 0 to 59 days back from today, giving the 60-day span.
        const double date = today - static_cast<int>(next(60));
        // The time of day is a fraction of a day: a draw of 43,200 gives 0.5, which is noon.
        const double clock = next(86400) / 86400.0;
        const int student = static_cast<int>(1 + next(5000));
        const int level = static_cast<int>(1 + next(4));
        // About one draw in 20 gives 99999; the rest give times from 20 to 419.
        const auto time = next(20) == 0 ? 99999 : static_cast<std::int32_t>(20 + next(400));
        records.push_back(roundRecord(date, clock, student, level, time));
    }
    return recordBytes(records);
}

std::unique_ptr<AppState> benchState(const QString& folder) {
    auto state = std::make_unique<AppState>();
    state->installation.dataFolder = folder;
    for (int l = 1; l <= 4; ++l) {
        // Levels 1 to 4 get targets of 70, 100, 130 and 160, and point rates of 1.0, 1.5, 2.0 and
        // 2.5.
        state->program.targetTime[l] = 40 + 30 * l;
        state->program.pointRate[l] = 1.0f + 0.5f * static_cast<float>(l - 1);
        state->program.judgePeriod[l] = Value::fromNumber(7);
        state->program.overdoPeriod[l] = Value::fromNumber(1);
    }
    return state;
}

// Reads the whole file into memory with nothing else: the floor any loader stands on.
std::int64_t plainRead(const QByteArray& path, std::vector<char>& buffer) {
    int fd = ::open(path.constData(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    // The buffer is reused across iterations, so resizing it to the same file size again keeps its
    // storage and allocates nothing after the first read.
    buffer.resize(static_cast<std::size_t>(st.st_size));
    std::int64_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return got;
}

// The same read as the program's other files do it: QFile::readAll.
qsizetype qtRead(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().size();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For an even count, this takes the upper of the two middle values: with four values it takes
    // the third smallest.
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LoadAndComputeStatistics(benchmark::State& st) {
    QTemporaryDir dir;
    // The trailing slash lets the file name be appended directly, as `kResultsFileName` is joined
    // here and below.
    const QString folder = QDir(dir.path()).absolutePath() + u'/';
    QFile file(folder + kResultsFileName);
    file.open(QIODevice::WriteOnly);
    file.write(schoolResults());
    file.close();
    auto state = benchState(folder);
    FakeClock clock(kNow, 0);
    FakeMessages messages;
    const QByteArray path = QFile::encodeName(folder + kResultsFileName);
    std::vector<char> buffer;
    std::vector<double> reads, readAlls, loads;
    using Clk = std::chrono::steady_clock;
    // Each iteration times three steps back to back: the raw read, `QFile::readAll`, then the load
    // with statistics. Only the load is handed to `SetIterationTime`; the two reads only feed the
    // counters.
    for (auto _ : st) {
        const auto t0 = Clk::now();
        benchmark::DoNotOptimize(plainRead(path, buffer));
        const auto t0b = Clk::now();
        benchmark::DoNotOptimize(qtRead(folder + kResultsFileName));
        const auto t1 = Clk::now();
        computeStatistics(*state, clock, messages);
        const auto t2 = Clk::now();
        // Reads one computed figure, so the statistics are used after the timed section.
        benchmark::DoNotOptimize(state->results.pointsAll(1, 1));
        const double read = std::chrono::duration<double>(t0b - t0).count();
        readAlls.push_back(std::chrono::duration<double>(t1 - t0b).count());
        const double load = std::chrono::duration<double>(t2 - t1).count();
        reads.push_back(read);
        loads.push_back(load);
        st.SetIterationTime(load);
    }
    st.counters["loaded"] = state->results.loadedCount;
    st.counters["medianLoadUs"] = median(loads) * 1e6;
    st.counters["medianPlainReadUs"] = median(reads) * 1e6;
    st.counters["medianReadAllUs"] = median(readAlls) * 1e6;
    // These are ratios of the medians, not medians of per-iteration ratios.
    st.counters["ratioToPlainRead"] = median(loads) / median(reads);
    st.counters["ratioToReadAll"] = median(loads) / median(readAlls);
}
BENCHMARK(BM_LoadAndComputeStatistics)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AppendOneRound(benchmark::State& st) {
    QTemporaryDir dir;
    auto state = benchState(QDir(dir.path()).absolutePath() + u'/');
    state->student.studentNumber = 1;
    state->round.levelIndex = 1;
    state->round.roundTime = 75;
    FakeClock clock(kNow, 0);
    // Every iteration adds a round to the same folder, so the file grows as the benchmark repeats.
    for (auto _ : st)
        benchmark::DoNotOptimize(appendResult(*state, clock));
}
BENCHMARK(BM_AppendOneRound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

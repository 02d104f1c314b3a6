// Data manager speed over a results file of 200,000 records and a roster of 5,000 students:
// opening the screen (roster, file and list model; target: a median of at most 150 ms), a
// correction (target: 20 ms) and a removal, each through the screen's own handlers. The median
// of each is reported as medianMs.
#include "app/app.h"
#include "benchsupport.h"
#include "results/resultsfile.h"
#include "startup/settings.h"
#include "teacher/frmdata.h"
#include "text/dateserial.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));
constexpr int kRecords = 200'000;

struct BigSchool {
    QTemporaryDir dir;
    std::unique_ptr<App> app;
    BigSchool() {
        bench::qtApp();
        const QString program = bench::writeSchool(
            dir.path(), {5000, [](int n) { return QStringLiteral("生徒%1").arg(n); },
                         [](int n) { return 2008 + n % 15; }});
        const double today = toDateSerial(kNow.date());
        bench::writeResults(program, 1, kRecords, [today](int k) {
            return roundRecord(today - (kRecords - k) / 200, (8 * 3600 + k % 40000) / 86400.0,
                               1 + (k * 7919) % 5000, 1 + k % 4,
                               k % 97 == 0 ? 99999 : 25 + (k * 31) % 200);
        });
        app = std::make_unique<App>(bench::services(kNow), program);
        loadSettings(app->state(), program);
        app->state().installation.seasonColour = 0xC0FFC0;
    }
    // The screen as App shows it, at the design's size.
    FrmData* open() {
        auto* data = app->load(new FrmData(*app));
        data->resize(1024, 768);
        data->show();
        data->activateScreen();
        QCoreApplication::processEvents(); // the list's first layout and paint
        return data;
    }
    void close(FrmData* data) {
        app->unload(data);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

BigSchool& school() {
    static BigSchool s;
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

using Clk = std::chrono::steady_clock;

// Runs `prepare` untimed and `work` timed each iteration; reports the median of `work`.
template <typename Prepare, typename Work>
void measure(benchmark::State& st, Prepare prepare, Work work) {
    std::vector<double> ms;
    for (auto _ : st) {
        prepare();
        const auto t0 = Clk::now();
        work();
        const auto t1 = Clk::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        st.SetIterationTime(ms.back() / 1000);
    }
    st.counters["medianMs"] = median(ms);
}

void BM_OpenDataManager(benchmark::State& st) {
    BigSchool& s = school();
    FrmData* data = nullptr;
    measure(
        st,
        [&] {
            if (data)
                s.close(data);
        },
        [&] { data = s.open(); });
    benchmark::DoNotOptimize(data->listModel->rowCount());
    s.close(data);
}
BENCHMARK(BM_OpenDataManager)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The correction of a record in the middle of the file: the write, its backup copy and the
// list read again.
void BM_Correction(benchmark::State& st) {
    BigSchool& s = school();
    FrmData* data = s.open();
    int time = 30;
    measure(
        st,
        [&] {
            data->List1->setCurrentIndex(data->listModel->index(kRecords / 2));
            data->list1DblClick();
            data->Text1_1->setText(QString::number(++time));
        },
        [&] { data->command2Click(); });
    s.close(data);
}
BENCHMARK(BM_Correction)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The write alone (the record checked under the lock, the backup copy, the change flushed), to
// tell it from the list read again after it.
void BM_CorrectionWriteOnly(benchmark::State& st) {
    BigSchool& s = school();
    FrmData* data = s.open();
    const std::int64_t number = data->listModel->listing().recordNumber(kRecords / 2);
    ResultRecord current = data->listModel->listing().record(kRecords / 2);
    s.close(data);
    measure(
        st, [] {},
        [&] {
            const std::int32_t next = current.time + 1;
            changeResult(s.app->state().installation.dataFolder, number, current, next,
                         current.Bangou);
            current.time = next;
        });
}
BENCHMARK(BM_CorrectionWriteOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The removal of a record in the middle of the file: the new file, its backup copy, the rename
// and the list read again.
void BM_Removal(benchmark::State& st) {
    BigSchool& s = school();
    FrmData* data = s.open();
    measure(
        st,
        [&] {
            data->List1->setCurrentIndex(data->listModel->index(kRecords / 2));
            data->list1DblClick();
        },
        [&] { data->command3Click(); });
    s.close(data);
}
BENCHMARK(BM_Removal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();

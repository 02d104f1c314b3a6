// The program's start timed from outside, exec and library loading included: to its first window
// drawn, and to its name screen drawn on 5,000 students and 20,000 rounds, with its memory then.
#include "app/app.h"
#include "app/programstart.h"
#include "benchsupport.h"
#include "platform/endsignals.h"
#include "results/resultsfile.h"
#include "roster/namesel.h"
#include "schoolkit/fakeservices.h"
#include "startup/settings.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first argument that makes this program the measured child instead of the benchmark.
constexpr const char* kChildArgument = "--startup-child";

// CLOCK_MONOTONIC is the same clock in every process, so the parent's stamp before fork() and the
// child's stamps subtract directly.
std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// A line "Name:   1234 kB" of /proc/self/status, in kB; -1 when it is missing.
long statusKb(const char* name) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(name) + ':';
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// --- The child: the program's own start, watched ------------------------------------------------

// Watches every paint of the child. The first window counts as drawn once the paint that follows
// its first Paint event has run to its end (a queued call runs after it). The name screen counts
// as drawn at the end of its last paint before the program has nothing left to do: its loading
// lets window events run in between (the wait overlay is painted before the list is filled), so
// its first paint is not yet its list.
class DrawWatch : public QObject {
public:
    DrawWatch() {
        quiet_.setSingleShot(true);
        quiet_.setInterval(300);
        connect(&quiet_, &QTimer::timeout, this, &DrawWatch::report);
        giveUp_.setSingleShot(true);
        giveUp_.setInterval(60'000);
        connect(&giveUp_, &QTimer::timeout, [] {
            std::fputs("the name screen was not drawn within a minute\n", stderr);
            _exit(1);
        });
        giveUp_.start();
    }

    // The event loop is about to wait: everything queued, the name screen's paints among them,
    // has been handled. The report waits a little longer so that a late repaint is still seen.
    void idle() {
        if (nameDrawnNs_ && !quiet_.isActive())
            quiet_.start();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        if (!firstPainted_) {
            firstPainted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { firstDrawnNs_ = monotonicNs(); }, Qt::QueuedConnection);
        }
        if (static_cast<QWidget*>(object)->window()->objectName() == u"namesel") {
            quiet_.stop();
            QMetaObject::invokeMethod(
                this, [this] { nameDrawnNs_ = monotonicNs(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Writes "firstWindowNs nameScreenNs students VmRSS VmHWM" to the parent and ends at once: the
    // program's own way out is not what is measured.
    void report() {
        long students = -1; // the list's rows after its separator row
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* names = qobject_cast<namesel*>(w))
                students = static_cast<long>(names->listing().shown.size());
        char line[160];
        const int n = std::snprintf(
            line, sizeof line, "%lld %lld %ld %ld %ld\n", static_cast<long long>(firstDrawnNs_),
            static_cast<long long>(nameDrawnNs_), students, statusKb("VmRSS"), statusKb("VmHWM"));
        const bool written = n > 0 && write(STDOUT_FILENO, line, static_cast<size_t>(n)) == n;
        _exit(written ? 0 : 1);
    }

    QTimer quiet_;
    QTimer giveUp_;
    bool firstPainted_ = false;
    std::int64_t firstDrawnNs_ = 0;
    std::int64_t nameDrawnNs_ = 0;
};

// What the program's main() does, step for step and through the same start-up code, on the
// program folder `folder`, with a watch on its windows. Messages never wait for a click: an error
// message ends the child (a failed start must not be measured as a start).
int runChild(char* exe, char* folder) {
    catchEndSignals();
    ignoreFileSizeSignal();
    // Qt sees the command line the program would: the program and its folder.
    int argc = 2;
    char* argv[] = {exe, folder, nullptr};
    QApplication application(argc, argv);
    DrawWatch watch;
    application.installEventFilter(&watch);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &watch, &DrawWatch::idle);
    prepareApplication(application);
    EndSignalWatcher endSignals([] { _exit(1); });
    Services services = programServices();
    auto messages = std::make_unique<FakeMessages>();
    messages->stopOnError = true;
    services.messages = std::move(messages);
    const QString programFolder =
        findProgramFolder({QCoreApplication::applicationDirPath(),
                           QCoreApplication::arguments().value(1), QString(), kConfigFile});
    App app(std::move(services), programFolder);
    app.start();
    application.exec();
    std::fputs("the program ended before its name screen was drawn\n", stderr);
    return 1;
}

// --- The parent: the benchmarks -----------------------------------------------------------------

// What one child saw, in nanoseconds from just before its fork() and in kB.
struct StartFigures {
    std::int64_t firstWindowNs = 0;
    std::int64_t nameScreenNs = 0;
    long students = 0; // students listed on the name screen
    long rssKb = 0;
    long hwmKb = 0;
};

// Starts this program again as the child on `program` and waits for its figures.
std::optional<StartFigures> startChild(const QString& program, std::string& error) {
    const QByteArray folder = program.toLocal8Bit();
    char exe[] = "/proc/self/exe";
    std::string child = kChildArgument;
    char* argv[] = {exe, child.data(), const_cast<char*>(folder.constData()), nullptr};
    int out[2];
    if (pipe(out) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    const std::int64_t startNs = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork() and exec().
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(exe, argv);
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        error = "fork failed";
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    StartFigures f;
    long long first = 0, names = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lld %lld %ld %ld %ld", &first, &names, &f.students, &f.rssKb,
                    &f.hwmKb) != 5) {
        error = "the child did not report its figures (status " + std::to_string(status) + ")";
        return std::nullopt;
    }
    f.firstWindowNs = first - startNs;
    f.nameScreenNs = names - startNs;
    return f;
}

// The school of 5,000 students and 20,000 rounds up to today, written once for all the
// benchmarks; the child reads it as the program would. One child is started before any is
// measured, so that every measured start finds the libraries in the page cache as a second start
// of the day does.
const QString& bigSchool() {
    static QTemporaryDir dir;
    static const QString program = [] {
        // The child's environment: no display and no sound device needed, unless the caller names
        // them (SDL_AUDIODRIVER names the sound output the program would really start).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        QString folder = bench::writeBigSchool(dir.path(), QDateTime::currentDateTime());
        std::string error;
        startChild(folder, error);
        return folder;
    }();
    return program;
}

// One start of the child on the big school; a start that reports nothing fails the benchmark.
std::optional<StartFigures> measuredStart(benchmark::State& st) {
    std::string error;
    auto f = startChild(bigSchool(), error);
    if (!f)
        st.SkipWithError(error.c_str());
    return f;
}

// Process start to the first window (the splash) drawn.
void BM_StartToFirstWindow(benchmark::State& st) {
    for (auto _ : st) {
        const auto f = measuredStart(st);
        if (!f)
            return;
        st.SetIterationTime(static_cast<double>(f->firstWindowNs) / 1e9);
    }
}
BENCHMARK(BM_StartToFirstWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Process start to the name screen drawn with its list (the splash's hand-over timer included),
// and the memory then: resident now and at its peak, in MiB.
void BM_NameScreenMemory(benchmark::State& st) {
    double rss = 0, hwm = 0;
    long students = 0;
    for (auto _ : st) {
        const auto f = measuredStart(st);
        if (!f)
            return;
        st.SetIterationTime(static_cast<double>(f->nameScreenNs) / 1e9);
        rss = std::max(rss, f->rssKb / 1024.0);
        hwm = std::max(hwm, f->hwmKb / 1024.0);
        students = f->students;
    }
    st.counters["VmRSS_MB"] = rss;
    st.counters["VmHWM_MB"] = hwm;
    st.counters["students"] = static_cast<double>(students);
}
BENCHMARK(BM_NameScreenMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], kChildArgument))
        return runChild(argv[0], argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

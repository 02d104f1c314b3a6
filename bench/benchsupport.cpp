// The large school and the quiet services of the benchmark programs, made with the school kit.
#include "benchsupport.h"

#include "printing/paintersurface.h"
#include "results/resultsfile.h"
#include "results/statistics.h"
#include "roster/roster.h"
#include "schoolkit/schoolfiles.h"
#include "startup/identity.h"
#include "startup/settings.h"
#include "text/dateserial.h"

namespace bench {

// QApplication keeps the argc and argv it is given for its whole life, so both are static and
// outlive it.
QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    // Made once and never destroyed: torn down among the exit handlers, after Qt's own statics,
    // it would crash the program at its very end.
    static QApplication* app = [] {
        // The platform is chosen when QApplication is constructed, so it must be set before; a
        // platform the caller already named is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

Services services(const QDateTime& now, std::int64_t tickMs) {
    Services s;
    s.clock = std::make_unique<FakeClock>(now, tickMs);
    s.random = std::make_unique<FakeRandom>();
    s.audio = std::make_unique<FakeAudio>();
    auto launcher = std::make_unique<FakeLauncher>();
    launcher->succeed = false;
    s.launcher = std::move(launcher);
    auto messages = std::make_unique<FakeMessages>();
    messages->stopOnError = true;
    s.messages = std::move(messages);
    s.printers = std::make_unique<SystemPrinters>();
    return s;
}

QString writeSchool(const QString& root, const RosterSpec& roster) {
    SchoolOptions options;
    options.commonSettings = QStringLiteral("4\n12345ベンチ塾\n0\n0\n0\npass\n0\n0\n0\n0\n");
    options.cueList = QStringLiteral("正解音2\nseikai\n*\n間違い音1\nbubu\n*\n間違い音2\nbubu\n*\n"
                                     "自己最高音2\nseikai\n*\n不合格音1\nseikai\n*\n");
    // Students are numbered 1 through roster.students, each line built from that number's name and
    // birth year; zero students leaves the roster empty.
    for (int n = 1; n <= roster.students; ++n)
        options.roster += rosterLine(n, roster.birthYear(n), roster.name(n));
    return makeSchool(root, options);
}

void writeResults(const QString& programFolder, int first, int last,
                  const std::function<ResultRecord(int k)>& make) {
    std::vector<ResultRecord> records;
    records.reserve(static_cast<std::size_t>(last - first + 1));
    // Records are made in k order from first to last, then written in one call.
    for (int k = first; k <= last; ++k)
        records.push_back(make(k));
    writeRecords(programFolder, records);
}

QString writeBigSchool(const QString& root, const QDateTime& now) {
    const QString program =
        writeSchool(root, {5000, [](int n) { return QStringLiteral("生徒%1").arg(n); },
                           [](int n) { return 2012 + n % 9; }});
    const double today = toDateSerial(now.date());
    writeResults(program, 1, 20000, [today](int k) {
        // Records 19001–20000 fall on today; earlier ones step back a day every 53 records, e.g.
        // k=19000 is yesterday and k=1 is 1+18999/53 = 359 days back. The clock starts at 8:00 and
        // adds k%30000 seconds, at most 13:33:20. Students cycle by 7919, levels by k%4, and every
        // 97th record gets 99999.
        return roundRecord(k > 19000 ? today : today - 1 - (19000 - k) / 53,
                           (8 * 3600 + k % 30000) / 86400.0, 1 + (k * 7919) % 5000, 1 + k % 4,
                           k % 97 == 0 ? 99999 : 25 + (k * 31) % 200);
    });
    return program;
}

void loadMenuState(AppState& state, const QString& program, const Clock& clock,
                   UserMessages& messages) {
    // Settings are loaded before the level table is filled, the roster is read on the clock's
    // date, and the statistics are computed last.
    loadSettings(state, program);
    fillLevelTable(state.program);
    readRoster(state, clock.now().date());
    computeStatistics(state, clock, messages);
}

} // namespace bench

// What the benchmark programs share: the offscreen QApplication, services that never wait or ask,
// and a large school written to disk (installation files, roster, results file) with the school
// kit.
#pragma once
#include "platform/services.h"
#include "schoolkit/fakeservices.h"
#include "schoolkit/records.h"
#include "state/appstate.h"
#include "state/resultstables.h"

#include <QApplication>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace bench {

// One QApplication for the whole program, on the offscreen platform unless QT_QPA_PLATFORM
// names another. It lives until the program ends.
QApplication& qtApp();

// Services for a benchmark: the clock standing at `now`, 0.5 for every random number, audio that
// plays nothing, a launcher that starts nothing, and messages that answer yes and stop the
// program on an error (a benchmark must not measure a failing path).
Services services(const QDateTime& now, std::int64_t tickMs = 1'000'000);

// The roster line of student `number`: its name and birth year.
struct RosterSpec {
    int students = 5000;
    std::function<QString(int number)> name;
    std::function<int(int number)> birthYear;
};

// A complete installation below `root` (path file, common settings, cue list, the program folder
// "数読庵" with a criteria table of four levels) with the roster `roster`; returns the program
// folder.
QString writeSchool(const QString& root, const RosterSpec& roster);

// The results file of `programFolder`: the records made by `make` for `first`..`last`, in order.
void writeResults(const QString& programFolder, int first, int last,
                  const std::function<ResultRecord(int k)>& make);

// A school of 5,000 students ("生徒N") and 20,000 rounds over the year before `now` at four
// levels, the newest 1,000 of them on `now`'s day, one in 97 timed out; returns the program
// folder.
QString writeBigSchool(const QString& root, const QDateTime& now);

// The state the level menu works on: the settings of `program`, the level table, the name
// screen's roster read on the clock's day and the statistics at the clock's moment.
void loadMenuState(AppState& state, const QString& program, const Clock& clock,
                   UserMessages& messages);

} // namespace bench

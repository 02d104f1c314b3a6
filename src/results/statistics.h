// The loaded results (the newest 20,000 rounds and the best times), the counts and points per
// student and level (all, today, pass window, overdo window), the points of one round, and the
// cleared, passed and overdone judgements.
#pragma once
#include "platform/services.h"
#include "results/resultsreader.h"
#include "state/appstate.h"

#include <cstdint>

constexpr std::int64_t kLoadWindow = 20000; // the loader looks at the newest 20,000 records

// Base points of one round of `time` seconds against a target time: Int(((T - f) / T)^3 × 50 + 5)
// up to T, 4 below 2T, 1 below 10T, else 0, where f is `formulaTime` (the results tables use the
// first three digits of the recorded time, the end-of-round screen the whole time). A timed-out
// round and a level without a target time earn 0.
std::int32_t basePointsAgainst(std::int32_t targetTime, std::int32_t time,
                               std::int64_t formulaTime);
// Int(rate × base), the rate taken as the decimal written in the criteria table (to six
// places): 0.9 × 10 is 9, not the 8 that the binary value just below 0.9 would give.
std::int32_t ratedPoints(double rate, std::int32_t base);

// Points of one round of `time` seconds at `level`.
std::int32_t pointsForTime(const ProgramState& program, std::int32_t time, int level);
// Base points before the level's point rate.
std::int32_t basePointsForTime(const ProgramState& program, std::int32_t time, int level);

// Rebuilds the loaded table, bestTime and levelBestTime from the newest kLoadWindow records of
// the file. Every record read lowers its student's best time; records without a date, a student
// or a level are not loaded. Waits and errors as readResults.
void loadResults(AppState& state, UserMessages& messages, const ResultsWait& wait = {});

// Loads the results and fills the eight tables; the pass and overdo windows end at the clock's
// current moment.
void computeStatistics(AppState& state, const Clock& clock, UserMessages& messages,
                       const ResultsWait& wait = {});

// The student's completed rounds today over levels first..last, as the drill's status area, the
// level menu and the end-of-round screen count them.
std::int16_t todayRoundsOverLevels(const ResultsTables& results, int student, int first, int last);

bool isCleared(const AppState& state, int student, int level);
bool isPassed(const AppState& state, int student, int level);
bool isOverdone(const AppState& state, int student, int level);

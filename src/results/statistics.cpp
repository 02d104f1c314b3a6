// Per-student, per-level counts and points drawn from the loaded results, the points of one
// round, and the judgements built on them.
#include "results/statistics.h"

#include "results/resultsfile.h"
#include "text/numparse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The number formed by the first three characters of the decimal text of `time`: 1234 gives
// 123, -1234 gives -12, and times of up to three characters are themselves.
std::int64_t firstThreeCharacters(std::int64_t time) {
    while (time >= 1000)
        time /= 10;
    while (time <= -100)
        time /= 10;
    return time;
}

// Int(): the largest whole number not above `value`, held to the 32-bit range (NaN gives 0).
std::int32_t intOf(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::floor(value), -2147483648.0, 2147483647.0));
}

bool inTable(int student, int level) {
    return student >= 0 && student <= kMaxStudent && level >= 0 && level <= kMaxLevel;
}

// A record that is not loaded: no date, nobody, no level. A student number outside the
// roster's range has no row in any table either.
bool isValidEntry(const ResultRecord& r) {
    return !(r.recordDate < 0) && r.Bangou >= 1 && r.Bangou <= kMaxStudent && r.level >= 1;
}

// Totals of points are held at the ends of the 32-bit range rather than wrapping.
void addPoints(std::int32_t& total, std::int32_t points) {
    if (__builtin_add_overflow(total, points, &total))
        total = points > 0 ? std::numeric_limits<std::int32_t>::max()
                           : std::numeric_limits<std::int32_t>::min();
}

// One computation sees at most the loader's window of records, so a count never passes the
// range of its 16-bit cell.
static_assert(kLoadWindow <= std::numeric_limits<std::int16_t>::max());

// The eight tables from the loaded entries. A record is inside a window of N days when it is
// dated after now - N: a window of 1 day holds today's rounds.
void addUpStatistics(ResultsTables& r, const ProgramState& program, double now, double today) {
    r.forEachStatistic([](auto& table) { table.reset(); });
    std::array<double, kLevelSlots> passFrom{}, overdoFrom{};
    for (int l = 1; l <= kMaxLevel; ++l) {
        passFrom[l] = now - program.judgePeriod[l].toNumber();
        overdoFrom[l] = now - program.overdoPeriod[l].toNumber();
    }
    for (int i = 1; i <= r.loadedCount; ++i) {
        const LoadedResult& e = r.loaded[static_cast<std::size_t>(i)];
        const int s = e.loadedBangou;
        const int l = e.loadedLevel;
        if (!inTable(s, l))
            continue;
        const std::int16_t completed = e.loadedTime < kCompletedBelow ? 1 : 0;
        const std::int32_t points = pointsForTime(program, e.loadedTime, l);
        r.countAll(s, l) += completed;
        addPoints(r.pointsAll(s, l), points);
        if (e.loadedDate == today) {
            r.countToday(s, l) += completed;
            addPoints(r.pointsToday(s, l), points);
        }
        if (e.loadedDate > passFrom[l]) {
            r.countPass(s, l) += completed;
            addPoints(r.pointsPass(s, l), points);
        }
        if (e.loadedDate > overdoFrom[l]) {
            r.countOverdo(s, l) += completed;
            addPoints(r.pointsOverdo(s, l), points);
        }
    }
}

} // namespace

std::int32_t basePointsAgainst(std::int32_t targetTime, std::int32_t time,
                               std::int64_t formulaTime) {
    const std::int64_t T = targetTime;
    const std::int64_t t = time;
    // A timed-out round earns nothing; a level without a target time earns nothing either
    // rather than dividing by zero.
    if (t >= kFailedTime || T == 0)
        return 0;
    if (t <= T) {
        const double r = static_cast<double>(T - formulaTime) / static_cast<double>(T);
        return intOf(r * r * r * 50.0 + 5.0);
    }
    if (t < 2 * T)
        return 4;
    if (t < 10 * T)
        return 1;
    return 0;
}

std::int32_t ratedPoints(double rate, std::int32_t base) {
    // A decimal rate such as 0.9 or 1.3 has no exact binary value; multiplied in floating point
    // it can fall just below the whole number that a child checking "10点×0.9" expects.
    // In millionths the product is exact.
    constexpr std::int64_t kMillion = 1'000'000;
    std::int64_t product = 0;
    if (!std::isfinite(rate) || std::fabs(rate) > 1e9 ||
        __builtin_mul_overflow(std::llround(rate * kMillion), std::int64_t{base}, &product))
        return intOf(rate * static_cast<double>(base)); // far beyond any rate in use
    std::int64_t whole = product / kMillion;
    if (product % kMillion < 0)
        --whole; // toward minus infinity, as Int() rounds
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        whole, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t basePointsForTime(const ProgramState& program, std::int32_t time, int level) {
    if (level < 0 || level > kMaxLevel)
        return 0;
    return basePointsAgainst(program.targetTime[level], time, firstThreeCharacters(time));
}

std::int32_t pointsForTime(const ProgramState& program, std::int32_t time, int level) {
    if (level < 0 || level > kMaxLevel)
        return 0;
    return ratedPoints(program.pointRate[level], basePointsForTime(program, time, level));
}

void loadResults(AppState& state, UserMessages& messages, const ResultsWait& wait) {
    const RecordTail tail = readResults(state.installation.dataFolder, kLoadWindow, messages, wait);
    ResultsTables& r = state.results;
    r.bestTime.reset();
    r.loaded.assign(1, LoadedResult{});
    r.loaded.reserve(tail.records.size() + 1);
    std::int64_t number = tail.firstNumber;
    for (const ResultRecord& record : tail.records) {
        const std::int64_t recordNumber = number++;
        if (!recordDamage(record).isEmpty())
            continue; // counts nowhere, not even in the best times
        // Every record read lowers its student's best time, valid or not.
        if (inTable(record.Bangou, record.level)) {
            std::int32_t& best = r.bestTime(record.Bangou, record.level);
            best = std::min(best, record.time);
        }
        if (!isValidEntry(record))
            continue;
        r.loaded.push_back(
            {record.recordDate, record.recordClock, record.Bangou, record.level, record.time,
             fieldNumber(record.carriedPoints.constData(), kRecordTextSize), recordNumber});
    }
    r.loadedCount = static_cast<int>(r.loaded.size()) - 1;
    // levelBestTime: the least best time of students 1..5000 at each level 1..35.
    std::fill(r.levelBestTime.begin(), r.levelBestTime.end(), kNoTime);
    for (int level = 1; level <= kMaxLevel; ++level)
        for (int student = 1; student <= kMaxStudent; ++student)
            r.levelBestTime[level] = std::min(r.levelBestTime[level], r.bestTime(student, level));
}

void computeStatistics(AppState& state, const Clock& clock, UserMessages& messages,
                       const ResultsWait& wait) {
    loadResults(state, messages, wait);
    addUpStatistics(state.results, state.program, clock.nowSerial(), clock.todaySerial());
}

std::int16_t todayRoundsOverLevels(const ResultsTables& results, int student, int first, int last) {
    double total = 0;
    for (int level = first; level <= last; ++level)
        total += results.countToday(student, level);
    return static_cast<std::int16_t>(roundHalfEven(total));
}

bool isCleared(const AppState& state, int student, int level) {
    if (student < 0 || student > kMaxStudent || level < 0 || level > kMaxLevel)
        return false;
    const ResultsTables& r = state.results;
    return r.countAll(student, level) >= state.program.clearCount[level] &&
           r.pointsAll(student, level) >= state.program.clearPoints[level];
}

bool isPassed(const AppState& state, int student, int level) {
    if (student < 0 || student > kMaxStudent || level < 0 || level > kMaxLevel)
        return false;
    const ResultsTables& r = state.results;
    return r.countPass(student, level) >= state.program.clearCount[level] &&
           r.pointsPass(student, level) >= state.program.clearPoints[level];
}

bool isOverdone(const AppState& state, int student, int level) {
    if (student < 0 || student > kMaxStudent || level < 0 || level > kMaxLevel)
        return false;
    const ResultsTables& r = state.results;
    const double byCount = state.program.overdoCount[level].toNumber();
    const double byPoints = state.program.overdoPoints[level].toNumber();
    return (byCount != 0 && r.countOverdo(student, level) >= byCount) ||
           (byPoints != 0 && r.pointsOverdo(student, level) >= byPoints);
}

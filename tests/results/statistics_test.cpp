// Points of a round, the four kinds of counts and points, and the judgements built on them.
#include "results/statistics.h"
#include "resultstestutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fake clock stands at this moment in every fixture computation, and kToday is the same day as
// a date serial, so kToday − n is n days ago.
const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));
const double kToday = 46367; // 2026-12-11

// At or under the target, the base is (60 − t)/60 cubed, ×50, +5: t = 30 gives 0.125 × 50 + 5 =
// 11.25, kept as 11. Past the target the table steps to 4 up to 119, to 1 from 120 to 599, and to
// 0 from 600.
TEST(PointsForTime, FollowTheTableOfALevelWithTargetSixtySeconds) {
    ProgramState p;
    p.targetTime[1] = 60;
    p.pointRate[1] = 1;
    struct Case {
        std::int32_t time;
        std::int32_t base;
    } cases[] = {{0, 55},  {30, 11}, {60, 5},   {61, 4},    {119, 4},   {120, 1},
                 {599, 1}, {600, 0}, {5999, 0}, {99997, 0}, {99998, 0}, {99999, 0}};
    for (const Case& c : cases) {
        // At rate 1 the rated points must equal the base points for every time in the table.
        EXPECT_EQ(basePointsForTime(p, c.time, 1), c.base) << c.time;
        EXPECT_EQ(pointsForTime(p, c.time, 1), c.base) << c.time;
    }
    // The rated product is rounded down: 11 × 1.5 = 16.5 gives 16, and 55 × 1.5 = 82.5 gives 82.
    p.pointRate[1] = 1.5f;
    EXPECT_EQ(pointsForTime(p, 30, 1), 16);
    EXPECT_EQ(pointsForTime(p, 0, 1), 82);
    EXPECT_EQ(pointsForTime(p, 99999, 1), 0);
}

TEST(PointsForTime, LongTargetsTakeTheFirstThreeDigitsAndTargetZeroEarnsNothing) {
    ProgramState p;
    p.targetTime[2] = 10000;
    p.pointRate[2] = 1;
    EXPECT_EQ(basePointsForTime(p, 6000, 2), 46); // (10000 - 600) / 10000, cubed, x50 + 5
    EXPECT_EQ(basePointsForTime(p, 1234, 2), 53); // 123 is taken for 1234
    EXPECT_EQ(basePointsForTime(p, 99998, 2), 0); // timed out, however long the target
    // Target 0 scores 0 for every time, even time 0 at rate 2.
    p.targetTime[3] = 0;
    p.pointRate[3] = 2;
    for (std::int32_t time : {0, 1, 30, 6000})
        EXPECT_EQ(pointsForTime(p, time, 3), 0) << time;
    // Levels 0 and 36 lie outside the levels and score 0.
    EXPECT_EQ(pointsForTime(p, 0, 0), 0);
    EXPECT_EQ(pointsForTime(p, 0, 36), 0);
}

// A rate written as a decimal multiplies as that decimal: in binary 0.9 is a little below 0.9,
// and 10 × 0.9 came out as 8. Rates exact in binary give what they always gave.
TEST(RatedPoints, DecimalRatesMultiplyExactly) {
    struct Case {
        double rate;
        std::int32_t base, points;
    } cases[] = {{0.9, 10, 9},    {0.7, 10, 7},  {1.3, 10, 13}, {0.7, 20, 14},
                 {1, 55, 55},     {1.5, 11, 16}, {2, 11, 22},   {2.5, 5, 12},
                 {0.29, 100, 29}, {0, 55, 0},    {0.333, 3, 0}, {-0.5, 3, -2}};
    // Products are rounded down, not toward zero: 2.5 × 5 = 12.5 gives 12, 0.333 × 3 = 0.999 gives
    // 0, and −0.5 × 3 = −1.5 gives −2.
    for (const Case& c : cases)
        EXPECT_EQ(ratedPoints(c.rate, c.base), c.points) << c.base << " x " << c.rate;
}

// The level range is inclusive at both ends. Levels 1 to 15 take 2 + 3 = 5 and leave out level 16,
// while 1 to 35 adds its 5 for 10.
TEST(StatusCounts, TodayRoundsOverLevels) {
    ResultsTables t;
    t.countToday(1, 1) = 2;
    t.countToday(1, 4) = 3;
    t.countToday(1, 16) = 5;
    EXPECT_EQ(todayRoundsOverLevels(t, 1, 1, 15), 5);
    EXPECT_EQ(todayRoundsOverLevels(t, 1, 1, 35), 10);
    EXPECT_EQ(todayRoundsOverLevels(t, 1, 4, 4), 3);
}

// Each test gets a state in its own temporary folder. compute writes the given records as that
// state's results file and then recomputes every table from it, so one test can compute many times
// over a new file each time.
class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { state = makeState(dir.path()); }
    void compute(const std::vector<ResultRecord>& records) {
        writeRecords(state->installation.dataFolder, records);
        computeStatistics(*state, clock, messages);
    }
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    // Now is fixed at kNow, which decides which records are today and which fall inside the pass
    // and overdo windows.
    FakeClock clock{kNow};
    FakeMessages messages;
};

// Student 1 at level 1 sums 11 + 5 + 4 + 1 = 21 over four counted rounds. The pass window takes
// the three rounds from the last seven days (20 points), and this state's overdo window takes only
// today's round (11). The level-2 round scores 46 but is not counted. Student 2's round at kToday
// + 0.25 counts in every window except today.
TEST_F(StatisticsTest, CountsAndPointsOfAllTodayPassAndOverdoWindows) {
    // Target 10000 makes the level-2 round of 6000 worth 46 points, as worked out in the test
    // above.
    state->program.targetTime[2] = 10000;
    compute({
        makeRecord(kToday, 1, 1, 30),       // 11 points, today
        makeRecord(kToday - 1, 1, 1, 60),   // 5, yesterday
        makeRecord(kToday - 6, 1, 1, 61),   // 4, still inside the 7-day pass window
        makeRecord(kToday - 7, 1, 1, 120),  // 1, outside it
        makeRecord(kToday, 1, 1, 99999),    // timed out: neither counted nor scored
        makeRecord(kToday, 1, 2, 6000),     // not completed, but 46 points
        makeRecord(kToday, 1, 0, 30),       // no level: dropped by the loader
        makeRecord(kToday, 1, 36, 30),      // beyond the levels: ignored
        makeRecord(kToday + 0.25, 2, 1, 0), // a date with a time part is not "today"
    });
    const ResultsTables& r = state->results;
    struct Row {
        int student, level, countAll, pointsAll, countToday, pointsToday, countPass, pointsPass,
            countOverdo, pointsOverdo;
    } rows[] = {{1, 1, 4, 21, 1, 11, 3, 20, 1, 11},
                {1, 2, 0, 46, 0, 46, 0, 46, 0, 46},
                {2, 1, 1, 55, 0, 0, 1, 55, 1, 55}};
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << "student " << w.student << " level " << w.level);
        EXPECT_EQ(r.countAll(w.student, w.level), w.countAll);
        EXPECT_EQ(r.pointsAll(w.student, w.level), w.pointsAll);
        EXPECT_EQ(r.countToday(w.student, w.level), w.countToday);
        EXPECT_EQ(r.pointsToday(w.student, w.level), w.pointsToday);
        EXPECT_EQ(r.countPass(w.student, w.level), w.countPass);
        EXPECT_EQ(r.pointsPass(w.student, w.level), w.pointsPass);
        EXPECT_EQ(r.countOverdo(w.student, w.level), w.countOverdo);
        EXPECT_EQ(r.pointsOverdo(w.student, w.level), w.pointsOverdo);
    }
    EXPECT_EQ(r.countAll(1, 0), 0);
    EXPECT_EQ(r.pointsAll(1, 0), 0);
    // Best times include rounds that were not counted: level 2 keeps 6000 although its count is 0.
    EXPECT_EQ(r.bestTime(1, 1), 30);
    EXPECT_EQ(r.bestTime(1, 2), 6000);
}

// Each case recomputes from a single round of 60 s, worth 5 points here. A period of 0 covers no
// day at all, while 0.5 still covers today.
TEST_F(StatisticsTest, AWindowOfNDaysCoversTodayAndTheNMinusOneDaysBefore) {
    struct Case {
        double passPeriod, overdoPeriod;
        int daysAgo;
        bool inPass, inOverdo;
    } cases[] = {{1, 1, 0, true, true},    {1, 1, 1, false, false}, {2, 2, 1, true, true},
                 {2, 2, 2, false, false},  {0, 0, 0, false, false}, {1, 3, 2, false, true},
                 {30, 1, 20, true, false}, {0, 0.5, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "periods " << c.passPeriod << "/" << c.overdoPeriod
                                        << " days ago " << c.daysAgo);
        state->program.judgePeriod[1] = Value::fromNumber(c.passPeriod);
        state->program.overdoPeriod[1] = Value::fromNumber(c.overdoPeriod);
        compute({makeRecord(kToday - c.daysAgo, 1, 1, 60)});
        EXPECT_EQ(state->results.countPass(1, 1), c.inPass ? 1 : 0);
        EXPECT_EQ(state->results.pointsPass(1, 1), c.inPass ? 5 : 0);
        EXPECT_EQ(state->results.countOverdo(1, 1), c.inOverdo ? 1 : 0);
        EXPECT_EQ(state->results.pointsOverdo(1, 1), c.inOverdo ? 5 : 0);
        EXPECT_EQ(state->results.pointsToday(1, 1), c.daysAgo == 0 ? 5 : 0);
    }
}

// Every student and level filled by the first computation must come back, after a computation over
// an empty file, to zero counts and points, no best time and every judgement false.
TEST_F(StatisticsTest, EachComputationStartsFromEmptyTables) {
    state->program.targetTime[35] = 60;
    state->program.pointRate[35] = 1;
    state->program.clearCount[35] = 20;
    state->program.clearPoints[35] = 300;
    const int students[] = {1, 128, 129, 4999, 5000};
    std::vector<ResultRecord> records;
    for (int s : students) {
        records.push_back(makeRecord(kToday, s, 1, 30));
        records.push_back(makeRecord(kToday, s, 35, 30));
    }
    compute(records);
    for (int s : students) {
        for (int l : {1, 35}) {
            EXPECT_EQ(state->results.countAll(s, l), 1) << s << "/" << l;
            EXPECT_EQ(state->results.pointsToday(s, l), 11) << s << "/" << l;
        }
    }
    compute({});
    const ResultsTables& r = state->results;
    EXPECT_EQ(r.loadedCount, 0);
    EXPECT_EQ(r.loaded.size(), 1u);
    for (int s : students) {
        for (int l : {1, 35}) {
            SCOPED_TRACE(testing::Message() << "student " << s << " level " << l);
            EXPECT_EQ(r.countAll(s, l), 0);
            EXPECT_EQ(r.pointsAll(s, l), 0);
            EXPECT_EQ(r.countToday(s, l), 0);
            EXPECT_EQ(r.pointsToday(s, l), 0);
            EXPECT_EQ(r.countPass(s, l), 0);
            EXPECT_EQ(r.pointsPass(s, l), 0);
            EXPECT_EQ(r.countOverdo(s, l), 0);
            EXPECT_EQ(r.pointsOverdo(s, l), 0);
            EXPECT_EQ(r.bestTime(s, l), kNoTime);
            EXPECT_FALSE(isCleared(*state, s, l));
            EXPECT_FALSE(isPassed(*state, s, l));
            EXPECT_FALSE(isOverdone(*state, s, l));
        }
    }
}

// A computation clears only the levels the tables were written at since the last one: cells
// written by the previous file, by a round, or directly by a screen must all start from nothing.
TEST_F(StatisticsTest, ANewComputationLeavesNothingOfTheLastOne) {
    // With target 60 and rate 1, a 30 s round at these levels scores 11.
    for (int l : {2, 5, 35}) {
        state->program.targetTime[l] = 60;
        state->program.pointRate[l] = 1;
    }
    // The earlier file leaves cells at a high level, at a high student number and for student 0,
    // and a record dated −1 that still sets level 3's best.
    compute({makeRecord(kToday, 7, 35, 30), makeRecord(kToday, 4000, 5, 30),
             makeRecord(kToday, 0, 3, 40), makeRecord(-1, 8, 3, 41)});
    ResultsTables& r = state->results;
    ASSERT_EQ(r.pointsToday(7, 35), 11);
    ASSERT_EQ(r.bestTime(0, 3), 40);
    // The level's best is 41, not student 0's 40: student 0 keeps a best time of its own, but its
    // round does not enter levelBestTime.
    ASSERT_EQ(r.levelBestTime[3], 41);
    state->student.studentNumber = 9;
    state->round.levelIndex = 4;
    state->round.roundTime = 50;
    recordRound(*state, clock); // lowers bestTime(9, 4) and levelBestTime[4] in memory
    ASSERT_EQ(r.bestTime(9, 4), 50);
    r.countAll(11, 6) = 3; // as a screen's own figures would
    r.bestTime(12, 7) = 20;

    compute({makeRecord(kToday, 1, 2, 30)}); // a new file without any of those
    EXPECT_EQ(r.pointsAll(1, 2), 11);
    // Every cell of every table is swept, level 0 and student 0 included, and only the one cell of
    // the new file may hold a figure.
    for (int l = 0; l <= kMaxLevel; ++l) {
        EXPECT_EQ(r.levelBestTime[l], l == 2 ? 30 : kNoTime) << "level " << l;
        for (int s = 0; s <= kMaxStudent; ++s) {
            if (s == 1 && l == 2)
                continue;
            const bool empty = r.countAll(s, l) == 0 && r.pointsAll(s, l) == 0 &&
                               r.countToday(s, l) == 0 && r.pointsToday(s, l) == 0 &&
                               r.countPass(s, l) == 0 && r.pointsPass(s, l) == 0 &&
                               r.countOverdo(s, l) == 0 && r.pointsOverdo(s, l) == 0 &&
                               r.bestTime(s, l) == kNoTime;
            ASSERT_TRUE(empty) << "student " << s << " level " << l;
        }
    }
}

// Points of a time are worked out once and kept between computations: a change of a level's
// target time or point rate, or another installation's criteria, must be seen at once.
TEST_F(StatisticsTest, PointsFollowTheCriteriaOfEachComputation) {
    // The cases return to target 60 and rate 1 after other criteria, so points kept from an
    // earlier computation would show. For target 120 at rate 2: (120 − 30)/120 = 0.75, cubed
    // 0.421875, ×50 + 5 = 26.09, base 26, ×2 = 52.
    struct Case {
        std::int32_t targetTime;
        float pointRate;
        std::int32_t points; // of a round of 30 s
    } cases[] = {{60, 1, 11}, {60, 2, 22}, {120, 2, 52}, {60, 1, 11}, {0, 1, 0}, {60, 1.5f, 16}};
    const std::vector<ResultRecord> records = {makeRecord(kToday, 3, 1, 30),
                                               makeRecord(kToday, 3, 1, 99999)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.targetTime << " rate " << c.pointRate);
        state->program.targetTime[1] = c.targetTime;
        state->program.pointRate[1] = c.pointRate;
        compute(records);
        EXPECT_EQ(state->results.pointsAll(3, 1), c.points);
        // The timed-out record is loaded too, so the count stays 2 although it scores nothing.
        EXPECT_EQ(state->results.loadedCount, 2);
    }
    auto other = makeState(dir.path()); // a second installation on the same file
    other->program.targetTime[1] = 120;
    other->program.pointRate[1] = 1;
    computeStatistics(*other, clock, messages);
    // The second state reads the file the last compute wrote. It must score with its own target
    // 120 and rate 1, giving base 26, not the first state's 16.
    EXPECT_EQ(other->results.pointsAll(3, 1), 26);
}

// fill writes every cell, so the second reset must also restore cells that the first writes never
// touched.
TEST(StudentLevelTable, ResetRestoresTheInitialValueWhereverTheTableWasWritten) {
    StudentLevelTable<std::int32_t> table(kNoTime);
    table(0, 0) = 1;
    table(kMaxStudent, kMaxLevel) = 2;
    table(17, 9) = 3;
    // Reads go through the const call operator, while writes above use the non-const one.
    const StudentLevelTable<std::int32_t>& view = table;
    EXPECT_EQ(view(17, 9), 3);
    EXPECT_EQ(view(kMaxStudent, kMaxLevel), 2);
    table.reset();
    for (int l = 0; l <= kMaxLevel; ++l)
        for (int s = 0; s <= kMaxStudent; ++s)
            ASSERT_EQ(view(s, l), kNoTime) << s << "/" << l;
    table.fill(5);
    table.reset();
    for (int l = 0; l <= kMaxLevel; ++l)
        for (int s = 0; s <= kMaxStudent; ++s)
            ASSERT_EQ(view(s, l), kNoTime) << s << "/" << l;
}

// Two rounds of 55 + 11 = 66 points meet clear count 2 and clear points 60, while pass period 1
// keeps only today's round.
TEST_F(StatisticsTest, JudgementsCompareWithTheLevelsCriteria) {
    ProgramState& p = state->program;
    p.clearCount[1] = 2;
    p.clearPoints[1] = 60;
    p.judgePeriod[1] = Value::fromNumber(1);
    compute({makeRecord(kToday - 3, 1, 1, 0), makeRecord(kToday, 1, 1, 30)}); // 55 + 11
    EXPECT_TRUE(isCleared(*state, 1, 1));
    EXPECT_FALSE(isPassed(*state, 1, 1)); // only today's round is inside the pass window

    // The overdo window holds today's one round of 11 points. A criterion set to 0 is not
    // required; a set criterion is met when reached (1 round, 11 points) and missed above that (2,
    // 12); with both at 0 nothing is overdone.
    struct Case {
        double overdoCount, overdoPoints;
        bool overdone;
    } cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {0, 11, true}, {0, 12, false}};
    for (const Case& c : cases) {
        p.overdoCount[1] = Value::fromNumber(c.overdoCount);
        p.overdoPoints[1] = Value::fromNumber(c.overdoPoints);
        EXPECT_EQ(isOverdone(*state, 1, 1), c.overdone)
            << c.overdoCount << " rounds, " << c.overdoPoints << " points";
    }
}

// Student 2 starts with a best of 70 at level 1. Each step records one more round and reads the
// two flags that this round set; an equal time never sets a flag.
TEST_F(StatisticsTest, RecordRoundSetsTheFlagsOnStrictlyLowerTimes) {
    compute({makeRecord(kToday, 2, 1, 70)});
    AppState& s = *state;
    s.round.levelIndex = 1;
    struct Step {
        int student;
        std::int32_t time;
        int personal, level;
    } steps[] = {{1, 99999, 0, 0}, // a first round that timed out leaves no best time
                 {1, 80, 1, 0},    // first result of student 1, slower than student 2
                 {1, 80, 0, 0},    // equal time: no new record
                 {1, 70, 1, 0},    // equals the level's best: only a personal best
                 {1, 65, 1, 1},    {2, 66, 1, 0}};
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << "student " << st.student << " time " << st.time);
        s.student.studentNumber = static_cast<std::int16_t>(st.student);
        s.round.roundTime = st.time;
        recordRound(s, clock);
        EXPECT_EQ(s.results.newPersonalBest, st.personal);
        EXPECT_EQ(s.results.newLevelBest, st.level);
    }
    EXPECT_EQ(s.results.bestTime(1, 1), 65);
    EXPECT_EQ(s.results.bestTime(2, 1), 66);
    EXPECT_EQ(s.results.levelBestTime[1], 65);
    // On disk are the one record from compute plus the six rounds, the timed-out one included.
    EXPECT_EQ(recordsOnDisk(s.installation.dataFolder).size(), 7u);
}

// Before its round, student 1 has 2 rounds and 110 points and so had cleared. Student 2 has 1
// round and 55 points; the round just played would bring it to 2 rounds and 110 points.
TEST_F(StatisticsTest, ClearedBeforeUsesTheCountsFromBeforeTheRound) {
    state->program.clearCount[1] = 2;
    state->program.clearPoints[1] = 100;
    compute({makeRecord(kToday, 1, 1, 0), makeRecord(kToday, 1, 1, 0), // 110 points, 2 rounds
             makeRecord(kToday, 2, 1, 0)});
    state->round.levelIndex = 1;
    state->round.roundTime = 0;
    state->student.studentNumber = 1;
    recordRound(*state, clock);
    EXPECT_EQ(state->results.clearedBefore, 1);
    state->student.studentNumber = 2;
    recordRound(*state, clock);
    EXPECT_EQ(state->results.clearedBefore, 0); // the round just played is not counted yet
}

} // namespace

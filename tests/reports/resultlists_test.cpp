// Result lists by date: the rows of today's, period and personal lists, the periods, the colours
// and the reading of only the newest records.
#include "reports/resultlists.h"

#include "reportfixture.h"
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/testsupport.h"
#include "text/dateserial.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a RecordTail as if the whole file had been read: recordCount is the number of records
// passed, so every record counts as one of the newest, and firstNumber is not set here.
RecordTail tailOf(std::vector<ResultRecord> records) {
    RecordTail tail;
    tail.recordCount = static_cast<std::int64_t>(records.size());
    tail.records = std::move(records);
    return tail;
}

// Each test starts with four levels and three students: 山田 with 4 as the third value, 佐藤花子 with 7,
// and number 3 with an empty name and 2. The rows show 4 as ④ and 2 as ②, while 佐藤花子 shows ●.
class ResultLists : public ::testing::Test {
protected:
    void SetUp() override {
        setFourLevels(state);
        setRoster(state, {{1, QStringLiteral("山田"), 4},
                          {2, QStringLiteral("佐藤花子"), 7},
                          {3, QString(), 2}});
    }
    AppState state;
    // 2026-12-11 is a Friday (12/09 is the Wednesday and 12/13 the Sunday below), and the lists
    // are built at ten that morning.
    const QDate friday{2026, 12, 11};
    const QDateTime fridayMorning{friday, QTime(10, 0)};
};

// timeCell right-aligns the seconds to four places before 秒. clockCell and dayCell take a date
// serial whose fraction is the time of day, so 13:07 is 47220 / 86400. timeOfDayText drops the
// hour's leading zero.
TEST(ResultCells, TimeClockDayAndDate) {
    EXPECT_EQ(timeCell(45), QStringLiteral("  45秒"));
    EXPECT_EQ(timeCell(1234), QStringLiteral("1234秒"));
    EXPECT_EQ(clockCell(toDateSerial(QDateTime(QDate(2004, 5, 12), QTime(9, 5, 3)))),
              QStringLiteral("09:05"));
    EXPECT_EQ(clockCell((13 * 3600 + 7 * 60) / 86400.0), QStringLiteral("13:07"));
    EXPECT_EQ(dayCell(toDateSerial(QDate(2004, 5, 12))), QStringLiteral("05/12"));
    EXPECT_EQ(dateText(toDateSerial(QDate(2004, 5, 12))), QStringLiteral("2004/05/12"));
    EXPECT_EQ(timeOfDayText((9 * 3600 + 5 * 60 + 3) / 86400.0), QStringLiteral("9:05:03"));
}

// Period 1 counts from Monday to the given day inclusive (Wednesday 3, Sunday 7), and period 2
// adds one week (10, 14). Periods 3, 4 and 5 are 30, 365 and 3650 days. Any other period, 0 or 6
// here, falls back to the third argument, 42.
TEST(PeriodDays, FivePeriodsByWeekday) {
    const QDate wednesday(2026, 12, 9), sunday(2026, 12, 13);
    const struct {
        int period;
        QDate day;
        int days;
    } cases[] = {{1, wednesday, 3},    {2, wednesday, 10}, {1, sunday, 7},
                 {2, sunday, 14},      {3, sunday, 30},    {4, wednesday, 365},
                 {5, wednesday, 3650}, {0, wednesday, 42}, {6, sunday, 42}};
    for (const auto& c : cases)
        EXPECT_EQ(periodDaysFor(c.period, c.day, 42), c.days) << c.period;
}

TEST_F(ResultLists, TodayRowsOfAFourthGraderAndATimeOut) {
    const auto tail = tailOf({roundRecord(friday, QTime(9, 5), 1, 1, 45),
                              roundRecord(friday.addDays(-1), QTime(9, 0), 1, 1, 50),
                              roundRecord(friday, QTime(9, 30), 2, 1, 99999),
                              roundRecord(friday, QTime(9, 40), 2, 3, 100),
                              roundRecord(friday, QTime(9, 50), 3, 9, 40)}); // no list for level 9
    const auto lists =
        todayResultLists(state, tail, fridayMorning, {QStringLiteral("全学年"), 2, 1});
    // There is one list per level 1 to 4, and index 0 is not one of them.
    ASSERT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists[1].rows(), (QStringList{QStringLiteral("  45秒 09:05④山田　　　④5"),
                                            QStringLiteral("　　× 09:30●佐藤花子　●")}));
    EXPECT_EQ(lists[3].rows(), (QStringList{QStringLiteral(" 100秒 09:40●佐藤花子　●5")}));
    EXPECT_TRUE(lists[2].rows().isEmpty());
    EXPECT_TRUE(lists[4].rows().isEmpty());
}

// The grade group 小２ keeps only student 3. The empty name is padded to five full-width spaces, as
// 山田 is by three. 中３ matches nobody, so level 2's list is empty.
TEST_F(ResultLists, TodayListFollowsTheGradeGroupAndShowsEmptyNames) {
    const auto tail = tailOf(
        {roundRecord(friday, QTime(9, 5), 1, 2, 45), roundRecord(friday, QTime(9, 6), 3, 2, 61)});
    EXPECT_EQ(
        todayResultLists(state, tail, fridayMorning, {QStringLiteral("小２"), 0, 1})[2].rows(),
        (QStringList{QStringLiteral("  61秒 09:06②　　　　②5")}));
    EXPECT_TRUE(todayResultLists(state, tail, fridayMorning, {QStringLiteral("中３"), 0, 1})[2]
                    .rows()
                    .isEmpty());
}

// The rounds run from Saturday 12/05 to Wednesday 12/09. On Wednesday the period is 3 days, so
// only Monday to Wednesday are listed, oldest first. On Sunday it is 7 days: 12/07, 12/08, 12/09
// and 12/13, still without the weekend before.
TEST_F(ResultLists, ThisWeekRunsMondayToToday) {
    const QDate wednesday(2026, 12, 9);
    std::vector<ResultRecord> records;
    for (int back = 4; back >= 0; --back) // Saturday before .. Wednesday
        records.push_back(roundRecord(wednesday.addDays(-back), QTime(11, 0), 1, 1, 45));
    const auto tail = tailOf(records);
    const QDateTime now(wednesday, QTime(10, 0));
    const auto week = periodResultLists(state, tail, now, periodDaysFor(1, wednesday, 30),
                                        {QStringLiteral("全学年"), 0, 1});
    EXPECT_EQ(week[1].rows(), (QStringList{QStringLiteral("  45秒 12/07④山田　　　④5"),
                                           QStringLiteral("  45秒 12/08④山田　　　④5"),
                                           QStringLiteral("  45秒 12/09④山田　　　④5")}));
    const QDate sunday(2026, 12, 13);
    records.push_back(roundRecord(sunday, QTime(9, 0), 1, 1, 45));
    const auto sundayWeek =
        periodResultLists(state, tailOf(records), QDateTime(sunday, QTime(10, 0)),
                          periodDaysFor(1, sunday, 30), {QStringLiteral("全学年"), 0, 1});
    EXPECT_EQ(sundayWeek[1].rows().size(), 4); // Monday 12/07 .. Sunday 12/13
    EXPECT_TRUE(sundayWeek[1].rows().first().contains(QStringLiteral("12/07")));
}

// The third option picks the layout. With 1 the time leads the row and the trailing figure comes
// last; with 2 the figure leads and the time, with 秒, comes last. A second option of 1 marks 山田 ●
// in place of ④.
TEST_F(ResultLists, PeriodLayoutsForTimesPointsAndTimeOuts) {
    const auto tail = tailOf({roundRecord(friday, QTime(9, 5), 1, 1, 45),
                              roundRecord(friday, QTime(9, 6), 1, 1, 99999)});
    const auto times =
        periodResultLists(state, tail, fridayMorning, 30, {QStringLiteral("全学年"), 1, 1});
    EXPECT_EQ(times[1].rows(), (QStringList{QStringLiteral("  45秒 12/11●山田　　　●5"),
                                            QStringLiteral("　　× 12/11●山田　　　●")}));
    const auto points =
        periodResultLists(state, tail, fridayMorning, 30, {QStringLiteral("全学年"), 1, 2});
    EXPECT_EQ(points[1].rows().first(), QStringLiteral("    5 12/11●山田　　　●45秒"));
}

// Only student 1's rounds at level 2 are listed, each with its full date and time of day. Student
// 2's round and the 1990 round are left out. A time-out shows × in the five places of the time.
TEST_F(ResultLists, PersonalTimesOfTheStudentOnly) {
    const QDate day(2004, 5, 12);
    const auto tail = tailOf({roundRecord(day, QTime(9, 5, 3), 1, 2, 45),
                              roundRecord(day, QTime(9, 7, 0), 2, 2, 41),
                              roundRecord(day, QTime(9, 9, 30), 1, 2, 99999),
                              roundRecord(QDate(1990, 1, 1), QTime(9, 0), 1, 2, 40)}); // too old
    const QDateTime now(QDate(2010, 1, 1), QTime(12, 0));
    setRoster(state, {{1, QStringLiteral("山田"), 4}}, 2009);
    const auto lists = personalTimeLists(state, tail, now, 1, QStringLiteral("全学年"));
    EXPECT_EQ(lists[2].rows(), (QStringList{QStringLiteral("2004/05/12 9:05:03  45秒"),
                                            QStringLiteral("2004/05/12 9:09:30    ×")}));
    // The grade group hides the student's own rounds too.
    EXPECT_TRUE(personalTimeLists(state, tail, now, 1, QStringLiteral("中１"))[2].rows().isEmpty());
}

// The last round that is not a time-out decides the colour. A time up to 60 is green, up to 90
// light green, and above 90 grey. A list with no such round keeps the colour passed in.
TEST(ListColour, LastRoundDecides) {
    const struct {
        std::vector<std::int32_t> times;
        std::uint32_t colour;
    } cases[] = {
        {{50}, kListGreen},
        {{50, 70}, kListLightGreen},
        {{70, 60}, kListGreen},
        {{50, 95}, kListGrey},
        {{50, 99999}, kListGreen}, // a time-out leaves the colour
        {{}, kListInitial},
        {{1234}, kListGrey},
        {{60}, kListGreen},
        {{90}, kListLightGreen},
        // 1050 s is grey by its whole time; the digits "050" of its row would make it green.
        {{1050}, kListGrey},
    };
    for (const auto& c : cases) {
        LevelList list;
        for (const std::int32_t time : c.times)
            list.rounds.push_back(ListedRound{time});
        EXPECT_EQ(listColour(list, 60, 90, kListInitial), c.colour)
            << testing::PrintToString(c.times);
    }
}

// The file holds 1500 whole records plus 10 stray bytes. Only the newest 1000 are read, so the
// first one kept is number 1500 − 1000 + 1 = 501.
TEST(RecordTailRead, TodayListReadsOnlyTheNewestThousand) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QDate day(2026, 12, 11);
    std::vector<ResultRecord> records;
    // Rounds 1 to 500 belong to student 1 (山田) and the rest to student 2 (林), so every round kept
    // belongs to 林.
    for (int k = 1; k <= 1500; ++k)
        records.push_back(roundRecord(day, QTime(9, 0), k <= 500 ? 1 : 2, 1, 45));
    // A partial record at the end is not counted.
    writeBytes(folder + kResultsFileName, recordBytes(records) + QByteArray(10, 'x'));
    FakeMessages messages;
    const RecordTail tail = readResults(folder, kTodayListRecords, messages);
    EXPECT_EQ(tail.recordCount, 1500);
    EXPECT_EQ(tail.firstNumber, 501);
    ASSERT_EQ(tail.records.size(), 1000u);

    AppState state;
    setFourLevels(state);
    setRoster(state, {{1, QStringLiteral("山田"), 4}, {2, QStringLiteral("林"), 5}});
    // The progress callback keeps the last value and maximum it was given. The value ends at the
    // full record count, not at the 1000 that were read.
    std::int64_t lastValue = 0, maximum = 0;
    const auto lists = todayResultLists(state, tail, QDateTime(day, QTime(10, 0)),
                                        {QStringLiteral("全学年"), 0, 1},
                                        [&](std::int64_t value, std::int64_t max) {
                                            lastValue = value;
                                            maximum = max;
                                        });
    EXPECT_EQ(lists[1].rows().size(), 1000);
    EXPECT_FALSE(lists[1].rows().join(QString()).contains(QStringLiteral("山田")));
    EXPECT_EQ(lastValue, 1500);
    EXPECT_EQ(maximum, 1651); // (1500 + 1) × 1.1

    // A missing data folder is waited for and reported as for the statistics.
    std::vector<int> waits;
    // The callback stands in for the sleep and records each wait in milliseconds. After three
    // waits of 5000 ms the read gives up with ResultsFileError.
    EXPECT_THROW(readResults(folder + QStringLiteral("nowhere/"), 10, messages,
                             [&](int ms) { waits.push_back(ms); }),
                 ResultsFileError);
    EXPECT_EQ(waits, (std::vector<int>{5000, 5000, 5000}));
}

} // namespace

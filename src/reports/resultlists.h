// The menu's result lists by date: today's rounds, the rounds of a period and the current
// student's own rounds, one list per level, with the colour a times list takes from its most
// recent round. A list keeps its rounds; each row's text is made when it is asked for.
#pragma once
#include "results/resultsreader.h"
#include "state/appstate.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

constexpr std::int64_t kTodayListRecords = 1000;   // today's list reads the newest 1,000
constexpr std::int64_t kPeriodListRecords = 20000; // period and personal lists the newest 20,000
constexpr std::int32_t kTimedOutFrom = 90000;      // a round of this time or more timed out
constexpr int kPersonalDays = 3650;

// List colours: green at or under the target time, light green at or under the lowest pass
// time, grey above; a list never coloured keeps its first colour.
constexpr std::uint32_t kListGreen = 0x00C000;
constexpr std::uint32_t kListLightGreen = 0xC0FFC0;
constexpr std::uint32_t kListGrey = 0xC0C0C0;
constexpr std::uint32_t kListInitial = 0xFFFFC0;

// A round of a date list: what its row shows.
struct ListedRound {
    std::int32_t time = 0;
    int student = 0;
    int level = 0;
    double recordDate = 0;
    double recordClock = 0;
};

// How the rows of a date list read: today's rows show the time of day, a period's the day (times
// first or points first), the personal rows the date and time of day.
enum class DateRows { Today, PeriodTimes, PeriodPoints, Personal };

// What a row's text is made with besides its round: the names and grades of the roster tables and
// the criteria of the state the list was made from, which must outlive it.
struct DateRowFormat {
    const AppState* state = nullptr;
    DateRows layout = DateRows::Today;
    int currentStudent = 0; // marked "●"
};

// One level's list: its rounds in order, oldest first.
struct LevelList {
    std::vector<ListedRound> rounds;
    DateRowFormat format;

    int size() const { return static_cast<int>(rounds.size()); }
    QString rowText(int row) const;
    // Every row's text, for the admin tool and the tests.
    QStringList rows() const;
};
// Index 1..levelCount; index 0 stays empty.
using LevelLists = std::vector<LevelList>;

struct DateListView {
    QString filterText = QStringLiteral("全学年");
    int currentStudent = 0; // marked "●"; 0 marks nobody
    int displayMode = 1;    // period lists: 1 times layout, 2 points layout
};

// Moves the progress bar: value is the number of the record just read.
using ListProgress = std::function<void(std::int64_t value, std::int64_t maximum)>;

// The window in days of period 1..5 (this week, since last week, one month, one year, all
// results) on `today`; any other period keeps `previousDays`.
int periodDaysFor(int allResultsPeriod, const QDate& today, int previousDays);
bool isListedPeriod(int allResultsPeriod);

// Inside a window of `days` days back from now: a record's date later than now minus the days.
bool insideWindow(double recordDate, double nowSerial, int days);

// The cells of a row.
QString timeCell(std::int32_t time);
QString clockCell(double recordClock);
QString dayCell(double recordDate);
QString dateText(double recordDate);       // yyyy/mm/dd
QString timeOfDayText(double recordClock); // h:mm:ss, hours without a leading zero

// Today's rounds of the listed grade group, oldest first, each in its level's list.
LevelLists todayResultLists(const AppState& state, const RecordTail& tail, const QDateTime& now,
                            const DateListView& view, const ListProgress& progress = {});
// The rounds of the last `periodDays` days.
LevelLists periodResultLists(const AppState& state, const RecordTail& tail, const QDateTime& now,
                             int periodDays, const DateListView& view,
                             const ListProgress& progress = {});
// The rounds of `student` of the last ten years, when the grade group shows the student.
LevelLists personalTimeLists(const AppState& state, const RecordTail& tail, const QDateTime& now,
                             int student, const QString& filterText,
                             const ListProgress& progress = {});

// The colour of a times list after its rounds: each round that did not time out sets it, so the
// list ends with the colour of its most recent round; `current` when there is none.
std::uint32_t listColour(const LevelList& list, std::int32_t targetTime, std::int32_t minimumTime,
                         std::uint32_t current);

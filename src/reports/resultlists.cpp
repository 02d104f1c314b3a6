// Today's, period and personal result lists and their colours.
#include "reports/resultlists.h"

#include "reports/reporthelpers.h"
#include "results/statistics.h"
#include "text/dateserial.h"

#include <cmath>
#include <cstdio>

namespace {

// Stands where the time cell would be in a today or period row of a timed-out round, so such a row
// carries no time and no points.
const QString kTimedOutLead = QStringLiteral("　　× ");

// The student of a record when the roster tables have a place for it.
bool knownStudentNumber(int student) {
    // Both bounds are inclusive. Every list builder checks this before the grade group is asked,
    // so the group's per-student table is indexed only within this range.
    return student >= 0 && student <= kMaxStudent;
}

bool isOfferedLevel(const AppState& state, int level) {
    // Only levels 1 to levelCount pass. append indexes the lists by level without a check, so
    // every caller filters through this first.
    return level >= 1 && level <= state.program.levelCount;
}

std::int64_t progressMaximum(const RecordTail& tail) {
    // Worked example: a tail of 999 records gives a maximum of round(1000 × 1.1) = 1100.
    return std::llround(static_cast<double>(tail.recordCount + 1) * 1.1);
}

// Runs `each` for every sound record of the tail, moving the progress bar.
template <typename Each>
void forEachRecord(const RecordTail& tail, const ListProgress& progress, Each each) {
    const std::int64_t maximum = progressMaximum(tail);
    // The bar is first reset to 0. After that it moves once per record, numbered from the tail's
    // firstNumber.
    if (progress)
        progress(0, maximum);
    std::int64_t number = tail.firstNumber;
    for (const ResultRecord& record : tail.records) {
        if (progress)
            progress(number, maximum);
        // A damaged record still moves the bar and advances the number, but `each` never sees it.
        if (recordDamage(record).isEmpty())
            each(record);
        ++number;
    }
}

LevelLists emptyLists(const AppState& state, DateRows layout, int currentStudent) {
    // There is one list per level slot from 0 to levelCount, and slot 0 stays empty. A negative
    // levelCount still yields one list. Every list gets the same row format.
    LevelLists lists(static_cast<std::size_t>(std::max<int>(0, state.program.levelCount)) + 1);
    for (LevelList& list : lists)
        list.format = DateRowFormat{&state, layout, currentStudent};
    return lists;
}

void append(LevelLists& lists, const ResultRecord& r) {
    // The level is not range-checked here; isOfferedLevel must have passed first.
    lists[static_cast<std::size_t>(r.level)].rounds.push_back(
        ListedRound{r.time, r.Bangou, r.level, r.recordDate, r.recordClock});
}

// Whether the list's grade group shows a student, worked out once per student: a student has
// many rounds.
class GradeGroup {
public:
    GradeGroup(const AppState& state, const QString& filterText)
        : state_(state), filter_(filterText), shown_(kStudentSlots, kUnknown) {}
    bool shows(int student) {
        // The answer is cached per student. The first call works it out from the filter and the
        // roster's grade number, and later calls read the cache.
        auto& shown = shown_[static_cast<std::size_t>(student)];
        if (shown == kUnknown)
            shown =
                reportGradeFilter(filter_, reportGradeNumber(state_.roster, student)) ? kYes : kNo;
        return shown == kYes;
    }

private:
    // Each student's slot starts as kUnknown until the first question about that student.
    static constexpr std::int8_t kUnknown = -1, kNo = 0, kYes = 1;
    const AppState& state_;
    QString filter_;
    std::vector<std::int8_t> shown_;
};

QString joined(std::initializer_list<QStringView> parts) {
    // The total length is summed first, so the single reserve covers every append.
    qsizetype size = 0;
    for (QStringView p : parts)
        size += p.size();
    QString out;
    out.reserve(size);
    for (QStringView p : parts)
        out.append(p);
    return out;
}

} // namespace

bool insideWindow(double recordDate, double nowSerial, int days) {
    // A date that is not finite never counts. The bound is strict: with now at serial 100.5 and 7
    // days, a record dated 93 is out and one dated 94 is in.
    return std::isfinite(recordDate) && recordDate > nowSerial - days;
}

bool isListedPeriod(int allResultsPeriod) {
    return allResultsPeriod >= 1 && allResultsPeriod <= 5;
}

int periodDaysFor(int allResultsPeriod, const QDate& today, int previousDays) {
    // Qt numbers the weekdays Monday 1 to Sunday 7, so this shifts them: Sunday 7 % 7 + 1 = 1, and
    // Monday 1 % 7 + 1 = 2.
    const int weekday = today.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    const bool sunday = weekday == 1;
    switch (allResultsPeriod) {
    case 1:
        // The days since the last Sunday: Monday gives 1 and Saturday 6. On a Sunday the period is
        // a full week of 7 days.
        return sunday ? 7 : weekday - 1;
    case 2:
        // The same count plus one week, so a Sunday gives 14.
        return sunday ? 14 : weekday - 1 + 7;
    case 3:
        return 30;
    case 4:
        return 365;
    case 5:
        return 3650;
    default:
        // Any period outside 1 to 5 keeps the days already in use.
        return previousDays;
    }
}

QString timeCell(std::int32_t time) {
    return rightAligned(QString::number(time) + u'秒', 5);
}

QString timeOfDayText(double recordClock) {
    const int seconds = secondsOfDay(recordClock);
    // Hours are not zero-padded, minutes and seconds are: 3725 seconds prints "1:02:05".
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return QString::fromLatin1(text);
}

QString clockCell(double recordClock) {
    // Worked example: "1:02:05" becomes "001:02:05", right(8) gives "01:02:05", and left(5) gives
    // "01:02".
    return (QStringLiteral("00") + timeOfDayText(recordClock)).right(8).left(5);
}

// Formatted from the calendar date alone: a date with a time zone would look up the zone
// for every record.
QString dateText(double recordDate) {
    static const QDate epoch(1899, 12, 30);
    // Serial 0 is this epoch day, and the fraction (the time of day) is dropped by the floor. A
    // day out of QDate's range gives an empty string.
    const QDate day = epoch.addDays(static_cast<qint64>(std::floor(recordDate)));
    if (!day.isValid())
        return QString();
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", day.year() % 10000, day.month(), day.day());
    return QString::fromLatin1(text);
}

QString dayCell(double recordDate) {
    // Keeps only the month and day, the last five characters of yyyy/MM/dd.
    return dateText(recordDate).right(5);
}

LevelLists todayResultLists(const AppState& state, const RecordTail& tail, const QDateTime& now,
                            const DateListView& view, const ListProgress& progress) {
    LevelLists lists = emptyLists(state, DateRows::Today, view.currentStudent);
    // This is a whole-day serial, and a record is today's only when its date equals it exactly.
    const double today = toDateSerial(now.date());
    GradeGroup group(state, view.filterText);
    forEachRecord(tail, progress, [&](const ResultRecord& r) {
        if (r.recordDate == today && knownStudentNumber(r.Bangou) &&
            isOfferedLevel(state, r.level) && group.shows(r.Bangou))
            append(lists, r);
    });
    return lists;
}

LevelLists periodResultLists(const AppState& state, const RecordTail& tail, const QDateTime& now,
                             int periodDays, const DateListView& view,
                             const ListProgress& progress) {
    LevelLists lists =
        emptyLists(state, view.displayMode == 1 ? DateRows::PeriodTimes : DateRows::PeriodPoints,
                   view.currentStudent);
    // Unlike today's list, the window is measured from the present moment, including its time of
    // day.
    const double nowSerial = toDateSerial(now);
    GradeGroup group(state, view.filterText);
    forEachRecord(tail, progress, [&](const ResultRecord& r) {
        if (isOfferedLevel(state, r.level) && insideWindow(r.recordDate, nowSerial, periodDays) &&
            knownStudentNumber(r.Bangou) && group.shows(r.Bangou))
            append(lists, r);
    });
    return lists;
}

LevelLists personalTimeLists(const AppState& state, const RecordTail& tail, const QDateTime& now,
                             int student, const QString& filterText, const ListProgress& progress) {
    LevelLists lists = emptyLists(state, DateRows::Personal, student);
    const double nowSerial = toDateSerial(now);
    GradeGroup group(state, filterText);
    forEachRecord(tail, progress, [&](const ResultRecord& r) {
        if (isOfferedLevel(state, r.level) &&
            insideWindow(r.recordDate, nowSerial, kPersonalDays) && r.Bangou == student &&
            knownStudentNumber(r.Bangou) && group.shows(r.Bangou))
            append(lists, r);
    });
    return lists;
}

QString LevelList::rowText(int row) const {
    const ListedRound& r = rounds[static_cast<std::size_t>(row)];
    const AppState& state = *format.state;
    if (format.layout == DateRows::Personal) {
        // Personal rows show the full date and clock time, with no name and no points.
        const QString when =
            dateText(r.recordDate).right(10) + u' ' + timeOfDayText(r.recordClock).right(10);
        // A timed-out round has no time to show: a cross stands where the unit would be.
        return when + (r.time >= kTimedOutFrom ? QStringLiteral("    ×") : timeCell(r.time));
    }
    // The mark is put on both sides of the shortened name.
    const QString mark =
        rowMark(r.student, format.currentStudent, reportGradeNumber(state.roster, r.student));
    const QString who =
        mark + shortName(state.roster.studentNames[static_cast<std::size_t>(r.student)]) + mark;
    const QString when =
        format.layout == DateRows::Today ? clockCell(r.recordClock) : dayCell(r.recordDate);
    if (r.time >= kTimedOutFrom)
        return joined({kTimedOutLead, when, who});
    // Points are worked out from the round's time and level, not read from the record.
    const int points = basePointsForTime(state.program, r.time, r.level);
    // A points view leads with the points and ends with the time in seconds. A times view leads
    // with the time cell and ends with the points.
    if (format.layout == DateRows::PeriodPoints)
        return joined({rightAligned(points, 5), u" ", when, who, QString::number(r.time), u"秒"});
    return joined({timeCell(r.time), u" ", when, who, QString::number(points)});
}

QStringList LevelList::rows() const {
    QStringList out;
    out.reserve(size());
    for (int row = 0; row < size(); ++row)
        out.append(rowText(row));
    return out;
}

std::uint32_t listColour(const LevelList& list, std::int32_t targetTime, std::int32_t minimumTime,
                         std::uint32_t current) {
    // The last round below kTimedOutFrom decides the colour, and timed-out rounds are skipped.
    // With no such round, `current` comes back unchanged. Worked example: with a target of 30 and
    // a minimum of 45, a last round of 40 gives light green.
    for (const ListedRound& round : list.rounds) {
        const std::int32_t t = round.time;
        if (t >= kTimedOutFrom)
            continue;
        if (t <= targetTime)
            current = kListGreen;
        else if (t <= minimumTime)
            current = kListLightGreen;
        else
            current = kListGrey;
    }
    return current;
}

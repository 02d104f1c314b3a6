// The loaded results, best times and statistics tables, shared by every screen. Tables are
// indexed by student 0..5000 and level 0..35; index 0 of either stays zero.
#pragma once
#include "state/limits.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// A table over students 0..5000 and levels 0..35. The students of one level lie side by side:
// a program uses a few of its levels, so the cells in use stay close together in memory.
template <typename T> class StudentLevelTable {
public:
    explicit StudentLevelTable(T initial = T{})
        : cells_(static_cast<std::size_t>(kStudentSlots) * kLevelSlots, initial),
          initial_(initial) {}
    T& operator()(int student, int level) { return cells_[index(student, level)]; }
    const T& operator()(int student, int level) const { return cells_[index(student, level)]; }
    void fill(T value) { std::fill(cells_.begin(), cells_.end(), value); }
    // Every cell back to the initial value.
    void reset() { fill(initial_); }

private:
    static std::size_t index(int student, int level) {
        return static_cast<std::size_t>(level) * kStudentSlots + static_cast<std::size_t>(student);
    }

    std::vector<T> cells_;
    T initial_;
};

// A 5-byte text field of a record, held as stored (code page 932). It converts to and from
// QByteArray; a shorter array is padded with blanks. Fixed bytes rather than a QByteArray keep
// the parse of a whole window of records free of allocations.
class RecordText {
public:
    static constexpr int kSize = 5;
    constexpr RecordText(char fill = ' ') { bytes_.fill(fill); }
    RecordText(const QByteArray& text) {
        bytes_.fill(' ');
        std::copy_n(text.constData(), std::min<qsizetype>(text.size(), kSize), bytes_.begin());
    }
    static RecordText fromRaw(const char* bytes) {
        RecordText t;
        std::copy_n(bytes, kSize, t.bytes_.begin());
        return t;
    }
    const char* constData() const { return bytes_.data(); }
    QByteArray toByteArray() const { return QByteArray(bytes_.data(), kSize); }
    operator QByteArray() const { return toByteArray(); }
    friend bool operator==(const RecordText&, const RecordText&) = default;
    friend bool operator==(const RecordText& a, const QByteArray& b) {
        return a.toByteArray() == b;
    }

private:
    std::array<char, kSize> bytes_;
};

// One 44-byte record of the results file, as held in memory.
struct ResultRecord {
    double recordDate = 0;  // whole date serial of the day
    double recordClock = 0; // time of day as a fraction
    std::int16_t Bangou = 0;
    std::int16_t level = 0;
    std::int32_t time = 0;
    RecordText siteCode;
    RecordText spareText;
    RecordText carriedPoints;
    RecordText reserved{'\0'};
};

// One entry of the loaded table.
struct LoadedResult {
    double loadedDate = 0;
    double loadedClock = 0;
    std::int16_t loadedBangou = 0;
    std::int16_t loadedLevel = 0;
    std::int32_t loadedTime = 0;
    std::int32_t loadedCarried = 0;
    std::int64_t recordNumber = 0; // 1-based position in the file
};

struct ResultsTables {
    ResultRecord resultBuffer;
    // Entries 1..loadedCount in file order; entry 0 holds nothing.
    std::vector<LoadedResult> loaded = std::vector<LoadedResult>(1);
    int loadedCount = 0;
    StudentLevelTable<std::int32_t> bestTime{kNoTime};
    std::vector<std::int32_t> levelBestTime = std::vector<std::int32_t>(kLevelSlots, kNoTime);

    StudentLevelTable<std::int16_t> countAll;
    StudentLevelTable<std::int32_t> pointsAll;
    StudentLevelTable<float> countToday;
    StudentLevelTable<std::int32_t> pointsToday;
    StudentLevelTable<std::int16_t> countPass;
    StudentLevelTable<std::int32_t> pointsPass;
    StudentLevelTable<std::int16_t> countOverdo;
    StudentLevelTable<std::int32_t> pointsOverdo;

    // Calls `f` with each of the eight tables above.
    template <typename F> void forEachStatistic(F&& f) {
        f(countAll);
        f(pointsAll);
        f(countToday);
        f(pointsToday);
        f(countPass);
        f(pointsPass);
        f(countOverdo);
        f(pointsOverdo);
    }

    // Flags of the last recorded round for the end-of-round screen.
    std::int16_t newPersonalBest = 0;
    std::int16_t newLevelBest = 0;
    std::int16_t clearedBefore = 0;
    // Set by recordRound when rounds kept on this machine were set aside or could not be added;
    // the end-of-round screen shows it once and clears it.
    QString keptRoundsNotice;
};

// The criteria editor's distribution of recorded times: buckets, units and stars of both lists,
// which records count, and the counts kept between calls.
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/testsupport.h"
#include "teacher/distribution.h"

#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

const QDate kDay(2026, 12, 11);

struct Round {
    int student;
    int level;
    std::int32_t time;
};

std::vector<ResultRecord> records(const std::vector<Round>& rounds) {
    std::vector<ResultRecord> out;
    int minute = 0;
    for (const Round& r : rounds)
        out.push_back(roundRecord(QDateTime(kDay, QTime(9, 0).addSecs(60 * minute++)), r.student,
                                  r.level, r.time));
    return out;
}

// n rounds of one level, each by a student of its own (numbers from `firstStudent`).
std::vector<Round> rounds(int n, int level, std::int32_t time, int firstStudent) {
    std::vector<Round> out;
    for (int i = 0; i < n; ++i)
        out.push_back({firstStudent + i, level, time});
    return out;
}

std::vector<Round> operator+(std::vector<Round> a, const std::vector<Round>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The heading and the bucket lines that show stars: the rest of the 101 bucket lines are bare.
QStringList starred(const QStringList& list) {
    QStringList out{list.first()};
    for (qsizetype i = 1; i < list.size(); ++i)
        if (list[i].contains(u'★'))
            out.append(list[i]);
    return out;
}

class Distribution : public ::testing::Test {
protected:
    QString folder() const { return dir.path() + u'/'; }
    QString resultsPath() const { return folder() + kResultsFileName; }
    DistributionLines linesFor(const std::vector<Round>& rounds, int level) {
        writeRecords(folder(), records(rounds));
        return distributionLines(scanDistribution(folder(), messages), level);
    }
    // Sets the results file's modification time, `secondsAgo` before the test began, to the
    // nanosecond.
    void setModified(std::int64_t secondsAgo, long ns = 0) {
        timespec times[2]{};
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = started - secondsAgo;
        times[1].tv_nsec = ns;
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(resultsPath()).constData(), times, 0), 0);
    }
    const time_t started = ::time(nullptr);
    QTemporaryDir dir;
    FakeMessages messages;
};

TEST_F(Distribution, EveryBucketLineIsLabelledWithItsLowerBound) {
    const DistributionLines lines = linesFor({{1, 1, 25}}, 1);
    ASSERT_EQ(lines.allRounds.size(), 1 + kDistributionBuckets);
    ASSERT_EQ(lines.bestTimes.size(), 1 + kDistributionBuckets);
    for (int b = 0; b < kDistributionBuckets; ++b) {
        const QString label = QStringLiteral("%1～").arg(10 * b, 4);
        EXPECT_TRUE(lines.allRounds[b + 1].startsWith(label)) << b;
        EXPECT_TRUE(lines.bestTimes[b + 1].startsWith(label)) << b;
    }
    EXPECT_EQ(lines.allRounds[1], QStringLiteral("   0～"));
    EXPECT_EQ(lines.allRounds[101], QStringLiteral("1000～"));
}

TEST_F(Distribution, BucketsUnitsAndStars) {
    const struct {
        const char* name;
        std::vector<Round> rounds;
        int level;
        QStringList allRounds; // heading and starred lines of List3
        QStringList bestTimes; // the same of List4
    } cases[] = {
        {"times of 25 to 29 s in the bucket labelled 20",
         {{1, 1, 25}, {2, 1, 27}, {3, 1, 29}},
         1,
         {"レベル1 今まで3回  （★=1）", "  20～★★★"},
         {"レベル1 （★=1）", "  20～★★★"}},
        {"the last buckets: 1000 s and more in 1000, best times of 300 s and more in 300",
         {{1, 2, 999},
          {1, 2, 1000},
          {2, 2, 1800},
          {2, 2, 300},
          {3, 2, 99999},
          {4, 2, 299},
          {4, 2, 99999}},
         2,
         {"レベル2 今まで7回  （★=1）", " 290～★", " 300～★", " 990～★", "1000～★★★★"},
         {"レベル2 （★=1）", " 290～★", " 300～★★★"}},
        {"a best time of 6000 to 99998 s is in the last bucket too",
         {{1, 3, 6000}, {2, 3, 99998}, {2, 3, 99999}},
         3,
         {"レベル3 今まで3回  （★=1）", "1000～★★★"},
         {"レベル3 （★=1）", " 300～★★"}},
        {"unit 1 up to 19 in the fullest bucket",
         rounds(19, 1, 45, 1) + rounds(3, 1, 62, 100),
         1,
         {"レベル1 今まで22回  （★=1）", "  40～" + QString(19, u'★'), "  60～★★★"},
         {"レベル1 （★=1）", "  40～" + QString(19, u'★'), "  60～★★★"}},
        {"unit 2 with 25 in the fullest bucket; 3 show Int(1.5 + 0.5) = 2 stars, 1 shows 1",
         rounds(25, 1, 40, 1) + rounds(3, 1, 55, 100) + rounds(1, 1, 75, 200),
         1,
         {"レベル1 今まで29回  （★=2）", "  40～" + QString(13, u'★'), "  50～★★", "  70～★"},
         {"レベル1 （★=2）", "  40～" + QString(13, u'★'), "  50～★★", "  70～★"}},
        {"each unit from its own list: one student's 25 rounds are one best time",
         std::vector<Round>(25, Round{7, 1, 40}),
         1,
         {"レベル1 今まで25回  （★=2）", "  40～" + QString(13, u'★')},
         {"レベル1 （★=1）", "  40～★"}},
        {"one best time per student and level, the lowest",
         {{5, 1, 80}, {5, 1, 35}, {5, 1, 99999}, {5, 2, 20}, {6, 1, 38}, {0, 1, 90}},
         1,
         {"レベル1 今まで5回  （★=1）", "  30～★★", "  80～★", "  90～★", "1000～★"},
         {"レベル1 （★=1）", "  30～★★", "  90～★"}},
        {"records of level 0 count nowhere",
         {{1, 0, 45}, {2, 0, 45}, {3, 1, 45}},
         0,
         {"レベル0 今まで0回  （★=1）"},
         {"レベル0 （★=1）"}},
        {"level 50 is the last level counted; levels above it and below 1 are left out",
         {{1, 50, 45}, {1, 51, 45}, {1, 300, 45}, {1, -1, 45}},
         50,
         {"レベル50 今まで1回  （★=1）", "  40～★"},
         {"レベル50 （★=1）", "  40～★"}},
        {"a level above 50 shows nothing",
         {{1, 51, 45}},
         51,
         {"レベル51 今まで0回  （★=1）"},
         {"レベル51 （★=1）"}},
        {"a damaged record (negative time) counts nowhere",
         {{1, 1, -5}, {2, 1, 45}},
         1,
         {"レベル1 今まで1回  （★=1）", "  40～★"},
         {"レベル1 （★=1）", "  40～★"}},
    };
    for (const auto& c : cases) {
        const DistributionLines lines = linesFor(c.rounds, c.level);
        EXPECT_EQ(starred(lines.allRounds), c.allRounds) << c.name;
        EXPECT_EQ(starred(lines.bestTimes), c.bestTimes) << c.name;
    }
}

TEST_F(Distribution, NoResultsFileShowsEmptyLists) {
    const DistributionLines lines = distributionLines(scanDistribution(folder(), messages), 1);
    EXPECT_EQ(starred(lines.allRounds), QStringList{"レベル1 今まで0回  （★=1）"});
    EXPECT_EQ(starred(lines.bestTimes), QStringList{"レベル1 （★=1）"});
}

// Whatever happened to the file, the kept counts are those a fresh scan gives; when nothing
// happened the file is not read again.
TEST_F(Distribution, KeptCountsFollowEveryChangeOfTheFile) {
    DistributionCache cache;
    auto expectFresh = [&](const char* step) {
        EXPECT_TRUE(cache.counts(folder(), messages) == scanDistribution(folder(), messages))
            << step;
    };
    expectFresh("no file yet");
    writeRecords(folder(), records({{1, 1, 45}, {2, 1, 50}}));
    setModified(3600);
    expectFresh("first scan");
    EXPECT_EQ(cache.lines(folder(), 1, messages).allRounds[0],
              QStringLiteral("レベル1 今まで2回  （★=1）"));

    addRecords(folder(), records({{3, 1, 70}}));
    setModified(3600);
    expectFresh("a round appended (larger file, same modification time)");
    EXPECT_EQ(cache.lines(folder(), 1, messages).allRounds[0],
              QStringLiteral("レベル1 今まで3回  （★=1）"));

    writeRecords(folder(), records({{1, 1, 45}, {2, 1, 50}, {3, 1, 20}}));
    setModified(3000);
    expectFresh("a time corrected in place (same size, later modification time)");

    // A removal followed by an append can leave the same size; the file renamed over the old
    // one is another file even with the same modification time.
    const QString replacement = folder() + QStringLiteral("new.dat");
    writeBytes(replacement, recordBytes(records({{1, 1, 45}, {2, 1, 50}, {3, 2, 20}})));
    ASSERT_TRUE(QFile::remove(resultsPath()));
    ASSERT_TRUE(QFile::rename(replacement, resultsPath()));
    setModified(3000);
    expectFresh("a new file renamed over the old one");

    // The control: the same file, size and modification time are not read again, so a change
    // made behind the stamp's back goes unseen.
    const DistributionCounts before = cache.counts(folder(), messages);
    {
        QFile f(resultsPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(recordBytes(records({{9, 4, 20}})));
    }
    setModified(3000);
    EXPECT_TRUE(cache.counts(folder(), messages) == before);
    EXPECT_FALSE(scanDistribution(folder(), messages) == before);
}

// A scan of a file changed a moment ago is not kept: a second change within the same tick of
// the file system's clock could leave the size and the modification time as they were.
TEST_F(Distribution, AScanOfAFileJustChangedIsNotKept) {
    DistributionCache cache;
    writeRecords(folder(), records({{1, 1, 45}}));
    setModified(0, 500);
    EXPECT_EQ(cache.lines(folder(), 1, messages).allRounds[0],
              QStringLiteral("レベル1 今まで1回  （★=1）"));
    writeRecords(folder(), records({{1, 2, 45}}));
    setModified(0, 500);
    EXPECT_EQ(cache.lines(folder(), 1, messages).allRounds[0],
              QStringLiteral("レベル1 今まで0回  （★=1）"));
}

} // namespace

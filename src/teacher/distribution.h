// The distribution of recorded times beside the criteria editor's grid: the counts per level of
// all rounds and of each student's best time in 10-second buckets, and the lines of the two lists
// "全成績" (List3) and "最高タイム" (List4).
#pragma once
#include "platform/services.h"
#include "results/resultsreader.h"
#include "state/resultstables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <sys/types.h>
#include <unordered_map>

constexpr int kDistributionLevels = 51;   // levels 0..50; level 0 is never counted
constexpr int kDistributionBuckets = 101; // 10 s each; both lists show buckets 0..100
constexpr int kLastRoundBucket = 100;     // all rounds: 1000 s and more, timed-out rounds included
constexpr int kLastBestBucket = 30;       // best times: 300 s and more

using BucketCounts = std::array<std::int64_t, kDistributionBuckets>;

struct DistributionCounts {
    std::array<std::int64_t, kDistributionLevels> rounds{}; // rounds recorded per level
    std::array<BucketCounts, kDistributionLevels> all{};    // every round's time
    std::array<BucketCounts, kDistributionLevels> best{};   // each student's best time
    friend bool operator==(const DistributionCounts&, const DistributionCounts&) = default;
};

// Gathers the counts record by record, in file order.
class DistributionTally {
public:
    // A record of level 1..50 counts; level 0, levels outside the table and damaged records
    // (a negative time) do not.
    void add(const ResultRecord& record);
    // The counts, with the best-time buckets filled from each student's lowest time per level.
    DistributionCounts finish();

private:
    DistributionCounts counts_;
    std::unordered_map<std::uint32_t, std::int32_t> bestTime_; // (level, student) -> lowest time
};

// One scan of the data folder's results file through the one reader (its lock, waits and
// errors: throws ResultsFileError).
DistributionCounts scanDistribution(const QString& dataFolder, UserMessages& messages,
                                    const ResultsWait& wait = {});

// The two lists of level `level`: a heading line and one line per bucket 0..100 each. A level
// outside 0..50 has no records counted and shows bare lists.
struct DistributionLines {
    QStringList allRounds; // List3, "全成績"
    QStringList bestTimes; // List4, "最高タイム"
};
DistributionLines distributionLines(const DistributionCounts& counts, int level);

// The editor shows the distribution after every key, so the counts of the last scan are kept
// and the file is scanned again only when it is no longer the same file of the same size and
// modification time. A scan of a file modified less than two seconds before is not kept: another
// change in the same tick of the file system's clock would leave that stamp as it was.
class DistributionCache {
public:
    const DistributionCounts& counts(const QString& dataFolder, UserMessages& messages,
                                     const ResultsWait& wait = {});
    DistributionLines lines(const QString& dataFolder, int level, UserMessages& messages,
                            const ResultsWait& wait = {}) {
        return distributionLines(counts(dataFolder, messages, wait), level);
    }

private:
    // What tells one state of the file from another without reading it.
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    static FileStamp stampOf(const QString& path);

    QString folder_;
    bool valid_ = false;
    FileStamp stamp_;
    DistributionCounts counts_;
};

// The criteria editor's distribution of recorded times: counting, the two lists, and the counts
// kept between calls.
#include "teacher/distribution.h"

#include "results/resultsfile.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace {

int bucketOf(std::int32_t time, int lastBucket) {
    return static_cast<int>(std::min<std::int32_t>(time / 10, lastBucket));
}

std::uint32_t studentKey(int level, std::int16_t student) {
    return static_cast<std::uint32_t>(level) << 16 | static_cast<std::uint16_t>(student);
}

// One star stands for `unit` records: a tenth of the fullest bucket, at least one. A bucket
// shows its count ÷ unit stars, rounded half up (3 records at 2 a star show 2 stars).
std::int64_t starUnit(const BucketCounts& buckets) {
    return std::max<std::int64_t>(1, *std::max_element(buckets.begin(), buckets.end()) / 10);
}

std::int64_t starCount(std::int64_t records, std::int64_t unit) {
    return (2 * records + unit) / (2 * unit);
}

// Each bucket's line: its lower bound in seconds, right-aligned in 4, "～", then the stars.
void addBucketLines(QStringList& lines, const BucketCounts& buckets, std::int64_t unit) {
    for (int b = 0; b < kDistributionBuckets; ++b)
        lines.append(QStringLiteral("%1～").arg(10 * b, 4) +
                     QString(static_cast<qsizetype>(starCount(buckets[b], unit)), u'★'));
}

std::int64_t wallClockNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A file changed this close to the scan may change again within the same tick of the file
// system's clock, keeping its size and modification time: such a scan is not kept.
constexpr std::int64_t kUnsettledNs = 2'000'000'000;

} // namespace

void DistributionTally::add(const ResultRecord& r) {
    if (r.level < 1 || r.level >= kDistributionLevels || !recordDamage(r).isEmpty())
        return;
    ++counts_.rounds[r.level];
    ++counts_.all[r.level][bucketOf(r.time, kLastRoundBucket)];
    const auto [it, added] = bestTime_.try_emplace(studentKey(r.level, r.Bangou), r.time);
    if (!added)
        it->second = std::min(it->second, r.time);
}

DistributionCounts DistributionTally::finish() {
    for (const auto& [key, time] : bestTime_)
        ++counts_.best[key >> 16][bucketOf(time, kLastBestBucket)];
    bestTime_.clear();
    return counts_;
}

DistributionCounts scanDistribution(const QString& dataFolder, UserMessages& messages,
                                    const ResultsWait& wait) {
    DistributionTally tally;
    forEachResult(
        dataFolder, messages, [&](std::int64_t, const ResultRecord& r) { tally.add(r); }, wait);
    return tally.finish();
}

DistributionLines distributionLines(const DistributionCounts& counts, int level) {
    static const BucketCounts kNone{};
    const bool counted = level >= 0 && level < kDistributionLevels;
    const BucketCounts& all = counted ? counts.all[level] : kNone;
    const BucketCounts& best = counted ? counts.best[level] : kNone;
    const std::int64_t rounds = counted ? counts.rounds[level] : 0;

    DistributionLines out;
    const std::int64_t allUnit = starUnit(all);
    out.allRounds.append(
        QStringLiteral("レベル%1 今まで%2回  （★=%3）").arg(level).arg(rounds).arg(allUnit));
    addBucketLines(out.allRounds, all, allUnit);
    const std::int64_t bestUnit = starUnit(best);
    out.bestTimes.append(QStringLiteral("レベル%1 （★=%2）").arg(level).arg(bestUnit));
    addBucketLines(out.bestTimes, best, bestUnit);
    return out;
}

DistributionCache::FileStamp DistributionCache::stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size,
            std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

const DistributionCounts& DistributionCache::counts(const QString& dataFolder,
                                                    UserMessages& messages,
                                                    const ResultsWait& wait) {
    // The stamp is taken before the scan: a change during the scan then differs from it, and
    // the next call scans again.
    const FileStamp stamp = stampOf(dataFolder + kResultsFileName);
    if (valid_ && folder_ == dataFolder && stamp == stamp_)
        return counts_;
    valid_ = false;
    counts_ = scanDistribution(dataFolder, messages, wait);
    folder_ = dataFolder;
    stamp_ = stamp;
    valid_ = std::abs(wallClockNs() - stamp.modifiedNs) >= kUnsettledNs;
    return counts_;
}

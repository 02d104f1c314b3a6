// Recording the round just played and setting the end-of-round flags.
#include "results/recordround.h"

#include "results/keptrounds.h"
#include "results/resultsfile.h"
#include "results/statistics.h"
#include "text/cp932.h"
#include "text/dateserial.h"

const QString kRoundKeptText = QStringLiteral(
    "この回の成績はこのコンピューターに保存しました。次に成績を記録するときに書き込みます。");
const QString kRoundLostText =
    QStringLiteral("この回の成績は、このコンピューターにも保存できませんでした。");

std::int64_t appendResult(AppState& state, const Clock& clock, KeptRoundsAdded* kept) {
    const QDateTime now = clock.now();
    ResultRecord& r = state.results.resultBuffer;
    r.recordDate = toDateSerial(now.date());
    r.recordClock = (now.time().msecsSinceStartOfDay() / 1000) / 86400.0;
    r.Bangou = state.student.studentNumber;
    r.level = state.round.levelIndex;
    r.time = state.round.roundTime;
    r.siteCode = cp932::fixedField(state.installation.siteCode, kRecordTextSize);
    r.spareText = QByteArray(kRecordTextSize, ' ');
    r.carriedPoints = QByteArrayLiteral("0    ");
    r.reserved = QByteArray(kRecordTextSize, '\0'); // carries no meaning; zero bytes, never stale
    return appendRecord(state.installation.dataFolder, r, kept);
}

void recordRound(AppState& state, const Clock& clock) {
    const int s = state.student.studentNumber;
    const int level = state.round.levelIndex;
    const std::int32_t t = state.round.roundTime;
    ResultsTables& r = state.results;
    const bool cell = s >= 0 && s <= kMaxStudent && level >= 0 && level <= kMaxLevel;
    // Judged on the counts as last computed, so this round is not part of them.
    r.clearedBefore = cell && isCleared(state, s, level) ? 1 : 0;
    KeptRoundsAdded kept;
    try {
        appendResult(state, clock, &kept);
    } catch (const ResultsFileError& e) {
        // The round is not lost: it is kept here and goes into the file with the next round.
        try {
            keepRound(state.installation.dataFolder, r.resultBuffer);
        } catch (const ResultsFileError& keepError) {
            throw ResultsFileError(
                e.message() + u'\n' + kRoundLostText + u'\n' + keepError.message(), e.path());
        }
        throw ResultsFileError(e.message() + u'\n' + kRoundKeptText, e.path());
    }
    r.keptRoundsNotice = kept.notice();
    r.newPersonalBest = 0;
    r.newLevelBest = 0;
    if (cell && r.bestTime(s, level) > t) {
        r.newPersonalBest = 1;
        r.bestTime(s, level) = t;
    }
    if (cell && r.levelBestTime[level] > t) {
        r.levelBestTime[level] = t;
        r.newLevelBest = 1;
    }
}

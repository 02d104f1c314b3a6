// End-of-round texts and decisions.
#include "results/roundresult.h"

#include "results/statistics.h"
#include "text/numparse.h"

// Passes the round's own time as the formula time, where basePointsForTime uses its first three
// digits: a target of 60 and a time of 30 give r = 0.5, 0.125 × 50 + 5 = 11.25, so 11 points.
std::int32_t roundBasePoints(std::int32_t targetTime, std::int32_t time) {
    return basePointsAgainst(targetTime, time, time);
}

// Multiplied in millionths by ratedPoints, so a rate of 0.9 on 10 points gives exactly 9.
std::int32_t roundEarnedPoints(double pointRate, std::int32_t base) {
    return ratedPoints(pointRate, base);
}

QString pointsLine(std::int32_t base, double pointRate, std::int32_t earned) {
    return QStringLiteral("獲得ポイント：%1点×%2→%3点")
        .arg(base)
        .arg(shortestDecimal(pointRate))
        .arg(earned);
}

QString roundTimeLine(std::int32_t time) {
    // Any time above 99997 is shown as no record rather than as seconds.
    if (time > 99997)
        return QStringLiteral("記録なし");
    return QStringLiteral("今の成績：%1秒").arg(time);
}

QString levelCountLine(float countToday) {
    return QStringLiteral(" (このレベル　%1回目)").arg(shortestDecimal(countToday));
}

QString totalCountLine(std::int32_t total) {
    return QStringLiteral("（%1回目)").arg(total);
}

RecordMessage chooseRecordMessage(const RoundState& round, const ResultsTables& results,
                                  std::int32_t minimumTime) {
    // The time-out is checked first, so a timed-out round never reports a best even if the best
    // flags are set.
    if (round.roundOutcome == 1)
        return RecordMessage::TimeOut;
    if (results.newLevelBest == 1)
        return RecordMessage::LevelBest;
    if (results.newPersonalBest == 1)
        return RecordMessage::PersonalBest;
    if (round.roundTime <= minimumTime)
        return RecordMessage::GoodTime;
    return RecordMessage::None;
}

QString recordMessageText(RecordMessage message) {
    switch (message) {
    case RecordMessage::TimeOut:
        return QStringLiteral("時間切れ");
    case RecordMessage::LevelBest:
        return QStringLiteral("！！！最高新記録！！！");
    case RecordMessage::PersonalBest:
        return QStringLiteral("新記録おめでとう");
    // GoodTime and None both fall here and leave the label empty.
    default:
        return QString();
    }
}

bool lastLevelBannerAllowed(const ProgramState& program) {
    // Level slot 0 is not scanned; only levels 1 through kMaxLevel can block the banner.
    for (int level = 1; level <= kMaxLevel; ++level)
        if (program.clearCount[static_cast<std::size_t>(level)] == 9999)
            return false;
    return true;
}

AgainButton decideAgainButton(bool overdone, bool passed, bool isLastLevel, bool lastLevelPassed) {
    // Only a level that is both overdone and passed changes the choice; otherwise the button is
    // always shown.
    if (!(overdone && passed))
        return AgainButton::Show;
    if (isLastLevel)
        return AgainButton::ShowAndClearPassLabel;
    if (!lastLevelPassed)
        return AgainButton::SuggestNextLevel;
    return AgainButton::Show;
}

// What the end-of-round screen says about a round, without a window: its points and their line,
// the record message that wins, and whether "もう一度" and the last level's banner are offered.
#include "results/roundresult.h"

#include <gtest/gtest.h>

namespace {

TEST(EndOfRound, BasePointsAndTheirLine) {
    struct Case {
        int target, time, base;
    };
    const Case cases[] = {{60, 0, 55},     {60, 30, 11},   {60, 45, 5},    {60, 60, 5},
                          {60, 61, 4},     {60, 119, 4},   {60, 120, 1},   {60, 599, 1},
                          {60, 600, 0},    {60, 99999, 0}, {60, 99998, 0}, {0, 0, 0},
                          {2000, 1000, 11}}; // the whole time, not its first three digits
    for (const Case& c : cases)
        EXPECT_EQ(roundBasePoints(c.target, c.time), c.base) << c.target << " " << c.time;
    EXPECT_EQ(roundEarnedPoints(2.0f, 5), 10);
    EXPECT_EQ(roundEarnedPoints(1.5f, 11), 16);
    EXPECT_EQ(pointsLine(5, 2.0f, 10), QStringLiteral("獲得ポイント：5点×2→10点"));
    EXPECT_EQ(pointsLine(11, 1.5f, 16), QStringLiteral("獲得ポイント：11点×1.5→16点"));
    // A decimal rate as the criteria table holds it: the arithmetic a child can check.
    EXPECT_EQ(roundEarnedPoints(0.9, 10), 9);
    EXPECT_EQ(pointsLine(10, 0.9, roundEarnedPoints(0.9, 10)),
              QStringLiteral("獲得ポイント：10点×0.9→9点"));
    EXPECT_EQ(roundTimeLine(45), QStringLiteral("今の成績：45秒"));
    EXPECT_EQ(roundTimeLine(99999), QStringLiteral("記録なし"));
    EXPECT_EQ(levelCountLine(3), QStringLiteral(" (このレベル　3回目)"));
    EXPECT_EQ(totalCountLine(7), QStringLiteral("（7回目)"));
}

TEST(EndOfRound, RecordMessageFirstMatchWins) {
    struct Case {
        int outcome, levelBest, personalBest, time;
        RecordMessage message;
    };
    const Case cases[] = {
        {1, 1, 1, 99999, RecordMessage::TimeOut},
        {0, 1, 1, 50, RecordMessage::LevelBest},
        {0, 0, 1, 50, RecordMessage::PersonalBest},
        {0, 0, 0, 90, RecordMessage::GoodTime}, // exactly the lowest pass line
        {0, 0, 0, 91, RecordMessage::None},
    };
    for (const Case& c : cases) {
        RoundState r;
        ResultsTables t;
        r.roundOutcome = static_cast<std::int16_t>(c.outcome);
        r.roundTime = c.time;
        t.newLevelBest = static_cast<std::int16_t>(c.levelBest);
        t.newPersonalBest = static_cast<std::int16_t>(c.personalBest);
        EXPECT_EQ(chooseRecordMessage(r, t, 90), c.message) << c.time;
    }
    EXPECT_EQ(recordMessageText(RecordMessage::LevelBest),
              QStringLiteral("！！！最高新記録！！！"));
    EXPECT_EQ(recordMessageText(RecordMessage::PersonalBest), QStringLiteral("新記録おめでとう"));
    EXPECT_EQ(recordMessageText(RecordMessage::TimeOut), QStringLiteral("時間切れ"));
}

TEST(EndOfRound, AgainButtonAndTheLastLevelBanner) {
    EXPECT_EQ(decideAgainButton(false, true, false, false), AgainButton::Show);
    EXPECT_EQ(decideAgainButton(true, false, false, false), AgainButton::Show);
    EXPECT_EQ(decideAgainButton(true, true, true, false), AgainButton::ShowAndClearPassLabel);
    EXPECT_EQ(decideAgainButton(true, true, false, false), AgainButton::SuggestNextLevel);
    EXPECT_EQ(decideAgainButton(true, true, false, true), AgainButton::Show);
    ProgramState p;
    EXPECT_TRUE(lastLevelBannerAllowed(p));
    p.clearCount[17] = 9999;
    EXPECT_FALSE(lastLevelBannerAllowed(p));
}

} // namespace

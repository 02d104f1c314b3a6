// Round rules without a window: the clock, the judging of typed answers and the status counts.
#include "drill/round.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundClock, ElapsedSecondsComeFromTheTickHalvesToEven) {
    EXPECT_EQ(elapsedSeconds(1000, 1000), 0);
    EXPECT_EQ(elapsedSeconds(1000, 1499), 0);
    EXPECT_EQ(elapsedSeconds(1000, 1500), 0); // 0.5 goes to the even 0
    EXPECT_EQ(elapsedSeconds(1000, 2500), 2); // 1.5 goes to 2
    EXPECT_EQ(elapsedSeconds(1000, 451000), 450);
}

TEST(RoundLimits, TimeLimitAndLevelsThatCannotStart) {
    ProgramState p;
    p.minimumTime[1] = 90;
    p.minimumTime[2] = 0;
    p.minimumTime[5] = 90;
    EXPECT_EQ(timeLimitFor(p, 1), 450);
    EXPECT_TRUE(levelCanBeStarted(p, 1));
    EXPECT_FALSE(levelCanBeStarted(p, 2)) << "no lowest pass line, no time limit";
    EXPECT_FALSE(levelCanBeStarted(p, 5)) << "no problems beyond level 4";
    EXPECT_FALSE(levelCanBeStarted(p, 0));
}

TEST(Judging, TheLeadingNumberOfTheTypedTextCounts) {
    struct Case {
        const char* typed;
        std::uint64_t problem;
        bool correct;
        const char* reading;
    };
    const Case cases[] = {
        {"30200000", 30200000, true, "三千二十万"},
        {" 12", 12, true, "十二"}, // the blank left of a sequence entry
        {"12a", 12, true, "十二"}, // letters after the number are ignored
        {"1 2", 12, true, "十二"}, // blanks inside are ignored
        {"a12", 12, false, "零"},  // no leading number reads as 0
        {"", 1000, false, "零"},
        {"-5", 5, false, "零"},
        {"1.5", 1, false, "一"},
        {"1e4", 10000, true, "一万"}, // a number with an exponent
        {"123456789012345", 12345678901234, false,
         "百二十三兆四千五百六十七億八千九百一万二千三百四十五"},
        {"12345678901234", 12345678901234, true,
         "十二兆三千四百五十六億七千八百九十万千二百三十四"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerIsCorrect(QString::fromUtf8(c.typed), c.problem), c.correct) << c.typed;
        EXPECT_EQ(typedReading(QString::fromUtf8(c.typed)), QString::fromUtf8(c.reading))
            << c.typed;
    }
}

TEST(Judging, ResetForANewRound) {
    RoundState r;
    r.roundComplete = r.roundEnded = r.judgeBusy = r.roundOutcome = 1;
    r.answeredCount = 7;
    resetRoundForStart(r);
    EXPECT_EQ(r.roundComplete + r.roundEnded + r.judgeBusy + r.roundOutcome, 0);
    EXPECT_EQ(r.answeredCount, 0);
}

} // namespace

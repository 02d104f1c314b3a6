// Round rules shared by the drill screen and its tests.
#include "drill/round.h"

#include "drill/kanji.h"
#include "drill/problems.h"
#include "text/numparse.h"

#include <cmath>

void resetRoundForStart(RoundState& round) {
    round.roundComplete = 0;
    round.roundEnded = 0;
    round.judgeBusy = 0;
    round.answeredCount = 0;
    round.roundOutcome = 0;
}

// The range check keeps the index inside minimumTime; a lowest pass line of 12 seconds gives a
// limit of 60.
std::int32_t timeLimitFor(const ProgramState& program, int level) {
    if (level < 1 || level > kMaxLevel)
        return 0;
    return 5 * program.minimumTime[static_cast<std::size_t>(level)];
}

bool levelCanBeStarted(const ProgramState& program, int level) {
    // A limit of at least 5 means the stored pass line is at least 1, so a level with a zero line
    // is never started.
    return problemBaseDigits(level) > 0 && timeLimitFor(program, level) >= 5;
}

std::int32_t elapsedSeconds(std::int64_t startTickMs, std::int64_t nowTickMs) {
    // Halves go to even: 2500 ms gives 2 seconds and 3500 ms gives 4.
    return static_cast<std::int32_t>(
        roundHalfEven(static_cast<double>(nowTickMs - startTickMs) / 1000.0));
}

double typedValue(const QString& answerText) {
    return leadingNumber(answerText);
}

bool answerIsCorrect(const QString& answerText, std::uint64_t problemValue) {
    // Answers of up to 15 digits stay below 2^53, so the double holds them exactly and equality is
    // exact.
    return typedValue(answerText) == static_cast<double>(problemValue);
}

QString typedReading(const QString& answerText) {
    const double value = std::floor(typedValue(answerText));
    // The negated test also sends NaN here.
    if (!(value >= 1))
        return QStringLiteral("零");
    if (value >= 1e16)
        return QString(); // beyond the 兆 group, like any value of 17 digits or more
    return renderKanji(static_cast<std::uint64_t>(value));
}

int barWidth(double seconds, double barScale) {
    // 7.5 seconds at a scale of 4 gives 30.
    return static_cast<int>(roundHalfEven(seconds * barScale));
}

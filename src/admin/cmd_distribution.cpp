// suudokuan-admin distribution: the criteria editor's distribution of one level's recorded times,
// the "全成績" list, an empty line, then the "最高タイム" list, exactly as the editor shows them.
#include "admin/command.h"
#include "admin/options.h"
#include "state/limits.h"
#include "teacher/distribution.h"

namespace {

const char* const kUsage = "distribution PROGRAM_FOLDER LEVEL";

// LEVEL as a whole number from 1 to 35, the levels a criteria table can hold.
int readLevel(const QString& text) {
    bool ok = false;
    const int level = text.toInt(&ok);
    if (!ok || level < 1 || level > kMaxLevel)
        throw wholeNumberError(QStringLiteral("LEVEL"), 1, kMaxLevel, text);
    return level;
}

int runDistribution(const QStringList& args, AdminIo& io) {
    const AdminArgs a = parseAdminArgs(
        args, {.words = {QStringLiteral("PROGRAM_FOLDER"), QStringLiteral("LEVEL")}});
    const int level = readLevel(a.words[1]);
    return onInstallation(io, a.words[0], [&](AppState& state, UserMessages& messages) {
        // The editor has a row for each level line of the criteria table, and no other.
        const int lastLevel = state.program.criteriaLines - 1;
        if (level > lastLevel)
            throw wholeNumberError(QStringLiteral("LEVEL"), 1, lastLevel, a.words[1]);
        const DistributionLines lines =
            distributionLines(scanDistribution(state.installation.dataFolder, messages), level);
        for (const QString& line : lines.allRounds)
            io.out << line << '\n';
        io.out << '\n';
        for (const QString& line : lines.bestTimes)
            io.out << line << '\n';
        return 0;
    });
}

AdminCommand reg("distribution", kUsage,
                 "one level's distribution of recorded times as the criteria editor shows it",
                 runDistribution);

} // namespace

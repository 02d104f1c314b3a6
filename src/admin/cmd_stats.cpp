// suudokuan-admin stats: the program's own statistics of a program folder, as a tab-separated
// table of every student and level with figures, then the best time of each level.
#include "admin/command.h"
#include "admin/options.h"
#include "results/statistics.h"

namespace {

const char* const kUsage = "stats PROGRAM_FOLDER [--now \"YYYY-MM-DD HH:MM:SS\"]";

// A student and level pair counts as having figures when any count or points figure is nonzero or
// a best time below kNoTime is held; pairs with nothing are left out of the table.
bool hasFigures(const ResultsTables& r, int s, int l) {
    return r.countAll(s, l) != 0 || r.pointsAll(s, l) != 0 || r.countToday(s, l) != 0 ||
           r.pointsToday(s, l) != 0 || r.countPass(s, l) != 0 || r.pointsPass(s, l) != 0 ||
           r.countOverdo(s, l) != 0 || r.pointsOverdo(s, l) != 0 || r.bestTime(s, l) < kNoTime;
}

void printTable(const AppState& state, QTextStream& out) {
    const ResultsTables& r = state.results;
    out << "student\tlevel\tcountAll\tpointsAll\tcountToday\tpointsToday\tcountPass\tpointsPass"
           "\tcountOverdo\tpointsOverdo\tbestTime\tcleared\tpassed\toverdone\n";
    // Walks every number from 1 to kMaxStudent and every level from 1 to kMaxLevel, whatever the
    // roster or the program's level count, so rows come out by student, then level, ascending.
    for (int s = 1; s <= kMaxStudent; ++s) {
        for (int l = 1; l <= kMaxLevel; ++l) {
            if (!hasFigures(r, s, l))
                continue;
            // The three judgement columns are written as 0 or 1.
            out << s << '\t' << l << '\t' << r.countAll(s, l) << '\t' << r.pointsAll(s, l) << '\t'
                << static_cast<qint64>(r.countToday(s, l)) << '\t' << r.pointsToday(s, l) << '\t'
                << r.countPass(s, l) << '\t' << r.pointsPass(s, l) << '\t' << r.countOverdo(s, l)
                << '\t' << r.pointsOverdo(s, l) << '\t' << r.bestTime(s, l) << '\t'
                << int(isCleared(state, s, l)) << '\t' << int(isPassed(state, s, l)) << '\t'
                << int(isOverdone(state, s, l)) << '\n';
        }
    }
    // After the table comes one line for each level with a best time, its first field
    // levelBestTime, so a reader tells these lines apart from the student rows.
    for (int l = 1; l <= kMaxLevel; ++l) {
        if (r.levelBestTime[l] < kNoTime)
            out << "levelBestTime\t" << l << '\t' << r.levelBestTime[l] << '\n';
    }
}

int runStats(const QStringList& args, AdminIo& io) {
    const AdminArgs a = parseAdminArgs(args, {.words = {QStringLiteral("PROGRAM_FOLDER")},
                                              .valueOptions = {QStringLiteral("--now")}});
    // computeStatistics sees only this fixed clock, so a run with the same --now on the same files
    // gives the same figures.
    const FixedClock clock(commandMoment(a));
    return onInstallation(io, a.words[0], [&](AppState& state, UserMessages& messages) {
        // The statistics must be filled into state.results before printTable reads them.
        computeStatistics(state, clock, messages);
        printTable(state, io.out);
        return 0;
    });
}

AdminCommand reg("stats", kUsage,
                 "counts, points and judgements (cleared, passed, overdone) per student and level",
                 runStats);

} // namespace

// suudokuan-admin check: loads an installation's settings exactly as the program does and prints
// what it loaded, so an installer can see at once whether the folders and files are right.
#include "admin/command.h"
#include "admin/options.h"
#include "results/keptrounds.h"
#include "results/resultsreader.h"
#include "roster/roster.h"
#include "sound/soundcues.h"
#include "text/numparse.h"

namespace {

const char* const kUsage = "check PROGRAM_FOLDER";

QString number(double v) {
    return shortestDecimal(v);
}

void printCriteria(const ProgramState& p, QTextStream& out) {
    for (int k = 1; k < p.criteriaLines && k < kLevelSlots; ++k) {
        out << "criteria k=" << k << " targetTime=" << p.targetTime[k]
            << " minimumTime=" << p.minimumTime[k] << " clearPoints=" << p.clearPoints[k]
            << " clearCount=" << p.clearCount[k] << " pointRate=" << shortestDecimal(p.pointRate[k])
            << " overdoCount=" << number(p.overdoCount[k].toNumber())
            << " overdoPoints=" << number(p.overdoPoints[k].toNumber())
            << " judgePeriod=" << number(p.judgePeriod[k].toNumber())
            << " overdoPeriod=" << number(p.overdoPeriod[k].toNumber()) << "\n";
    }
}

// Damaged records, which count nowhere, so that a teacher can find and remove them; and the
// rounds this machine keeps for a results file it could not reach.
void printResultsHealth(const AppState& state, UserMessages& messages, QTextStream& out) {
    constexpr int kShown = 5;
    std::int64_t damaged = 0;
    QStringList first;
    forEachResult(state.installation.dataFolder, messages,
                  [&](std::int64_t number, const ResultRecord& record) {
                      const QString damage = recordDamage(record);
                      if (damage.isEmpty())
                          return;
                      if (++damaged <= kShown)
                          first.append(QStringLiteral("#%1 %2").arg(number).arg(damage));
                  });
    out << "damagedRecords=" << damaged;
    if (damaged > 0)
        out << " (" << first.join(QStringLiteral(", ")) << (damaged > kShown ? ", …" : "") << ")";
    out << "\n"
        << "keptRounds=" << keptRounds(state.installation.dataFolder).size() << "\n";
}

void printInstallation(const AppState& state, QTextStream& out) {
    const InstallationState& in = state.installation;
    int cueCount = 0;
    for (int c = 1; c < kCueColumns; ++c)
        if (!state.sound.soundCueTable[c][21].isEmpty())
            ++cueCount;
    out << "appFolder=" << in.appFolder << "\n"
        << "rootFolder=" << in.rootFolder << "\n"
        << "programFolderName=" << in.programFolderName << "\n"
        << "dataFolder=" << in.dataFolder << "\n"
        << "soundFolder=" << in.soundFolder << "\n"
        << "schoolYearStartMonth=" << in.schoolYearStartMonth.toText() << "\n"
        << "siteCode=" << in.siteCode << "\n"
        << "siteTitle=" << in.siteTitle << "\n"
        << "commonItem3=" << in.commonItem3.toText()
        << "\n"
        // The password is never shown, only whether there is one.
        << "dataChangePassword="
        << (in.dataChangePassword.isEmpty()
                ? QStringLiteral("not set")
                : QStringLiteral("set, %1 characters").arg(in.dataChangePassword.size()))
        << "\n"
        << "programName=" << state.program.programName << "\n"
        << "cueCount=" << cueCount << "\n";
    printCriteria(state.program, out);
}

int check(const QStringList& args, AdminIo& io) {
    const AdminArgs a = parseAdminArgs(args, {.words = {QStringLiteral("PROGRAM_FOLDER")}});
    return onInstallation(io, a.words[0], [&](AppState& state, UserMessages& messages) {
        const QStringList rosterNotes = rosterWarnings(state.installation); // a bad roster throws
        printInstallation(state, io.out);
        printResultsHealth(state, messages, io.out);
        for (const QString& warning : rosterNotes)
            io.out << "warning: " << warning << "\n";
        return 0;
    });
}

AdminCommand reg("check", kUsage, "loads the settings as the program does and prints them", check);

} // namespace

// suudokuan-admin check: loads an installation exactly as the program does at start-up (settings,
// results file, roster) and prints what it loaded, so an installer can see at once whether the
// folders and files are right and whether the program will start.
#include "admin/command.h"
#include "admin/options.h"
#include "results/keptrounds.h"
#include "results/resultsreader.h"
#include "roster/roster.h"
#include "sound/soundcues.h"
#include "text/dateserial.h"
#include "text/numparse.h"

namespace {

const char* const kUsage = "check PROGRAM_FOLDER [--now \"YYYY-MM-DD HH:MM:SS\"]";

QString number(double v) {
    return shortestDecimal(v);
}

// A count of records with the first few named by number ("#12 time=-5"), so that a teacher can
// find them in the data manager.
struct NamedRecords {
    static constexpr int kShown = 5;
    std::int64_t count = 0;
    QStringList first;

    void add(std::int64_t recordNumber, const QString& what) {
        if (++count <= kShown)
            first.append(QStringLiteral("#%1 %2").arg(recordNumber).arg(what));
    }
    QString text() const {
        if (count == 0)
            return QStringLiteral("0");
        return QStringLiteral("%1 (%2%3)")
            .arg(count)
            .arg(first.join(QStringLiteral(", ")),
                 count > kShown ? QStringLiteral(", …") : QString());
    }
};

// What the program reads after the settings before its name screen shows: the results file and
// the roster. Either throws the program's own error.
struct StartupReads {
    std::int64_t records = 0;
    NamedRecords damaged; // count nowhere
    NamedRecords future;  // dated after now: they count in every window until their day
    int listedStudents = 0;
    QStringList rosterNotes; // numbers given twice where at most one line is listed
};

StartupReads readAsAtStartup(AppState& state, UserMessages& messages, const QDateTime& now) {
    StartupReads reads;
    const double nowSerial = toDateSerial(now);
    reads.records = forEachResult(
        state.installation.dataFolder, messages,
        [&](std::int64_t recordNumber, const ResultRecord& record) {
            const QString damage = recordDamage(record);
            if (!damage.isEmpty()) {
                reads.damaged.add(recordNumber, damage);
                return;
            }
            const double when = record.recordDate + record.recordClock;
            if (when > nowSerial)
                reads.future.add(recordNumber, fromDateSerial(when).toString(
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        });
    reads.listedStudents = static_cast<int>(readRoster(state, now.date()).size());
    reads.rosterNotes = rosterWarnings(state.installation);
    return reads;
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

// The roster, the records read (damaged ones count nowhere) and the rounds this machine keeps
// for a results file it could not reach.
void printStartupReads(const AppState& state, const StartupReads& reads, QTextStream& out) {
    out << "listedStudents=" << reads.listedStudents << "\n"
        << "records=" << reads.records << "\n"
        << "futureRecords=" << reads.future.text() << "\n"
        << "damagedRecords=" << reads.damaged.text() << "\n"
        << "keptRounds=" << keptRounds(state.installation.dataFolder).size() << "\n";
}

// What lets the program start but works against the school, one line each.
void printWarnings(const AppState& state, const StartupReads& reads, QTextStream& out) {
    const struct {
        int column;
        const char* when;
    } optionalCues[] = {
        {kPersonalBestColumn, "a new personal best time"},
        {kGoodTimeColumn, "a time at or below 最低Time without a new record"},
    };
    for (const auto& cue : optionalCues)
        if (!cueHasFiles(state.sound, cue.column))
            out << "warning: " << kCueListFileName << " names no file for "
                << cueNames()[cue.column] << ": nothing is heard for " << cue.when << "\n";
    if (state.installation.dataChangePassword.isEmpty())
        out << "warning: no data-change password (item 6 of 共通データ.txt): anyone who picks a "
               "teacher's name opens the data tools\n";
    for (const QString& note : reads.rosterNotes)
        out << "warning: " << note << "\n";
    if (reads.future.count > 0)
        out << "warning: " << reads.future.count
            << " records are dated after now, written by a PC whose clock runs ahead: they count "
               "in the pass and overdo windows until their date and can block a level\n";
}

int check(const QStringList& args, AdminIo& io) {
    const AdminArgs a = parseAdminArgs(args, {.words = {QStringLiteral("PROGRAM_FOLDER")},
                                              .valueOptions = {QStringLiteral("--now")}});
    const QDateTime now = commandMoment(a);
    return onInstallation(io, a.words[0], [&](AppState& state, UserMessages& messages) {
        const StartupReads reads = readAsAtStartup(state, messages, now);
        printInstallation(state, io.out);
        printStartupReads(state, reads, io.out);
        printWarnings(state, reads, io.out);
        return 0;
    });
}

AdminCommand reg("check", kUsage,
                 "loads the installation as the program does at start-up and prints what it read",
                 check);

} // namespace

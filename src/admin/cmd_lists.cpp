// suudokuan-admin lists: the rows of one level's list of the level menu, exactly as the menu
// shows them, one a line — a ranking or a day's results exported as text.
#include "admin/command.h"
#include "admin/options.h"
#include "reports/rankings.h"
#include "reports/resultlists.h"
#include "results/resultsfile.h"

#include <QDateTime>
#include <memory>

namespace {

const char* const kUsage =
    "lists PROGRAM_FOLDER VIEW [--student N] [--level L] [--filter TEXT] [--period P] "
    "[--points] [--now \"YYYY-MM-DD HH:MM:SS\"]";

constexpr int kPeriods = 5; // this week, since last week, one month, one year, all results

struct ListsRequest {
    QString folder;
    QString view;
    int student = 0; // nobody signed in
    int level = 1;
    QString filter;
    int period = 3;
    bool points = false;
    QDateTime now;
};

// Reads the arguments; a command line that cannot be used throws UsageError.
ListsRequest parseArguments(const QStringList& args) {
    const AdminArgs a = parseAdminArgs(
        args, {.words = {QStringLiteral("PROGRAM_FOLDER"), QStringLiteral("VIEW")},
               .valueOptions = {QStringLiteral("--student"), QStringLiteral("--level"),
                                QStringLiteral("--filter"), QStringLiteral("--period"),
                                QStringLiteral("--now")},
               .flags = {QStringLiteral("--points")}});
    static const QStringList views = {"best",  "points", "todaypoints",
                                      "today", "period", "personal"};
    ListsRequest r;
    r.folder = a.words[0];
    r.view = a.words[1];
    if (!views.contains(r.view))
        throw UsageError(QStringLiteral("VIEW takes one of %1, not \"%2\"")
                             .arg(views.join(QStringLiteral(", ")), r.view));
    r.points = a.flags.contains(QStringLiteral("--points"));
    // The menu's lists know one more filter than the name screen: the family.
    r.filter = readGradeFilter(a, levelMenuFilterTexts());
    r.now = commandMoment(a);
    readWholeNumber(a, QStringLiteral("--student"), &r.student, 1, kMaxStudent);
    readWholeNumber(a, QStringLiteral("--level"), &r.level, 1, kMaxLevel);
    readWholeNumber(a, QStringLiteral("--period"), &r.period, 1, kPeriods);
    if (r.view == u"personal" && r.student == 0)
        throw UsageError(QStringLiteral("lists personal needs --student N"));
    return r;
}

// What can only be checked against the installation: the level is one of its levels and the
// student is in its roster.
void checkAgainstInstallation(const AppState& state, const ListsRequest& r) {
    if (r.level > state.program.levelCount)
        throw wholeNumberError(QStringLiteral("--level"), 1, state.program.levelCount,
                               QString::number(r.level));
    if (r.student != 0)
        checkRosterStudent(state, r.student);
}

QStringList listRows(const AppState& state, const ListsRequest& r, UserMessages& messages) {
    if (r.view == u"best" || r.view == u"points" || r.view == u"todaypoints") {
        const RankingView view{r.view == u"best" ? 1 : 2, r.view == u"todaypoints" ? 2 : 1,
                               r.filter, r.student};
        return levelRankingRows(state, r.level, view).rows;
    }
    const QString dataFolder = state.installation.dataFolder;
    LevelLists lists;
    if (r.view == u"today") {
        const RecordTail tail = readResults(dataFolder, kTodayListRecords, messages);
        lists = todayResultLists(state, tail, r.now, {r.filter, r.student, 1});
    } else if (r.view == u"period") {
        const RecordTail tail = readResults(dataFolder, kPeriodListRecords, messages);
        const int days = periodDaysFor(r.period, r.now.date(), 30);
        lists =
            periodResultLists(state, tail, r.now, days, {r.filter, r.student, r.points ? 2 : 1});
    } else {
        const RecordTail tail = readResults(dataFolder, kPeriodListRecords, messages);
        lists = personalTimeLists(state, tail, r.now, r.student, r.filter);
    }
    if (r.level < 1 || static_cast<std::size_t>(r.level) >= lists.size())
        return {};
    return lists[static_cast<std::size_t>(r.level)].rows();
}

int runLists(const QStringList& args, AdminIo& io) {
    const ListsRequest request = parseArguments(args);
    return onMenuState(io, request.folder, request.now,
                       [&](AppState& state, UserMessages& messages) {
                           checkAgainstInstallation(state, request);
                           for (const QString& row : listRows(state, request, messages))
                               io.out << row << "\n";
                           return 0;
                       });
}

AdminCommand reg("lists", kUsage, "one level's ranking or result list as the level menu shows it",
                 runLists);

} // namespace

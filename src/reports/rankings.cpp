// Level rankings by best time or points.
#include "reports/rankings.h"

#include "reports/reporthelpers.h"

#include <algorithm>
#include <vector>

namespace {

// The sort key of a student. Points rank on the primary points, higher first, and break ties
// on the other points, higher first; the two are packed into 64 bits so that no amount of
// either can spill into the other.
std::int64_t rankKey(const RankedStudent& r, const RankingView& view) {
    // Any mode but points ranks by best time alone, in ascending order. Where the no-result and
    // failed markers end up depends on their values.
    if (view.displayMode != 2)
        return r.best;
    // Example with pointsRankKind 1: student A has all=12, today=3 and student B has all=12,
    // today=5. B's key is -(12·2³²+5), which is smaller than A's -(12·2³²+3), so B sorts first.
    // Negating makes higher points come first under an ascending sort.
    const std::int64_t primary = view.pointsRankKind == 2 ? r.today : r.all;
    const std::int64_t secondary = view.pointsRankKind == 2 ? r.all : r.today;
    return -(primary * (std::int64_t{1} << 32) + secondary);
}

// The value that decides ranks: equal values share a rank.
std::int64_t rankValue(const RankedStudent& r, const RankingView& view) {
    // Only the primary figure counts here. Students tied on it share a rank even though the key
    // has already ordered them by the secondary figure.
    if (view.displayMode != 2)
        return r.best;
    return view.pointsRankKind == 2 ? r.today : r.all;
}

} // namespace

LevelRanking levelRanking(const AppState& state, int level, const RankingView& requested) {
    LevelRanking out;
    out.view = requested;
    RankingView& view = out.view;
    // The view is normalised before any key is made, so keys, values and row text all see the same
    // mode and kind.
    if (view.displayMode == 0)
        view.displayMode = 1;
    if (view.pointsRankKind == 0)
        view.pointsRankKind = 1;

    const auto& roster = state.roster;
    const auto& results = state.results;
    const int n = roster.rosterCount;
    std::vector<std::pair<std::int64_t, RankedStudent>> sorted;
    sorted.reserve(static_cast<std::size_t>(std::max(0, n)));
    // The roster's listed students sit at indices 1..n of rosterNumbers; index 0 is not read.
    for (int i = 1; i <= n; ++i) {
        RankedStudent r;
        r.student = roster.rosterNumbers[static_cast<std::size_t>(i)];
        r.best = results.bestTime(r.student, level);
        r.today = results.pointsToday(r.student, level);
        r.all = results.pointsAll(r.student, level);
        sorted.emplace_back(rankKey(r, view), r);
    }
    // Equal keys keep roster order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Ranks follow the competition scheme. Values 10, 10, 8 give ranks 1, 1, 3. Ranks are given
    // before filtering, so a filtered list keeps the whole roster's ranks, with gaps.
    int rank = 0;
    std::int64_t previous = 0;
    for (int i = 1; i <= n; ++i) {
        RankedStudent r = sorted[static_cast<std::size_t>(i - 1)].second;
        const std::int64_t value = rankValue(r, view);
        if (i == 1 || value != previous)
            rank = i;
        previous = value;
        r.rank = rank;

        if (!reportGradeFilter(view.filterText, reportGradeNumber(roster, r.student)))
            continue;
        // A list of today's points leaves out whoever has none today.
        if (view.displayMode == 2 && view.pointsRankKind == 2 && r.today == 0)
            continue;
        out.rows.push_back(r);
        // After the push, size()-1 is the current student's row, so size()-2 is the row above it.
        // A current student in the first row gives -1. Only the first match is kept.
        if (r.student == view.currentStudent && out.scrollRow < 0)
            out.scrollRow = out.size() - 2;
    }
    return out;
}

QString rankCell(const LevelRanking& ranking, int row) {
    const RankedStudent& r = ranking.rows[static_cast<std::size_t>(row)];
    // A times row with no result shows rankWidth dashes. A failed time still shows its rank.
    if (ranking.view.displayMode == 1 && r.best == kNoTime)
        return QString(ranking.view.rankWidth, u'-');
    return rightAligned(r.rank, ranking.view.rankWidth);
}

QString pointsCell(const RankedStudent& row) {
    return rightAligned(row.all, 5);
}

QString rankingRowText(const RosterTables& roster, const LevelRanking& ranking, int row) {
    const RankedStudent& r = ranking.rows[static_cast<std::size_t>(row)];
    const int current = ranking.view.currentStudent;
    const QString lead = rankCell(ranking, row) +
                         rowMark(r.student, current, reportGradeNumber(roster, r.student)) +
                         nameCell(roster.studentNames[static_cast<std::size_t>(r.student)]);
    // A points row is today's points in 3 characters, a slash, then points so far in 5. Figures
    // that are too wide lose their leading digits.
    if (ranking.view.displayMode == 2)
        return lead + rightAligned(r.today, 3) + u'/' + pointsCell(r);
    const QString end = endMark(r.student, current);
    // Each times cell is 6 characters wide, followed by a space and the end mark.
    if (r.best == kFailedTime)
        return lead + QStringLiteral("*失敗*") + u' ' + end;
    if (r.best == kNoTime)
        return lead + QStringLiteral("------") + u' ' + end;
    return lead + rightAligned(r.best, 6) + u' ' + end;
}

RankingRows levelRankingRows(const AppState& state, int level, const RankingView& view) {
    const LevelRanking ranking = levelRanking(state, level, view);
    RankingRows out;
    out.scrollRow = ranking.scrollRow;
    for (int row = 0; row < ranking.size(); ++row)
        out.rows.append(rankingRowText(state.roster, ranking, row));
    return out;
}

// The level rankings of the menu's lists: the listed students of the roster ranked at one level
// by best time, by points so far or by today's points, with ranks, marks and the grade filter.
// A ranking is worked out without its text; each row's text is made when a list draws it.
#pragma once
#include "state/appstate.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// What the ranking lists show (the level menu's display state).
struct RankingView {
    int displayMode = 2;    // 1 times, 2 points (0 counts as 1)
    int pointsRankKind = 1; // 1 points so far, 2 today's points (0 counts as 1)
    QString filterText = QStringLiteral("全学年");
    int currentStudent = 0; // marked "●"; 0 marks nobody
    // Characters of the rank cell: the menu's lists show 2, the report sheet's rankings 3 (a
    // times row without a result shows as many "-" instead).
    int rankWidth = 2;
};

// One row of a ranking: the student, the rank and the figures the row shows, as they were when
// the ranking was made.
struct RankedStudent {
    int student = 0;
    int rank = 0;
    std::int32_t best = 0;  // best time
    std::int32_t today = 0; // today's points
    std::int32_t all = 0;   // points so far
};

struct LevelRanking {
    RankingView view; // with display mode and points kind never 0
    std::vector<RankedStudent> rows;
    // The row to bring to the top of the list: the one just above the current student's row,
    // so that the student's neighbourhood shows; -1 leaves the list at its top.
    int scrollRow = -1;
    int size() const { return static_cast<int>(rows.size()); }
};

// The ranking of `level` over the roster's listed students (rosterNumbers 1..rosterCount), from
// the best times and the statistics as last computed.
LevelRanking levelRanking(const AppState& state, int level, const RankingView& view);

// The rank cell of `row`: the rank right-aligned in the view's width, or as many "-" for a times
// row without a result.
QString rankCell(const LevelRanking& ranking, int row);
// The points cell of a points row (points so far, five characters).
QString pointsCell(const RankedStudent& row);
// The text of `row`, with the student's name and grade from the roster tables.
QString rankingRowText(const RosterTables& roster, const LevelRanking& ranking, int row);

// Every row's text at once, for the admin tool's lists and the tests.
struct RankingRows {
    QStringList rows;
    int scrollRow = -1;
};
RankingRows levelRankingRows(const AppState& state, int level, const RankingView& view);

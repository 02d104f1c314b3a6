// The class overview a teacher hands out: every listed student of each grade against every level
// with the completed rounds, the best time, passed and blocked, gathered once from the level
// menu's figures and then written as text or drawn as landscape pages.
#pragma once
#include "printing/surface.h"
#include "state/appstate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct ClassOverview {
    struct Cell {
        int rounds = 0;              // completed rounds at the level
        std::int32_t best = kNoTime; // the best time as the menu keeps it
        bool passed = false;         // the passed judgement
        bool blocked = false;        // "やりすぎ禁止" covers the level's start button
    };
    struct Student {
        int number = 0;
        QString name;            // blanks at both ends removed
        std::vector<Cell> cells; // index 0 is level 1
    };
    struct Grade {
        int grade = 0;
        QString label; // the half-width list label: "小4", "幼-", "大+"
        std::vector<Student> students;
    };

    QString schoolTitle;
    QString programName;
    QString date;              // yyyy/mm/dd
    QStringList levelNames;    // levels 1..levelCount
    std::vector<Grade> grades; // youngest first
};

// The overview of the students the name screen lists (the roster tables as the level menu read
// them) that the menu's grade filter `filter` shows, from the statistics as last computed.
ClassOverview gatherClassOverview(const AppState& state, const QString& filter,
                                  const QDateTime& now);

// The best time as the level menu shows it: nothing when there is none, "*失敗*" for a failed
// round, else the seconds.
QString overviewBestText(std::int32_t best);

// The overview as text: per grade a line "grade <label>", then a line per student: number,
// name and per level rounds, best, passed and blocked, tab-separated.
QString classOverviewText(const ClassOverview& overview);

// One page of the drawing: rows [first, first + count) of one grade.
struct OverviewPage {
    std::size_t grade = 0;
    std::size_t first = 0;
    std::size_t count = 0;
    int number = 1; // the page of its grade, from 1
    int pages = 1;  // of the grade's pages
};

// The pages the overview takes on a canvas of `width` × `height` twips: one grade a page, more
// when a grade does not fit; one page saying so when nobody is listed.
std::vector<OverviewPage> overviewPages(const ClassOverview& overview, double width, double height);

// Draws one page on `out`: the heading with the school, the grade and the date, the table of
// the grade's students by levels, and the legend of the marks.
void drawOverviewPage(Canvas& out, const ClassOverview& overview, const OverviewPage& page);

// Every page of the overview into `job` on A4 landscape paper, ending the document.
void printClassOverview(PrintJob& job, const ClassOverview& overview);

// A small school in memory for the report tests: four levels, a roster of named students with
// birth years, and helpers to set best times and points directly.
#pragma once
#include "startup/identity.h"
#include "state/appstate.h"
#include "support/testsupport.h"

#include <QString>
#include <initializer_list>

struct FixtureStudent {
    int number;
    QString name;
    int grade; // grade number in the fixture's school year
};

inline void setRoster(AppState& state, std::initializer_list<FixtureStudent> students,
                      int schoolYear = 2026) {
    auto& roster = state.roster;
    roster.schoolYear = schoolYear;
    roster.rosterCount = 0;
    for (const auto& s : students) {
        roster.rosterNumbers[static_cast<std::size_t>(++roster.rosterCount)] = s.number;
        // The name screen keeps names in their 20-character form.
        roster.studentNames[static_cast<std::size_t>(s.number)] =
            s.name + QString(std::max<qsizetype>(0, 20 - s.name.size()), u' ');
        roster.studentBirthYears[static_cast<std::size_t>(s.number)] =
            static_cast<std::int16_t>(schoolYear - s.grade - 6);
    }
}

// Four levels with targets 60/80/100/150 s and lowest pass times 90/120/150/220 s.
inline void setFourLevels(AppState& state) {
    fillLevelTable(state.program);
    const int targets[] = {0, 60, 80, 100, 150};
    const int minimums[] = {0, 90, 120, 150, 220};
    for (int l = 1; l <= 4; ++l) {
        state.program.targetTime[static_cast<std::size_t>(l)] = targets[l];
        state.program.minimumTime[static_cast<std::size_t>(l)] = minimums[l];
        state.program.pointRate[static_cast<std::size_t>(l)] = 1;
    }
}

// An installation as makeSchool writes it below `root` with three students in its roster:
// 山田　太郎 (1, born 2016), 佐藤　花子 (2, 2019) and 川上　ゆう (3, 2013). Returns the program
// folder.
inline QString makeThreeStudentSchool(const QString& root) {
    SchoolOptions o;
    o.roster = QStringLiteral("1,2016,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                              "2,2019,0,0,\"佐藤　花子\",0,\"\",\"\"\n"
                              "3,2013,0,0,\"川上　ゆう\",0,\"\",\"\"\n");
    return makeSchool(root, o);
}

// The level menu's tests: the shared school with the menu's roster and a student signed in, and
// the menu opened as the name screen opens it.
#pragma once
#include "menu/seisekitime1.h"
#include "results/statistics.h"
#include "support/school.h"

#include <gtest/gtest.h>

// School year 2026 (start month 4): 2016 is 小4, 2019 小1, 2013 中1, 1980 a teacher.
inline const QString kMenuRoster = QStringLiteral("1,2016,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                                                  "2,2019,0,0,\"佐藤　花子\",0,\"\",\"\"\n"
                                                  "3,2013,0,0,\"川上　ゆう\",0,\"\",\"\"\n"
                                                  "4,1980,0,0,\"★田中先生\",0,\"\",\"\"\n"
                                                  "5,2016,0,0,\"休み中\",1,\"\",\"\"\n");

inline TestSchoolOptions menuSchoolOptions(const QString& roster) {
    TestSchoolOptions o;
    o.school.roster = roster;
    o.seasonColour = 0xC0FFC0;
    return o;
}

// The shared school with the menu's roster, and what the menu's tests do with it.
struct MenuSchool : TestSchool {
    explicit MenuSchool(const QString& roster = kMenuRoster)
        : TestSchool(menuSchoolOptions(roster)) {}
    explicit MenuSchool(TestSchoolOptions options) : TestSchool(std::move(options)) {}
    // As the name screen does: the statistics are computed just before the menu loads.
    seisekitime1* open() {
        computeStatistics(app->state(), *clock, *messages);
        app->openLevelMenu();
        return app->screen<seisekitime1>();
    }
    // The rows of a list as the screen shows them.
    static QStringList rows(const QAbstractItemView* list) {
        QStringList out;
        const QAbstractItemModel* model = list->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex index = model->index(i, 0);
            out.append(index.data().toString());
            // A screen reader reads the row's own text where the list names it.
            const QVariant spoken = index.data(Qt::AccessibleTextRole);
            if (spoken.isValid()) {
                EXPECT_EQ(spoken.toString(), out.last());
            }
        }
        return out;
    }
    // Adds a row to the choice of a list that takes several (as a click on it does).
    static void chooseRow(QAbstractItemView* list, int row) {
        list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
    }
};

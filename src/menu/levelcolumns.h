// The level menu's columns, one per level: its number and name, the start button with the
// "やりすぎ禁止" cover over it, today's and all counts under their headings, the pass-window line,
// the ranking list and the target line; where the rows of a column lie; and what is done to the
// lists of all columns at once.
#pragma once
#include "reports/rankings.h"
#include "reports/resultlists.h"
#include "screens/clicklabel.h"
#include "screens/placer.h"
#include "screens/textrowsmodel.h"
#include "screens/twips.h"
#include "state/appstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVector>
#include <cstdint>

// The layout of the level columns, in twips of the design (kDesignTwips).
struct ColumnLayout {
    double columnWidth = 0; // W
    double margin = 0;      // m
    double left(int level) const { return margin + (level - 1) * columnWidth; }
};
ColumnLayout columnLayout(int levelCount, double windowWidthTwips = kDesignTwips.width());

// The tops of the column rows A..G below the heading Label5, and the list overlay's bottom.
struct RowTops {
    double levelName;   // A: Label1, Label3
    double startButton; // B: Command4, Text1
    double headings;    // C: Label9, Label10
    double counts;      // D: Label14, Label15
    double passWindow;  // E: Label8
    double list;        // F: List5
    double targetLine;  // G: Label7
};
constexpr double kLabel5Top = 1200;
constexpr double kLabel5Height = 525;
constexpr double kListOverlayBottom = 10680;
constexpr double kNameRowHeight = 420, kStartRowHeight = 450, kCoverHeight = 375,
                 kTextRowHeight = 300, kListHeight = 6690;
RowTops rowTops();

// Each member is a control array; element 0 is the hidden template whose width the copies of
// levels 1..levelCount take.
class LevelColumns {
public:
    QVector<QLabel*> Label1;        // the level number
    QVector<ClickLabel*> Label3;    // the level name; a click on it starts the level
    QVector<QPushButton*> Command4; // "ｽﾀｰﾄ(&i)"
    QVector<QLineEdit*> Text1;      // "やりすぎ禁止" over a blocked start button
    QVector<QLabel*> Label9;        // heading "今日"
    QVector<QLabel*> Label10;       // heading "今まで"
    QVector<QLabel*> Label14;       // today's rounds and points
    QVector<QLabel*> Label15;       // all rounds and points so far
    QVector<QLabel*> Label8;        // rounds and points inside the pass window
    QVector<QListView*> List5;      // the ranking or result list
    QVector<QLabel*> Label7;        // the target line

    // The rows of a level's list: as many as a ranking or a period has, so each row's text is
    // made only when the list draws it.
    TextRowsModel* rowsOf(int level) const;
    int rowCount(int level) const { return rowsOf(level)->rowCount(); }

    // The background colour of a level's list, 0xRRGGBB.
    std::uint32_t listColour(int level) const;
    // Every column's headings back to "今日" and "今まで", every list emptied.
    void 回数など表示();
    // Every list without a selected or current row.
    void 成績リスト色表示単独();

protected:
    // The templates, then the columns of levels 1..levelCount on `screen`, with the texts that
    // the state holds when the menu loads.
    void buildColumns(QWidget* screen, Placer& placer, const AppState& state);
    int columnCount() const { return static_cast<int>(List5.size()) - 1; }

    // Each level's list from `lists` (index 1..levelCount).
    void fillLists(const LevelLists& lists);
    // A level's ranking, scrolled so that the student's neighbourhood is in view; the rows take
    // the names from `roster` as they are drawn.
    void showRanking(int level, LevelRanking ranking, const RosterTables& roster);
    void scrollToRow(int level, int row);
    // Shows every list, each scrolled back to the row its ranking put at the top.
    void showLists();
    void tidyList(int level);
    void setListColour(int level, std::uint32_t colour);

private:
    void buildTemplates(QWidget* screen, Placer& placer, int levelCount);
    void buildColumn(QWidget* screen, Placer& placer, const AppState& state, int level);

    QVector<int> scrollRows_;
};

// The level menu's columns: their controls, and where each row of a column lies.
#include "menu/levelcolumns.h"

#include "menu/menutexts.h"
#include "screens/background.h"
#include "screens/controlnames.h"

#include <algorithm>

void LevelColumns::buildColumns(QWidget* screen, Placer& placer, const AppState& state) {
    const int levels = state.program.levelCount;
    // The templates must be appended first, so that each later append in buildColumn lands at the
    // index equal to its level number.
    buildTemplates(screen, placer, levels);
    for (int level = 1; level <= levels; ++level)
        buildColumn(screen, placer, state, level);
    // scrollRows_ is resized to levelCount + 1 entries so it is indexed by level like the control
    // arrays; -1 fails scrollToRow's bounds test, so no list scrolls until a ranking stores a row.
    scrollRows_.fill(-1, levels + 1);
}

// The hidden element 0 of each column array, with the widths every copy inherits.
void LevelColumns::buildTemplates(QWidget* screen, Placer& placer, int levelCount) {
    Label1.append(named(new QLabel(screen), elementName("Label1", 0)));
    Label3.append(named(new ClickLabel(screen), elementName("Label3", 0)));
    Command4.append(named(new QPushButton(screen), elementName("Command4", 0)));
    Text1.append(named(new QLineEdit(screen), elementName("Text1", 0)));
    Label9.append(named(new QLabel(screen), elementName("Label9", 0)));
    Label10.append(named(new QLabel(screen), elementName("Label10", 0)));
    Label14.append(named(new QLabel(screen), elementName("Label14", 0)));
    Label15.append(named(new QLabel(screen), elementName("Label15", 0)));
    Label8.append(named(new QLabel(screen), elementName("Label8", 0)));
    List5.append(named(new QListView(screen), elementName("List5", 0)));
    Label7.append(named(new QLabel(screen), elementName("Label7", 0)));
    // The templates are never shown; only the rectangles placed for them below matter.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[0], Label3[0], Command4[0], Text1[0],
                                                      Label9[0], Label10[0], Label14[0], Label15[0],
                                                      Label8[0], List5[0], Label7[0]})
        w->hide();
    // The column width depends only on the level count: with 5 levels each column is 0.95 / 5 = 19
    // % of the design width.
    const ColumnLayout c = columnLayout(levelCount);
    const double w = c.columnWidth;
    const RowTops t = rowTops();
    // Label1 takes the left 0.2 W and Label3 the remaining 0.8 W, so together they fill row A of
    // one column.
    placer.place(Label1[0], QRectF(0, t.levelName, 0.2 * w, kNameRowHeight));
    placer.place(Label3[0], QRectF(0, t.levelName, w - 0.2 * w, kNameRowHeight));
    placer.place(Command4[0], QRectF(0, t.startButton, w, kStartRowHeight));
    placer.place(Text1[0], QRectF(0, t.startButton, w, kCoverHeight));
    placer.place(Label9[0], QRectF(0, t.headings, w / 2, kTextRowHeight));
    placer.place(Label10[0], QRectF(0, t.headings, w / 2, kTextRowHeight));
    placer.place(Label14[0], QRectF(0, t.counts, w / 2, kTextRowHeight));
    placer.place(Label15[0], QRectF(0, t.counts, w / 2, kTextRowHeight));
    placer.place(Label8[0], QRectF(0, t.passWindow, w, kTextRowHeight));
    placer.place(List5[0], QRectF(c.margin, t.list, w, kListHeight));
    placer.place(Label7[0], QRectF(0, t.targetLine, w, kTextRowHeight));
}

// Levels must be built in order 1, 2, … so that the index just appended is i. The column's left
// edge is margin + (i - 1) × W, so level 3 starts at margin + 2W.
void LevelColumns::buildColumn(QWidget* screen, Placer& placer, const AppState& state, int i) {
    const int s = state.student.studentNumber;
    const ColumnLayout c = columnLayout(state.program.levelCount);
    const double x = c.left(i);
    const double w = c.columnWidth;
    const RowTops t = rowTops();
    // Sets the alignment and hands the label back, so it can sit inside the append call.
    auto text = [](QLabel* label, Qt::Alignment align) {
        label->setAlignment(align);
        return label;
    };

    Label1.append(text(named(new QLabel(levelNumberText(i), screen), elementName("Label1", i)),
                       Qt::AlignCenter));
    Label1[i]->setStyleSheet(QStringLiteral("background: #403020; color: white;"));
    placer.place(Label1[i], QRectF(x, t.levelName, 0.2 * w, kNameRowHeight), {16.5});

    // levelNames is indexed by level, so it needs at least levelCount + 1 entries.
    const QString name = state.program.levelNames[static_cast<std::size_t>(i)];
    Label3.append(named(new ClickLabel(name, screen), elementName("Label3", i)));
    Label3[i]->setToolTip(name);
    Label3[i]->setAlignment(Qt::AlignCenter);
    Label3[i]->setCursor(Qt::PointingHandCursor);
    Label3[i]->setStyleSheet(QStringLiteral("background: #FFF8E0; color: #402000;"));
    // Starts 0.2 W right of the column's left edge and takes the other 0.8 W, beside Label1.
    placer.place(Label3[i], QRectF(x + 0.2 * w, t.levelName, w - 0.2 * w, kNameRowHeight), {15});

    Command4.append(named(new QPushButton(startCaption(i), screen), elementName("Command4", i)));
    Command4[i]->setToolTip(QStringLiteral("クリックしてスタートします。番号を押してもよろしい"));
    placer.place(Command4[i], QRectF(x, t.startButton, w, kStartRowHeight), {13.5});

    // The cover is read-only and never takes focus. It stays hidden until a level is blocked.
    Text1.append(named(new QLineEdit(screen), elementName("Text1", i)));
    Text1[i]->setReadOnly(true);
    Text1[i]->setAlignment(Qt::AlignCenter);
    Text1[i]->setFocusPolicy(Qt::NoFocus);
    Text1[i]->setStyleSheet(
        QStringLiteral("background: #FFE0E0; color: #C00000; font-weight: bold;"));
    Text1[i]->hide();
    // Centred vertically on the start button: with heights 450 and 375 it starts (450 − 375) / 2 =
    // 37.5 twips below the button's top.
    placer.place(Text1[i],
                 QRectF(x, t.startButton + (kStartRowHeight - kCoverHeight) / 2, w, kCoverHeight),
                 {12});

    // Rows C and D are split into halves: the left half is today and the right half is the total
    // so far.
    Label9.append(text(named(new QLabel(screen), elementName("Label9", i)), Qt::AlignCenter));
    placer.place(Label9[i], QRectF(x, t.headings, w / 2, kTextRowHeight), {11.25});
    Label10.append(text(named(new QLabel(screen), elementName("Label10", i)), Qt::AlignCenter));
    placer.place(Label10[i], QRectF(x + w / 2, t.headings, w / 2, kTextRowHeight), {11.25});
    Label14.append(text(named(new QLabel(screen), elementName("Label14", i)), Qt::AlignCenter));
    placer.place(Label14[i], QRectF(x, t.counts, w / 2, kTextRowHeight), {11.25});
    Label15.append(text(named(new QLabel(screen), elementName("Label15", i)), Qt::AlignCenter));
    placer.place(Label15[i], QRectF(x + w / 2, t.counts, w / 2, kTextRowHeight), {11.25});

    // The pass-window text is computed once, for the student signed in when the menu is built.
    Label8.append(
        text(named(new QLabel(passWindowText(state, s, i), screen), elementName("Label8", i)),
             Qt::AlignCenter));
    placer.place(Label8[i], QRectF(x, t.passWindow, w, kTextRowHeight), {11.25});

    List5.append(named(new QListView(screen), elementName("List5", i)));
    // The model's parent is the list view, so Qt deletes it with the view. rowsOf casts to
    // TextRowsModel on the strength of this line.
    List5[i]->setModel(new TextRowsModel(List5[i]));
    List5[i]->setUniformItemSizes(true);
    List5[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List5[i]->setFocusPolicy(Qt::NoFocus);
    paintBackground(List5[i], kListInitial, QPalette::Base);
    placer.place(List5[i], QRectF(x, t.list, w, kListHeight), {10.5, false, true});
    // Raised so the list stacks above any overlapping sibling that was created earlier.
    List5[i]->raise();

    Label7.append(
        text(named(new QLabel(targetLineText(state.program, i), screen), elementName("Label7", i)),
             Qt::AlignCenter));
    placer.place(Label7[i], QRectF(x, t.targetLine, w, kTextRowHeight), {11.25});
}

// The scroll rows are also forgotten, so a later showLists does not scroll the emptied lists to
// stale positions.
void LevelColumns::回数など表示() {
    for (int i = 1; i <= columnCount(); ++i) {
        Label9[i]->setText(QStringLiteral("今日"));
        Label10[i]->setText(QStringLiteral("今まで"));
        rowsOf(i)->clear();
        scrollRows_[i] = -1;
    }
}

// Valid only for levels 1..columnCount, whose lists were given a TextRowsModel in buildColumn.
TextRowsModel* LevelColumns::rowsOf(int level) const {
    return static_cast<TextRowsModel*>(List5[level]->model());
}

void LevelColumns::fillLists(const LevelLists& lists) {
    for (int level = 1; level <= columnCount(); ++level) {
        // Levels that `lists` does not reach keep the rows they already had.
        if (static_cast<std::size_t>(level) >= lists.size())
            continue;
        const LevelList& list = lists[static_cast<std::size_t>(level)];
        // The LevelList is captured by copy, so row texts made later while drawing do not depend
        // on `lists` staying alive.
        rowsOf(level)->setRows(list.size(), [list](int row) { return list.rowText(row); });
    }
}

void LevelColumns::showRanking(int level, LevelRanking ranking, const RosterTables& roster) {
    // The row count and the scroll row are read before `ranking` is moved into the lambda, because
    // the moved-from object can no longer be relied on. `roster` is captured by reference, so it
    // must outlive these rows.
    const int count = ranking.size();
    scrollRows_[level] = ranking.scrollRow;
    rowsOf(level)->setRows(count, [&roster, ranking = std::move(ranking)](int row) {
        return rankingRowText(roster, ranking, row);
    });
    // Scrolling happens after setRows, so the bounds test in scrollToRow sees the new row count.
    scrollToRow(level, scrollRows_[level]);
    tidyList(level);
}

void LevelColumns::scrollToRow(int level, int row) {
    // Rejects -1 and any row past the end, so a missing or stale scroll row does nothing.
    // Otherwise the row is put at the top of the view.
    if (row >= 0 && row < rowCount(level))
        List5[level]->scrollTo(rowsOf(level)->index(row), QAbstractItemView::PositionAtTop);
}

void LevelColumns::showLists() {
    for (int i = 1; i <= columnCount(); ++i) {
        List5[i]->show();
        // The stored row is applied again after the list is shown.
        scrollToRow(i, scrollRows_[i]);
    }
}

void LevelColumns::tidyList(int level) {
    QListView* list = List5[level];
    // An empty list is left alone. Otherwise its selection is cleared.
    if (rowCount(level) == 0)
        return;
    list->selectionModel()->clear();
}

void LevelColumns::成績リスト色表示単独() {
    for (int level = 1; level <= columnCount(); ++level)
        tidyList(level);
}

void LevelColumns::setListColour(int level, std::uint32_t colour) {
    paintBackground(List5[level], colour, QPalette::Base);
}

std::uint32_t LevelColumns::listColour(int level) const {
    return backgroundOf(List5[level], QPalette::Base);
}

// Column width follows the design width, while the margin follows the given window width (2 %). A
// level count of 0 or less is treated as 1, which avoids a division by zero and gives one column
// of 95 %.
ColumnLayout columnLayout(int levelCount, double windowWidthTwips) {
    ColumnLayout layout;
    // The columns share 95 % of the design's width, whatever the window's.
    layout.columnWidth = 0.95 * kDesignTwips.width() / std::max(1, levelCount);
    layout.margin = 0.02 * windowWidthTwips;
    return layout;
}

// The rows are stacked from just below Label5: 1200 + 1.05 × 525 = 1751.25 for A, then 2171.25,
// 2621.25, 2921.25, 3221.25, 3521.25, and 10211.25 for G.
RowTops rowTops() {
    RowTops t{};
    t.levelName = kLabel5Top + 1.05 * kLabel5Height;
    t.startButton = t.levelName + kNameRowHeight;
    t.headings = t.startButton + kStartRowHeight;
    t.counts = t.headings + kTextRowHeight;
    t.passWindow = t.counts + kTextRowHeight;
    t.list = t.passWindow + kTextRowHeight;
    t.targetLine = t.list + kListHeight;
    return t;
}

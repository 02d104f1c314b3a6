// The level menu driven offscreen: opening for a student and a teacher, the columns, starting a
// level by button, name and key (and refusing blocked or missing levels), the display options
// with their captions and lists, the colours, the grade filter and a roster of 5,000 students.
#include "drill/mainfrm.h"
#include "menufixture.h"
#include "reports/resultlists.h"
#include "roster/namesel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LevelMenu : public ::testing::Test {
protected:
    void SetUp() override {
        const QTime nine(9, 5);
        school.addRecords({roundRecord(school.at(0, nine), 1, 1, 45),
                           roundRecord(school.at(1, nine), 2, 1, 30),
                           roundRecord(school.at(0, QTime(9, 30)), 3, 1, 50)});
    }
    App& app() { return *school.app; }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void; a failed open is recorded and the null pointer is handed back as it is.
    seisekitime1* open() {
        seisekitime1* m = school.open();
        EXPECT_NE(m, nullptr);
        return m;
    }
    // A level counts as started once the application holds a MainFrm screen. That happens only
    // after a start button, a level name or a level key was accepted.
    bool started() const { return school.app->screen<MainFrm>() != nullptr; }
    // Built afresh for every test before SetUp runs, so records added by one test never reach
    // another.
    MenuSchool school;
};

// With SetUp's rounds, student 2 has 11 points in all, students 1 and 3 have 5 each and the
// teacher has 0. The two with 5 share rank 2, and the next row is ranked 4, not 3.
TEST_F(LevelMenu, OpensWithTheStudentsColumnsAndThePointsRanking) {
    seisekitime1* m = open();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("tomoshi"));
    EXPECT_EQ(m->Label11->text(), QStringLiteral("数読庵"));
    EXPECT_EQ(m->Label12->text(), QStringLiteral("小４ 山田　太郎"));
    EXPECT_EQ(m->Label13->text(), QStringLiteral("テスト塾:1"));
    EXPECT_EQ(m->Label17->text(), QStringLiteral("起動後2分"));
    EXPECT_EQ(m->Label18->text(), QStringLiteral("本日総回数＝1回"));
    // Opening the menu writes the signed-in student's rounds for today into the shared state.
    // Student 1 has one round, at 9:05.
    EXPECT_EQ(app().state().round.todayRoundTotal, 1);

    EXPECT_EQ(m->Label3[1]->text(), QStringLiteral("ﾚﾍﾞﾙ1"));
    EXPECT_EQ(m->Label3[1]->toolTip(), QStringLiteral("ﾚﾍﾞﾙ1"));
    EXPECT_EQ(m->Command4[3]->text(), QStringLiteral("ｽﾀｰﾄ(&3)"));
    EXPECT_EQ(m->Label14[1]->text(), QStringLiteral("1回/5点"));
    EXPECT_EQ(m->Label15[1]->text(), QStringLiteral("1回/5点"));
    // Level 2 has no rounds, so both of its columns show dashes. The two labels use different
    // numbers of dashes, and both strings are checked exactly.
    EXPECT_EQ(m->Label14[2]->text(), QStringLiteral("-----"));
    EXPECT_EQ(m->Label15[2]->text(), QStringLiteral("------"));
    EXPECT_EQ(m->Label8[1]->text(), QStringLiteral("最近7日=1回 / 5点"));
    EXPECT_EQ(m->Label7[2]->text(), QStringLiteral("目標=80秒 20回/300点(×1.5)"));
    EXPECT_EQ(m->Label9[1]->text(), QStringLiteral("今日"));
    EXPECT_EQ(m->Label10[1]->text(), QStringLiteral("今まで"));

    EXPECT_EQ(m->Label5->text(), QStringLiteral("獲得ポイント（今まで順位）"));
    EXPECT_EQ(m->Option1[1]->text(), QStringLiteral("累計順"));
    EXPECT_EQ(m->Option1[2]->text(), QStringLiteral("本日順"));
    EXPECT_EQ(m->Option1[3]->text(), QStringLiteral("オール表示"));
    EXPECT_TRUE(m->Option1[1]->isChecked());
    EXPECT_TRUE(m->Option2[1]->isChecked());
    EXPECT_EQ(MenuSchool::rows(m->List5[1]),
              (QStringList{QStringLiteral(" 1①佐藤　花子  0/   11"),
                           QStringLiteral(" 2●山田　太郎  5/    5"),
                           QStringLiteral(" 2Ⅰ川上　ゆう  5/    5"),
                           QStringLiteral(" 4　★田中先生  0/    0")}));
    // The ranking opens with no row selected, even though the student's own row is marked with ●.
    EXPECT_FALSE(m->List5[1]->selectionModel()->hasSelection());

    // The screen is released: overlays gone, keys on, every level usable, no teacher button.
    EXPECT_TRUE(m->Picture2->isHidden());
    EXPECT_TRUE(m->Picture6->isHidden());
    EXPECT_EQ(m->keysEnabled, 1);
    EXPECT_TRUE(m->Command1->isEnabled());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(m->Command4[i]->isEnabled()) << i;
        EXPECT_TRUE(m->Text1[i]->isHidden()) << i;
        EXPECT_FALSE(m->List5[i]->isHidden()) << i;
    }
    EXPECT_TRUE(m->Command8->isHidden());
    EXPECT_TRUE(m->Command27->isHidden());
    EXPECT_TRUE(m->Combo2->isHidden());
    EXPECT_EQ(m->Combo1->currentText(), QStringLiteral("全学年"));
    EXPECT_EQ(m->Combo1->toolTip(), QStringLiteral("表示する学年を選びます"));
    // The list colour starts at kListInitial and changes only when a list of timed rounds is
    // shown, as the display options test checks.
    EXPECT_EQ(m->listColour(1), kListInitial);

    // Four columns 3648 twips (243 px) wide, the first at 2 % of the window's width.
    EXPECT_EQ(m->List5[1]->geometry().left(), 20);
    EXPECT_EQ(m->List5[1]->width(), 243);
    EXPECT_EQ(m->List5[2]->geometry().left(), 264);
    // Slot 0 of each control array exists but stays hidden. Levels use slots 1 to 4.
    EXPECT_TRUE(m->List5[0]->isHidden());
    // Object names carry the array index after an underscore. The Enter test finds its buttons by
    // these names.
    EXPECT_EQ(m->findChild<QListView*>(QStringLiteral("List5_4")), m->List5[4]);
    // The window scales.
    m->resize(1536, 1152);
    EXPECT_EQ(m->List5[1]->width(), 365);
}

// Student 4 is the teacher, ★田中先生. With no grade, the name label starts with a blank where the
// grade would be.
TEST_F(LevelMenu, TeachersSeeTheDataButton) {
    school.signIn(4);
    seisekitime1* m = open();
    EXPECT_FALSE(m->Command8->isHidden());
    EXPECT_EQ(m->Command8->text(), QStringLiteral("データ処理"));
    EXPECT_EQ(m->Label12->text(), QStringLiteral(" ★田中先生"));
}

TEST_F(LevelMenu, KeysStartOfferedLevelsOnly) {
    seisekitime1* m = open();
    // Only the keys 1 to 4 start levels, and 0 goes back, so none of these may do anything. The
    // upper-case "A" and the letter "x" are included as well.
    for (const char* key : {"5", "6", "7", "8", "9", "a", "b", "c", "d", "A", "x"})
        QTest::keyClick(m, key[0]);
    EXPECT_FALSE(started());
    EXPECT_EQ(app().state().round.levelIndex, 0);
    EXPECT_EQ(m->keysEnabled, 1);
    QTest::keyClick(m->Combo1, '3'); // the form sees keys before the focused control
    EXPECT_EQ(app().state().round.levelIndex, 3);
    EXPECT_TRUE(started());
    // The drill screen replaces the menu, so the menu is no longer held by the application.
    EXPECT_EQ(app().screen<seisekitime1>(), nullptr) << "the drill unloads the menu";
}

TEST_F(LevelMenu, KeysDuringTheActivationDoNothing) {
    // Needed because this test loads the menu itself instead of going through open().
    fillLevelTable(app().state().program);
    auto* m = app().load(new seisekitime1(app()));
    m->show();
    // A "1" and a "0" are queued before activation. Handled, they would start level 1 or go back
    // to the name screen; the test expects neither, and keys enabled once activateScreen returns.
    QCoreApplication::postEvent(
        m, new QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1")));
    QCoreApplication::postEvent(
        m, new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0")));
    m->activateScreen();
    EXPECT_EQ(app().state().round.levelIndex, 0);
    EXPECT_FALSE(started());
    EXPECT_EQ(app().screen<seisekitime1>(), m);
    EXPECT_EQ(m->keysEnabled, 1);
}

// A password box or a grid cell on the menu types the digits and letters that otherwise start
// levels; with the focus elsewhere again the keys are the menu's.
TEST_F(LevelMenu, ATextEntryWithTheFocusTypesTheKeysInsteadOfStartingLevels) {
    seisekitime1* m = open();
    m->activateWindow();
    auto* password = new QLineEdit(m);
    password->setEchoMode(QLineEdit::Password);
    auto* grid = new QTableWidget(1, 1, m);
    grid->setItem(0, 0, new QTableWidgetItem);
    // The cell's persistent editor is the line edit that receives the typing; the ASSERT below
    // stops the test if the delegate made something else.
    grid->openPersistentEditor(grid->item(0, 0));
    auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, 0)));
    ASSERT_NE(cell, nullptr);
    for (QLineEdit* entry : {password, cell}) {
        entry->show();
        entry->setFocus();
        // "3a10" holds a level key, a letter, another level key and the back key. Each must land
        // in the entry as text.
        QTest::keyClicks(entry, QStringLiteral("3a10"));
        EXPECT_EQ(entry->text(), QStringLiteral("3a10"));
    }
    EXPECT_FALSE(started());
    EXPECT_EQ(app().state().round.levelIndex, 0);
    EXPECT_EQ(app().screen<seisekitime1>(), m) << "\"0\" did not go back either";
    // Deleting both entries moves the focus back, so the next key reaches the menu again.
    delete grid;
    delete password;
    QTest::keyClick(m, '2');
    EXPECT_EQ(app().state().round.levelIndex, 2);
    EXPECT_TRUE(started());
}

TEST_F(LevelMenu, LevelNameStartsTheLevelAndBackGoesToTheNameScreen) {
    seisekitime1* m = open();
    QTest::mouseClick(m->Label3[2], Qt::LeftButton);
    EXPECT_EQ(app().state().round.levelIndex, 2);
    EXPECT_TRUE(started());

    // A second school is needed because the first one has already left the menu for the drill.
    MenuSchool other;
    seisekitime1* m2 = other.open();
    QTest::keyClick(m2, '0');
    EXPECT_NE(other.app->screen<namesel>(), nullptr);
    EXPECT_EQ(other.app->screen<seisekitime1>(), nullptr) << "the name screen unloads the menu";
}

// Enter presses the button that has the focus: a start button starts its level, "戻る(0)" goes
// back to the name screen.
TEST(LevelMenuKeys, EnterPressesTheFocusedButton) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Both Return and the keypad's Enter, with its KeypadModifier, are tried on a start button
        // and on the back button.
        int level; // the level started, 0 when the name screen is shown instead
    } cases[] = {{"Command4_2", Qt::Key_Return, Qt::NoModifier, 2},
                 {"Command4_3", Qt::Key_Enter, Qt::KeypadModifier, 3},
                 {"Command1", Qt::Key_Return, Qt::NoModifier, 0},
                 {"Command1", Qt::Key_Enter, Qt::KeypadModifier, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own school, since every press leaves the menu.
        MenuSchool school;
        seisekitime1* m = school.open();
        ASSERT_NE(m, nullptr);
        auto* button = m->findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        button->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(school.app->state().round.levelIndex, c.level);
        EXPECT_EQ(school.app->screen<MainFrm>() != nullptr, c.level > 0);
        EXPECT_EQ(school.app->screen<namesel>() != nullptr, c.level == 0);
        EXPECT_EQ(school.app->screen<seisekitime1>(), nullptr);
    }
}

TEST_F(LevelMenu, OverdoneLevelRefusesButtonNameAndKey) {
    // Level 2 allows 10 rounds a day; the student has played 10.
    std::vector<ResultRecord> rounds;
    for (int k = 0; k < 10; ++k)
        rounds.push_back(roundRecord(school.at(0, QTime(8, k)), 1, 2, 70));
    school.addRecords(rounds);
    seisekitime1* m = open();
    EXPECT_FALSE(m->Command4[2]->isEnabled());
    EXPECT_FALSE(m->Text1[2]->isHidden());
    EXPECT_EQ(m->Text1[2]->text(), QStringLiteral("やりすぎ禁止"));
    EXPECT_EQ(app().state().round.lastLevelPassed, 0);

    QTest::mouseClick(m->Command4[2], Qt::LeftButton);
    QTest::mouseClick(m->Label3[2], Qt::LeftButton);
    QTest::keyClick(m, '2');
    // Calling the click handlers directly must also refuse. The block therefore cannot rest only
    // on the disabled button.
    m->command4Click(2);
    m->label3Click(2);
    EXPECT_EQ(app().state().round.levelIndex, 0);
    EXPECT_FALSE(started());
    // Another display keeps the block.
    QTest::mouseClick(m->Option1[2], Qt::LeftButton);
    EXPECT_FALSE(m->Command4[2]->isEnabled());
    EXPECT_TRUE(m->Command4[3]->isEnabled());
    QTest::mouseClick(m->Command4[3], Qt::LeftButton);
    EXPECT_EQ(app().state().round.levelIndex, 3);
}

TEST_F(LevelMenu, DisplayOptionsCaptionsHeadingsAndLists) {
    // Student 3 adds a 70 s round. Student 2 adds a round of 99999 s, which the lists show as "×"
    // with no time and no points.
    school.addRecords({roundRecord(school.at(0, QTime(9, 40)), 3, 1, 70),
                       roundRecord(school.at(0, QTime(9, 45)), 2, 1, 99999)});
    seisekitime1* m = open();

    QTest::mouseClick(m->Option1[2], Qt::LeftButton);
    EXPECT_EQ(m->Label5->text(), QStringLiteral("獲得ポイント（今日の順位）"));
    // Today's ranking: student 3 has 5 + 4 = 9 points and student 1 has 5. Student 2's "×" earns
    // nothing, so student 2 and the teacher are left out.
    EXPECT_EQ(MenuSchool::rows(m->List5[1]),
              (QStringList{QStringLiteral(" 1Ⅰ川上　ゆう  9/    9"),
                           QStringLiteral(" 2●山田　太郎  5/    5")}));
    EXPECT_TRUE(MenuSchool::rows(m->List5[4]).isEmpty()) << "nobody has points today";

    QTest::mouseClick(m->Option2[0], Qt::LeftButton);
    EXPECT_EQ(m->Option1[1]->text(), QStringLiteral("BEST表示"));
    EXPECT_EQ(m->Option1[2]->text(), QStringLiteral("本日のみ"));
    EXPECT_EQ(m->Option1[3]->text(), QStringLiteral("オール表示"));
    EXPECT_EQ(m->Label5->text(), QStringLiteral("本日の成績"));
    // Today's rounds are listed in time order. The "×" row has no time and no points.
    EXPECT_EQ(MenuSchool::rows(m->List5[1]),
              (QStringList{QStringLiteral("  45秒 09:05●山田　太郎●5"),
                           QStringLiteral("  50秒 09:30Ⅰ川上　ゆうⅠ5"),
                           QStringLiteral("  70秒 09:40Ⅰ川上　ゆうⅠ4"),
                           QStringLiteral("　　× 09:45①佐藤　花子①")}));
    EXPECT_EQ(m->listColour(1), kListLightGreen) << "the last timed round, 70 s";
    EXPECT_EQ(m->listColour(2), kListInitial);

    QTest::mouseClick(m->Option1[1], Qt::LeftButton);
    EXPECT_EQ(m->Label5->text(), QStringLiteral("ベスト成績"));
    EXPECT_EQ(MenuSchool::rows(m->List5[1]).first(), QStringLiteral(" 1①佐藤　花子    30 　"));
    EXPECT_EQ(m->listColour(1), kListLightGreen) << "rankings keep the colour";

    // The all-results view hides the heading, shows the period box and starts at 30 days. Five
    // level-1 records fall in that window: the four today and student 2's earlier 30 s round.
    QTest::mouseClick(m->Option1[3], Qt::LeftButton);
    EXPECT_EQ(m->Label5->text(), QString());
    EXPECT_FALSE(m->Combo2->isHidden());
    EXPECT_EQ(m->Combo2->currentText(), QStringLiteral("　　１ヶ月間の全成績"));
    EXPECT_EQ(m->periodDays, 30);
    EXPECT_EQ(MenuSchool::rows(m->List5[1]).size(), 5);
    EXPECT_EQ(MenuSchool::rows(m->List5[1]).at(1), QStringLiteral("  30秒 12/10①佐藤　花子①11"));

    QTest::mouseClick(m->Option2[1], Qt::LeftButton);
    EXPECT_EQ(m->Option1[1]->text(), QStringLiteral("合計累計"));
    EXPECT_EQ(m->Option1[2]->text(), QStringLiteral("合計本日"));
    EXPECT_EQ(m->Option1[3]->text(), QStringLiteral("すべて"));
    // In the points view, the points and the time change places in each row.
    EXPECT_EQ(MenuSchool::rows(m->List5[1]).at(1), QStringLiteral("   11 12/10①佐藤　花子①30秒"));
    EXPECT_FALSE(m->Combo2->isHidden());

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it. Index 4 gives period 5 and 3650 days.
    m->Combo2->setCurrentIndex(4);
    emit m->Combo2->activated(4);
    EXPECT_EQ(m->allResultsPeriod, 5);
    EXPECT_EQ(m->periodDays, 3650);

    QTest::mouseClick(m->Option2[0], Qt::LeftButton);
    EXPECT_EQ(m->Option1[3]->text(), QStringLiteral("すべて")) << "keeps its points caption";
    QTest::mouseClick(m->Option1[1], Qt::LeftButton);
    EXPECT_TRUE(m->Combo2->isHidden());
    emit m->Combo2->activated(0); // only the all-results list listens
    EXPECT_EQ(m->allResultsPeriod, 5);

    // Every choice ends with the screen released.
    EXPECT_TRUE(m->Picture6->isHidden());
    EXPECT_TRUE(m->Picture1->isEnabled());
    EXPECT_TRUE(m->Command1->isEnabled());
    EXPECT_TRUE(m->Command4[1]->isEnabled());
}

TEST_F(LevelMenu, PersonalTimesAndTheStudentList) {
    // Student 1 gets a level-3 "×" round and student 2 a level-3 80 s round. The personal list
    // shows student 1's only.
    school.addRecords({roundRecord(school.at(2, QTime(16, 20, 5)), 1, 3, 99999),
                       roundRecord(school.at(0, QTime(9, 50, 0)), 2, 3, 80)});
    seisekitime1* m = open();
    QTest::mouseClick(m->Option2[2], Qt::LeftButton);
    EXPECT_EQ(m->Label5->text(), QStringLiteral("個人別ﾀｲﾑ"));
    EXPECT_FALSE(m->Command17->isHidden());
    EXPECT_EQ(m->Command17->text(), QStringLiteral("グラフ"));
    EXPECT_EQ(MenuSchool::rows(m->List5[1]),
              (QStringList{QStringLiteral("2026/12/11 9:05:00  45秒")}));
    EXPECT_EQ(MenuSchool::rows(m->List5[3]),
              (QStringList{QStringLiteral("2026/12/09 16:20:05    ×")}));
    // The personal view reaches back 3650 days, so the older "×" round still appears.
    EXPECT_EQ(m->periodDays, 3650);
    // The report panel lists the four levels and the roster, one row per student with grade, name
    // and number.
    EXPECT_EQ(MenuSchool::rows(m->Picture11->List3), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(
        MenuSchool::rows(m->Picture11->List2),
        (QStringList{QStringLiteral("小４ /  山田　太郎/1"), QStringLiteral("小１ /  佐藤　花子/2"),
                     QStringLiteral("中１ /  川上　ゆう/3"), QStringLiteral(" /  ★田中先生/4")}));
    EXPECT_EQ(app().state().roster.studentNames[5], QStringLiteral("休み中"));
    // The report starts on the signed-in student.
    EXPECT_EQ(m->Picture11->report().reportStudent, 1);
    EXPECT_TRUE(m->Picture6->isHidden());
    EXPECT_TRUE(m->Command1->isEnabled());
    EXPECT_TRUE(m->Command4[1]->isEnabled());

    // Any other choice hides the graph button again.
    QTest::mouseClick(m->Option2[1], Qt::LeftButton);
    EXPECT_TRUE(m->Command17->isHidden());
}

TEST_F(LevelMenu, GradeFilterThatHidesEveryone) {
    seisekitime1* m = open();
    // No student is in 小２, so every column empties. The focus moves to the first start button when
    // the window is active.
    m->Combo1->setCurrentText(QStringLiteral("小２"));
    emit m->Combo1->activated(m->Combo1->currentIndex());
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(m->rowCount(i), 0) << i;
    EXPECT_TRUE(m->Command4[1]->hasFocus() || !m->isActiveWindow());
    m->Combo1->setCurrentText(QStringLiteral("中学生全体"));
    emit m->Combo1->activated(m->Combo1->currentIndex());
    // Only 川上 is a junior high student. The row keeps rank 2 from the whole ranking instead of
    // being renumbered.
    EXPECT_EQ(MenuSchool::rows(m->List5[1]),
              (QStringList{QStringLiteral(" 2Ⅰ川上　ゆう  5/    5")}));
}

TEST(LevelMenuLarge, RosterOfFiveThousandStudents) {
    QString roster;
    for (int n = 1; n <= 5000; ++n)
        roster += QStringLiteral("%1,%2,0,0,\"生徒%1\",0,\"\",\"\"\n").arg(n).arg(2014 + n % 6);
    MenuSchool school(roster);
    std::vector<ResultRecord> records;
    // Only odd-numbered students get a round, at between 20 and 109 s.
    for (int n = 1; n <= 5000; n += 2)
        records.push_back(roundRecord(school.at(1, QTime(15, 0)), n, 1, 20 + n % 90));
    school.addRecords(records);
    school.signIn(4001);
    seisekitime1* m = school.open();
    ASSERT_NE(m, nullptr);
    const QStringList rows = MenuSchool::rows(m->List5[1]);
    EXPECT_EQ(rows.size(), 5000);
    // The current student's neighbourhood is in view, with no row selected.
    int row = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].contains(QStringLiteral("●")))
            row = i;
    // The signed-in student's row, marked ●, lies deep in the list, so being in view means the
    // list had to scroll.
    ASSERT_GT(row, 100);
    // The row at the list's top-left corner is the first one visible. It must be the row just
    // above the student's own.
    const int top = m->List5[1]->indexAt(QPoint(2, 2)).row();
    EXPECT_EQ(top, row - 1);
    EXPECT_FALSE(m->List5[1]->selectionModel()->hasSelection());
}

} // namespace

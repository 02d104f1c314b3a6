// The whole student path: splash, name screen, confirming a name, the level menu, key "1", a
// round played by keys, "メニューへ" and the menu again with the round in its counts and lists;
// and a level blocked by the overdo rule refusing button, name and key.
#include "drill/mainfrm.h"
#include "menufixture.h"
#include "results/frmsyuuryou.h"
#include "roster/namesel.h"
#include "support/drillplay.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the first row whose text contains the given text anywhere, so a short name such as "山田"
// finds the row however the screen pads or labels it; -1 when nothing matches, an empty list
// included.
int rowOf(const QAbstractItemModel* list, const QString& text) {
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->index(i, 0).data().toString().contains(text))
            return i;
    return -1;
}

// Splash, then the name screen, then the named student confirmed by double click.
seisekitime1* signInThroughTheScreens(MenuSchool& school, const QString& name) {
    App& app = *school.app;
    app.start();
    // Waits up to five seconds for the splash to hand over to the name screen; the null return
    // lets the caller's ASSERT stop the test instead of dereferencing.
    if (!QTest::qWaitFor([&] { return app.screen<namesel>() != nullptr; }, 5000))
        return nullptr;
    namesel* names = app.screen<namesel>();
    const int row = rowOf(names->listModel, name);
    if (row < 0)
        return nullptr;
    // A double click confirms the student as a user would, and that is what opens the level menu.
    names->list1DblClick(row);
    // Null when the menu did not open, so each caller checks it before use.
    return app.screen<seisekitime1>();
}

TEST(EndToEnd, StudentPlaysLevelOneByKeyAndFindsTheRoundInTheMenu) {
    MenuSchool school;
    // The student is cleared first, so the student number checked below can only come from signing
    // in.
    school.app->state().student = {};
    // A record already in the data before sign-in; the rows compared at the end show it beside the
    // round played here.
    school.addRecords({roundRecord(school.at(1, QTime(9, 0)), 2, 1, 20)});
    App& app = *school.app;
    seisekitime1* menu = signInThroughTheScreens(school, QStringLiteral("山田"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(app.screen<namesel>(), nullptr) << "the menu unloads the name screen";
    EXPECT_EQ(app.state().student.studentNumber, 1);
    EXPECT_EQ(menu->Label14[1]->text(), QStringLiteral("-----"));

    // Key "1" starts level 1 from the menu without any click.
    QTest::keyClick(menu, '1');
    EXPECT_EQ(app.state().round.levelIndex, 1);
    playRound(school);
    // Screens closed with deleteLater are only gone once deferred deletions run, so this comes
    // before any app.screen query.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.state().round.roundTime, 30);

    FrmSyuuryou* end = app.screen<FrmSyuuryou>();
    // The end screen keeps "メニューへ" hidden for a while, so the click waits until the button shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !end->Command4->isHidden(); }, 5000));
    QTest::mouseClick(end->Command4, Qt::LeftButton); // "メニューへ"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu = app.screen<seisekitime1>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(app.screen<FrmSyuuryou>(), nullptr);

    // Target 60 s, 30 s: Int(0.5³ × 50 + 5) = 11 points.
    EXPECT_EQ(menu->Label14[1]->text(), QStringLiteral("1回/11点"));
    EXPECT_EQ(menu->Label15[1]->text(), QStringLiteral("1回/11点"));
    EXPECT_EQ(menu->Label8[1]->text(), QStringLiteral("最近7日=1回 / 11点"));
    EXPECT_EQ(menu->Label18->text(), QStringLiteral("本日総回数＝1回"));
    // Only the first two rows are compared, as the list may hold further rows.
    EXPECT_EQ(MenuSchool::rows(menu->List5[1]).mid(0, 2),
              (QStringList{QStringLiteral(" 1①佐藤　花子  0/   19"),
                           QStringLiteral(" 2●山田　太郎 11/   11")}));

    // Option2[0] and then Option1[2] change what the list shows: one row for the round just
    // played, with its 30 seconds and 11 points, on a green list.
    QTest::mouseClick(menu->Option2[0], Qt::LeftButton);
    QTest::mouseClick(menu->Option1[2], Qt::LeftButton);
    EXPECT_EQ(MenuSchool::rows(menu->List5[1]),
              (QStringList{QStringLiteral("  30秒 10:00●山田　太郎●11")}));
    EXPECT_EQ(menu->listColour(1), kListGreen);
    // Option1[1] shows each student's time instead: 20 for the earlier record and 30 for this
    // round.
    QTest::mouseClick(menu->Option1[1], Qt::LeftButton);
    EXPECT_EQ(MenuSchool::rows(menu->List5[1]).mid(0, 2),
              (QStringList{QStringLiteral(" 1①佐藤　花子    20 　"),
                           QStringLiteral(" 2●山田　太郎    30 ●")}));
}

// Ten records at 8:00 to 8:09 leave the student over level 2's overdo limit before signing in.
TEST(EndToEnd, OverdoneLevelIsRefusedByButtonNameAndKeyAfterSigningIn) {
    MenuSchool school;
    std::vector<ResultRecord> rounds;
    for (int k = 0; k < 10; ++k)
        rounds.push_back(roundRecord(school.at(0, QTime(8, k)), 1, 2, 70));
    school.addRecords(rounds);
    App& app = *school.app;
    seisekitime1* menu = signInThroughTheScreens(school, QStringLiteral("山田"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Text1[2]->isHidden());
    // The button, the level name and key "2" each try to start level 2; none of them opens the
    // drill, and levelIndex stays 0.
    QTest::mouseClick(menu->Command4[2], Qt::LeftButton);
    QTest::mouseClick(menu->Label3[2], Qt::LeftButton);
    QTest::keyClick(menu, '2');
    EXPECT_EQ(app.screen<MainFrm>(), nullptr);
    EXPECT_EQ(app.state().round.levelIndex, 0);
    EXPECT_EQ(app.screen<seisekitime1>(), menu);
    // Level 4, the last level, is never blocked, so its key still starts a round.
    QTest::keyClick(menu, '4');
    EXPECT_EQ(app.state().round.levelIndex, 4);
    EXPECT_NE(app.screen<MainFrm>(), nullptr);
}

} // namespace

// Where each screen opens: in the place and at the size of the window before it (a window the user
// moved, resized or maximised stays so from screen to screen), the first centred at its own size,
// every screen full screen when the program is started with --fullscreen.
#include "menu/seisekitime1.h"
#include "roster/namesel.h"
#include "startup/firstfrm.h"
#include "support/drillplay.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// Rectangles in the failures as x,y widthxheight.
void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

namesel* showNames(TestSchool& school) {
    school.app->showNameScreen();
    return school.app->screen<namesel>();
}

MainFrm* startLevelOne(TestSchool& school) {
    school.app->state().round.levelIndex = 1;
    school.app->startDrill();
    return school.app->screen<MainFrm>();
}

// The splash and the first screen open centred at their own size; a window larger than the
// display keeps its title bar on it.
TEST(WindowPlace, TheFirstWindowsOpenCentred) {
    TestSchoolOptions options;
    options.signedIn = 0;
    TestSchool school(std::move(options));
    school.app->start();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    auto* splash = school.app->screen<Firstfrm>();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(free.contains(splash->geometry())) << "the test needs a display larger than it";
    EXPECT_LE((splash->geometry().center() - free.center()).manhattanLength(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return school.app->screen<namesel>() != nullptr; }, 5000));
    namesel* names = school.app->screen<namesel>();
    EXPECT_EQ(names->size(), QSize(1024, 768));
    // The offscreen display is narrower than the name screen and a little higher: the window is
    // centred from top to bottom, and its frame starts at the display's left edge.
    ASSERT_GT(names->width(), free.width());
    ASSERT_LT(names->height(), free.height());
    EXPECT_EQ(names->frameGeometry().left(), free.left());
    EXPECT_LE(std::abs(names->geometry().center().y() - free.center().y()), 1);
}

TEST(WindowPlace, EachScreenOpensWhereAndAsLargeAsTheOneBefore) {
    TestSchool school;
    namesel* names = showNames(school);
    ASSERT_NE(names, nullptr);
    const QRect moved(40, 30, 900, 650);
    names->setGeometry(moved);
    school.app->openLevelMenu();
    seisekitime1* menu = school.app->screen<seisekitime1>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->geometry(), moved);

    const QRect resized(60, 50, 1000, 700);
    menu->setGeometry(resized);
    MainFrm* drill = startLevelOne(school);
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->geometry(), resized);
    playRound(school);
    EXPECT_EQ(school.app->screen<FrmSyuuryou>()->geometry(), resized);
    // The menu is loaded afresh from the end-of-round screen, and again from itself.
    school.app->showLevelMenu();
    EXPECT_EQ(school.app->screen<seisekitime1>()->geometry(), resized);
    school.app->showLevelMenu();
    EXPECT_EQ(school.app->screen<seisekitime1>()->geometry(), resized);
    school.app->showNameScreen();
    EXPECT_EQ(school.app->screen<namesel>()->geometry(), resized);
}

TEST(WindowPlace, AMaximisedWindowStaysMaximisedAndKeepsItsNormalPlace) {
    TestSchool school;
    namesel* names = showNames(school);
    const QRect normal(40, 30, 900, 650);
    names->setGeometry(normal);
    names->showMaximized();
    school.app->openLevelMenu();
    seisekitime1* menu = school.app->screen<seisekitime1>();
    EXPECT_TRUE(menu->isMaximized());
    EXPECT_EQ(menu->normalGeometry(), normal);
}

TEST(WindowPlace, FullScreenFillsTheDisplayWithEveryScreen) {
    TestSchool school;
    school.app->setFullScreen(true);
    EXPECT_TRUE(showNames(school)->isFullScreen());
    school.app->openLevelMenu();
    EXPECT_TRUE(school.app->screen<seisekitime1>()->isFullScreen());
    EXPECT_TRUE(startLevelOne(school)->isFullScreen());
}

} // namespace

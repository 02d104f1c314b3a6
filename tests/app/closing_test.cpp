// The window's close button on each screen, through App and the fake services: a drill closed
// before its record writes nothing and gives the level menu back, the end-of-round screen goes to
// the menu, the menu to the name screen, the name screen ends the program; no wait screen is
// ever left behind. And the first way out keeps its status.
#include "menu/seisekitime1.h"
#include "roster/namesel.h"
#include "support/drillplay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The close button of the window system: the close reaches the screen through its window.
void closeWindow(QWidget* screen) {
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->windowHandle(), nullptr);
    screen->windowHandle()->close();
}

MainFrm* startLevelOne(TestSchool& school) {
    school.app->state().round.levelIndex = 1;
    school.app->startDrill();
    return school.app->screen<MainFrm>();
}

// A round of level 1 played to the end-of-round screen.
FrmSyuuryou* endOfARound(TestSchool& school) {
    startLevelOne(school);
    playRound(school);
    return school.app->screen<FrmSyuuryou>();
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

QStringList liveScreens(App& app) {
    QStringList names;
    for (QWidget* w : app.liveScreens())
        names.append(w->objectName());
    return sorted(names);
}

// What the user sees: the top-level windows on screen.
QStringList windowsOnScreen() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names.append(w->objectName());
    return sorted(names);
}

TEST(Closing, EachScreenLeavesTheWayItsUserExpects) {
    const struct {
        const char* where;
        std::function<void(TestSchool&)> closeIt;
        QStringList live; // the screens left, sorted
        bool recorded;    // the one round of 30 s, recorded at 10:00:30
        bool ended;
    } cases[] = {
        {"drill, in the middle of the round",
         [](TestSchool& s) {
             MainFrm* d = startLevelOne(s);
             answerProblems(s, 3);
             closeWindow(d);
         },
         {QStringLiteral("seisekitime1")},
         false,
         false},
        {"drill, while its last answer is being recorded",
         [](TestSchool& s) {
             MainFrm* d = startLevelOne(s);
             answerProblems(s, 9);
             passSeconds(s, d, 3);
             WaitTicker ticker(s);
             // Delivered when the judging of the last answer first lets window events run.
             QCoreApplication::postEvent(d, new QCloseEvent);
             typeAnswer(d);
         },
         {QStringLiteral("seisekitime1")},
         false,
         false},
        {"drill, in the wait after its record",
         [](TestSchool& s) {
             MainFrm* d = startLevelOne(s);
             bool closed = false;
             WaitTicker ticker(s, [&](std::int64_t waited) {
                 if (waited >= 500 && !closed) {
                     closed = true;
                     closeWindow(d);
                 }
             });
             answerProblems(s, 10);
             EXPECT_TRUE(closed);
         },
         {QStringLiteral("seisekitime1")},
         true,
         false},
        {"drill of a もう一度 round",
         [](TestSchool& s) {
             FrmSyuuryou* end = endOfARound(s);
             end->timer1Tick();
             QTest::mouseClick(end->Command5, Qt::LeftButton);
             closeWindow(s.app->screen<MainFrm>());
         },
         {QStringLiteral("seisekitime1")},
         true,
         false},
        {"end of round, its buttons offered",
         [](TestSchool& s) {
             FrmSyuuryou* end = endOfARound(s);
             end->timer1Tick();
             closeWindow(end);
         },
         {QStringLiteral("seisekitime1")},
         true,
         false},
        {"end of round, closed before its closing step",
         [](TestSchool& s) {
             FrmSyuuryou* end = endOfARound(s);
             closeWindow(end);
             EXPECT_EQ(s.app->screen<FrmSyuuryou>(), end) << "the result stays until then";
             end->timer1Tick();
         },
         {QStringLiteral("seisekitime1")},
         true,
         false},
        {"level menu",
         [](TestSchool& s) {
             s.app->openLevelMenu();
             closeWindow(s.app->screen<seisekitime1>());
         },
         {QStringLiteral("namesel")},
         false,
         false},
        {"level menu still filling its lists",
         [](TestSchool& s) {
             s.app->openLevelMenu();
             seisekitime1* m = s.app->screen<seisekitime1>();
             m->keysEnabled = 0;
             closeWindow(m);
             m->keysEnabled = 1;
         },
         {QStringLiteral("seisekitime1")},
         false,
         false},
        {"name screen",
         [](TestSchool& s) {
             s.app->showNameScreen();
             closeWindow(s.app->screen<namesel>());
         },
         {},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TestSchool school;
        c.closeIt(school);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App& app = *school.app;
        EXPECT_EQ(liveScreens(app), c.live);
        EXPECT_EQ(windowsOnScreen(), c.live) << "no wait screen or other window is left";
        const QDateTime recordedAt(QDate(2026, 12, 11), QTime(10, 0, 30));
        EXPECT_EQ(readBytes(school.resultsPath()),
                  c.recorded ? recordBytes({roundRecord(recordedAt, 1, 1, 30)}) : QByteArray());
        EXPECT_EQ(app.finished(), c.ended);
        EXPECT_EQ(app.exitCode(), 0);
        EXPECT_TRUE(school.launcher->started.isEmpty());
        EXPECT_TRUE(school.messages->log.isEmpty());
    }
}

// A signal's end closes whatever message box stands open; what the program did after the box
// (an error's end with status 1) does not change the status the signal asked for.
TEST(Closing, TheFirstWayOutKeepsItsStatus) {
    TestSchool school;
    school.app->exitProgram(0);
    school.app->fatal(QStringLiteral("成績記録エラー"), QStringLiteral("..."));
    EXPECT_TRUE(school.app->finished());
    EXPECT_EQ(school.app->exitCode(), 0);
}

} // namespace

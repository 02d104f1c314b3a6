// Playing the drill in the tests that run App: the fake clock moved on through the one-second
// wait after a round, and a whole round answered by keys as a child answers it.
#pragma once
#include "drill/mainfrm.h"
#include "results/frmsyuuryou.h"
#include "startup/basefrm.h"
#include "support/school.h"

#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

// While the wait screen stands after a round, moves the fake clock on 7 ms at each turn of the
// event loop, so the one-second wait ends without real waiting; the record itself is written
// before the clock moves. `onWait` sees each turn first, with the milliseconds of the tick since
// the wait began.
class WaitTicker {
public:
    explicit WaitTicker(TestSchool& school, std::function<void(std::int64_t waited)> onWait = {}) {
        QObject::connect(&timer_, &QTimer::timeout, [&school, this, onWait] {
            if (!school.app->screen<BASEFRM>())
                return;
            if (start_ < 0)
                start_ = school.clock->tickMs();
            if (onWait)
                onWait(school.clock->tickMs() - start_);
            school.clock->advanceMs(7);
        });
        timer_.start(0);
    }

private:
    QTimer timer_;
    std::int64_t start_ = -1;
};

// Types the answer to the problem on the drill in sequence mode, and Enter.
inline void typeAnswer(MainFrm* drill) {
    QTest::keyClick(drill, Qt::Key_Down);
    for (QChar c : QString::number(drill->problemValue()))
        QTest::keyClick(drill, c.toLatin1());
    QTest::keyClick(drill, Qt::Key_Return);
}

// `seconds` of the round: the clocks move, then the drill's one-second tick runs.
inline void passSeconds(TestSchool& school, MainFrm* drill, int seconds) {
    for (int s = 0; s < seconds; ++s) {
        school.clock->advanceMs(1000);
        drill->sTimer1Tick();
    }
}

// Answers `count` problems of the drill on screen as a child does, three seconds each.
inline void answerProblems(TestSchool& school, int count) {
    MainFrm* d = school.app->screen<MainFrm>();
    ASSERT_NE(d, nullptr);
    for (int problem = 1; problem <= count; ++problem) {
        passSeconds(school, d, 3);
        typeAnswer(d);
    }
}

// Plays the round the drill shows to its end, three seconds of the clock a problem, and waits for
// the end-of-round screen.
inline void playRound(TestSchool& school) {
    WaitTicker ticker(school);
    answerProblems(school, 10);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return school.app->screen<FrmSyuuryou>() != nullptr; }, 5000));
}

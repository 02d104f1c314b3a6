// Start-up screens: the splash's date and season colour, the hand-over only after the settings
// are loaded, a broken installation ending before any other screen, and the version screen.
#include "results/keptrounds.h"
#include "startup/firstfrm.h"
#include "startup/frmver.h"
#include "support/school.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records, for the first screen other than the splash that is shown, whether the settings had
// been loaded by then.
class FirstShowWatcher : public QObject {
public:
    // Installs the filter on the application object so that it sees the Show event of every
    // widget. The destructor removes it again, so the filter never outlives the App reference it
    // holds.
    explicit FirstShowWatcher(App& app) : app_(app) { qApp->installEventFilter(this); }
    ~FirstShowWatcher() override { qApp->removeEventFilter(this); }
    bool sawScreen = false;
    bool settingsWereLoaded = false;

protected:
    // Only the first window shown that is not the splash is judged, because sawScreen closes the
    // check after one hit. The settings count as loaded only when both the root folder and the
    // criteria table have been read. Returning false lets every event reach its target, so
    // watching never stops a screen from showing.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && w && w->isWindow() && !qobject_cast<Firstfrm*>(w) &&
            !sawScreen) {
            sawScreen = true;
            settingsWereLoaded = !app_.state().installation.rootFolder.isEmpty() &&
                                 app_.state().program.criteriaLines > 0;
        }
        return false;
    }

private:
    App& app_;
};

// The shared school before start-up, its clock at `now`.
TestSchoolOptions unstarted(const QDateTime& now) {
    // The clock is fixed at `now`, so the splash's date and the season colour follow from that
    // value alone.
    TestSchoolOptions o;
    o.now = now;
    o.signedIn = 0;
    return o;
}

TEST(Splash, ShowsEraDateAndSeasonColourThenHandsOverAfterLoading) {
    TestSchool h(unstarted(QDateTime(QDate(2026, 12, 11), QTime(9, 30, 15))));
    FirstShowWatcher watcher(*h.app);
    // start() shows the splash and arms its 100 ms timer. Loading waits for the timer to fire,
    // which is why the root folder is still empty just after this call while the season colour is
    // already set.
    h.app->start();
    auto* splash = h.app->screen<Firstfrm>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Label5->text(), QStringLiteral("令和8年 12月 11日（金）"));
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Just a moment, please."));
    EXPECT_EQ(h.app->state().installation.seasonColour, 0xC0FFC0u);
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_EQ(splash->Timer1->interval(), 100);
    EXPECT_TRUE(h.app->state().installation.rootFolder.isEmpty()); // not before the timer
    // Waiting 300 ms runs the event loop long enough for the 100 ms timer to fire, for loading to
    // finish and for the splash to give way to the next screen.
    QTest::qWait(300);
    EXPECT_EQ(h.app->screen<Firstfrm>(), nullptr);
    EXPECT_TRUE(watcher.sawScreen);
    EXPECT_TRUE(watcher.settingsWereLoaded);
    EXPECT_FALSE(h.app->finished());
}

// No wait follows start(), so these cases show that the colour is chosen at start from the clock,
// before any file is loaded. 28 February takes the February colour and 1 March already takes the
// spring one.
TEST(Splash, SeasonColourAtTheTurnOfFebruaryAndMarch) {
    const struct {
        QDate day;
        std::uint32_t colour;
    } cases[] = {{QDate(2027, 2, 28), 0xFF8000},
                 {QDate(2027, 3, 1), 0xC0FFC0},
                 {QDate(2027, 4, 15), 0xC0FFC0},
                 {QDate(2027, 12, 1), 0xC0FFC0}};
    for (const auto& c : cases) {
        TestSchool h(unstarted(QDateTime(c.day, QTime(12, 0))));
        h.app->start();
        EXPECT_EQ(h.app->state().installation.seasonColour, c.colour)
            << c.day.toString().toStdString();
    }
}

TEST(Splash, BrokenSettingsEndTheProgramBeforeAnyOtherScreen) {
    // Removing the common settings file makes loading fail when the timer fires. The expected
    // outcome is no other screen, exit code 1, exactly one message of the error kind naming that
    // file, and no live screens left.
    TestSchool h(unstarted(QDateTime(QDate(2026, 12, 11), QTime(9, 0))));
    QFile::remove(h.dir.path() + QStringLiteral("/共通データ.txt"));
    FirstShowWatcher watcher(*h.app);
    h.app->start();
    QTest::qWait(300);
    EXPECT_FALSE(watcher.sawScreen);
    EXPECT_TRUE(h.app->finished());
    EXPECT_EQ(h.app->exitCode(), 1);
    ASSERT_EQ(h.messages->log.size(), 1);
    EXPECT_TRUE(h.messages->log[0].startsWith(QStringLiteral("error|")));
    EXPECT_TRUE(h.messages->log[0].contains(QStringLiteral("共通データ.txt")));
    EXPECT_TRUE(h.app->liveScreens().isEmpty());
}

// A round kept on this machine while the results file was away goes in when the program starts.
TEST(Splash, StartingAddsTheRoundsKeptOnThisMachine) {
    // startProgram() is called directly, without the splash or its timer. The round kept in the
    // program folder must move into the records on disk, and the kept list must be empty
    // afterwards.
    TestSchool h(unstarted(QDateTime(QDate(2026, 12, 11), QTime(9, 0))));
    const QString data = h.programFolder;
    keepRound(data, roundRecord(46366, 0.5, 1, 1, 44));
    h.app->startProgram();
    ASSERT_EQ(recordsOnDisk(data).size(), 1u);
    EXPECT_EQ(recordsOnDisk(data)[0].time, 44);
    EXPECT_TRUE(keptRounds(data).empty());
}

TEST(VersionScreen, ShowsProgramNameVersionAndFamily) {
    TestSchool h(unstarted(QDateTime(QDate(2026, 12, 11), QTime(9, 0))));
    h.app->state().program.programName = QStringLiteral("数読庵");
    // The program name is set before the screen is built, because Label1 shows it. Clicking O.K.
    // must close and remove the screen.
    h.app->showVersionScreen();
    auto* ver = h.app->screen<frmver>();
    ASSERT_NE(ver, nullptr);
    EXPECT_EQ(ver->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(ver->Label1->text(), QStringLiteral("数読庵"));
    EXPECT_TRUE(ver->Label2->text().startsWith(QStringLiteral("Version1.")));
    EXPECT_EQ(ver->Label4->text(), QStringLiteral("Kirabo21"));
    EXPECT_EQ(ver->Command1->text(), QStringLiteral("O.K."));
    QTest::mouseClick(ver->Command1, Qt::LeftButton);
    EXPECT_EQ(h.app->screen<frmver>(), nullptr);
}

} // namespace

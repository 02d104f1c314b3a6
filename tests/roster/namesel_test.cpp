// The name selection screen driven offscreen: the list as built from the roster and the results,
// confirming a name by double click, Enter, blank and "1", refusing the separator row with the
// no-name sound, options and filter, the version screen, the launcher and a bad roster.
#include "results/resultsfile.h"
#include "roster/namesel.h"
#include "startup/frmver.h"
#include "support/school.h"
#include "text/dateserial.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QChar kIdeo(0x3000);

// School year 2026 (start month 4): 2019 is 小1, 2015 小5, 2021 幼2, 2012 中2.
const QString kRoster = QStringLiteral("1,2015,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                                       "2,2019,0,0,\"佐藤　花子\",0,\"\",\"\"\n"
                                       "3,2021,0,0,\"川上　ゆう\",0,\"\",\"\"\n"
                                       "4,2012,0,0,\"星*野\",0,\"\",\"\"\n"
                                       "5,1980,0,0,\"★田中先生\",1,\"\",\"\"\n");

inline TestSchoolOptions nameScreenSchool(const QString& roster,
                                          std::unique_ptr<Launcher> realLauncher) {
    TestSchoolOptions o;
    o.school.roster = roster;
    o.now = QDateTime(QDate(2026, 12, 11), QTime(10, 0, 0, 600));
    o.launcher = std::move(realLauncher);
    o.seasonColour = 0xC0FFC0;
    o.signedIn = 0; // the tests start the program themselves
    return o;
}

// The shared school before start-up, with two rounds of student 1, and what the name screen's
// tests do with it.
struct Harness : TestSchool {
    explicit Harness(const QString& roster = kRoster,
                     std::unique_ptr<Launcher> realLauncher = nullptr)
        : TestSchool(nameScreenSchool(roster, std::move(realLauncher))) {
        const double day = toDateSerial(QDate(2026, 12, 11));
        addRecords({roundRecord(day, 0.4, 1, 1, 30),       // 11 points today
                    roundRecord(day - 3, 0.4, 1, 1, 60)}); // 5 points before
    }
    namesel* start() {
        app->startProgram();
        return app->screen<namesel>();
    }
    QStringList rows(namesel* n) const {
        QStringList out;
        for (int i = 0; i < n->listModel->rowCount(); ++i)
            out << row(n, i);
        return out;
    }
    static QString row(namesel* n, int row) { return n->listModel->index(row).data().toString(); }
    // The rows as a screen reader reads them.
    static QStringList accessibleRows(namesel* n) {
        QStringList out;
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(n->List1)->tableInterface();
        for (int i = 0; i < table->rowCount(); ++i)
            out << table->cellAt(i, 0)->text(QAccessible::Name);
        return out;
    }
    QPoint rowCentre(namesel* n, int row) const {
        return n->List1->visualRect(n->listModel->index(row)).center();
    }
    bool hasScreen(const QString& name) const {
        for (QWidget* w : app->liveScreens())
            if (w->objectName() == name)
                return true;
        return false;
    }
    // A file in the family launcher's folder "起動" beside the program folder.
    QString installLauncher(const QString& name, const QByteArray& content = "#!/bin/sh\n",
                            bool executable = true) const {
        const QString path = dir.path() + QStringLiteral("/起動/") + name;
        writeBytes(path, content);
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            mode |= QFile::ExeOwner;
        QFile::setPermissions(path, mode);
        return path;
    }
    // A double click as the window system delivers it: press and release, then the double click.
    void doubleClickRow(namesel* n, int row) const {
        QTest::mouseClick(n->List1->viewport(), Qt::LeftButton, {}, rowCentre(n, row));
        QTest::mouseDClick(n->List1->viewport(), Qt::LeftButton, {}, rowCentre(n, row));
    }
};

TEST(NameScreen, OpensWithTheSchoolYoungestFirstInOptionOne) {
    Harness h;
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->displayOption(), 1);
    EXPECT_TRUE(n->Option1[1]->isChecked());
    EXPECT_EQ(h.rows(n),
              (QStringList{
                  QStringLiteral("－－－－－－"),
                  QStringLiteral("幼2 川上　ゆう") + kIdeo + QStringLiteral("  ") + kIdeo +
                      QStringLiteral("/       "),
                  QStringLiteral("小1 佐藤　花子") + kIdeo + QStringLiteral("  ") + kIdeo +
                      QStringLiteral("/       "),
                  QStringLiteral("小5 山田　太郎") + kIdeo + QStringLiteral("  11/     16"),
                  QStringLiteral("中2 星*野") + QString(3, kIdeo) + QStringLiteral("  ") + kIdeo +
                      QStringLiteral("/       "),
              }));
    EXPECT_EQ(h.accessibleRows(n), h.rows(n));
    EXPECT_EQ(n->List1->currentIndex().row(), 0);
    EXPECT_EQ(n->Label1->text(), QStringLiteral("名前を選びなさい"));
    EXPECT_EQ(n->Label4->text(), QStringLiteral("数読庵"));
    EXPECT_FALSE(n->Picture5->isVisible());
    EXPECT_TRUE(n->Command14->isVisible());
    EXPECT_EQ(n->Combo1->count(), 12);
    EXPECT_EQ(n->Combo1->currentText(), QStringLiteral("全学年"));
    EXPECT_EQ(h.app->state().student.gradeFilterText, QStringLiteral("全学年"));
    EXPECT_EQ(n->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    // The list's font keeps a full-width character exactly two half-width ones wide.
    QFontMetrics fm(n->List1->font());
    EXPECT_EQ(n->List1->font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("回")), 2 * fm.horizontalAdvance(u'1'));
    EXPECT_EQ(fm.horizontalAdvance(kIdeo), 2 * fm.horizontalAdvance(u' '));
}

// Each way of confirming a name sets the current student and asks for the level menu.
TEST(NameScreen, ConfirmsANameByDoubleClickEnterBlankAndKeyOne) {
    enum class How { DoubleClick, Enter, Blank, KeyOne };
    for (How how : {How::DoubleClick, How::Enter, How::Blank, How::KeyOne}) {
        SCOPED_TRACE(static_cast<int>(how));
        Harness h;
        namesel* n = h.start();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(h.app->state().program.levelCount, 0);
        const int row = 3; // 小5 山田　太郎
        if (how == How::DoubleClick) {
            h.doubleClickRow(n, row);
        } else {
            QTest::mouseClick(n->List1->viewport(), Qt::LeftButton, {}, h.rowCentre(n, row));
            // The first ten characters of the row: the ideographic fill may remain.
            EXPECT_EQ(n->Label1->text(), QStringLiteral("小5 山田　太郎") + kIdeo);
            EXPECT_EQ(n->Label2->text(), QStringLiteral("1"));
            const Qt::Key key = how == How::Enter   ? Qt::Key_Return
                                : how == How::Blank ? Qt::Key_Space
                                                    : Qt::Key_1;
            QTest::keyClick(n->List1, key);
        }
        const StudentState& s = h.app->state().student;
        EXPECT_EQ(s.studentNumber, 1);
        EXPECT_EQ(s.studentName, fixedText(QStringLiteral("山田　太郎")));
        EXPECT_EQ(s.studentGradeText, QStringLiteral("小５"));
        EXPECT_EQ(s.signInTime, 36001); // 10:00:00.6, rounded
        EXPECT_EQ(h.app->state().program.levelCount, 4);
        EXPECT_TRUE(h.hasScreen(QStringLiteral("seisekitime1")));
        EXPECT_TRUE(h.audio->played.isEmpty());
    }
}

TEST(NameScreen, TheSeparatorRowIsRefusedWithTheNoNameSound) {
    Harness h;
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->List1->viewport(), Qt::LeftButton, {}, h.rowCentre(n, 2));
    QTest::mouseClick(n->List1->viewport(), Qt::LeftButton, {}, h.rowCentre(n, 0));
    EXPECT_EQ(n->Label1->text(), QStringLiteral("名前を選びなさい"));
    QTest::mouseClick(n->Command14, Qt::LeftButton);
    h.doubleClickRow(n, 0);
    QTest::keyClick(n->List1, Qt::Key_Return);
    // The click on O.K. and Enter each play the cue; the double click on the separator does not.
    const QString bubu = h.app->state().installation.soundFolder + QStringLiteral("bubu.wav");
    EXPECT_EQ(h.audio->played, (QStringList{bubu, bubu}));
    EXPECT_EQ(h.app->state().student.studentNumber, 0);
    EXPECT_EQ(h.app->state().program.levelCount, 0);
    EXPECT_FALSE(n->Command14->isHidden());
}

TEST(NameScreen, OptionsAndFilterRebuildTheList) {
    Harness h;
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->Option1[0], Qt::LeftButton);
    EXPECT_EQ(n->displayOption(), 0);
    EXPECT_EQ(h.row(n, 3),
              QStringLiteral("小5 山田　太郎") + kIdeo + QStringLiteral("  1回/    2回"));
    // Pre-school rows are filled further in option 0.
    EXPECT_TRUE(h.row(n, 1).startsWith(QStringLiteral("幼2 川上　ゆう") + QString(3, kIdeo) +
                                       QStringLiteral("     /")));

    n->Combo1->setCurrentIndex(n->Combo1->findText(QStringLiteral("小３")));
    n->combo1Click(n->Combo1->currentIndex());
    EXPECT_EQ(h.rows(n), QStringList{QStringLiteral("－－－－－－")});
    EXPECT_EQ(h.app->state().student.gradeFilterText, QStringLiteral("小３"));

    n->Combo1->setCurrentIndex(n->Combo1->findText(QStringLiteral("小学生全体")));
    n->combo1Click(n->Combo1->currentIndex());
    QTest::mouseClick(n->Option1[3], Qt::LeftButton);
    EXPECT_EQ(n->Combo1->currentText(), QStringLiteral("小学生全体"));
    EXPECT_EQ(h.rows(n), (QStringList{QStringLiteral("－－－－－－"),
                                      QStringLiteral("小1 佐藤　花子") + kIdeo +
                                          QStringLiteral("       /     ") + kIdeo,
                                      QStringLiteral("小5 山田　太郎") + kIdeo +
                                          QStringLiteral("     16/    2回")}));
    // The number of a row holding "*" in the name is still the student's.
    n->Combo1->setCurrentIndex(0);
    n->combo1Click(0);
    h.doubleClickRow(n, 4);
    EXPECT_EQ(h.app->state().student.studentNumber, 4);
}

TEST(NameScreen, ComingBackFromTheMenuUnloadsItAndResetsTheScreen) {
    Harness h;
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->Option1[2], Qt::LeftButton);
    n->Combo1->setCurrentIndex(n->Combo1->findText(QStringLiteral("小学生全体")));
    n->combo1Click(n->Combo1->currentIndex());
    h.doubleClickRow(n, 1);
    EXPECT_EQ(h.app->state().student.studentNumber, 2);
    ASSERT_TRUE(h.hasScreen(QStringLiteral("seisekitime1")));
    // The menu's way back.
    h.app->showNameScreen();
    n = h.app->screen<namesel>();
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(h.hasScreen(QStringLiteral("seisekitime1")));
    EXPECT_EQ(n->displayOption(), 1);
    EXPECT_FALSE(n->Command14->isHidden());
    EXPECT_FALSE(n->Picture5->isVisible());
    EXPECT_EQ(n->Label1->text(), QStringLiteral("名前を選びなさい"));
    EXPECT_EQ(h.app->state().student.gradeFilterText, QStringLiteral("全学年"));
    QTest::keyClick(n->List1, Qt::Key_Down);
    QTest::keyClick(n->List1, Qt::Key_1);
    EXPECT_EQ(h.app->state().student.studentNumber, 3);
}

TEST(NameScreen, TitleClickOpensTheVersionScreenCentredAndModal) {
    Harness h;
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    n->move(100, 50);
    QTest::mouseClick(n->Label4, Qt::LeftButton);
    auto* ver = h.app->screen<frmver>();
    ASSERT_NE(ver, nullptr);
    EXPECT_TRUE(ver->isVisible());
    EXPECT_EQ(ver->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(ver->Label1->text(), QStringLiteral("数読庵"));
    EXPECT_NEAR(ver->geometry().center().x(), n->geometry().center().x(), 1);
    EXPECT_NEAR(ver->geometry().center().y(), n->geometry().center().y(), 1);
}

TEST(NameScreen, KeyZeroStartsTheLauncherAndEnds) {
    Harness h;
    h.installLauncher(QStringLiteral("プログラムメニューc.exe"), "MZ", false);
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    QTest::keyClick(n->List1, Qt::Key_0);
    const QString launcher = h.dir.path() + QStringLiteral("/起動/プログラムメニューc.exe 001");
    EXPECT_EQ(h.launcher->started, QStringList{launcher});
    EXPECT_TRUE(h.app->finished());
    EXPECT_EQ(h.app->exitCode(), 0);
    EXPECT_TRUE(h.messages->log.isEmpty());
}

TEST(NameScreen, ALauncherThatDoesNotStartIsReportedAndEndsWithOne) {
    Harness h;
    h.installLauncher(QStringLiteral("プログラムメニューc.exe"), "MZ", false);
    h.installLauncher(QStringLiteral("プログラムメニューc"));
    h.launcher->succeed = false;
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->Command7, Qt::LeftButton);
    const QString base = h.dir.path() + QStringLiteral("/起動/プログラムメニューc");
    EXPECT_EQ(h.launcher->started,
              (QStringList{base + QStringLiteral(".exe 001"), base + QStringLiteral(" 001")}));
    ASSERT_EQ(h.messages->log.size(), 1);
    EXPECT_TRUE(h.messages->log[0].startsWith(QStringLiteral("error|プログラムメニュー|")));
    EXPECT_TRUE(h.messages->log[0].contains(base + QStringLiteral(".exe")));
    // Each launcher tried, with the reason the launcher service gave.
    EXPECT_EQ(
        h.messages->log[0],
        QStringLiteral("error|プログラムメニュー|プログラムメニューを起動できません。\n\n%1.exe\n"
                       "　→ ファイルがありません\n%1\n　→ ファイルがありません\n"
                       "\n数読庵を終わります。")
            .arg(base));
    EXPECT_TRUE(h.app->finished());
    EXPECT_EQ(h.app->exitCode(), 1);
}

// A school that runs this program alone has no launcher: "0" ends the program as a normal end,
// without trying to start anything. A file of the launcher's name without ".exe" that cannot be
// run, or a folder of the ".exe" name, is no launcher.
TEST(NameScreen, WithoutALauncherKeyZeroEndsQuietly) {
    enum class Found { Nothing, PlainFileNotExecutable, FolderNamedExe };
    for (Found found : {Found::Nothing, Found::PlainFileNotExecutable, Found::FolderNamedExe}) {
        SCOPED_TRACE(static_cast<int>(found));
        Harness h;
        if (found == Found::PlainFileNotExecutable)
            h.installLauncher(QStringLiteral("プログラムメニューc"), "#!/bin/sh\n", false);
        if (found == Found::FolderNamedExe)
            QDir().mkpath(h.dir.path() + QStringLiteral("/起動/プログラムメニューc.exe"));
        namesel* n = h.start();
        ASSERT_NE(n, nullptr);
        QTest::keyClick(n->List1, Qt::Key_0);
        EXPECT_TRUE(h.launcher->started.isEmpty());
        EXPECT_TRUE(h.messages->log.isEmpty());
        EXPECT_TRUE(h.app->finished());
        EXPECT_EQ(h.app->exitCode(), 0);
    }
}

// A launcher that is there but cannot be started (a Windows program on this system) is reported
// with its path and the reason, each launcher tried on its own line, and the program ends with
// status 1.
TEST(NameScreen, ARealLauncherThatCannotStartIsReported) {
    const QString name = QStringLiteral("プログラムメニューc");
    const struct {
        const char* what;
        bool exeRuns;      // the ".exe" has the permission to run
        QByteArray native; // content of an executable launcher without ".exe"; empty for none
        QString tried;     // the lines of the message between its first and its last
    } cases[] = {
        {"a Windows program without the permission to run",
         false,
         {},
         QStringLiteral("%1.exe\n　→ 実行の許可がありません\n")},
        {"a Windows program",
         true,
         {},
         QStringLiteral(
             "%1.exe\n　→ Windows のプログラムなので、このコンピュータでは動きません\n")},
        {"both, the script's interpreter missing", false, "#!/nonexistent/sh -e\n",
         QStringLiteral("%1.exe\n　→ 実行の許可がありません\n"
                        "%1\n　→ 1 行目「#!」のプログラム「/nonexistent/sh」がありません\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(kRoster, std::make_unique<ProcessLauncher>());
        const QString exe = h.installLauncher(name + QStringLiteral(".exe"), "MZ", c.exeRuns);
        if (!c.native.isEmpty())
            h.installLauncher(name, c.native);
        namesel* n = h.start();
        ASSERT_NE(n, nullptr);
        QTest::mouseClick(n->Command7, Qt::LeftButton);
        ASSERT_EQ(h.messages->log.size(), 1);
        EXPECT_TRUE(h.messages->log[0].startsWith(QStringLiteral("error|プログラムメニュー|")));
        EXPECT_TRUE(h.messages->log[0].contains(QStringLiteral("起動できません")));
        EXPECT_TRUE(h.messages->log[0].contains(exe));
        EXPECT_EQ(
            h.messages->log[0],
            QStringLiteral("error|プログラムメニュー|プログラムメニューを起動できません。\n\n") +
                c.tried.arg(h.dir.path() + QStringLiteral("/起動/") + name) +
                QStringLiteral("\n数読庵を終わります。"));
        EXPECT_TRUE(h.app->finished());
        EXPECT_EQ(h.app->exitCode(), 1);
    }
}

// On this system the family launcher may be a program without ".exe": it is started with "001".
TEST(NameScreen, ARealLauncherWithoutExeIsStarted) {
    Harness h(kRoster, std::make_unique<ProcessLauncher>());
    const QString marker = h.dir.path() + QStringLiteral("/started.txt");
    h.installLauncher(QStringLiteral("プログラムメニューc"),
                      QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(marker).toUtf8());
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    QTest::keyClick(n->List1, Qt::Key_0);
    EXPECT_TRUE(h.app->finished());
    EXPECT_EQ(h.app->exitCode(), 0);
    for (int i = 0; i < 100 && readBytes(marker).isEmpty(); ++i)
        QTest::qWait(50);
    EXPECT_EQ(readBytes(marker), QByteArray("001\n"));
}

// A roster the program cannot use ends it at start-up with the roster's message naming the line:
// a number out of range, a number on two listed lines (two children's results merged) and a
// listed number 0 (every round of it dropped).
TEST(NameScreen, ABadRosterEndsTheProgramWithItsMessage) {
    const QString yamada = QStringLiteral("1,2015,0,0,\"山田\",0,\"\",\"\"\n");
    const struct {
        const char* what;
        QString roster;
        QString said;
    } cases[] = {
        {"number out of range", yamada + QStringLiteral("9999,2015,0,0,\"x\",0,\"\",\"\"\n"),
         QStringLiteral("2 行目: 生徒番号 9999 は使えません")},
        {"number on two listed lines", yamada + QStringLiteral("1,2016,0,0,\"佐藤\",0,\"\",\"\"\n"),
         QStringLiteral("2 行目: 生徒番号 1 は 1 行目の生徒と同じです")},
        {"listed number 0", yamada + QStringLiteral("0,2016,0,0,\"佐藤\",0,\"\",\"\"\n"),
         QStringLiteral("2 行目: 生徒番号 0 の生徒は名簿に載せられません")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(c.roster);
        h.app->startProgram();
        EXPECT_TRUE(h.app->finished());
        EXPECT_EQ(h.app->exitCode(), 1);
        ASSERT_EQ(h.messages->log.size(), 1);
        EXPECT_TRUE(h.messages->log[0].startsWith(QStringLiteral("error|名簿のエラー|")));
        EXPECT_TRUE(h.messages->log[0].contains(QStringLiteral("新名簿.txt")));
        EXPECT_TRUE(h.messages->log[0].contains(QStringLiteral("2 行目")));
        EXPECT_TRUE(h.messages->log[0].contains(c.said)) << h.messages->log[0].toStdString();
        EXPECT_EQ(h.app->screen<namesel>(), nullptr);
    }
}

// A number that a line not listed also gives (a student who left) starts the program as before.
TEST(NameScreen, ANumberGivenAgainAfterAStudentLeftStarts) {
    Harness h(kRoster + QStringLiteral("1,2010,0,0,\"前の子\",1,\"\",\"\"\n"));
    namesel* n = h.start();
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(h.app->finished());
    EXPECT_TRUE(h.messages->log.isEmpty());
    EXPECT_EQ(n->listModel->rowCount(), 5);
}

} // namespace

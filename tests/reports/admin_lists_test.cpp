// suudokuan-admin lists: the rows of one level's list as the menu shows them, and its errors.
#include "reportfixture.h"
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the admin tool's "lists" subcommand as a child process and checks what it prints. The
// fixture builds a three-student installation in a temporary folder and writes four level 1 rounds
// into it. The run helper always pins --now to 2026-12-11 10:00:00, so the "today" and period
// lists see the same day on every run. Successful lists are compared row by row with fixed
// strings. Failures are checked by exit status: 1 for a missing installation and 2 for a usage
// error, with stdout left empty.
struct ListsRun {
    int status;
    QStringList lines;
    QString err;
};

// Puts the subcommand name before the caller's arguments, which start with the installation folder
// and then the list name; ListsRun keeps stdout split into lines.
ListsRun lists(const QStringList& args) {
    const ProcessRun p = runAdmin(QStringList{QStringLiteral("lists")} + args);
    return {p.status, p.outLines(), p.err};
}

class AdminLists : public ::testing::Test {
protected:
    void SetUp() override {
        program = makeThreeStudentSchool(dir.path());
        const QDate today(2026, 12, 11);
        // Students 1 and 3 have rounds today and student 2 has one yesterday. Student 3's 99999
        // appears as × in the expected rows. The 40-day-old 40 s round falls on 11/01, so it is
        // listed only under period 4. The rows show the earned points: 45 s gives 5 and 30 s gives
        // 11.
        writeRecords(program, {roundRecord(QDateTime(today, QTime(9, 5)), 1, 1, 45),
                               roundRecord(QDateTime(today.addDays(-1), QTime(9, 0)), 2, 1, 30),
                               roundRecord(QDateTime(today, QTime(9, 30)), 3, 1, 99999),
                               roundRecord(QDateTime(today.addDays(-40), QTime(9, 0)), 3, 1, 40)});
    }
    // The installation folder must come before the list name, and the pinned --now goes after the
    // caller's flags.
    ListsRun run(const QStringList& more) {
        return lists(QStringList{program} + more +
                     QStringList{QStringLiteral("--now"), QStringLiteral("2026-12-11 10:00:00")});
    }
    QTemporaryDir dir;
    QString program;
};

TEST_F(AdminLists, RankingsAndDateListsAsTheMenuShowsThem) {
    const struct {
        QStringList args;
        QStringList rows;
    } cases[] = {
        {{"best", "--student", "1"},
         {QStringLiteral(" 1①佐藤　花子    30 　"), QStringLiteral(" 2Ⅰ川上　ゆう    40 　"),
          QStringLiteral(" 3●山田　太郎    45 ●")}},
        {{"points"},
         {QStringLiteral(" 1①佐藤　花子  0/   11"), QStringLiteral(" 2Ⅰ川上　ゆう  0/    6"),
          QStringLiteral(" 3④山田　太郎  5/    5")}},
        {{"todaypoints"}, {QStringLiteral(" 1④山田　太郎  5/    5")}},
        {{"best", "--filter", "中１"}, {QStringLiteral(" 2Ⅰ川上　ゆう    40 　")}},
        {{"best", "--filter", "中1"}, {QStringLiteral(" 2Ⅰ川上　ゆう    40 　")}},
        {{"best", "--filter", "小4"}, {QStringLiteral(" 3④山田　太郎    45 　")}},
        {{"today", "--student", "3"},
         {QStringLiteral("  45秒 09:05④山田　太郎④5"), QStringLiteral("　　× 09:30●川上　ゆう●")}},
        {{"period", "--period", "1"},
         {QStringLiteral("  45秒 12/11④山田　太郎④5"), QStringLiteral("  30秒 12/10①佐藤　花子①11"),
          QStringLiteral("　　× 12/11Ⅰ川上　ゆうⅠ")}},
        {{"period", "--period", "4", "--points"},
         {QStringLiteral("    5 12/11④山田　太郎④45秒"),
          QStringLiteral("   11 12/10①佐藤　花子①30秒"), QStringLiteral("　　× 12/11Ⅰ川上　ゆうⅠ"),
          QStringLiteral("    6 11/01Ⅰ川上　ゆうⅠ40秒")}},
        {{"personal", "--student", "3"},
         {QStringLiteral("2026/12/11 9:30:00    ×"), QStringLiteral("2026/11/01 9:00:00  40秒")}},
        {{"best", "--level", "2"},
         {QStringLiteral("--④山田　太郎------ 　"), QStringLiteral("--①佐藤　花子------ 　"),
          QStringLiteral("--Ⅰ川上　ゆう------ 　")}},
    };
    for (const auto& c : cases) {
        const ListsRun r = run(c.args);
        // Each message names the case's arguments, so a failure points to its row of the table.
        EXPECT_EQ(r.status, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.lines, c.rows) << c.args.join(u' ').toStdString();
    }
}

TEST_F(AdminLists, ErrorsGoToStandardErrorWithStatus) {
    // The folder was never created, so the status is 1, something is written to stderr, and
    // nothing is written to stdout.
    const ListsRun missing = lists({dir.path() + QStringLiteral("/なし"), QStringLiteral("best")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    EXPECT_TRUE(missing.lines.isEmpty());
    // An unknown list name gives usage status 2.
    EXPECT_EQ(run({QStringLiteral("ranking")}).status, 2);
    EXPECT_EQ(
        run({QStringLiteral("best"), QStringLiteral("--student"), QStringLiteral("x")}).status, 2);
    // Calls lists() directly, so only the bad --now value is passed and run()'s pinned one is not
    // added.
    EXPECT_EQ(lists({program, QStringLiteral("best"), QStringLiteral("--now"),
                     QStringLiteral("yesterday")})
                  .status,
              2);
}

// Wrong values that only the installation shows: a level it does not have and a student its
// roster does not hold are usage errors all the same, reported once the roster is read.
TEST_F(AdminLists, ALevelOrStudentTheInstallationLacksIsAUsageError) {
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"best", "--level", "5"},
         QStringLiteral("--level takes a whole number from 1 to 4, not \"5\"")},
        {{"personal", "--student", "4"}, QStringLiteral("--student 4 is not in the roster")},
        {{"today", "--student", "4500"}, QStringLiteral("--student 4500 is not in the roster")},
    };
    for (const auto& c : cases) {
        const ListsRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.lines.isEmpty()) << c.args.join(u' ').toStdString();
        // The message must be the first thing on stderr, right after the prefix and ending at the
        // newline, with the usage text after it.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("suudokuan-admin: ") + c.message + u'\n'))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("\nusage: suudokuan-admin lists ")))
            << r.err.toStdString();
    }
}

} // namespace

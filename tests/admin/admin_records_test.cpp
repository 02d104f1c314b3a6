// suudokuan-admin records: the data manager's rows as a real process prints them, and its errors.
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts the "records" subcommand before the given arguments.
ProcessRun records(const QStringList& args) {
    return runAdmin(QStringList{QStringLiteral("records")} + args);
}

class AdminRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // makeSchool returns the program folder that the records are written into.
        program = makeSchool(dir.path());
        ResultRecord elsewhere =
            roundRecord(QDateTime(QDate(2026, 12, 11), QTime(9, 5)), 2, 3, 99999);
        // This record carries site code 10001 rather than the school's own code, and the expected
        // output marks its row ++他塾 instead of ++テスト塾.
        elsewhere.siteCode = QByteArrayLiteral("10001");
        // Three records in file order. The 16:01 record, the one with 0 as its third argument, has
        // no row in the expected output.
        writeRecords(program, {roundRecord(QDateTime(QDate(2026, 12, 10), QTime(16, 0)), 1, 1, 45),
                               roundRecord(QDateTime(QDate(2026, 12, 10), QTime(16, 1)), 1, 0, 50),
                               elsewhere});
    }
    QTemporaryDir dir;
    QString program;
};

// Student 1 (born 2015) is in 小５ in the school year 2026 and in 小４ before it begins in April.
TEST_F(AdminRecords, PrintsTheListsRowsInFileOrder) {
    // The grades depend on --now because the school year starts in April. 2027-03-31 still falls
    // in school year 2026, so the grades match the December case. 2026-03-31 falls in the year
    // before, so both students are one grade lower.
    const struct {
        const char* now;
        QString grade1;
        QString grade2;
    } cases[] = {{"2026-12-11 10:00:00", QStringLiteral("小５"), QStringLiteral("小４")},
                 {"2027-03-31 10:00:00", QStringLiteral("小５"), QStringLiteral("小４")},
                 {"2026-03-31 10:00:00", QStringLiteral("小４"), QStringLiteral("小３")}};
    for (const auto& c : cases) {
        const ProcessRun run =
            records({program, QStringLiteral("--now"), QString::fromUtf8(c.now)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // The whole of standard output is compared, so row order, padding and full-width spaces
        // must match exactly.
        EXPECT_EQ(run.outText(),
                  QStringLiteral(
                      "   1 2026/12/10　 16:00:00ﾚﾍﾞﾙ1　   45秒 　   1 山田　太郎　 %1++テスト塾\n"
                      "   3 2026/12/11　  9:05:00ﾚﾍﾞﾙ3　99999秒 　   2 佐藤　花子　 %2++他塾\n")
                      .arg(c.grade1, c.grade2))
            << c.now;
    }
}

TEST_F(AdminRecords, UsageErrorsExit2NamingTheOptionAndLoadErrorsExit1) {
    // For the load-error case the message is empty, and startsWith("") always holds, so only the
    // exit status and the empty standard output are checked there.
    const struct {
        const char* name;
        QStringList args;
        int status;
        QString message; // the start of standard error
    } cases[] = {
        {"a malformed moment",
         {program, "--now", "2026-12-11"},
         2,
         "suudokuan-admin: --now takes a moment as \"YYYY-MM-DD HH:MM:SS\", not \"2026-12-11\""},
        {"no moment after --now", {program, "--now"}, 2, "suudokuan-admin: --now needs a value"},
        {"an option it does not take",
         {program, "--filter", "小１"},
         2,
         "suudokuan-admin: unknown option --filter"},
        {"no folder", {}, 2, "suudokuan-admin: PROGRAM_FOLDER is missing"},
        {"no installation there", {dir.path() + "/なし"}, 1, ""},
    };
    for (const auto& c : cases) {
        const ProcessRun run = records(c.args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_TRUE(run.err.startsWith(c.message)) << c.name << ": " << run.err.toStdString();
        // Only usage errors (status 2) must repeat the records usage line.
        if (c.status == 2) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("usage: suudokuan-admin records")))
                << c.name;
        }
    }
}

} // namespace

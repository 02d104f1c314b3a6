// suudokuan-admin distribution: one level's two lists of the criteria editor, and its errors.
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ProcessRun distribution(const QStringList& args) {
    // Each test passes only the arguments after the subcommand word.
    return runAdmin(QStringList{QStringLiteral("distribution")} + args);
}

class AdminDistribution : public ::testing::Test {
protected:
    void SetUp() override {
        program = makeSchool(dir.path());
        // Three of the four rounds count toward level 2, as the header "今まで3回" in the test below
        // shows; the times 27, 99999 and 1500 fall into the 20 and 1000 bins of the first list.
        const QDateTime at(QDate(2026, 12, 11), QTime(9, 0));
        writeRecords(program, {roundRecord(at, 1, 2, 27), roundRecord(at, 1, 2, 99999),
                               roundRecord(at, 2, 2, 1500), roundRecord(at, 3, 1, 40)});
    }
    QTemporaryDir dir;
    QString program;
};

TEST_F(AdminDistribution, AllRoundsThenAnEmptyLineThenBestTimes) {
    const ProcessRun run = distribution({program, QStringLiteral("2")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.outLines();
    // Each list has a header and 101 bins in steps of 10 from 0 to an open-ended 1000, which is
    // 102 lines; the two lists are separated by one empty line.
    ASSERT_EQ(lines.size(), 102 + 1 + 102);
    EXPECT_EQ(lines[0], QStringLiteral("レベル2 今まで3回  （★=1）"));
    EXPECT_EQ(lines[1], QStringLiteral("   0～"));
    EXPECT_EQ(lines[3], QStringLiteral("  20～★"));
    EXPECT_EQ(lines[101], QStringLiteral("1000～★★"));
    EXPECT_EQ(lines[102], QString());
    EXPECT_EQ(lines[103], QStringLiteral("レベル2 （★=1）"));
    EXPECT_EQ(lines[103 + 3], QStringLiteral("  20～★"));
    EXPECT_EQ(lines[103 + 31], QStringLiteral(" 300～★"));
    EXPECT_EQ(lines[103 + 101], QStringLiteral("1000～"));
    // Four starred lines in all: two in the first list (20 and 1000) and two in the second (20 and
    // 300), so no other bin holds anything.
    EXPECT_EQ(lines.filter(QStringLiteral("～★")).size(), 4);
}

TEST_F(AdminDistribution, UsageErrorsExit2NamingTheWordAndLoadErrorsExit1) {
    // Usage errors must exit with 2 and the usage text, while a missing installation is a load
    // error that exits with 1; the upper bound of a level comes from the installation's criteria
    // table, 4 here, and not from the general limit of 35.
    const struct {
        const char* name;
        QStringList args;
        int status;
        QString message; // the start of standard error
    } cases[] = {
        {"a level that is no number",
         {program, "x"},
         2,
         "suudokuan-admin: LEVEL takes a whole number from 1 to 35, not \"x\"\n"},
        {"level 0",
         {program, "0"},
         2,
         "suudokuan-admin: LEVEL takes a whole number from 1 to 35, not \"0\"\n"},
        {"a level the criteria table lacks",
         {program, "5"},
         2,
         "suudokuan-admin: LEVEL takes a whole number from 1 to 4, not \"5\"\n"},
        {"no level", {program}, 2, "suudokuan-admin: "},
        {"a word too many", {program, "1", "2"}, 2, "suudokuan-admin: "},
        {"an option it does not take",
         {program, "1", "--now", "2026-12-11 10:00:00"},
         2,
         "suudokuan-admin: "},
        {"no installation there", {dir.path() + "/なし", "1"}, 1, ""},
    };
    for (const auto& c : cases) {
        const ProcessRun r = distribution(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        // Standard output must stay empty in every failing case, so no partial report is printed.
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_FALSE(r.err.isEmpty()) << c.name;
        EXPECT_TRUE(r.err.startsWith(c.message)) << c.name << ": " << r.err.toStdString();
        // Only usage errors must also print the usage line of the subcommand.
        if (c.status == 2) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("\nusage: suudokuan-admin distribution ")))
                << c.name << ": " << r.err.toStdString();
        }
    }
}

TEST_F(AdminDistribution, AResultsFileThatCannotBeReadExits1) {
    ASSERT_TRUE(QFile::remove(program + kResultsFileName));
    // A folder with the results file's name makes reading fail, and the error must name that file.
    ASSERT_TRUE(QDir(program).mkdir(kResultsFileName));
    const ProcessRun r = distribution({program, QStringLiteral("1")});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(kResultsFileName)) << r.err.toStdString();
}

} // namespace

// suudokuan-admin report: the report sheet's blocks as text, the printed sheets as one PDF file,
// and the command lines it refuses.
#include "reportfixture.h"
#include "results/resultsfile.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/cupsserver.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 11);

class AdminReport : public ::testing::Test {
protected:
    // Level 1: 山田 (1) 50, 45, 48 and 40 s on four days, 佐藤 (2) 42 and 55 s, 川上 (3) one
    // timed-out round; level 2: 川上 70 s.
    void SetUp() override {
        program = makeThreeStudentSchool(dir.path());
        const auto at = [](int daysBack, int student, int level, std::int32_t time) {
            return roundRecord(QDateTime(kToday.addDays(-daysBack), QTime(9, 0)), student, level,
                               time);
        };
        writeRecords(program,
                     {at(40, 1, 1, 50), at(30, 1, 1, 45), at(20, 1, 1, 48), at(10, 1, 1, 40),
                      at(6, 2, 1, 42), at(5, 2, 1, 55), at(0, 3, 1, kNoTime), at(1, 3, 2, 70)});
    }
    ProcessRun report(const QStringList& more) {
        return runAdmin(
            QStringList{QStringLiteral("report"), program} + more +
            QStringList{QStringLiteral("--now"), QStringLiteral("2026-12-11 10:00:00")});
    }
    QTemporaryDir dir;
    QString program;
};

// Worked by hand. Points at level 1 (target 60 s, rate 1) are Int(((60 - t) / 60)^3 * 50 + 5):
// 50, 45 and 48 s earn 5 each and 40 s earns 6, so 山田 has 21; 佐藤 has 6 (42 s) + 5 (55 s) = 11;
// the timed-out round earns nothing. The school's level 1: best 40 s, average of the six
// finished rounds 280 / 6 = 46.7, shown 47; the average of the positive points (21 + 11) / 2 = 16.
// 山田: 4 rounds averaging Int(183 / 4) = 45, first in time (40) and in points; new bests 50, 45,
// 40 (48 is not). 佐藤: 2 rounds averaging Int(97 / 2) = 48, second in both; one new best, 42.
TEST_F(AdminReport, TextGivesEachBlocksTableAndNewBestsInTheOrderAsked) {
    const ProcessRun r = report({"--student", "2", "--student", "1", "--levels", "1", "--text"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList expected = {
        QStringLiteral("student 2 level 1"),
        QStringLiteral("回数　　　　　　　  2回"),
        QStringLiteral("タイム  　　 　    本人 / 塾全体"),
        QStringLiteral("　　順位　　　　    2位"),
        QStringLiteral("　　最高　　　　   42秒 /   40秒"),
        QStringLiteral("　　平均　　　　   48秒 /   47秒"),
        QStringLiteral("ポイント  　　　"),
        QStringLiteral("　　順位　　　　    2位"),
        QStringLiteral("　　獲得ポイント   11点"),
        QStringLiteral("　　　　　　　　　　　　/   16点"),
        QStringLiteral("　　　　　　　　　　　　 (塾平均)"),
        QStringLiteral("best\t42秒\t2026/12/05"),
        QStringLiteral("student 1 level 1"),
        QStringLiteral("回数　　　　　　　  4回"),
        QStringLiteral("タイム  　　 　    本人 / 塾全体"),
        QStringLiteral("　　順位　　　　    1位"),
        QStringLiteral("　　最高　　　　   40秒 /   40秒"),
        QStringLiteral("　　平均　　　　   45秒 /   47秒"),
        QStringLiteral("ポイント  　　　"),
        QStringLiteral("　　順位　　　　    1位"),
        QStringLiteral("　　獲得ポイント   21点"),
        QStringLiteral("　　　　　　　　　　　　/   16点"),
        QStringLiteral("　　　　　　　　　　　　 (塾平均)"),
        QStringLiteral("best\t50秒\t2026/11/01"),
        QStringLiteral("best\t45秒\t2026/11/11"),
        QStringLiteral("best\t40秒\t2026/12/01"),
    };
    EXPECT_EQ(r.outLines(), expected);
}

// Two students at four levels: three blocks on a first page and one on a second, each student's
// sheet starting a page of its own that carries the student's name.
TEST_F(AdminReport, PdfHoldsEachStudentsPrintedSheetsOneAfterAnother) {
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    const ProcessRun r =
        report({"--student", "1", "--student", "2", "--levels", "1,2,3,4", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    const PdfReading sheets = readPdf(pdf);
    ASSERT_TRUE(sheets.error.isEmpty()) << sheets.error.toStdString();
    EXPECT_EQ(sheets.pages, 4);
    // Page by page: the name of each sheet's student on its first page.
    EXPECT_TRUE(sheets.pageText(1).contains(QStringLiteral("山田"))) << sheets.text.toStdString();
    EXPECT_TRUE(sheets.pageText(3).contains(QStringLiteral("佐藤"))) << sheets.text.toStdString();
    EXPECT_FALSE(sheets.pageText(3).contains(QStringLiteral("山田")));
}

TEST_F(AdminReport, AFileThatCannotBeWrittenOrAMissingInstallationExitsOne) {
    const QString unwritable = dir.filePath(QStringLiteral("なし/sheets.pdf"));
    const ProcessRun pdf = report({"--student", "1", "--pdf", unwritable});
    EXPECT_EQ(pdf.status, 1);
    EXPECT_TRUE(pdf.err.contains(unwritable)) << pdf.err.toStdString();
    // One clear line, found before anything is drawn: none of the painter's warnings.
    EXPECT_EQ(pdf.err.count(QStringLiteral("suudokuan-admin: the PDF file ")), 1)
        << pdf.err.toStdString();
    EXPECT_FALSE(pdf.err.contains(QStringLiteral("QPainter"))) << pdf.err.toStdString();

    const ProcessRun missing =
        runAdmin({"report", dir.filePath(QStringLiteral("なし")), "--student", "1", "--text"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    EXPECT_TRUE(missing.out.isEmpty());
}

TEST_F(AdminReport, CommandLinesItCannotUseAreUsageErrors) {
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"--text"}, QStringLiteral("report needs --student N")},
        {{"--student", "1"}, QStringLiteral("report takes one of --text and --pdf FILE")},
        {{"--student", "1", "--text", "--pdf", "x.pdf"},
         QStringLiteral("report takes one of --text and --pdf FILE")},
        {{"--student", "1", "--pdf", ""}, QStringLiteral("--pdf needs a file name")},
        {{"--student", "1", "--student", "x", "--text"},
         QStringLiteral("--student takes a whole number from 1 to 5000, not \"x\"")},
        {{"--student", "4", "--text"}, QStringLiteral("--student 4 is not in the roster")},
        {{"--student", "1", "--student", "4500", "--text"},
         QStringLiteral("--student 4500 is not in the roster")},
        {{"--student", "1", "--levels", "0", "--text"},
         QStringLiteral("--levels takes levels from 1 to 35 separated by commas, not \"0\"")},
        {{"--student", "1", "--levels", "1,36", "--text"},
         QStringLiteral("--levels takes levels from 1 to 35 separated by commas, not \"1,36\"")},
        {{"--student", "1", "--levels", "1,,2", "--text"},
         QStringLiteral("--levels takes levels from 1 to 35 separated by commas, not \"1,,2\"")},
        {{"--student", "1", "--levels", "1 2", "--text"},
         QStringLiteral("--levels takes levels from 1 to 35 separated by commas, not \"1 2\"")},
        // The school has four levels.
        {{"--student", "1", "--levels", "1,5", "--text"},
         QStringLiteral("--levels takes levels from 1 to 4 separated by commas, not \"1,5\"")},
        {{"--student", "1", "--filter", "大人", "--text"}, QStringLiteral("--filter takes one of")},
    };
    for (const auto& c : cases) {
        const ProcessRun r = report(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(u' ').toStdString();
        // Qt's own warnings about the session (no XDG_RUNTIME_DIR here) may come first.
        EXPECT_TRUE(r.err.contains(QStringLiteral("suudokuan-admin: ") + c.message))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("\nusage: suudokuan-admin report ")))
            << r.err.toStdString();
    }
}

} // namespace

// suudokuan-admin overview: the class overview's figures against ones worked out by hand, its
// grade filter, its PDF pages and its usage errors.
#include "reportfixture.h"
#include "schoolkit/records.h"
#include "support/adminrun.h"
#include "support/cupsserver.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Levels of 60 s targets, passed with 2 rounds and 10 points inside 7 days; level 1 is overdone
// with 3 rounds in a day, and level 4 is the last level.
SchoolOptions overviewSchool(const QString& roster) {
    SchoolOptions o;
    o.criteria = criteriaHeadingLine() + QStringLiteral("\n"
                                                        "60,90,10,2,1,3,0,7,1,,,\n"
                                                        "60,90,10,2,1,0,0,7,1,,,\n"
                                                        "60,90,10,2,1,0,0,7,1,,,\n"
                                                        "60,90,10,2,1,3,0,7,1,,,\n");
    o.roster = roster;
    return o;
}

class AdminOverview : public ::testing::Test {
protected:
    void SetUp() override {
        // 山田 is in 小4, 佐藤 in 小1, 川上 in 中1 in the school year 2026; 森 (status 2) and
        // 林 (status 1) are not listed on the name screen.
        program = makeSchool(
            dir.path(), overviewSchool(QStringLiteral("1,2016,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                                                      "2,2019,0,0,\" 佐藤　花子 \",0,\"\",\"\"\n"
                                                      "3,2013,0,0,\"川上　ゆう\",0,\"\",\"\"\n"
                                                      "4,2016,0,0,\"森　一郎\",2,\"\",\"\"\n"
                                                      "5,2016,0,0,\"林　次郎\",1,\"\",\"\"\n")));
        const QDate today(2026, 12, 11);
        const auto at = [&](int minute) { return QDateTime(today, QTime(9, minute)); };
        // A round of 30 s earns Int(0.5³ × 50 + 5) = 11 points, one of 45 s 5 points.
        writeRecords(program,
                     {// 山田: level 1 three times today (passed, and overdone while the last
                      // level is not passed: blocked); level 2 once (not passed).
                      roundRecord(at(0), 1, 1, 30), roundRecord(at(1), 1, 1, 30),
                      roundRecord(at(2), 1, 1, 35), roundRecord(at(3), 1, 2, 45),
                      // 佐藤: the same at level 1, but the last level passed: nothing blocked.
                      roundRecord(at(4), 2, 1, 30), roundRecord(at(5), 2, 1, 30),
                      roundRecord(at(6), 2, 1, 30), roundRecord(at(7), 2, 4, 40),
                      roundRecord(at(8), 2, 4, 30), roundRecord(at(9), 4, 1, 20)});
    }
    ProcessRun run(const QStringList& more) {
        return runAdmin(
            QStringList{QStringLiteral("overview"), program} + more +
            QStringList{QStringLiteral("--now"), QStringLiteral("2026-12-11 10:00:00")});
    }
    QTemporaryDir dir;
    QString program;
};

TEST_F(AdminOverview, FiguresGradeByGradeAsTheMenuJudgesThem) {
    const QString shiro =
        QStringLiteral("2\t佐藤　花子\t3\t30\t1\t0\t0\t\t0\t0\t0\t\t0\t0\t2\t30\t1\t0");
    const QString taro =
        QStringLiteral("1\t山田　太郎\t3\t30\t1\t1\t1\t45\t0\t0\t0\t\t0\t0\t0\t\t0\t0");
    const QString yu = QStringLiteral("3\t川上　ゆう\t0\t\t0\t0\t0\t\t0\t0\t0\t\t0\t0\t0\t\t0\t0");
    const struct {
        QStringList args;
        QStringList lines;
    } cases[] = {
        {{},
         {QStringLiteral("grade 小1"), shiro, QStringLiteral("grade 小4"), taro,
          QStringLiteral("grade 中1"), yu}},
        {{"--filter", "小4"}, {QStringLiteral("grade 小4"), taro}},
        {{"--filter", "小学生全体"},
         {QStringLiteral("grade 小1"), shiro, QStringLiteral("grade 小4"), taro}},
        {{"--filter", "小2"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProcessRun r = run(c.args + QStringList{QStringLiteral("--text")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.outLines(), c.lines);
    }
}

TEST_F(AdminOverview, UsageErrors) {
    for (const QStringList& args :
         {QStringList{},
          QStringList{QStringLiteral("--text"), QStringLiteral("--pdf"), QStringLiteral("a.pdf")},
          QStringList{QStringLiteral("--text"), QStringLiteral("--filter"),
                      QStringLiteral("小9")}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ProcessRun r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// A4 landscape pages, a grade a page and a grade too long for one page on two, each headed by
// the school, the grade and the date, with the students' names and the legend of the marks.
TEST(AdminOverviewPdf, PagesAndNames) {
    QTemporaryDir dir;
    QString roster = QStringLiteral("1,2019,0,0,\"佐藤　花子\",0,\"\",\"\"\n");
    for (int s = 2; s <= 51; ++s)
        roster += QStringLiteral("%1,2016,0,0,\"生徒%1\",0,\"\",\"\"\n").arg(s);
    const QString program = makeSchool(dir.path(), overviewSchool(roster));
    writeRecords(program, {roundRecord(QDateTime(QDate(2026, 12, 11), QTime(9, 0)), 1, 1, 30)});
    const QString pdf = dir.path() + QStringLiteral("/一覧.pdf");
    const ProcessRun r =
        runAdmin({QStringLiteral("overview"), program, QStringLiteral("--now"),
                  QStringLiteral("2026-12-11 10:00:00"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const PdfReading reading = readPdf(pdf);
    ASSERT_EQ(reading.pages, 3) << reading.error.toStdString();
    EXPECT_TRUE(reading.pageSize.startsWith(QStringLiteral("842 x 595")))
        << reading.pageSize.toStdString();
    const auto page = [&](int n) {
        return reading.pageText(n).remove(QRegularExpression(QStringLiteral("\\s")));
    };
    EXPECT_TRUE(page(1).contains(QStringLiteral("テスト塾"))) << page(1).toStdString();
    EXPECT_TRUE(page(1).contains(QStringLiteral("小1")));
    EXPECT_TRUE(page(1).contains(QStringLiteral("2026/12/11")));
    // pdftotext may set the given name apart from the family name.
    EXPECT_TRUE(page(1).contains(QStringLiteral("佐藤")));
    EXPECT_TRUE(page(1).contains(QStringLiteral("花子")));
    EXPECT_TRUE(page(1).contains(QStringLiteral("○＝合格")));
    EXPECT_TRUE(page(1).contains(QStringLiteral("×＝やりすぎ禁止")));
    EXPECT_TRUE(page(2).contains(QStringLiteral("小4（1/2）")));
    EXPECT_TRUE(page(2).contains(QStringLiteral("生徒2")));
    EXPECT_FALSE(page(2).contains(QStringLiteral("生徒51")));
    EXPECT_TRUE(page(3).contains(QStringLiteral("小4（2/2）")));
    EXPECT_TRUE(page(3).contains(QStringLiteral("生徒51")));
}

} // namespace

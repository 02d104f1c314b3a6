// The personal report sheet over a recording surface: the standing of a student against the
// rankings, the new bests and their labels, the graph's scale, the table's texts and places.
#include "reports/reportsheet.h"

#include "printing/recordingsurface.h"
#include "reportfixture.h"
#include "schoolkit/records.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kWidth = 11600;
constexpr double kHeight = 8800;
constexpr double U = kWidth / 2;
constexpr double V = kHeight / 3;

class ReportSheet : public ::testing::Test {
protected:
    void SetUp() override {
        setFourLevels(state);
        state.installation.dataFolder = dir.path() + u'/';
        state.program.programName = QStringLiteral("数読庵");
        setRoster(state, {{1, QStringLiteral("山田"), 4},
                          {2, QStringLiteral("山田花子"), 7},
                          {3, QStringLiteral("長谷川まりこ"), 7},
                          {4, QStringLiteral("鈴木"), 1}});
        state.student.studentNumber = 1;
        const int all[] = {0, 120, 300, 200, 0};
        const int best[] = {0, 45, 40, kNoTime, 50};
        for (int s = 1; s <= 4; ++s) {
            state.results.pointsAll(s, 1) = all[s];
            state.results.bestTime(s, 1) = best[s];
        }
        report.reportSurface = &surface;
        report.reportJob = &surface;
        report.reportStudent = 1;
        report.reportLevel = 1;
        writeRecords(state.installation.dataFolder, {});
    }
    ReportInputs inputs(const QString& filter = QStringLiteral("全学年")) {
        return ReportInputs{state, filter, 1, now, messages};
    }
    QDateTime daysBack(int days) const { return now.addDays(-days); }
    // The student's figures as the panel computes them before a block.
    ReportBlock block(const QString& filter = QStringLiteral("全学年")) {
        reportStanding(report, 0, inputs(filter));
        reportStanding(report, 1, inputs(filter));
        return drawReportBlock(report, inputs(filter), reportRecords(inputs(filter)));
    }
    // The text printed at a place, or nothing.
    QString textAt(double x, double y) const {
        for (const SurfaceOp& o : surface.all(SurfaceOp::Text))
            if (std::abs(o.x1 - x) < 0.01 && std::abs(o.y1 - y) < 0.01)
                return o.text;
        return QStringLiteral("(nothing at %1, %2)").arg(x).arg(y);
    }

    QTemporaryDir dir;
    AppState state;
    FakeMessages messages;
    QDateTime now{QDate(2026, 12, 11), QTime(10, 0)};
    RecordingSurface surface{kWidth, kHeight};
    ReportState report;
};

double xOf(int r, int n) {
    return U * (0.2 + 0.7 * r / n);
}
double yOf(int time, int yMax) {
    return V * (0.8 - 0.7 * time / yMax);
}

// Rounds of 50, 45, 48 and 40 s: the new bests 50, 45 and 40 in red joined by black lines, 48 in
// blue, the first and last best labelled, and the school's figures beside the student's.
TEST_F(ReportSheet, NewBestsLinesLabelsAndTable) {
    addRecords(state.installation.dataFolder,
               {roundRecord(daysBack(4000), 1, 1, 20), // older than ten years: not counted
                roundRecord(daysBack(40), 1, 1, 50), roundRecord(daysBack(30), 1, 1, 45),
                roundRecord(daysBack(20), 1, 1, 48), roundRecord(daysBack(10), 1, 1, 40),
                roundRecord(daysBack(9), 1, 2, 30), // another level
                roundRecord(daysBack(5), 2, 1, 40), roundRecord(daysBack(3), 2, 1, kNoTime)});
    report.blockTop = 0.05 * kHeight;
    const double T = report.blockTop;
    const ReportBlock b = block();

    const int yMax = 60;
    const auto points = surface.all(SurfaceOp::Point);
    ASSERT_EQ(points.size(), 4u);
    const int times[] = {50, 45, 48, 40};
    const std::uint32_t colours[] = {kRed, kRed, kBlue, kRed};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x1, xOf(i + 1, 4), 1e-6) << i;
        EXPECT_NEAR(points[i].y1, T + yOf(times[i], yMax), 1e-6) << i;
        EXPECT_EQ(points[i].colour, colours[i]) << i;
        EXPECT_EQ(points[i].lineWidth, 5) << i;
    }
    ASSERT_EQ(b.bests.size(), 3u);
    EXPECT_EQ(b.bests[0].timeText, QStringLiteral("50秒"));
    EXPECT_EQ(b.bests[2].timeText, QStringLiteral("40秒"));

    // The black lines join 50 to 45 and 45 to 40, three dots wide.
    std::vector<SurfaceOp> black;
    for (const SurfaceOp& o : surface.all(SurfaceOp::Line))
        if (o.hasColour && o.colour == kBlack)
            black.push_back(o);
    ASSERT_EQ(black.size(), 2u);
    EXPECT_NEAR(black[0].x1, xOf(1, 4), 1e-6);
    EXPECT_NEAR(black[0].x2, xOf(2, 4), 1e-6);
    EXPECT_NEAR(black[1].x2, xOf(4, 4), 1e-6);
    EXPECT_NEAR(black[1].y2, T + yOf(40, yMax), 1e-6);
    EXPECT_EQ(black[1].lineWidth, 3);

    // The labels: the scale, the first best left of the axis with its full date, the last best
    // with month/day only (the year is that of the best before it), and the date of the newest
    // record of the window under the last point.
    EXPECT_EQ(textAt(0.12 * U, T + 0.79 * V), QStringLiteral("0秒"));
    EXPECT_EQ(textAt(0.12 * U, T + 0.1 * V), QStringLiteral("60秒"));
    EXPECT_EQ(textAt(0.12 * U, T + yOf(50, yMax) - 0.01 * V), QStringLiteral("50秒"));
    EXPECT_EQ(textAt(xOf(1, 4) - 0.025 * U, T + 0.815 * V), QStringLiteral("2026/11/01"));
    const double lastX = xOf(4, 4) - 0.025 * U;
    EXPECT_EQ(textAt(lastX, T + yOf(40, yMax) + 0.04 * V), QStringLiteral("40秒"));
    EXPECT_EQ(textAt(lastX, T + yOf(40, yMax) + 0.07 * V), QStringLiteral("12/01"));
    EXPECT_EQ(textAt(lastX, T + 0.815 * V), QStringLiteral("2026/12/08"));
    EXPECT_EQ(textAt(0.7 * U, T + 0.01 * V), QStringLiteral("数読庵 ﾚﾍﾞﾙ1"));

    // The table by hand: the student 4 rounds, average Int(183 / 4) = 45; the school's best 40
    // and average 223 / 5 = 44.6, shown 45; time rank 2 (40, 45, 50), points rank 3 of 300,
    // 200, 120 and 0 with the average of the positive ones 620 / 3 = 206.7, shown 207.
    const QStringList expected = {QStringLiteral("回数　　　　　　　  4回"),
                                  QStringLiteral("タイム  　　 　    本人 / 塾全体"),
                                  QStringLiteral("　　順位　　　　    2位"),
                                  QStringLiteral("　　最高　　　　   40秒 /   40秒"),
                                  QStringLiteral("　　平均　　　　   45秒 /   45秒"),
                                  QStringLiteral("ポイント  　　　"),
                                  QStringLiteral("　　順位　　　　    3位"),
                                  QStringLiteral("　　獲得ポイント  120点"),
                                  QStringLiteral("　　　　　　　　　　　　/  207点"),
                                  QStringLiteral("　　　　　　　　　　　　 (塾平均)")};
    EXPECT_EQ(b.tableLines, expected);
    // The table's type is one and a half times the block's, at 0.08 V spacing on the screen.
    const double s = 0.08 * V;
    EXPECT_EQ(textAt(1.05 * U, T + 0.05 * V + s), expected[0]);
    // "(塾平均)" is moved from half a spacing below the school's points to one line of the
    // table's 9-point type (180 twips) below them, so that the two do not run into each other.
    EXPECT_EQ(textAt(1.05 * U, T + 0.05 * V + 9 * s + 180), expected[9]);
    for (const SurfaceOp& o : surface.all(SurfaceOp::Text)) {
        if (o.text == expected[0]) {
            EXPECT_DOUBLE_EQ(o.typeSize, 9);
        }
    }
    // The first block of a page begins with the student's name in triple type.
    const auto texts = surface.all(SurfaceOp::Text);
    EXPECT_EQ(texts.front().text.trimmed(), QStringLiteral("山田"));
    EXPECT_DOUBLE_EQ(texts.front().typeSize, 18);
}

// Only a faster round is a new best: of 50, 45 and 45 s the third point is blue, and the best
// of 45 s keeps the date of the round that first reached it.
TEST_F(ReportSheet, ARoundAsFastAsTheBestIsNoNewBest) {
    addRecords(state.installation.dataFolder,
               {roundRecord(daysBack(30), 1, 1, 50), roundRecord(daysBack(20), 1, 1, 45),
                roundRecord(daysBack(10), 1, 1, 45)});
    const ReportBlock b = block();
    const auto points = surface.all(SurfaceOp::Point);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].colour, kRed);
    EXPECT_EQ(points[1].colour, kRed);
    EXPECT_EQ(points[2].colour, kBlue);
    ASSERT_EQ(b.bests.size(), 2u);
    EXPECT_EQ(b.bests.back().timeText, QStringLiteral("45秒"));
    EXPECT_EQ(b.bests.back().date, QStringLiteral("2026/11/21"));
    EXPECT_NEAR(b.bests.back().x, xOf(2, 3), 1e-6);
    // The label under the last best carries that first date.
    EXPECT_EQ(textAt(xOf(2, 3) - 0.025 * U, yOf(45, 60) + 0.07 * V), QStringLiteral("11/21"));
}

// Of more than five new bests every third is labelled, up to the one two before the last; a
// label's date is shortened to month/day when its year is that of the best just before it.
TEST_F(ReportSheet, EveryThirdBestLabelledWithShortenedDates) {
    const QDate days[] = {{2024, 1, 10}, {2024, 3, 10}, {2024, 5, 10}, {2024, 7, 10},
                          {2025, 1, 10}, {2025, 2, 10}, {2025, 6, 10}, {2026, 1, 10}};
    std::vector<ResultRecord> records;
    for (int i = 0; i < 8; ++i)
        records.push_back(roundRecord(days[i], QTime(9, 0), 1, 1, 80 - 10 * i));
    writeRecords(state.installation.dataFolder, records);
    const ReportBlock b = block();
    ASSERT_EQ(b.bests.size(), 8u);
    const int yMax = 90;
    const auto label = [&](int i, double below) {
        return textAt(xOf(i + 1, 8) - 0.025 * U, yOf(80 - 10 * i, yMax) + below * V);
    };
    EXPECT_EQ(label(2, 0.01), QStringLiteral("60秒"));
    EXPECT_EQ(label(2, 0.03), QStringLiteral("05/10"));
    EXPECT_EQ(label(5, 0.01), QStringLiteral("30秒"));
    EXPECT_EQ(label(5, 0.03), QStringLiteral("02/10"));
    EXPECT_EQ(label(7, 0.04), QStringLiteral("10秒"));
    EXPECT_EQ(label(7, 0.07), QStringLiteral("2026/01/10"));
    EXPECT_EQ(label(3, 0.01).left(5), QStringLiteral("(noth"));
    EXPECT_EQ(label(4, 0.01).left(5), QStringLiteral("(noth"));
    EXPECT_EQ(label(6, 0.01).left(5), QStringLiteral("(noth"));
}

// The top of the time scale: the worst round rounded up to the next ten, at most 1000; a round
// beyond the scale is drawn above the graph's top.
TEST_F(ReportSheet, TimeScale) {
    struct Case {
        int worst;
        int yMax;
    };
    for (const Case c : {Case{123, 130}, Case{995, 1000}, Case{1500, 1000}, Case{120, 130}}) {
        SCOPED_TRACE(c.worst);
        writeRecords(state.installation.dataFolder, {roundRecord(daysBack(2), 1, 1, 100),
                                                     roundRecord(daysBack(1), 1, 1, c.worst)});
        surface.ops.clear();
        block();
        EXPECT_EQ(textAt(0.12 * U, 0.1 * V), QString::number(c.yMax) + u'秒');
        const auto points = surface.all(SurfaceOp::Point);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[1].y1, yOf(c.worst, c.yMax), 1e-6);
        if (c.worst > 1000) {
            EXPECT_LT(points[1].y1, 0.1 * V);
        }
    }
}

// A student without rounds at the level: an empty count, no average line, no points and no
// labels; the school-average line keeps its place.
TEST_F(ReportSheet, NoRounds) {
    addRecords(state.installation.dataFolder, {roundRecord(daysBack(1), 2, 1, 40)});
    const ReportBlock b = block();
    EXPECT_TRUE(surface.all(SurfaceOp::Point).empty());
    EXPECT_TRUE(b.bests.empty());
    EXPECT_EQ(b.tableLines[0], QStringLiteral("回数　　　　　　　   回"));
    EXPECT_EQ(b.tableLines[3], QStringLiteral("　　最高　　　　       /   40秒"));
    EXPECT_FALSE(b.tableLines.join(u'|').contains(QStringLiteral("平均　")));
    EXPECT_EQ(textAt(1.05 * U, 0.05 * V + 9 * 0.08 * V + 180),
              QStringLiteral("　　　　　　　　　　　　 (塾平均)"));
    EXPECT_EQ(textAt(0.12 * U, 0.79 * V).left(5), QStringLiteral("(noth"));
}

// A damaged record (one that check reports: a negative time, a time of day outside the day)
// counts nowhere: the block reads as if it were not there, whoever's record it is.
TEST_F(ReportSheet, DamagedRecordsCountNowhere) {
    const std::vector<ResultRecord> sound = {roundRecord(daysBack(3), 1, 1, 50),
                                             roundRecord(daysBack(2), 1, 1, 45),
                                             roundRecord(daysBack(2), 2, 1, 40)};
    writeRecords(state.installation.dataFolder, sound);
    const ReportBlock clean = block();
    ASSERT_EQ(clean.tableLines[3], QStringLiteral("　　最高　　　　   45秒 /   40秒"));
    const std::size_t cleanPoints = surface.all(SurfaceOp::Point).size();
    ASSERT_EQ(cleanPoints, 2u);

    ResultRecord badClock = roundRecord(daysBack(1), 1, 1, 10);
    badClock.recordClock = 1.5;
    const struct {
        const char* what;
        ResultRecord record;
    } cases[] = {
        {"the student's time -5", roundRecord(daysBack(1), 1, 1, -5)},
        {"another student's time -2147483648",
         roundRecord(daysBack(1), 2, 1, std::numeric_limits<std::int32_t>::min())},
        {"a time of day past the day's end", badClock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResultRecord> records = sound;
        records.insert(records.begin() + 1, c.record);
        writeRecords(state.installation.dataFolder, records);
        surface.ops.clear();
        const ReportBlock b = block();
        EXPECT_EQ(b.tableLines, clean.tableLines);
        EXPECT_EQ(surface.all(SurfaceOp::Point).size(), cleanPoints);
        ASSERT_EQ(b.bests.size(), 2u);
        EXPECT_EQ(b.bests.back().timeText, QStringLiteral("45秒"));
    }
}

// Rounds of 1800 s or more count in no mean; when they are all the student has, nothing is
// plotted (they have no place on the time axis) but the table is drawn.
TEST_F(ReportSheet, OnlyOverlongRounds) {
    addRecords(state.installation.dataFolder,
               {roundRecord(daysBack(2), 1, 1, 1800), roundRecord(daysBack(1), 1, 1, kNoTime)});
    const ReportBlock b = block();
    EXPECT_TRUE(surface.all(SurfaceOp::Point).empty());
    EXPECT_EQ(b.tableLines[0], QStringLiteral("回数　　　　　　　   回"));
    EXPECT_EQ(b.tableLines.size(), 9); // no average line
}

// The student's row is found by number: a name that is part of an earlier, better student's
// name, or longer than the name cell, still gets its own rank and points; a student hidden by
// the grade group gets none.
TEST_F(ReportSheet, StandingFindsTheStudentsOwnRow) {
    struct Case {
        int student;
        QString filter;
        QString timeRank, pointsRank;
        std::int64_t own, sum, count;
    };
    const Case cases[] = {
        {1, QStringLiteral("全学年"), QStringLiteral("  2"), QStringLiteral("  3"), 120, 620, 3},
        {3, QStringLiteral("全学年"), QStringLiteral("---"), QStringLiteral("  2"), 200, 620, 3},
        {3, QStringLiteral("小学生全体"), QString(), QString(), 0, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        report.reportStudent = c.student;
        reportStanding(report, 0, inputs(c.filter));
        reportStanding(report, 1, inputs(c.filter));
        EXPECT_EQ(report.reportTimeRank[1], c.timeRank);
        EXPECT_EQ(report.reportPointsRank[1], c.pointsRank);
        EXPECT_EQ(report.reportOwnPoints[1], c.own);
        EXPECT_EQ(report.reportPointsSum[1], c.sum);
        EXPECT_EQ(report.reportPointsCount[1], c.count);
    }
    // The report's rankings have a three-character rank and "---" for no result.
    reportStanding(report, 1, inputs());
    const LevelRanking& byTime = report.List4[1];
    EXPECT_EQ(rankingRowText(state.roster, byTime, byTime.size() - 1),
              QStringLiteral("---Ⅰ長谷川まり------ 　"));
}

// On the printer the table's lines are 0.06 V apart, the lines 30 dots wide and the header in
// triple type; on the screen 0.08 V, 5 and double.
TEST_F(ReportSheet, ScreenAndPrinterSpacing) {
    addRecords(state.installation.dataFolder, {roundRecord(daysBack(1), 1, 1, 40)});
    for (int printer : {0, 1}) {
        SCOPED_TRACE(printer);
        surface.ops.clear();
        report.reportToPrinter = printer;
        const ReportBlock b = block();
        const double s = (printer ? 0.06 : 0.08) * V;
        EXPECT_EQ(textAt(1.05 * U, 0.05 * V + s), b.tableLines[0]);
        EXPECT_EQ(textAt(1.05 * U, 0.05 * V + 8 * s), b.tableLines[7]);
        const auto points = surface.all(SurfaceOp::Point);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].lineWidth, printer ? 30 : 5);
        for (const SurfaceOp& o : surface.all(SurfaceOp::Text)) {
            if (o.text.startsWith(QStringLiteral("数読庵"))) {
                EXPECT_DOUBLE_EQ(o.typeSize, printer ? 18 : 12);
            }
        }
    }
}

// A block's figures are gathered without drawing anything: which rounds are plotted and which
// of them are new bests (a round only as fast as the best is none), the count and means that
// leave out rounds of 1800 s or more, the time scale, and the table lines with their places.
TEST_F(ReportSheet, GatheredFigures) {
    const std::vector<double> withAverage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9.5};
    const std::vector<double> noAverage = {1, 2, 3, 4, 6, 7, 8, 9, 9.5};
    struct Figures {
        int count;
        std::int64_t average, schoolAverage;
        std::int32_t yMax;
    };
    struct Case {
        const char* what;
        std::vector<std::int32_t> times; // the student's rounds at level 1, oldest first
        std::vector<bool> newBests;      // of the rounds plotted
        Figures figures;
        std::vector<double> places;
        int student = 1;
        QString filter = QStringLiteral("全学年");
    };
    const Case cases[] = {
        {"an equal time is no new best",
         {50, 45, 45, 48},
         {true, true, false, false},
         {4, 47, 46, 60},
         withAverage},
        {"an over-long round counts in no mean and is plotted above the scale",
         {50, 1800, 40},
         {true, false, true},
         {2, 45, 43, 60},
         withAverage},
        {"timed-out rounds alone are not plotted", {kNoTime}, {}, {0, 0, 0, 10}, noAverage},
        {"no rounds", {}, {}, {0, 0, 0, 10}, noAverage},
        {"a student the grade group hides is counted, not plotted",
         {50},
         {},
         {1, 50, 45, 60},
         withAverage,
         3,
         QStringLiteral("小学生全体")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResultRecord> records;
        for (std::size_t i = 0; i < c.times.size(); ++i)
            records.push_back(
                roundRecord(daysBack(20 - static_cast<int>(i)), c.student, 1, c.times[i]));
        records.push_back(roundRecord(daysBack(1), 2, 1, 40));
        writeRecords(state.installation.dataFolder, records);
        report.reportStudent = c.student;
        reportStanding(report, 0, inputs(c.filter));
        reportStanding(report, 1, inputs(c.filter));
        const ReportBlock b = gatherReportBlock(report, inputs(c.filter),
                                                reportRecords(inputs(c.filter)), kWidth, kHeight);

        EXPECT_TRUE(surface.ops.empty());
        std::vector<bool> newBests;
        for (const ReportBlock::Round& round : b.rounds)
            newBests.push_back(round.newBest);
        EXPECT_EQ(newBests, c.newBests);
        for (std::size_t i = 0; i < b.rounds.size(); ++i)
            EXPECT_NEAR(b.rounds[i].y, yOf(c.times[i], c.figures.yMax), 1e-6) << i;
        EXPECT_EQ(b.bests.size(), std::size_t(std::count(newBests.begin(), newBests.end(), true)));
        EXPECT_EQ(b.count, c.figures.count);
        EXPECT_EQ(b.average, c.figures.average);
        EXPECT_EQ(b.schoolBest, 40);
        EXPECT_EQ(b.schoolAverage, c.figures.schoolAverage);
        EXPECT_EQ(b.yMax, c.figures.yMax);
        EXPECT_EQ(b.tablePlaces, c.places);
        EXPECT_EQ(b.tableLines.size(), qsizetype(c.places.size()));
        EXPECT_EQ(b.newestDate, QStringLiteral("2026/12/10"));
    }
}

// A block lower on the page has no name, and no school, date or colour key either.
TEST_F(ReportSheet, OnlyTheFirstBlockOfAPageNamesTheStudent) {
    report.blockTop = 0.35 * kHeight;
    block();
    for (const SurfaceOp& o : surface.all(SurfaceOp::Text)) {
        EXPECT_NE(o.text.trimmed(), QStringLiteral("山田"));
        EXPECT_FALSE(o.text.contains(QStringLiteral("印刷"))) << o.text.toStdString();
        EXPECT_FALSE(o.text.contains(u'＝')) << o.text.toStdString();
    }
}

// Under the name of the first block of a page: the school's title with the date the sheet is
// made, and the key, each colour's words behind a bar of that colour, inside the header band,
// on the screen and on paper. A student without rounds still gets the key.
TEST_F(ReportSheet, SchoolDateAndColourKeyUnderTheName) {
    state.installation.siteTitle = QStringLiteral("さくら塾");
    for (int printer : {0, 1}) {
        SCOPED_TRACE(printer);
        surface.ops.clear();
        report.reportToPrinter = printer;
        report.blockTop = 0.05 * kHeight;
        const double T = report.blockTop;
        block();
        const auto texts = surface.all(SurfaceOp::Text);
        const auto find = [&](const QString& text) {
            return std::find_if(texts.begin(), texts.end(),
                                [&](const SurfaceOp& o) { return o.text == text; });
        };
        const auto title = find(QStringLiteral("さくら塾　2026/12/11 印刷"));
        const auto red = find(QStringLiteral("赤＝自己ベスト更新"));
        const auto blue = find(QStringLiteral("青＝その他の回"));
        ASSERT_NE(title, texts.end());
        ASSERT_NE(red, texts.end());
        ASSERT_NE(blue, texts.end());
        const auto name = find(QStringLiteral("山田") + QString(18, u' '));
        ASSERT_NE(name, texts.end());
        // Below the name, left, each line inside the band from T to T + 0.09 V.
        for (const auto& line : {*title, *red, *blue}) {
            EXPECT_GT(line.y1, name->y1);
            EXPECT_GE(line.y1, T);
            EXPECT_LE(line.y1 + 20 * line.typeSize, T + 0.09 * V);
            EXPECT_LT(line.x1, 0.7 * U);
        }
        EXPECT_GT(red->y1, title->y1);
        EXPECT_GT(blue->x1, red->x1 + 9 * 20 * red->typeSize);
        // The bars of the key's colours, left of their words; the student has no rounds here,
        // so no point is drawn.
        EXPECT_TRUE(surface.all(SurfaceOp::Point).empty());
        std::vector<SurfaceOp> bars;
        for (const SurfaceOp& o : surface.all(SurfaceOp::Line))
            if (o.hasColour && (o.colour == kRed || o.colour == kBlue))
                bars.push_back(o);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].colour, kRed);
        EXPECT_LT(bars[0].x2, red->x1);
        EXPECT_EQ(bars[1].colour, kBlue);
        EXPECT_LT(bars[1].x2, blue->x1);
        EXPECT_GT(bars[1].x1, red->x1);
    }
}

// A best's label that would be printed over a label already drawn is left out and its point
// stays: the first best's time just under the scale's top, and the every-third labels of many
// bests a few rounds apart (the 3rd is labelled, the 6th would cover its date, the 9th clears
// it again). The last best is always labelled.
TEST_F(ReportSheet, LabelsThatWouldOverlapAreLeftOut) {
    // Rounds of 59 and 50 s: the scale's top is 60 s, and 59 s lies 0.0117 V under it, less
    // than a line of the labels' 6-point type (120 twips, 0.041 V).
    writeRecords(state.installation.dataFolder,
                 {roundRecord(daysBack(2), 1, 1, 59), roundRecord(daysBack(1), 1, 1, 50)});
    block();
    EXPECT_EQ(textAt(0.12 * U, 0.1 * V), QStringLiteral("60秒"));
    // The first best's label, its time and its date, is left out; the last best's stays.
    EXPECT_EQ(textAt(0.12 * U, yOf(59, 60) - 0.01 * V).left(5), QStringLiteral("(noth"));
    EXPECT_EQ(textAt(xOf(1, 2) - 0.025 * U, 0.815 * V).left(5), QStringLiteral("(noth"));
    EXPECT_EQ(textAt(xOf(2, 2) - 0.025 * U, yOf(50, 60) + 0.04 * V), QStringLiteral("50秒"));
    EXPECT_EQ(surface.all(SurfaceOp::Point).size(), 2u);

    // Sixty bests of 100 down to 41 s a day apart: every third best is 0.035 U (202 twips)
    // from the one before, nearer than a month/day date is wide (300 twips).
    std::vector<ResultRecord> records;
    for (int i = 0; i < 60; ++i)
        records.push_back(roundRecord(daysBack(60 - i), 1, 1, 100 - i));
    writeRecords(state.installation.dataFolder, records);
    surface.ops.clear();
    const ReportBlock b = block();
    ASSERT_EQ(b.bests.size(), 60u);
    EXPECT_EQ(surface.all(SurfaceOp::Point).size(), 60u);
    const auto label = [&](int i, double below) {
        return textAt(xOf(i + 1, 60) - 0.025 * U, yOf(100 - i, 110) + below * V);
    };
    EXPECT_EQ(label(59, 0.04), QStringLiteral("41秒"));
    EXPECT_EQ(label(59, 0.07), QStringLiteral("12/10"));
    EXPECT_EQ(label(2, 0.01), QStringLiteral("98秒"));
    EXPECT_EQ(label(2, 0.03), QStringLiteral("10/14"));
    EXPECT_EQ(label(5, 0.01).left(5), QStringLiteral("(noth"));
    EXPECT_EQ(label(5, 0.03).left(5), QStringLiteral("(noth"));
    EXPECT_EQ(label(8, 0.01), QStringLiteral("92秒"));
    EXPECT_EQ(label(8, 0.03), QStringLiteral("10/20"));
}

} // namespace

namespace {

// Four levels: on paper three blocks on the first page and the fourth on a second page that
// again begins with the name, then the end of the document; on the screen the fourth block
// clears the picture and stands alone at the top.
TEST_F(ReportSheet, FourLevelsOnPaperAndOnTheScreen) {
    addRecords(state.installation.dataFolder, {roundRecord(daysBack(1), 1, 4, 40)});
    for (int print : {1, 0}) {
        SCOPED_TRACE(print);
        surface.ops.clear();
        const auto blocks = showReportSheets(report, inputs(), print, {1, 2, 3, 4});
        EXPECT_EQ(blocks.size(), 4u);
        std::vector<QString> sequence; // page breaks, clears and the names and headers drawn
        for (const SurfaceOp& o : surface.ops) {
            if (o.kind == SurfaceOp::NewPage)
                sequence.push_back(QStringLiteral("page"));
            else if (o.kind == SurfaceOp::Clear)
                sequence.push_back(QStringLiteral("clear"));
            else if (o.kind == SurfaceOp::EndDocument)
                sequence.push_back(QStringLiteral("end"));
            else if (o.kind == SurfaceOp::Text &&
                     (o.text.trimmed() == QStringLiteral("山田") || o.text.startsWith(u'数')))
                sequence.push_back(o.text.trimmed() + u'@' + QString::number(o.y1 / kHeight));
        }
        const QString top = QString::number(0.02 * V / kHeight);
        const auto header = [](double t) {
            return QStringLiteral("数読庵 ﾚﾍﾞﾙ") + u'@' + QString::number(t + 0.01 * V / kHeight);
        };
        std::vector<QString> expected;
        if (print == 0)
            expected.push_back(QStringLiteral("clear"));
        expected.push_back(QStringLiteral("山田@") + top);
        for (int l = 1; l <= 3; ++l) {
            expected.push_back(header(0.05 + 0.3 * (l - 1)));
            expected.back().insert(expected.back().indexOf(u'@'), QString::number(l));
        }
        expected.push_back(print ? QStringLiteral("page") : QStringLiteral("clear"));
        expected.push_back(QStringLiteral("山田@") + top);
        expected.push_back(header(0.05));
        expected.back().insert(expected.back().indexOf(u'@'), QStringLiteral("4"));
        if (print == 1)
            expected.push_back(QStringLiteral("end"));
        EXPECT_EQ(sequence, expected);
    }
    // The printer's settings come before anything is drawn.
    surface.ops.clear();
    showReportSheets(report, inputs(), 1, {1});
    ASSERT_GE(surface.ops.size(), 4u);
    EXPECT_EQ(surface.ops[1].kind, SurfaceOp::Paper);
    EXPECT_EQ(surface.ops[1].x1, kPaperA4);
    EXPECT_EQ(surface.ops[1].y1, kPortrait);
    EXPECT_EQ(surface.ops[3].text, QStringLiteral("IPAGothic"));
}

} // namespace

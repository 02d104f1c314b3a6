// The personal report sheet: the rankings and standing, the figures of a block gathered from the
// results file, the drawing of its header, graph, table and labels, and the sheet's pages.
#include "reports/reportsheet.h"

#include "reports/reporthelpers.h"
#include "reports/resultlists.h"
#include "results/resultsreader.h"
#include "text/dateserial.h"
#include "text/numparse.h"

#include <algorithm>
#include <cmath>

namespace {

std::size_t slot(int level) {
    return static_cast<std::size_t>(std::clamp(level, 0, kMaxLevel));
}

void doEvents(const ReportInputs& in) {
    if (in.doEvents)
        in.doEvents();
}

// A number as the table shows it: without leading zeros, and 0 as nothing at all.
QString digits(std::int64_t value) {
    return value == 0 ? QString() : QString::number(value);
}
QString digits(const QString& number) {
    return digits(leadingWholeNumber(number));
}

// Rounded to a whole number with halves away from zero.
std::int64_t roundedAway(double value) {
    return static_cast<std::int64_t>(std::round(value));
}

QString tail(const QString& blanks, const QString& text, int width) {
    return (blanks + text).right(width);
}

const QString kFive = QStringLiteral("     ");
const QString kSix = QStringLiteral("      ");

// The report's ranking: the menu's ranking with a three-character rank cell.
LevelRanking reportRanking(const ReportState& report, const ReportInputs& in) {
    RankingView view;
    view.displayMode = report.reportListKind;
    view.pointsRankKind = in.pointsRankKind;
    view.filterText = in.filterText;
    view.currentStudent = in.state.student.studentNumber;
    view.rankWidth = 3;
    return levelRanking(in.state, report.reportLevel, view);
}

// The row of the report's student: found by number, so that a name that is part of another,
// or longer than the name cell, still finds its own row. A student the grade group hides has
// none (-1).
int rowOfStudent(const ReportState& report, int kind) {
    const auto& rows = report.List4[static_cast<std::size_t>(kind)].rows;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const RankedStudent& r) {
        return r.student == report.reportStudent;
    });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// The points a points row shows: its five-character points cell read back.
std::int64_t shownPoints(const RankedStudent& row) {
    return leadingWholeNumber(pointsCell(row));
}

} // namespace

void rankForReport(ReportState& report, const ReportInputs& in) {
    if (report.reportListKind == 0)
        report.reportListKind = 1;
    const auto kind = static_cast<std::size_t>(report.reportListKind == 2 ? 2 : 1);
    report.List4[kind] = reportRanking(report, in);
}

void reportStanding(ReportState& report, int which, const ReportInputs& in) {
    const std::size_t lv = slot(report.reportLevel);
    if (which == 1) {
        report.reportListKind = 1;
        rankForReport(report, in);
        doEvents(in);
        const int row = rowOfStudent(report, 1);
        report.reportTimeRank[lv] = row < 0 ? QString() : rankCell(report.List4[1], row);
        return;
    }
    report.reportPointsCount[lv] = 0;
    report.reportPointsSum[lv] = 0;
    report.reportListKind = 2;
    rankForReport(report, in);
    doEvents(in);
    const LevelRanking& ranking = report.List4[2];
    for (const RankedStudent& r : ranking.rows) {
        const std::int64_t p = shownPoints(r);
        if (p > 0) {
            report.reportPointsCount[lv] += 1;
            report.reportPointsSum[lv] += p;
        }
    }
    const int row = rowOfStudent(report, 2);
    report.reportPointsRank[lv] = row < 0 ? QString() : rankCell(ranking, row);
    report.reportOwnPoints[lv] =
        row < 0 ? 0 : shownPoints(ranking.rows[static_cast<std::size_t>(row)]);
}

// A damaged record (a negative time, a date or time of day that no round writes) counts in
// neither pass of a block, as in every other list: it would show as the student's or school's
// best.
std::vector<ResultRecord> reportRecords(const ReportInputs& in) {
    const AppState& state = in.state;
    RecordTail window = readResults(state.installation.dataFolder, kReportRecords, in.messages);
    const double nowSerial = toDateSerial(in.now);
    std::erase_if(window.records, [&](const ResultRecord& r) {
        return !(r.level <= state.program.levelCount &&
                 insideWindow(r.recordDate, nowSerial, kReportDays) && recordDamage(r).isEmpty());
    });
    return std::move(window.records);
}

namespace {

// The first pass: the student's rounds below the time limit at the level, their sum and the
// worst of them, which sets the time scale.
struct StudentTimes {
    int n = 0;
    std::int64_t sum = 0;
    std::int32_t worst = 0;
};

StudentTimes studentTimes(const std::vector<ResultRecord>& records, int student, int level) {
    StudentTimes t;
    for (const ResultRecord& r : records) {
        if (r.Bangou != student || r.level != level || r.time >= kReportTimeLimit)
            continue;
        t.n += 1;
        t.sum += r.time;
        t.worst = std::max(t.worst, r.time);
    }
    return t;
}

// The school's rounds at the level: those below the time limit make the mean, any makes the
// best.
struct SchoolTimes {
    std::int64_t sum = 0;
    std::int64_t count = 0;
    std::int32_t best = kNoTime;
};

// The second pass: the school's figures and, when `plotted`, the student's rounds placed on the
// graph, a round lower than every best before it (a faster time) being a new best.
SchoolTimes plotRounds(ReportBlock& block, const std::vector<ResultRecord>& records, int student,
                       int level, int n, bool plotted) {
    SchoolTimes school;
    int r = 0;
    for (const ResultRecord& rec : records) {
        if (rec.level != level)
            continue;
        if (rec.time < kReportTimeLimit) {
            school.sum += rec.time;
            school.count += 1;
        }
        school.best = std::min(school.best, rec.time);
        if (rec.Bangou != student)
            continue;
        if (rec.time < kReportTimeLimit)
            r += 1;
        if (!plotted)
            continue;
        const double x = block.U * (0.2 + 0.7 * r / n);
        const double y = block.V * (0.8 - 0.7 * rec.time / block.yMax);
        block.lastX = x;
        const double lastBestY = block.bests.empty() ? -99999.0 : block.bests.back().y;
        const bool newBest = y > lastBestY;
        if (newBest)
            block.bests.push_back(
                {y, x, QString::number(rec.time) + u'秒', dateText(rec.recordDate)});
        block.rounds.push_back({x, y, newBest});
    }
    return school;
}

// The table's lines from the block's figures, each with its place in line spacings (the
// average lines keep their places when they are left out).
void fillTable(ReportBlock& block) {
    const auto line = [&](double place, const QString& text) {
        block.tableLines.append(text);
        block.tablePlaces.push_back(place);
    };
    const QString best = block.bests.empty() ? QString() : block.bests.back().timeText;
    line(1, QStringLiteral("回数　　　　　　　") + tail(kSix, digits(block.count), 3) + u'回');
    line(2, QStringLiteral("タイム  　　 　    本人 / 塾全体"));
    line(3, QStringLiteral("　　順位　　　　") + tail(kFive, digits(block.timeRank), 5) + u'位');
    line(4, QStringLiteral("　　最高　　　　") + tail(kSix, best, 6) + QStringLiteral(" /") +
                tail(kSix, digits(block.schoolBest), 5) + u'秒');
    if (block.count != 0)
        line(5, QStringLiteral("　　平均　　　　") + tail(kSix, digits(block.average), 5) + u'秒' +
                    QStringLiteral(" /") + tail(kSix, digits(block.schoolAverage), 5) + u'秒');
    line(6, QStringLiteral("ポイント  　　　"));
    line(7, QStringLiteral("　　順位　　　　") + tail(kSix, digits(block.pointsRank), 5) + u'位');
    line(8, QStringLiteral("　　獲得ポイント") + tail(kSix, digits(block.ownPoints), 5) + u'点');
    if (block.schoolPoints)
        line(9, QStringLiteral("　　　　　　　　　　　　/") +
                    tail(kSix, digits(*block.schoolPoints), 5) + u'点');
    line(9.5, QStringLiteral("　　　　　　　　　　　　 (塾平均)"));
}

// The height of a line of type in surface units: the type's size (the canvas sets the em to
// the size in points).
double emOf(double typeSize) {
    return 20 * typeSize;
}

// How wide a text prints in the report's fixed-pitch face: a full-width character one em, a
// half-width one (Latin, digits, half-width kana) half an em.
double textWidth(const QString& text, double typeSize) {
    double columns = 0;
    for (const QChar c : text)
        columns +=
            (c.unicode() < 0x2000 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 0.5 : 1.0;
    return columns * emOf(typeSize);
}

// Under the student's name, in the header band left of the heading: the school's title with the
// date the sheet was made, and the key to the colours of the points, each behind a bar of its
// colour. Two lines must fit in the band (0.09 V), so the type is at most 0.04 V high. They begin
// under the given name, not under the family name: text readers (pdftotext, a screen reader)
// would otherwise read them between the two.
void drawSheetKey(Canvas& out, const ReportState& report, const ReportBlock& b) {
    const double T = report.blockTop;
    const double type = std::min(report.reportFontSize, 0.04 * b.V / emOf(1));
    const double em = emOf(type);
    const double restoreType = out.typeSize();
    out.setTypeSize(type);
    const QString name = trimBlanks(b.studentName);
    const qsizetype givenName =
        std::max(name.lastIndexOf(u' '), name.lastIndexOf(QChar(0x3000))) + 1;
    const double givenX = 0.01 * b.U + textWidth(name.left(givenName), 3 * report.reportFontSize);
    // The key's longer line is 19 em wide and stays left of the heading at 0.7 U.
    const double x = std::max(0.01 * b.U, std::min(givenX, 0.7 * b.U - 20 * em));
    out.setPosition(x, T + 0.005 * b.V);
    out.printText((b.schoolTitle.isEmpty() ? QString() : b.schoolTitle + u'　') + b.printedDate +
                  QStringLiteral(" 印刷"));
    const double keyY = T + 0.045 * b.V;
    const QString red = QStringLiteral("赤＝自己ベスト更新");
    const QString blue = QStringLiteral("青＝その他の回");
    // Each colour as a short bar of the points' line width, left of its words.
    out.line(x + 0.2 * em, keyY + 0.5 * em, x + 0.6 * em, keyY + 0.5 * em, kRed);
    out.setPosition(x + em, keyY);
    out.printText(red);
    const double blueX = x + 2 * em + textWidth(red, type);
    out.line(blueX + 0.2 * em, keyY + 0.5 * em, blueX + 0.6 * em, keyY + 0.5 * em, kBlue);
    out.setPosition(blueX + em, keyY);
    out.printText(blue);
    out.setTypeSize(restoreType);
}

// The first block of a page carries the student's name and under it the school, the date and
// the colour key; every block has the header band with the program and the level above its
// graph, and leaves the block's line width and type set.
void drawBlockHeader(Canvas& out, const ReportState& report, const ReportBlock& b) {
    const double T = report.blockTop;
    const bool printer = report.reportToPrinter != 0;
    const bool firstOfPage = T < 0.08 * out.height();
    if (firstOfPage) {
        out.setTypeSize(3 * report.reportFontSize);
        out.setPosition(0.01 * b.U, 0.02 * b.V);
        out.printText(b.studentName);
    }
    const int lineWidth = printer ? 30 : 5;
    const double typeSize = printer ? 6 : report.reportFontSize;
    out.setLineWidth(lineWidth);
    out.setTypeSize(typeSize);
    out.setLineWidth(2);
    out.line(0, T, out.width(), T, kNearBlack);
    out.line(0, T + 0.09 * b.V, out.width(), T + 0.09 * b.V, kNearBlack);
    out.setLineWidth(lineWidth);
    if (firstOfPage)
        drawSheetKey(out, report, b);
    out.setTypeSize((printer ? 3 : 2) * report.reportFontSize);
    out.setPosition(0.7 * b.U, T + 0.01 * b.V);
    out.printText(b.heading);
    out.setTypeSize(typeSize);
}

// The axes and the student's rounds as dots of the block's line width.
void drawBlockGraph(Canvas& out, const ReportState& report, const ReportBlock& b) {
    const double T = report.blockTop;
    out.line(0.2 * b.U, T + 0.8 * b.V, 0.9 * b.U, T + 0.8 * b.V, kNearBlack);
    out.line(0.2 * b.U, T + 0.8 * b.V, 0.2 * b.U, T + 0.1 * b.V);
    for (const ReportBlock::Round& round : b.rounds)
        out.point(round.x, T + round.y, round.newBest ? kRed : kBlue);
}

// The table beside the graph in one and a half times the block's type, its lines closer
// together on paper than on the screen.
void drawBlockTable(Canvas& out, const ReportState& report, const ReportBlock& b) {
    const double T = report.blockTop;
    const double tableType = 1.5 * out.typeSize();
    const double restoreType = out.typeSize();
    out.setTypeSize(tableType);
    const double s = (report.reportToPrinter != 0 ? 0.06 : 0.08) * b.V;
    // A line half a spacing below the one before it ("(塾平均)" under the school's points)
    // would run into it: it moves down by the least that clears that line's type. Lines a whole
    // spacing apart keep their places.
    double lastY = 0;
    double lastPlace = 0;
    for (qsizetype i = 0; i < b.tableLines.size(); ++i) {
        const double place = b.tablePlaces[static_cast<std::size_t>(i)];
        double y = T + 0.05 * b.V + place * s;
        if (i > 0 && place - lastPlace < 1)
            y = std::max(y, lastY + emOf(tableType));
        out.setPosition(1.05 * b.U, y);
        out.printText(b.tableLines[i]);
        lastY = y;
        lastPlace = place;
    }
    out.setTypeSize(restoreType);
}

// The new bests joined by black lines, the time scale, and the labels (time and date) of the
// last best, of the first, and of every third from the third up to the one two before the last.
// The last best's label is always drawn; any other best's label that would be printed over a
// label already drawn (the first best's time over the scale's top, the labels of many bests
// close together) is left out, and its point stays.
void drawBlockLabels(Canvas& out, const ReportState& report, const ReportBlock& b) {
    const double T = report.blockTop;
    const double U = b.U;
    const double V = b.V;
    const double type = out.typeSize();
    struct Text {
        double x, y;
        QString text;
    };
    struct Box {
        double left, top, right, bottom;
        QString text;
    };
    std::vector<Box> drawn;
    const auto boxOf = [&](const Text& t) {
        return Box{t.x, t.y, t.x + textWidth(t.text, type), t.y + emOf(type), t.text};
    };
    const auto print = [&](const Text& t) {
        const Box box = boxOf(t);
        // The same text at the same place (the only best's date, which is the newest date) is
        // there already.
        for (const Box& d : drawn)
            if (d.text == box.text && d.left == box.left && d.top == box.top)
                return;
        out.setPosition(t.x, t.y);
        out.printText(t.text);
        drawn.push_back(box);
    };
    const auto covers = [&](const Box& box, const Box& d) {
        if (d.text == box.text && d.left == box.left && d.top == box.top)
            return false;
        return box.left < d.right && d.left < box.right && box.top < d.bottom && d.top < box.bottom;
    };
    // A best's time and date go together, or not at all.
    const auto printLabel = [&](const Text& time, const Text& date) {
        for (const Text& t : {time, date})
            for (const Box& d : drawn)
                if (covers(boxOf(t), d))
                    return;
        print(time);
        print(date);
    };
    print({b.lastX - 0.025 * U, T + 0.815 * V, b.newestDate});
    out.setLineWidth(3);
    for (std::size_t i = 1; i < b.bests.size(); ++i)
        out.line(b.bests[i - 1].x, T + b.bests[i - 1].y, b.bests[i].x, T + b.bests[i].y, kBlack);
    print({0.12 * U, T + 0.79 * V, QStringLiteral("0秒")});
    print({0.12 * U, T + 0.1 * V, QString::number(b.yMax) + u'秒'});
    // A labelled date shows only month/day when its year is the one of the best before it.
    const auto labelDate = [&](std::size_t i) {
        const QString& date = b.bests[i].date;
        return date.left(5) == b.bests[i - 1].date.left(5) ? date.right(5) : date;
    };
    const std::size_t count = b.bests.size();
    // The last best, the student's present best, is always labelled, before the others that
    // give way to it.
    if (count >= 2) {
        const ReportBlock::Best& last = b.bests.back();
        const double x = last.x - 0.025 * U;
        print({x, T + last.y + 0.04 * V, last.timeText});
        print({x, T + last.y + 0.07 * V, labelDate(count - 1)});
    }
    const ReportBlock::Best& first = b.bests.front();
    printLabel({0.12 * U, T + first.y - 0.01 * V, first.timeText},
               {first.x - 0.025 * U, T + 0.815 * V, first.date});
    if (count > 5)
        for (std::size_t i = 2; i + 2 < count; i += 3) { // the 3rd, 6th, ... (0-based 2, 5, ...)
            const ReportBlock::Best& best = b.bests[i];
            const double x = best.x - 0.025 * U;
            printLabel({x, T + best.y + 0.01 * V, best.timeText},
                       {x, T + best.y + 0.03 * V, labelDate(i)});
        }
}

} // namespace

ReportBlock gatherReportBlock(const ReportState& report, const ReportInputs& in,
                              const std::vector<ResultRecord>& records, double width,
                              double height) {
    const AppState& state = in.state;
    const int level = report.reportLevel;
    const std::size_t lv = slot(level);
    const int student = report.reportStudent;

    ReportBlock block;
    block.U = width / 2;
    block.V = height / 3;
    block.studentName = state.roster.studentNames[static_cast<std::size_t>(student)];
    block.schoolTitle = state.installation.siteTitle;
    block.printedDate = in.now.toString(QStringLiteral("yyyy/MM/dd"));
    block.heading = state.program.programName + u' ' + state.program.levelNames[lv];
    const StudentTimes own = studentTimes(records, student, level);
    block.yMax = std::min(10 * (own.worst / 10 + 1), 1000);
    // Rounds of a student whose every round here timed out have no place on the time axis
    // (n = 0) and are not drawn; nor are those of a student the grade group hides.
    const bool plotted =
        own.n > 0 && reportGradeFilter(in.filterText, reportGradeNumber(state.roster, student));
    const SchoolTimes school = plotRounds(block, records, student, level, own.n, plotted);
    if (!records.empty())
        block.newestDate = dateText(records.back().recordDate);

    block.count = own.n;
    block.schoolBest = school.best;
    if (own.n != 0) {
        block.average = own.sum / own.n;
        block.schoolAverage =
            roundedAway(static_cast<double>(school.sum) / static_cast<double>(school.count));
    }
    block.timeRank = report.reportTimeRank[lv];
    block.pointsRank = report.reportPointsRank[lv];
    block.ownPoints = report.reportOwnPoints[lv];
    if (report.reportPointsCount[lv] != 0)
        block.schoolPoints = roundedAway(static_cast<double>(report.reportPointsSum[lv]) /
                                         static_cast<double>(report.reportPointsCount[lv]));
    fillTable(block);
    return block;
}

ReportBlock drawReportBlock(ReportState& report, const ReportInputs& in,
                            const std::vector<ResultRecord>& records) {
    Canvas& out = *report.reportSurface;
    const ReportBlock block = gatherReportBlock(report, in, records, out.width(), out.height());
    drawBlockHeader(out, report, block);
    // The panel shows from the first block on, while the others are still drawn.
    if (in.showPanel)
        in.showPanel();
    doEvents(in);
    drawBlockGraph(out, report, block);
    drawBlockTable(out, report, block);
    if (!block.bests.empty()) {
        drawBlockLabels(out, report, block);
        doEvents(in);
    }
    return block;
}

std::vector<ReportBlock> showReportSheets(ReportState& report, const ReportInputs& in, int print,
                                          const std::vector<int>& chosenItems,
                                          SheetRecords* sharedRecords) {
    report.reportToPrinter = print != 0 ? 1 : 0;
    if (print != 0)
        report.reportSurface = &report.reportJob->canvas();
    Canvas& out = *report.reportSurface;
    // The printer's paper and type are set before anything is drawn; the picture starts empty.
    if (print != 0) {
        out.setLineWidth(30);
        report.reportJob->setPaper(kPaperA4, kPortrait);
        out.setTypeSize(6);
        out.setTypeFace(kReportTypeFace);
    } else {
        out.setLineWidth(5);
        out.setTypeSize(report.reportFontSize);
        out.clear();
    }
    // Three blocks a page, at 0.05 H, 0.35 H and 0.65 H.
    const double H = out.height();
    std::vector<ReportBlock> blocks;
    // Read when the first block is gathered: a sheet without blocks reads nothing.
    SheetRecords ownRecords;
    SheetRecords& records = sharedRecords ? *sharedRecords : ownRecords;
    report.blockTop = 0.05 * H - 0.3 * H;
    for (const int item : chosenItems) {
        report.blockTop += 0.3 * H;
        if (report.blockTop > 0.9 * H) {
            if (print != 0)
                report.reportJob->newPage();
            else
                out.clear();
            report.blockTop = 0.05 * H;
        }
        report.reportLevel = item;
        reportStanding(report, 0, in);
        reportStanding(report, 1, in);
        if (report.reportLevel > in.state.program.levelCount)
            break;
        if (!records)
            records = reportRecords(in);
        blocks.push_back(drawReportBlock(report, in, *records));
    }
    if (print != 0)
        report.reportJob->endDocument();
    return blocks;
}

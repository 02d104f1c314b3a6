// The personal report sheet's rankings, standing and block.
#include "reports/reportsheet.h"

#include "reports/rankings.h"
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

// The ranking rows of the report: the menu's ranking with a three-character rank cell.
RankingRows reportRanking(const ReportState& report, const ReportInputs& in) {
    RankingView view;
    view.displayMode = report.reportListKind;
    view.pointsRankKind = in.pointsRankKind;
    view.filterText = in.filterText;
    view.currentStudent = in.state.student.studentNumber;
    view.rankWidth = 3;
    return levelRankingRows(in.state, report.reportLevel, view);
}

// The row of the report's student: found by number, so that a name that is part of another,
// or longer than the name cell, still finds its own row. A student the grade group hides has
// none (-1).
int rowOfStudent(const ReportState& report, int kind) {
    const auto& students = report.List4Students[static_cast<std::size_t>(kind)];
    const auto found = std::find(students.begin(), students.end(), report.reportStudent);
    return found == students.end() ? -1 : static_cast<int>(found - students.begin());
}

} // namespace

void rankForReport(ReportState& report, const ReportInputs& in) {
    if (report.reportListKind == 0)
        report.reportListKind = 1;
    const auto kind = static_cast<std::size_t>(report.reportListKind == 2 ? 2 : 1);
    RankingRows ranking = reportRanking(report, in);
    report.List4[kind] = std::move(ranking.rows);
    report.List4Students[kind] = std::move(ranking.students);
}

void reportStanding(ReportState& report, int which, const ReportInputs& in) {
    const std::size_t lv = slot(report.reportLevel);
    if (which == 1) {
        report.reportListKind = 1;
        rankForReport(report, in);
        doEvents(in);
        const int row = rowOfStudent(report, 1);
        report.reportTimeRank[lv] = row < 0 ? QString() : report.List4[1][row].left(3);
        return;
    }
    report.reportPointsCount[lv] = 0;
    report.reportPointsSum[lv] = 0;
    report.reportListKind = 2;
    rankForReport(report, in);
    doEvents(in);
    for (const QString& row : report.List4[2]) {
        const std::int64_t p = leadingWholeNumber(row.right(5));
        if (p > 0) {
            report.reportPointsCount[lv] += 1;
            report.reportPointsSum[lv] += p;
        }
    }
    const int row = rowOfStudent(report, 2);
    report.reportPointsRank[lv] = row < 0 ? QString() : report.List4[2][row].left(3);
    report.reportOwnPoints[lv] = row < 0 ? 0 : leadingWholeNumber(report.List4[2][row].right(5));
}

ReportBlock drawReportBlock(ReportState& report, const ReportInputs& in) {
    Canvas& out = *report.reportSurface;
    const AppState& state = in.state;
    const int level = report.reportLevel;
    const std::size_t lv = slot(level);
    const int student = report.reportStudent;
    const bool printer = report.reportToPrinter != 0;
    const double T = report.blockTop;

    // 1. The newest records of the last ten years.
    const double U = out.width() / 2;
    const double V = out.height() / 3;
    const RecordTail window =
        readResults(state.installation.dataFolder, kReportRecords, in.messages);
    const double nowSerial = toDateSerial(in.now);
    // A damaged record (a negative time, a date or time of day that no round writes) counts in
    // neither pass, as in every other list: it would show as the student's or school's best.
    const auto inWindow = [&](const ResultRecord& r) {
        return r.level <= state.program.levelCount &&
               insideWindow(r.recordDate, nowSerial, kReportDays) && recordDamage(r).isEmpty();
    };

    // 2. The first block of a page carries the student's name.
    if (T < 0.08 * out.height()) {
        out.setTypeSize(3 * report.reportFontSize);
        out.setPosition(0.01 * U, 0.02 * V);
        out.printText(state.roster.studentNames[static_cast<std::size_t>(student)]);
    }
    // 3.
    const int lineWidth = printer ? 30 : 5;
    const double typeSize = printer ? 6 : report.reportFontSize;
    out.setLineWidth(lineWidth);
    out.setTypeSize(typeSize);
    // 4. The header band.
    out.setLineWidth(2);
    out.line(0, T, out.width(), T, kNearBlack);
    out.line(0, T + 0.09 * V, out.width(), T + 0.09 * V, kNearBlack);
    out.setLineWidth(lineWidth);
    out.setTypeSize((printer ? 3 : 2) * report.reportFontSize);
    out.setPosition(0.7 * U, T + 0.01 * V);
    out.printText(state.program.programName + u' ' + state.program.levelNames[lv]);
    out.setTypeSize(typeSize);

    // 5. First pass: the student's count, sum and worst time.
    int n = 0;
    std::int64_t sum = 0;
    std::int32_t worst = 0;
    for (const ResultRecord& r : window.records) {
        if (!inWindow(r) || r.Bangou != student || r.level != level || r.time >= kReportTimeLimit)
            continue;
        n += 1;
        sum += r.time;
        worst = std::max(worst, r.time);
    }
    // 6.
    if (in.showPanel)
        in.showPanel();
    doEvents(in);
    // 7. The axes.
    out.line(0.2 * U, T + 0.8 * V, 0.9 * U, T + 0.8 * V, kNearBlack);
    out.line(0.2 * U, T + 0.8 * V, 0.2 * U, T + 0.1 * V);
    // 8.
    const std::int32_t yMax = std::min(10 * (worst / 10 + 1), 1000);

    // 9. Second pass: the school's figures and the student's rounds.
    ReportBlock block;
    std::int64_t schoolSum = 0;
    std::int64_t schoolCount = 0;
    std::int32_t schoolBest = kNoTime;
    int r = 0;
    double lastX = 0;
    double lastRecordDate = 0;
    const bool plotted =
        n > 0 && reportGradeFilter(in.filterText, reportGradeNumber(state.roster, student));
    for (const ResultRecord& rec : window.records) {
        if (!inWindow(rec))
            continue;
        lastRecordDate = rec.recordDate;
        if (rec.level != level)
            continue;
        if (rec.time < kReportTimeLimit) {
            schoolSum += rec.time;
            schoolCount += 1;
        }
        schoolBest = std::min(schoolBest, rec.time);
        if (rec.Bangou != student)
            continue;
        if (rec.time < kReportTimeLimit)
            r += 1;
        // Rounds of a student whose every round here timed out have no place on the time axis
        // (n = 0) and are not drawn.
        if (!plotted)
            continue;
        const double x = U * (0.2 + 0.7 * r / n);
        const double y = V * (0.8 - 0.7 * rec.time / yMax);
        lastX = x;
        const double lastBestY = block.bests.empty() ? -99999.0 : block.bests.back().y;
        if (y > lastBestY) {
            block.bests.push_back(
                {y, x, QString::number(rec.time) + u'秒', dateText(rec.recordDate)});
            out.point(x, T + y, kRed);
        } else {
            out.point(x, T + y, kBlue);
        }
    }

    // 10. The table beside the graph.
    const double tableType = 1.5 * out.typeSize();
    const double restoreType = out.typeSize();
    out.setTypeSize(tableType);
    const double s = (printer ? 0.06 : 0.08) * V;
    const auto tableLine = [&](double place, const QString& text) {
        out.setPosition(1.05 * U, T + 0.05 * V + place * s);
        out.printText(text);
        block.tableLines.append(text);
    };
    const QString best = block.bests.empty() ? QString() : block.bests.back().timeText;
    tableLine(1, QStringLiteral("回数　　　　　　　") + tail(kSix, digits(n), 3) + u'回');
    tableLine(2, QStringLiteral("タイム  　　 　    本人 / 塾全体"));
    tableLine(3, QStringLiteral("　　順位　　　　") +
                     tail(kFive, digits(report.reportTimeRank[lv]), 5) + u'位');
    tableLine(4, QStringLiteral("　　最高　　　　") + tail(kSix, best, 6) + QStringLiteral(" /") +
                     tail(kSix, digits(schoolBest), 5) + u'秒');
    if (n != 0)
        tableLine(5, QStringLiteral("　　平均　　　　") + tail(kSix, digits(sum / n), 5) + u'秒' +
                         QStringLiteral(" /") +
                         tail(kSix,
                              digits(roundedAway(static_cast<double>(schoolSum) /
                                                 static_cast<double>(schoolCount))),
                              5) +
                         u'秒');
    tableLine(6, QStringLiteral("ポイント  　　　"));
    tableLine(7, QStringLiteral("　　順位　　　　") +
                     tail(kSix, digits(report.reportPointsRank[lv]), 5) + u'位');
    tableLine(8, QStringLiteral("　　獲得ポイント") +
                     tail(kSix, digits(report.reportOwnPoints[lv]), 5) + u'点');
    if (report.reportPointsCount[lv] != 0)
        tableLine(9,
                  QStringLiteral("　　　　　　　　　　　　/") +
                      tail(kSix,
                           digits(roundedAway(static_cast<double>(report.reportPointsSum[lv]) /
                                              static_cast<double>(report.reportPointsCount[lv]))),
                           5) +
                      u'点');
    tableLine(9.5, QStringLiteral("　　　　　　　　　　　　 (塾平均)"));
    out.setTypeSize(restoreType);

    // 11. The labels of the new bests.
    if (block.bests.empty())
        return block;
    const auto print = [&](double x, double y, const QString& text) {
        out.setPosition(x, y);
        out.printText(text);
    };
    print(lastX - 0.025 * U, T + 0.815 * V, dateText(lastRecordDate));
    out.setLineWidth(3);
    for (std::size_t i = 1; i < block.bests.size(); ++i)
        out.line(block.bests[i - 1].x, T + block.bests[i - 1].y, block.bests[i].x,
                 T + block.bests[i].y, kBlack);
    print(0.12 * U, T + 0.79 * V, QStringLiteral("0秒"));
    print(0.12 * U, T + 0.1 * V, QString::number(yMax) + u'秒');
    // A labelled date shows only month/day when its year is the one of the best before it.
    const auto labelDate = [&](std::size_t i) {
        const QString& date = block.bests[i].date;
        return date.left(5) == block.bests[i - 1].date.left(5) ? date.right(5) : date;
    };
    const ReportBlock::Best& first = block.bests.front();
    print(0.12 * U, T + first.y - 0.01 * V, first.timeText);
    print(first.x - 0.025 * U, T + 0.815 * V, first.date);
    const std::size_t count = block.bests.size();
    if (count > 5)
        for (std::size_t i = 2; i + 2 < count; i += 3) { // the 3rd, 6th, ... (0-based 2, 5, ...)
            const ReportBlock::Best& b = block.bests[i];
            print(b.x - 0.025 * U, T + b.y + 0.01 * V, b.timeText);
            print(b.x - 0.025 * U, T + b.y + 0.03 * V, labelDate(i));
        }
    if (count >= 2) {
        const ReportBlock::Best& b = block.bests.back();
        print(b.x - 0.025 * U, T + b.y + 0.04 * V, b.timeText);
        print(b.x - 0.025 * U, T + b.y + 0.07 * V, labelDate(count - 1));
    }
    doEvents(in);
    return block;
}

std::vector<ReportBlock> showReportSheets(ReportState& report, const ReportInputs& in, int print,
                                          const std::vector<int>& chosenItems) {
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
        blocks.push_back(drawReportBlock(report, in));
    }
    if (print != 0)
        report.reportJob->endDocument();
    return blocks;
}

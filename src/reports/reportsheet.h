// The personal report sheet: one block per student and level with the header band, the graph of
// the student's times with the new bests marked and labelled, and the table that sets the
// student's count, rank, best, average and points beside the school's figures.
#pragma once
#include "platform/services.h"
#include "printing/surface.h"
#include "reports/rankings.h"
#include "state/appstate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

constexpr std::int64_t kReportRecords = 20000;  // a block reads the newest 20,000 records
constexpr int kReportDays = 3650;               // of the last ten years
constexpr std::int32_t kReportTimeLimit = 1800; // rounds this long count in no mean

// The report state the panel keeps between its commands.
struct ReportState {
    // Where blocks are drawn: the picture box's canvas, or the print job's canvas while a sheet
    // is printed.
    Canvas* reportSurface = nullptr;
    // The print job a printed sheet goes into.
    PrintJob* reportJob = nullptr;
    int reportToPrinter = 0; // 0 the picture box, 1 the printer
    double blockTop = 0;
    double reportFontSize = 6;
    int reportStudent = 0;
    int reportLevel = 1;
    int reportListKind = 1; // 1 time ranking, 2 points ranking
    std::array<QString, kLevelSlots> reportTimeRank{};
    std::array<QString, kLevelSlots> reportPointsRank{};
    std::array<std::int64_t, kLevelSlots> reportOwnPoints{};
    std::array<std::int64_t, kLevelSlots> reportPointsSum{};
    std::array<std::int64_t, kLevelSlots> reportPointsCount{};
    // The last report rankings: [1] by time, [2] by points.
    std::array<LevelRanking, 3> List4{};
};

// What the report reads from the level menu and the program.
struct ReportInputs {
    const AppState& state;
    QString filterText;     // the grade group of the menu's lists
    int pointsRankKind = 1; // the menu's points order: 1 so far, 2 today
    QDateTime now;
    UserMessages& messages;
    std::function<void()> doEvents = {};  // lets pending window events run
    std::function<void()> showPanel = {}; // brings the report panel to the front
};

// The figures of one block, gathered from the results file and the standing before anything is
// drawn: what shows above the graph, the student's rounds on it with the new bests, and the
// table beside it. Places are in surface units, U being half the surface's width and V a third
// of its height; vertical places are offsets below the block's top.
struct ReportBlock {
    struct Best {
        double y = 0; // vertical offset below the block's top
        double x = 0;
        QString timeText; // "45秒"
        QString date;     // yyyy/mm/dd
    };
    // A round of the student on the graph: red when it is a new best, blue otherwise.
    struct Round {
        double x = 0;
        double y = 0;
        bool newBest = false;
    };

    double U = 0;
    double V = 0;
    QString studentName;   // above the first block of a page
    QString schoolTitle;   // under the name, with the date the sheet is made
    QString printedDate;   // yyyy/mm/dd
    QString heading;       // the program and the level
    std::int32_t yMax = 0; // the top of the time scale, in seconds

    std::vector<Round> rounds; // in the order of the results file
    std::vector<Best> bests;   // the new bests among them, in order
    double lastX = 0;          // the last round's place on the time axis
    QString newestDate;        // the date of the newest record read, under the last round

    // The student's figures beside the school's; the averages are set only when count > 0.
    int count = 0;            // the student's rounds below the time limit
    std::int64_t average = 0; // their mean time, cut to whole seconds
    std::int32_t schoolBest = kNoTime;
    std::int64_t schoolAverage = 0; // the school's mean time below the limit, rounded
    QString timeRank;               // the rank cells of the standing, empty for none
    QString pointsRank;
    std::int64_t ownPoints = 0;
    std::optional<std::int64_t> schoolPoints; // the mean of the positive points, when any

    // The table's lines as drawn, each at its place in line spacings below the block's top.
    QStringList tableLines;
    std::vector<double> tablePlaces;
};

// The ranking of reportLevel by time (reportListKind 1) or points (2) into List4.
void rankForReport(ReportState& report, const ReportInputs& in);

// which = 1: the student's time rank at reportLevel; which = 0: the points rank, the student's
// points and the sum and count of every ranked student's positive points.
void reportStanding(ReportState& report, int which, const ReportInputs& in);

// The records the blocks of a sheet read: the newest 20,000 of the results file that are of the
// last ten years and the program's levels and undamaged, in file order. Every block of one sheet
// gathers from the same records. Throws ResultsFileError when the file cannot be read.
std::vector<ResultRecord> reportRecords(const ReportInputs& in);

// The figures of the block of reportStudent at reportLevel on a surface `width` × `height`, from
// the sheet's records and the standing reportStanding left in `report`. Draws nothing.
ReportBlock gatherReportBlock(const ReportState& report, const ReportInputs& in,
                              const std::vector<ResultRecord>& records, double width,
                              double height);

// Gathers the block of reportStudent at reportLevel and draws it at blockTop on reportSurface.
ReportBlock drawReportBlock(ReportState& report, const ReportInputs& in,
                            const std::vector<ResultRecord>& records);

// The sheet of reportStudent on reportSurface, or in reportJob when `print` is not 0: the blocks
// of the chosen items of the level list (item numbers, in list order) placed 0.3 H apart from
// 0.05 H, with a cleared picture or a new page when a block would start below 0.9 H; a printed
// sheet ends its document. The results file is read once, before the first block is gathered,
// into `records` when given: sheets shown one after another on the screen pass the same holder,
// so that the file is read once for all of them. Returns the blocks drawn, in order. Throws
// ResultsFileError, before that block is drawn.
using SheetRecords = std::optional<std::vector<ResultRecord>>;
std::vector<ReportBlock> showReportSheets(ReportState& report, const ReportInputs& in, int print,
                                          const std::vector<int>& chosenItems,
                                          SheetRecords* records = nullptr);

// The class overview: gathered from the level menu's statistics and availability, then written
// as tab-separated text or drawn on landscape pages through the report's canvas.
#include "menu/classoverview.h"

#include "menu/availability.h"
#include "reports/reporthelpers.h"
#include "results/statistics.h"
#include "roster/roster.h"

#include <algorithm>
#include <map>

ClassOverview gatherClassOverview(const AppState& state, const QString& filter,
                                  const QDateTime& now) {
    const auto& roster = state.roster;
    const int levels = std::max<int>(0, state.program.levelCount);
    ClassOverview out;
    out.schoolTitle = state.installation.siteTitle;
    out.programName = state.program.programName;
    out.date = now.toString(QStringLiteral("yyyy/MM/dd"));
    for (int l = 1; l <= levels; ++l)
        out.levelNames.append(state.program.levelNames[static_cast<std::size_t>(l)]);

    std::vector<int> numbers(roster.rosterNumbers.begin() + 1,
                             roster.rosterNumbers.begin() + 1 + roster.rosterCount);
    std::sort(numbers.begin(), numbers.end());
    std::map<int, ClassOverview::Grade> grades; // ordered by grade number: youngest first
    for (const int s : numbers) {
        const int grade = reportGradeNumber(roster, s);
        if (!reportGradeFilter(filter, grade))
            continue;
        ClassOverview::Student student;
        student.number = s;
        student.name = trimBlanks(roster.studentNames[static_cast<std::size_t>(s)]);
        const LevelAvailability availability = levelAvailability(state, s);
        for (int l = 1; l <= levels; ++l)
            student.cells.push_back({state.results.countAll(s, l), state.results.bestTime(s, l),
                                     isPassed(state, s, l), !availability.usable(l)});
        ClassOverview::Grade& g = grades[grade];
        g.grade = grade;
        g.label = listGradeLabel(grade);
        g.students.push_back(std::move(student));
    }
    for (auto& [grade, g] : grades)
        out.grades.push_back(std::move(g));
    return out;
}

QString overviewBestText(std::int32_t best) {
    if (best == kNoTime)
        return {};
    if (best == kFailedTime)
        return QStringLiteral("*失敗*");
    return QString::number(best);
}

QString classOverviewText(const ClassOverview& overview) {
    QString text;
    for (const ClassOverview::Grade& g : overview.grades) {
        text += QStringLiteral("grade ") + g.label + u'\n';
        for (const ClassOverview::Student& s : g.students) {
            text += QString::number(s.number) + u'\t' + s.name;
            for (const ClassOverview::Cell& c : s.cells)
                text += u'\t' + QString::number(c.rounds) + u'\t' + overviewBestText(c.best) +
                        u'\t' + QChar(c.passed ? u'1' : u'0') + u'\t' +
                        QChar(c.blocked ? u'1' : u'0');
            text += u'\n';
        }
    }
    return text;
}

namespace {

const QString kPassedMark = QStringLiteral("○");
const QString kBlockedMark = QStringLiteral("×");

// Where a page's parts go, in twips, for a canvas of the given size: the table's type shrinks
// below 9 points only when the levels would not fit across the page.
struct PageLayout {
    double width = 0;
    double height = 0;
    double em = 0;       // the table's type height (twips per point × points)
    double pitch = 0;    // the distance between rows
    double tableTop = 0; // the first header row
    double firstRow = 0;
    double levelsLeft = 0;
    double levelWidth = 0;
    int rowsPerPage = 1;
};

// In half-width columns: the number (5), the name (10 full-width characters and a blank), and a
// level cell: rounds (4), best (6), a blank and the two marks (2 each), with a blank after.
constexpr double kNumberColumns = 5;
constexpr double kNameColumns = 21;
constexpr double kCellColumns = 16;

PageLayout pageLayout(double width, double height, int levels) {
    PageLayout p;
    p.width = width;
    p.height = height;
    const double across = 0.96 * width;
    const double columns = kNumberColumns + kNameColumns + kCellColumns * std::max(levels, 1);
    p.em = std::min(9.0 * 20, 2 * across / columns);
    p.pitch = 1.35 * p.em;
    p.tableTop = 0.12 * height;
    p.firstRow = p.tableTop + 2.2 * p.pitch;
    p.levelsLeft = 0.02 * width + (kNumberColumns + kNameColumns) * p.em / 2;
    p.levelWidth = kCellColumns * p.em / 2;
    p.rowsPerPage = std::max(1, static_cast<int>((0.87 * height - p.firstRow) / p.pitch));
    return p;
}

void printAt(Canvas& out, double x, double y, const QString& text) {
    out.setPosition(x, y);
    out.printText(text);
}

} // namespace

std::vector<OverviewPage> overviewPages(const ClassOverview& overview, double width,
                                        double height) {
    std::vector<OverviewPage> pages;
    const PageLayout layout =
        pageLayout(width, height, static_cast<int>(overview.levelNames.size()));
    const auto rows = static_cast<std::size_t>(layout.rowsPerPage);
    for (std::size_t g = 0; g < overview.grades.size(); ++g) {
        const std::size_t n = overview.grades[g].students.size();
        const int count = static_cast<int>((n + rows - 1) / rows);
        for (int i = 0; i < std::max(count, 1); ++i)
            pages.push_back({g, static_cast<std::size_t>(i) * rows,
                             std::min(rows, n - std::min(n, static_cast<std::size_t>(i) * rows)),
                             i + 1, std::max(count, 1)});
    }
    if (pages.empty())
        pages.push_back({0, 0, 0, 1, 1});
    return pages;
}

void drawOverviewPage(Canvas& out, const ClassOverview& overview, const OverviewPage& page) {
    const PageLayout p =
        pageLayout(out.width(), out.height(), static_cast<int>(overview.levelNames.size()));
    const double left = 0.02 * p.width;
    out.setTypeFace(kReportTypeFace);
    out.setLineWidth(2);

    // The heading: the school, the program and the grade, the date on the right.
    const bool hasGrade = page.grade < overview.grades.size();
    QString heading = overview.schoolTitle.isEmpty() ? QString() : overview.schoolTitle + u'　';
    heading += overview.programName + QStringLiteral("　クラス一覧");
    if (hasGrade)
        heading += u'　' + overview.grades[page.grade].label;
    if (page.pages > 1)
        heading += QStringLiteral("（%1/%2）").arg(page.number).arg(page.pages);
    out.setTypeSize(14);
    printAt(out, left, 0.03 * p.height, heading);
    // The date right-aligned: ten half-width characters of 14-point type, 10 points each.
    printAt(out, 0.98 * p.width - 10 * 10 * 20, 0.03 * p.height, overview.date);
    out.line(left, 0.09 * p.height, 0.98 * p.width, 0.09 * p.height, kNearBlack);

    out.setTypeSize(p.em / 20);
    if (!hasGrade) {
        printAt(out, left, p.tableTop, QStringLiteral("一覧に載る生徒はいません。"));
        return;
    }
    // The header: the level names over their cells, and what each cell's columns hold.
    const double nameLeft = left + kNumberColumns * p.em / 2;
    printAt(out, left, p.tableTop + p.pitch, QStringLiteral("番号"));
    printAt(out, nameLeft, p.tableTop + p.pitch, QStringLiteral("名前"));
    for (qsizetype l = 0; l < overview.levelNames.size(); ++l) {
        const double x = p.levelsLeft + static_cast<double>(l) * p.levelWidth;
        printAt(out, x, p.tableTop, overview.levelNames[l]);
        printAt(out, x, p.tableTop + p.pitch, QStringLiteral("回数ベスト 合禁"));
        out.line(x - 0.25 * p.em, p.tableTop, x - 0.25 * p.em,
                 p.firstRow + static_cast<double>(page.count) * p.pitch, kNearBlack);
    }
    const double tableRight =
        p.levelsLeft + static_cast<double>(overview.levelNames.size()) * p.levelWidth;
    out.line(left, p.firstRow - 0.1 * p.pitch, tableRight, p.firstRow - 0.1 * p.pitch, kNearBlack);

    // The rows, a thin line under every fifth so that a row is easy to follow across.
    const auto& students = overview.grades[page.grade].students;
    out.setLineWidth(1);
    for (std::size_t i = 0; i < page.count; ++i) {
        const ClassOverview::Student& s = students[page.first + i];
        const double y = p.firstRow + static_cast<double>(i) * p.pitch;
        printAt(out, left, y, rightAligned(s.number, 4));
        printAt(out, nameLeft, y, s.name.left(10));
        for (std::size_t l = 0; l < s.cells.size(); ++l) {
            const ClassOverview::Cell& c = s.cells[l];
            const QString cell =
                rightAligned(c.rounds == 0 ? QString() : QString::number(c.rounds), 4) +
                rightAligned(overviewBestText(c.best), 6) + u' ' +
                (c.passed ? kPassedMark : QStringLiteral("　")) +
                (c.blocked ? kBlockedMark : QStringLiteral("　"));
            printAt(out, p.levelsLeft + static_cast<double>(l) * p.levelWidth, y, cell);
        }
        if ((i + 1) % 5 == 0 && i + 1 < page.count)
            out.line(left, y + p.pitch - 0.1 * p.pitch, tableRight, y + p.pitch - 0.1 * p.pitch,
                     kNearBlack);
    }

    // The legend of the marks under the table in the table's type, in two lines that fit the
    // picture box too.
    const double legendTop = 0.89 * p.height;
    printAt(out, left, legendTop,
            QStringLiteral("回数＝終えた回数　ベスト＝いちばん速いタイム（秒）"));
    printAt(out, left, legendTop + 1.3 * p.em,
            kPassedMark + QStringLiteral("＝合格　") + kBlockedMark +
                QStringLiteral("＝やりすぎ禁止（最後のレベルに合格するまで、しばらく始められない"
                               "レベル）"));
}

void printClassOverview(PrintJob& job, const ClassOverview& overview) {
    job.setPaper(kPaperA4, kLandscape);
    Canvas& out = job.canvas();
    const std::vector<OverviewPage> pages = overviewPages(overview, out.width(), out.height());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            job.newPage();
        drawOverviewPage(out, overview, pages[i]);
    }
    job.endDocument();
}

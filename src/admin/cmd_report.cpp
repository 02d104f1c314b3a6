// suudokuan-admin report: the personal report sheets of chosen students, drawn by the report
// panel's own code — as text (each block's table and new bests) or as the printed pages in one
// PDF file.
#include "admin/command.h"
#include "admin/options.h"
#include "printing/paintersurface.h"
#include "printing/recordingsurface.h"
#include "reports/reportsheet.h"

#include <QDateTime>
#include <vector>

namespace {

const char* const kUsage =
    "report PROGRAM_FOLDER --student N [--student M ...] [--levels L,M,...] [--filter TEXT] "
    "[--now \"YYYY-MM-DD HH:MM:SS\"] (--text | --pdf FILE)";

struct ReportRequest {
    QString folder;
    QList<int> students;
    std::vector<int> levels;
    QString levelsText; // as given, for the message of a level the school lacks
    QString filter;
    QDateTime now;
    QString pdfPath; // empty: text
};

UsageError levelsError(int highest, const QString& given) {
    return UsageError(QStringLiteral("--levels takes levels from 1 to %1 separated by commas, "
                                     "not \"%2\"")
                          .arg(QString::number(highest), given));
}

// The levels of --levels, a comma list of levels from 1 to 35, or 1, 2 and 3.
std::vector<int> readLevels(const AdminArgs& a) {
    std::vector<int> levels = {1, 2, 3};
    for (const QString& text : a.values.value(QStringLiteral("--levels"))) {
        levels.clear();
        for (const QString& item : text.split(u',')) {
            bool ok = false;
            const int level = item.toInt(&ok);
            if (!ok || level < 1 || level > kMaxLevel)
                throw levelsError(kMaxLevel, text);
            levels.push_back(level);
        }
    }
    return levels;
}

// A level the school does not offer has no sheet: naming one is a wrong command line.
void checkOfferedLevels(const ReportRequest& r, const ProgramState& program) {
    for (const int level : r.levels)
        if (level > program.levelCount)
            throw levelsError(program.levelCount, r.levelsText);
}

// Reads the arguments; a command line that cannot be used throws UsageError.
ReportRequest parseArguments(const QStringList& args) {
    const AdminArgs a = parseAdminArgs(
        args, {.words = {QStringLiteral("PROGRAM_FOLDER")},
               .valueOptions = {QStringLiteral("--student"), QStringLiteral("--levels"),
                                QStringLiteral("--filter"), QStringLiteral("--now"),
                                QStringLiteral("--pdf")},
               .flags = {QStringLiteral("--text")}});
    ReportRequest r;
    r.folder = a.words[0];
    r.students = readWholeNumbers(a, QStringLiteral("--student"), 1, kMaxStudent);
    if (r.students.isEmpty())
        throw UsageError(QStringLiteral("report needs --student N"));
    r.levels = readLevels(a);
    r.levelsText = a.value(QStringLiteral("--levels"));
    r.filter = readGradeFilter(a, levelMenuFilterTexts());
    r.now = commandMoment(a);
    r.pdfPath = readTextOrPdf(a, QStringLiteral("report"));
    return r;
}

// Each block as text: a line naming the student and level, the table's lines as drawn, then a
// line for each new best with its time and date. The blocks are laid out as the printer lays
// them out, on a surface that only records: the text is the same on the screen and on paper.
int printSheets(const ReportRequest& r, const ReportInputs& inputs, QTextStream& out) {
    RecordingSurface surface(11906, 16838); // A4 in twips
    ReportState report;
    report.reportJob = &surface;
    for (const int student : r.students) {
        report.reportStudent = student;
        const std::vector<ReportBlock> blocks = showReportSheets(report, inputs, 1, r.levels);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            out << "student " << student << " level " << r.levels[i] << "\n";
            for (const QString& line : blocks[i].tableLines)
                out << line << "\n";
            for (const ReportBlock::Best& best : blocks[i].bests)
                out << "best\t" << best.timeText << '\t' << best.date << "\n";
        }
    }
    return 0;
}

// The sheets as the printer prints them, each student's a document of its own, one after
// another in one PDF file. The book is written beside FILE and renamed over it, so a run that
// fails leaves an older FILE whole; a folder that cannot be written stops it at the first sheet.
int writePdf(const ReportRequest& r, const ReportInputs& inputs, QTextStream& err) {
    return writePdfBook(
        r.pdfPath, QStringLiteral("個人成績表"),
        [&](PrinterSurface& book) {
            ReportState report;
            report.reportJob = &book;
            for (const int student : r.students) {
                report.reportStudent = student;
                showReportSheets(report, inputs, 1, r.levels);
                if (!book.errorText().isEmpty())
                    break; // the writer has refused: the other students would fail alike
            }
        },
        err);
}

int runReport(const QStringList& args, AdminIo& io) {
    const ReportRequest r = parseArguments(args);
    return onMenuState(io, r.folder, r.now, [&](AppState& state, UserMessages& messages) {
        for (const int student : r.students)
            checkRosterStudent(state, student);
        checkOfferedLevels(r, state.program);
        const ReportInputs inputs{state, r.filter, 1, r.now, messages};
        return r.pdfPath.isEmpty() ? printSheets(r, inputs, io.out) : writePdf(r, inputs, io.err);
    });
}

AdminCommand reg("report", kUsage,
                 "the personal report sheets of students: each block's table and new bests as "
                 "text, or the printed pages as one PDF",
                 runReport, AdminApplication::Gui);

} // namespace

// suudokuan-admin overview: the class overview a teacher hands out, every listed student of each
// grade against every level, as text or as A4 landscape pages in a PDF file.
#include "admin/command.h"
#include "admin/options.h"
#include "menu/classoverview.h"
#include "printing/paintersurface.h"

#include <QDateTime>
#include <memory>

namespace {

const char* const kUsage = "overview PROGRAM_FOLDER [--filter TEXT] "
                           "[--now \"YYYY-MM-DD HH:MM:SS\"] (--text | --pdf FILE)";

struct OverviewRequest {
    QString folder;
    QString filter;
    QDateTime now;
    QString pdfPath; // empty for --text
};

// Reads the arguments; a command line that cannot be used throws UsageError.
OverviewRequest parseArguments(const QStringList& args) {
    const AdminArgs a =
        parseAdminArgs(args, {.words = {QStringLiteral("PROGRAM_FOLDER")},
                              .valueOptions = {QStringLiteral("--filter"), QStringLiteral("--now"),
                                               QStringLiteral("--pdf")},
                              .flags = {QStringLiteral("--text")}});
    OverviewRequest r;
    r.folder = a.words[0];
    // The menu's grade filter, the family included, as lists takes it.
    r.filter = readGradeFilter(a, levelMenuFilterTexts());
    r.now = commandMoment(a);
    r.pdfPath = readTextOrPdf(a, QStringLiteral("overview"));
    return r;
}

int runOverview(const QStringList& args, AdminIo& io) {
    const OverviewRequest r = parseArguments(args);
    return onMenuState(io, r.folder, r.now, [&](AppState& state, UserMessages&) {
        const ClassOverview overview = gatherClassOverview(state, r.filter, r.now);
        // The pages into one PDF file, written beside FILE and renamed over it.
        if (!r.pdfPath.isEmpty())
            return writePdfBook(
                r.pdfPath, QStringLiteral("クラス一覧"),
                [&](PrinterSurface& book) { printClassOverview(book, overview); }, io.err);
        io.out << classOverviewText(overview);
        return 0;
    });
}

AdminCommand reg("overview", kUsage,
                 "the class overview: each listed student's rounds, best time, passed and "
                 "blocked at every level, grade by grade, as text or as A4 landscape pages",
                 runOverview, AdminApplication::Gui);

} // namespace

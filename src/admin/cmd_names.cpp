// suudokuan-admin names: the rows of the name screen's list as the screen shows them, the
// separator row first, for a display option and a grade filter; with --numbers each row starts
// with its student's number, the number support needs for `stats` and `lists --student`.
#include "admin/command.h"
#include "admin/options.h"
#include "results/statistics.h"
#include "roster/namelist.h"

namespace {

const char* const kUsage = "names PROGRAM_FOLDER [--option K] [--filter TEXT] [--numbers] "
                           "[--now \"YYYY-MM-DD HH:MM:SS\"]";

constexpr int kNumberWidth = 4; // student numbers run to 5000

// A student's number right-aligned before the row; the separator row gets blanks as wide.
QString numberColumn(int number) {
    return QStringLiteral("%1 ").arg(number, kNumberWidth);
}

int runNames(const QStringList& args, AdminIo& io) {
    const AdminArgs a =
        parseAdminArgs(args, {.words = {QStringLiteral("PROGRAM_FOLDER")},
                              .valueOptions = {QStringLiteral("--option"),
                                               QStringLiteral("--filter"), QStringLiteral("--now")},
                              .flags = {QStringLiteral("--numbers")}});
    int option = 1;
    readWholeNumber(a, QStringLiteral("--option"), &option, 0, kDisplayOptions - 1);
    const QString filter = readGradeFilter(a, gradeFilterTexts());
    const bool numbers = a.flags.contains(QStringLiteral("--numbers"));
    const FixedClock clock(commandMoment(a));
    return onInstallation(io, a.words[0], [&](AppState& state, UserMessages& messages) {
        computeStatistics(state, clock, messages);
        const NameListing listing = buildNameListing(state, clock.now().date(), option, filter);
        if (numbers)
            io.out << QString(kNumberWidth + 1, u' ');
        io.out << kSeparatorRow << '\n';
        for (std::size_t i = 0; i < listing.numbers.size(); ++i) {
            if (numbers)
                io.out << numberColumn(listing.numbers[i]);
            io.out << listing.shown[static_cast<qsizetype>(i)] << '\n';
        }
        return 0;
    });
}

AdminCommand reg("names", kUsage, "the name list as the name screen shows it", runNames);

} // namespace

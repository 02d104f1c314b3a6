// suudokuan-admin records: every listed record of the results file as the data manager's list
// shows it, one row a line in file order; --now fixes the school year of the grade labels.
#include "admin/command.h"
#include "admin/options.h"
#include "teacher/datalisting.h"

namespace {

const char* const kUsage = "records PROGRAM_FOLDER [--now \"YYYY-MM-DD HH:MM:SS\"]";

int runRecords(const QStringList& args, AdminIo& io) {
    const AdminArgs a = parseAdminArgs(args, {.words = {QStringLiteral("PROGRAM_FOLDER")},
                                              .valueOptions = {QStringLiteral("--now")}});
    const QDate today = commandMoment(a).date();
    return onInstallation(io, a.words[0], [&](AppState& state, UserMessages& messages) {
        const DataListing listing = listDataRecords(state.installation, today, messages);
        for (qsizetype row = 0; row < listing.size(); ++row)
            io.out << listing.rowText(row) << '\n';
        return 0;
    });
}

AdminCommand reg("records", kUsage, "every record as the data manager lists it", runRecords);

} // namespace

// What the suudokuan-admin commands share: sorting the words after a command's name into words and
// options, reading and checking option values (a wrong one is a UsageError naming the option),
// the moment given with --now, quiet services, and reporting the program's load errors.
#pragma once
#include "admin/command.h"
#include "platform/services.h"
#include "state/appstate.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

// A command line that cannot be used: what is wrong with it, naming the option or word. The
// dispatcher prints it with the command's usage line and exits 2.
class UsageError {
public:
    explicit UsageError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// What a command takes besides its name.
struct ArgsLayout {
    QStringList words = {};        // the names of the words that are not options, in order
    QStringList valueOptions = {}; // options followed by their value
    QStringList flags = {};        // options standing alone
};

// The words after a command's name, sorted.
struct AdminArgs {
    QStringList words;                 // the words that are not options, in order
    QMap<QString, QStringList> values; // each value given with an option, in order
    QSet<QString> flags;               // the options without a value that were given

    bool has(const QString& option) const { return values.contains(option); }
    // The value of an option given more than once is the last; each of them must be sound.
    QString value(const QString& option, const QString& fallback = {}) const {
        return has(option) ? values[option].last() : fallback;
    }
};

// Sorts `args` by `layout`. An option the command does not take, a value option with nothing after
// it, a missing or empty word, or a word too many throws UsageError.
AdminArgs parseAdminArgs(const QStringList& args, const ArgsLayout& layout);

// Reads the whole number given with `option` into *target (left alone when the option is not
// given). A value that is not a whole number from `lowest` to `highest` throws UsageError.
void readWholeNumber(const AdminArgs& args, const QString& option, int* target, int lowest,
                     int highest);
// Every whole number given with an option that may be repeated, in order; checked as
// readWholeNumber does.
QList<int> readWholeNumbers(const AdminArgs& args, const QString& option, int lowest, int highest);
// The UsageError of an option that takes a whole number from `lowest` to `highest`.
UsageError wholeNumberError(const QString& option, int lowest, int highest, const QString& given);

// The grade filters of the level menu's lists: the name screen's and the family (家族).
QStringList levelMenuFilterTexts();

// The grade filter given with --filter, or "全学年". Half-width digits are read as the full-width
// ones of the filter texts ("小4" is "小４"); a text that is not among `texts` throws UsageError.
QString readGradeFilter(const AdminArgs& args, const QStringList& texts);

// The output of a command that writes --text or --pdf FILE: the PDF file's name, or empty for
// text. Neither or both, or --pdf with an empty name, throws UsageError.
QString readTextOrPdf(const AdminArgs& args, const QString& command);

class PrinterSurface;
// Writes `draw`'s pages into one PDF file titled `title`, beside `path` and renamed over it, so a
// run that fails leaves an older file whole. Returns 0, or 1 with the reason on `err`.
int writePdfBook(const QString& path, const QString& title,
                 const std::function<void(PrinterSurface& book)>& draw, QTextStream& err);

// The moment given with --now ("YYYY-MM-DD HH:MM:SS"), or the current one. A malformed moment
// (any one given) throws UsageError.
QDateTime commandMoment(const AdminArgs& args);

// The moment of a command, fixed for the whole command so that its figures agree.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime when) : when_(std::move(when)) {}
    QDateTime now() const override { return when_; }
    std::int64_t tickMs() const override { return 0; }

private:
    QDateTime when_;
};

// No window to keep alive and nobody to ask: waiting for another installation's lock just sleeps.
class QuietMessages : public UserMessages {
public:
    void information(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool confirm(const QString&, const QString&, ConfirmButtons) override { return false; }
};

// Prints a usage error: the message, then "usage: suudokuan-admin USAGE", on io.err; returns the
// usage exit status, 2.
int usageError(AdminIo& io, const QString& message, const QString& usage);

// Runs `work`, the part of a command that reads the installation's files. A LoadError or a
// ResultsFileError it throws is reported on io.err with the program's message and gives exit
// status 1 (a results error also names its file when the message does not); otherwise the
// status is what `work` returns.
int reportingLoadErrors(AdminIo& io, const std::function<int()>& work);

// Throws UsageError when `student` is not in the state's roster (the roster read keeps a name,
// padded or not, for every number in the file).
void checkRosterStudent(const AppState& state, int student);

// Runs `work` on the installation whose program folder is `folder`: a fresh state with its
// settings loaded, and messages that never ask. Load errors, from the settings or from `work`,
// are reported as reportingLoadErrors does. The family root given for `folder` throws UsageError
// naming the program folders below it.
int onInstallation(AdminIo& io, const QString& folder,
                   const std::function<int(AppState& state, UserMessages& messages)>& work);

// Runs `work` on the state the level menu would have at `now`: the settings of the installation
// whose program folder is `folder`, the level table, the name screen's roster read on that day
// and the statistics at that moment. Load errors are reported as onInstallation does.
int onMenuState(AdminIo& io, QString folder, const QDateTime& now,
                const std::function<int(AppState& state, UserMessages& messages)>& work);

// Appending a round to the results file, and the rounds kept on the local machine while the file
// cannot be reached (a file server that is away, a full disk): no round a child played is lost.
// The next append adds the kept rounds first, in order, each exactly once.
#pragma once
#include "results/resultsfile.h"

#include <QString>
#include <vector>

// The local file of the rounds kept for the results file of `dataFolder`, in the program's data
// folder under the user's home. It holds whole records only, is locked while it is read, kept
// into or cleared, and is never reached through a link.
QString keptRoundsPath(const QString& dataFolder);
// Beside it, the kept rounds that could not be added to the results file because they are not
// whole records or are damaged (recordDamage): kept for a teacher to look at, never added.
QString setAsideRoundsPath(const QString& dataFolder);

// The kept rounds themselves cannot be used: a link, a named pipe, a device or a folder at their
// name, or a file that cannot be read or cleared. The results file itself is not at fault.
class KeptRoundsError : public ResultsFileError {
public:
    using ResultsFileError::ResultsFileError;
};

// Adds `record` to the kept rounds, flushed to disk, just past the last whole record; a write
// that fails part of the way is cut off again, so the next round kept lands on a record's place.
// Throws ResultsFileError when the round cannot be kept.
void keepRound(const QString& dataFolder, const ResultRecord& record);

// The whole records kept for `dataFolder`, oldest first. Throws KeptRoundsError when the file of
// kept rounds is not a regular file or is a link (it is opened without waiting, so a named pipe
// there cannot hold anything up).
std::vector<ResultRecord> keptRounds(const QString& dataFolder);

// What adding the kept rounds did.
struct KeptRoundsAdded {
    int appended = 0; // rounds written to the results file
    int setAside = 0; // records (and a trailing partial record) moved to setAsideRoundsPath
    QString setAsidePath;
    QString problem; // a KeptRoundsError met while a round was appended, which went in regardless
    // The message for the user: what was set aside and where, or the problem; empty when there
    // is nothing to say.
    QString notice() const;
};

// With the exclusive lock of the open results `file` held: appends each sound kept round that the
// file does not already hold (a crash after an earlier append and before the kept file was
// cleared leaves rounds that are in both), flushes, sets aside the rest and clears the kept
// rounds, all under the kept rounds' own lock. Throws ResultsFileError when the results file
// cannot be read or written (the kept rounds then stay kept) and KeptRoundsError as keptRounds.
KeptRoundsAdded appendKeptRounds(const ResultsFile& file, const QString& dataFolder);

// Opens the results file and appends the kept rounds, when there are any.
KeptRoundsAdded appendKeptRounds(const QString& dataFolder);

// At the program's start: appends the kept rounds when the results file can be reached (when it
// cannot, they stay kept for the next round, and nothing is said). Returns the notice to show
// (KeptRoundsAdded::notice). Throws KeptRoundsError when the kept rounds cannot be used: the
// program says so and does not start.
QString appendKeptRoundsAtStart(const QString& dataFolder);

// Appends a ready record at the end of the file (after the last whole record), locked and
// flushed, after any rounds kept locally while the file was out of reach; returns its record
// number. When the kept rounds cannot be used the record is appended regardless and the problem
// is reported through `kept`.
std::int64_t appendRecord(const QString& dataFolder, const ResultRecord& record,
                          KeptRoundsAdded* kept = nullptr);

// Appending a round to the results file, and the rounds kept on the local machine while the file
// cannot be reached (a file server that is away, a full disk): no round a child played is lost.
// The next append adds the kept rounds first, in order, each exactly once.
#pragma once
#include "results/resultsfile.h"

#include <QString>
#include <vector>

// The local file of the rounds kept for the results file of `dataFolder`, in the program's data
// folder under the user's home.
QString keptRoundsPath(const QString& dataFolder);

// Adds `record` to the kept rounds, flushed to disk. Throws ResultsFileError when even that fails.
void keepRound(const QString& dataFolder, const ResultRecord& record);

// The rounds kept for `dataFolder`, oldest first.
std::vector<ResultRecord> keptRounds(const QString& dataFolder);

// With the exclusive lock of the open results `file` held: appends each kept round that the file
// does not already hold (a crash after an earlier append and before the kept file was cleared
// leaves rounds that are in both), flushes, and clears the kept rounds. Returns how many were
// appended.
int appendKeptRounds(const ResultsFile& file, const QString& dataFolder);

// Opens the results file and appends the kept rounds, when there are any (the program does this
// at start); returns how many were appended. Throws ResultsFileError as appendRecord does.
int appendKeptRounds(const QString& dataFolder);

// Appends a ready record at the end of the file (after the last whole record), locked and
// flushed, after any rounds kept locally while the file was out of reach; returns its record
// number.
std::int64_t appendRecord(const QString& dataFolder, const ResultRecord& record);

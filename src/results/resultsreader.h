// The one reader of the results file: every screen, list, report and admin command that looks at
// recorded rounds reads them through it, under a shared lock and with the same waits and messages.
#pragma once
#include "platform/services.h"
#include "results/resultsfile.h"
#include "state/resultstables.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// How a read waits while the file is locked by another installation (or while the data folder is
// missing). The default waits in small slices and calls keepResponsive() in between.
using ResultsWait = std::function<void(int milliseconds)>;

constexpr std::int64_t kAllRecords = 0;

// Records `firstNumber`.. of the file, in file order.
struct RecordTail {
    std::int64_t recordCount = 0; // whole records in the file
    std::int64_t firstNumber = 1; // record number of records[0]
    std::vector<ResultRecord> records;
};

// Reads the newest `newest` whole records of the data folder's results file (all of them with
// kAllRecords); a trailing partial record is not counted. A missing file has no records (the
// file is opened read-only: only a round's append creates it); a link to a missing file is an
// error. The file may be read through a link. While
// another installation holds the append lock it waits a second at a time, keeping the window
// responsive, without limit; after locking it makes sure the file is still the one at the path
// (a removal renames a new file over it) and reads the new one if not. A missing data folder is
// tried a few times, five seconds apart (a file server that is briefly away). Throws
// ResultsFileError with the program's own message when the file cannot be read.
RecordTail readResults(const QString& dataFolder, std::int64_t newest, UserMessages& messages,
                       const ResultsWait& wait = {});

// Every whole record of the file in order, handed to `each` with its record number as it is
// read (a chunk at a time, so a file of any size is never held whole), under the same lock,
// waits and errors as readResults. Returns the number of records.
using EachRecord = std::function<void(std::int64_t recordNumber, const ResultRecord& record)>;
std::int64_t forEachResult(const QString& dataFolder, UserMessages& messages,
                           const EachRecord& each, const ResultsWait& wait = {});

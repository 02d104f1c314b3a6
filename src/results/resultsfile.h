// The results file "成績累積データ.dat": 44-byte little-endian records, appended, changed and
// removed under an exclusive fcntl lock and flushed to disk. Reading is results/resultsreader.h.
#pragma once
#include "state/resultstables.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

extern const QString kResultsFileName;     // "成績累積データ.dat"
extern const QString kResultsTempFileName; // "成績累積データtemp.dat"
constexpr int kRecordSize = 44;
constexpr int kRecordTextSize = RecordText::kSize; // each text field of a record

QByteArray serializeRecord(const ResultRecord& record);
ResultRecord parseRecord(const char* bytes);       // 44 bytes
ResultRecord parseRecord(const QByteArray& bytes); // exactly 44 bytes

// What is wrong with a damaged record, or empty for a sound one: a time below 0, a date that is
// not a finite number or lies after the year 9999, a time of day outside 0..1. No round of the
// program writes such a record; one left by a broken disk or another tool is not counted.
// (A date below 0 is not damage: such a record still lowers its student's best time.)
QString recordDamage(const ResultRecord& record);

// The numeric value of a 5-byte text field such as carriedPoints: the leading number, blanks
// ignored, rounded to a whole number (halves to even); no number gives 0.
std::int32_t fieldNumber(const char* bytes, int size);

// A failure of the results file that the program cannot work around (a data folder that is
// missing or unreadable, a write that fails). The message is the program's own Japanese text;
// screens show it through their host.
class ResultsFileError : public std::runtime_error {
public:
    ResultsFileError(QString message, QString path = {});
    const QString& message() const { return message_; }
    const QString& path() const { return path_; }

private:
    QString message_;
    QString path_;
};

// A write beyond the process's file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, which ends the
// program in the middle of an append. Ignored, the write fails with EFBIG instead and the round
// is kept like any other that cannot be recorded. Called first thing by each program that writes
// the results file.
void ignoreFileSizeSignal();

// An open results file. Closing it (destruction) releases every lock it holds.
class ResultsFile {
public:
    ResultsFile() = default;
    ResultsFile(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    ResultsFile(ResultsFile&& other) noexcept;
    ResultsFile& operator=(ResultsFile&& other) noexcept;
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;
    ~ResultsFile();

    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Takes the exclusive lock on the whole file, waiting as long as another process holds it,
    // then makes sure the descriptor is still the file at the path (a removal may have renamed
    // a new file over it) and reopens and locks again if not.
    void lockExclusive();
    // Number of whole records (a trailing partial record is not counted).
    std::int64_t recordCount() const;

private:
    int fd_ = -1;
    QString path_;
};

// Opens the results file of `dataFolder` for reading and writing, creating it when missing.
ResultsFile openResultsFile(const QString& dataFolder);

// A correction or removal found another round at the record number than the one the teacher
// opened: another installation removed a record since the list was read. Nothing was written;
// the list must be read again.
class RecordMovedError : public ResultsFileError {
public:
    using ResultsFileError::ResultsFileError;
};

// The folder "バックアップ" in the data folder, where a copy of the results file is kept before
// every correction or removal: "成績累積データ_yyyyMMdd_HHmmss_zzz.dat", written under the name
// ending ".tmp" instead of ".dat", flushed and renamed, so that a copy under the backup name is
// always whole. The newest kBackupsKept copies are kept; a copy left under the working name by a
// change cut short is cleared with the next backup. Copies are made without access for other
// accounts (0660 before the umask): they hold the school's results.
extern const QString kBackupFolderName;
constexpr int kBackupsKept = 30;

// Replaces the time and the student of record n (1-based) in place; the other fields keep the
// stored bytes. Under the exclusive lock it first checks that record n is still `opened` (date,
// time of day, student, level and time) and keeps a backup copy of the file. Throws
// RecordMovedError when record n is another round, ResultsFileError when there is no record n,
// when the time is not 0..99999 or the student not 1..5000 (nothing is written), or when the
// backup cannot be written (nothing is changed); the message says what was left unchanged.
void changeResult(const QString& dataFolder, std::int64_t recordNumber, const ResultRecord& opened,
                  std::int32_t time, std::int16_t student);

// Removes record n (1-based), after the same check and backup as changeResult: the other whole
// records are written, in order, to "成績累積データtemp.dat" beside the file, flushed, and renamed
// over the file while its lock is held, so the results are never without a whole copy. Every
// error's message says that nothing was removed.
// `beforeReplace` runs after the new file is on disk and before it replaces the old one (tests
// interrupt the removal there).
void removeResult(const QString& dataFolder, std::int64_t recordNumber, const ResultRecord& opened,
                  const std::function<void()>& beforeReplace = {});

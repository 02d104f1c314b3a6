// The POSIX calls under the results file's reader and writers: whole reads and writes at an
// offset, flushing, whole-file record locks, the check that a descriptor is still the file at
// its path, and the program's error messages for them.
#pragma once
#include "results/resultsfile.h"

#include <QString>
#include <cstdint>
#include <fcntl.h>

namespace posixfile {

// Error numbers and descriptions the program reports, as its users have always seen them.
struct ErrorText {
    int number;
    QString description;
};
ErrorText errorText(int err);
// "成績ファイル「…」を<action>できません。" with the path and the reason for `err`.
ResultsFileError fileError(const QString& action, const QString& path, int err);

QString resultsPath(const QString& dataFolder);
// open(2) of a path in the system's encoding, retried on EINTR, close-on-exec.
int openPath(const QString& path, int flags);
// Reads exactly `size` bytes at `offset`; false (errno set) on an error or an early end.
bool readAt(int fd, char* into, std::int64_t size, std::int64_t offset);
bool writeAt(int fd, const char* from, std::int64_t size, std::int64_t offset);
bool syncFd(int fd);
// -1 (errno set) when it cannot be known.
std::int64_t fileSize(int fd);
// A lock of `type` over the whole file, however far it grows.
struct flock wholeFile(short type);
// What kind of file an open descriptor is: a named pipe or a device where the results file
// should be would block a read or swallow a round, so only a regular file is used.
enum class FileKind { Regular, Folder, Other };
FileKind fileKind(int fd);
// "成績ファイル「…」は通常のファイルではありません" with the path.
ResultsFileError notAFileError(const QString& path);
// Opens the results file at `path` for appending and changing, creating it when missing; throws
// ResultsFileError when it cannot be opened or is not a regular file.
int openForWriting(const QString& path);

// True when `fd` is still the file that `path` names (a removal renames a new file over it).
bool stillAtPath(int fd, const QString& path);

} // namespace posixfile

// The POSIX calls under the results file's reader and writers: whole reads and writes at an
// offset, flushing, whole-file record locks, opening without following links, the check that a
// descriptor is still the file at its path, and the program's Japanese messages for them.
#pragma once
#include "results/resultsfile.h"
#include "text/systemerror.h"

#include <QString>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <sys/types.h>

namespace posixfile {

// "成績ファイル「<name>」を<action>できません。" with the path and the reason for `err`.
ResultsFileError fileError(const QString& action, const QString& path, int err);
// "「…」はリンクです" with the path: a file or folder the program writes is never reached
// through a symbolic link, which could send a child's round, a backup or a removal anywhere.
ResultsFileError linkError(const QString& path);

QString resultsPath(const QString& dataFolder);
// open(2) of a path in the system's encoding, retried on EINTR, close-on-exec.
int openPath(const QString& path, int flags, mode_t mode = 0666);
// Reads exactly `size` bytes at `offset`; false (errno set) on an error or an early end.
bool readAt(int fd, char* into, std::int64_t size, std::int64_t offset);
bool writeAt(int fd, const char* from, std::int64_t size, std::int64_t offset);
bool syncFd(int fd);

// Each write and flush of the functions above is reported to the watch when one is set: tests
// see through it that a change reaches the disk before the call returns.
enum class FileEvent { Write, Sync };
using FileEventWatch = std::function<void(FileEvent event, int fd)>;
void watchFileEvents(FileEventWatch watch);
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
// ResultsFileError when it cannot be opened, is a link or is not a regular file.
int openForWriting(const QString& path);
// Opens the folder at `path` (creating it when missing, with `mode` before the umask) to work in
// it with the *at calls; throws ResultsFileError when it cannot be made or opened, when it is a
// link, or when something else stands at its name.
int openFolderForWriting(const QString& path, mode_t mode);

// True when `fd` is still the file that `path` names (a removal renames a new file over it).
bool stillAtPath(int fd, const QString& path);

} // namespace posixfile

// The POSIX calls under the results file's reader and writers, and their error messages.
#include "results/posixfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace posixfile {

// The first arg call fills %1 to %4 (file name, action, path, reason). The second fills %5 with
// the error's number. The path also travels in the error so callers can show it again.
ResultsFileError fileError(const QString& action, const QString& path, int err) {
    ErrorText e = errorText(err);
    return ResultsFileError(
        QStringLiteral("成績ファイル「%1」を%2できません。\nファイル: %3\n理由: %4 (%5)")
            .arg(QFileInfo(path).fileName(), action, path, e.description)
            .arg(e.number),
        path);
}

ResultsFileError linkError(const QString& path) {
    return ResultsFileError(
        QStringLiteral("「%1」はリンク（シンボリックリンク）です。成績のファイルとフォルダは、"
                       "リンクをたどって書き込みません。リンクを本物のファイルかフォルダに"
                       "置き換えてください。何も変更していません。\nファイル: %2")
            .arg(QFileInfo(path).fileName(), path),
        path);
}

namespace {
// A function-local static is built on first use, so a watch set early in the program still lands.
// One watch serves every descriptor.
FileEventWatch& fileEventWatch() {
    static FileEventWatch watch;
    return watch;
}
// An empty std::function tests false, so nothing is reported until watchFileEvents sets a watch.
void report(FileEvent event, int fd) {
    if (fileEventWatch())
        fileEventWatch()(event, fd);
}
} // namespace

void watchFileEvents(FileEventWatch watch) {
    fileEventWatch() = std::move(watch);
}

QString resultsPath(const QString& dataFolder) {
    return dataFolder + kResultsFileName;
}

// O_CLOEXEC is added to every open, so a process the program starts does not inherit the
// descriptor.
int openPath(const QString& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// pread may return fewer bytes than asked, so the loop continues until all are read. pread does
// not move the file offset. Example: asking 44 bytes at offset 0 of a 40-byte file gets 40, then
// 0. That is an early end, so errno becomes EIO and the caller's message has a reason.
bool readAt(int fd, char* into, std::int64_t size, std::int64_t offset) {
    while (size > 0) {
        ssize_t got = ::pread(fd, into, static_cast<size_t>(size), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            return false;
        }
        into += got;
        size -= got;
        offset += got;
    }
    return true;
}

// Each partial pwrite is reported on its own. A 44-byte record written in two pieces gives the
// watch two Write events.
bool writeAt(int fd, const char* from, std::int64_t size, std::int64_t offset) {
    while (size > 0) {
        ssize_t put = ::pwrite(fd, from, static_cast<size_t>(size), offset);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        from += put;
        size -= put;
        offset += put;
        report(FileEvent::Write, fd);
    }
    return true;
}

// Sync is reported only when fsync succeeded, so a watch never sees a flush that failed.
bool syncFd(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0)
        report(FileEvent::Sync, fd);
    return rc == 0;
}

std::int64_t fileSize(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

struct flock wholeFile(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

// A failed fstat counts as Other, so the caller refuses the descriptor rather than use it.
FileKind fileKind(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileKind::Other;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
}

ResultsFileError notAFileError(const QString& path) {
    return ResultsFileError(
        QStringLiteral(
            "成績ファイル「%1」は通常のファイルではありません（フォルダ、名前付きパイプ、"
            "装置など）。\nファイル: %2")
            .arg(kResultsFileName, path),
        path);
}

// With O_NOFOLLOW, a link as the last name fails with ELOOP, which gets the link message. The kind
// is checked on the open descriptor, so the file checked is the file used.
int openForWriting(const QString& path) {
    // Not blocking: opening a named pipe would otherwise wait for a writer without end. Not
    // following a link: the round would be written wherever it points.
    const int fd = openPath(path, O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP)
            throw linkError(path);
        throw fileError(QStringLiteral("開くことが"), path, errno);
    }
    if (fileKind(fd) != FileKind::Regular) {
        ::close(fd);
        throw notAFileError(path);
    }
    return fd;
}

// EEXIST is accepted, so an existing folder is reused; `mode` only matters when the folder is made
// here.
int openFolderForWriting(const QString& path, mode_t mode) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), mode) != 0 && errno != EEXIST)
        throw fileError(QStringLiteral("作ることが"), path, errno);
    const int fd = openPath(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0)
        return fd;
    // errno is saved first because lstat below may overwrite it.
    const int err = errno;
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        throw linkError(path);
    // ENOTDIR means something other than a folder stands at the name, so the message gives
    // EEXIST's reason.
    throw fileError(QStringLiteral("開くことが"), path, err == ENOTDIR ? EEXIST : err);
}

// The check compares device and inode numbers. If another file was renamed over the path, the
// inodes differ. If the path is gone, stat fails. Both cases give false.
bool stillAtPath(int fd, const QString& path) {
    struct stat open {
    }, named{};
    if (::fstat(fd, &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace posixfile

// Opening, locking, appending to, changing and removing records of the results file. Several
// installations may share the file: appends and changes hold an exclusive fcntl lock, and every
// write reaches the disk before the call returns.
#include "results/resultsfile.h"

#include "results/posixfile.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace posixfile;

const QString kBackupFolderName = QStringLiteral("バックアップ");

namespace {
constexpr int kReopenLimit = 1000; // replaced-file reopenings before giving up
} // namespace

// ---- ResultsFileError, ResultsFile ----------------------------------------------------------

ResultsFileError::ResultsFileError(QString message, QString path)
    : std::runtime_error(message.toStdString()), message_(std::move(message)),
      path_(std::move(path)) {}

ResultsFile::ResultsFile(ResultsFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ResultsFile& ResultsFile::operator=(ResultsFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ResultsFile::~ResultsFile() {
    close();
}

void ResultsFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void ResultsFile::lockExclusive() {
    for (int reopen = 0; reopen < kReopenLimit; ++reopen) {
        struct flock fl = wholeFile(F_WRLCK);
        while (::fcntl(fd_, F_SETLKW, &fl) != 0) {
            if (errno != EINTR)
                throw fileError(QStringLiteral("ロック"), path_, errno);
        }
        if (stillAtPath(fd_, path_))
            return;
        close();
        fd_ = openForWriting(path_);
    }
    throw fileError(QStringLiteral("ロック"), path_, ESTALE);
}

std::int64_t ResultsFile::recordCount() const {
    std::int64_t size = fileSize(fd_);
    if (size < 0)
        throw fileError(QStringLiteral("読むことが"), path_, errno);
    return size / kRecordSize;
}

ResultsFile openResultsFile(const QString& dataFolder) {
    const QString path = resultsPath(dataFolder);
    return ResultsFile(openForWriting(path), path);
}

// ---- Changing and removing ------------------------------------------------------------------

namespace {

void checkRecordNumber(const ResultsFile& file, std::int64_t number, std::int64_t count) {
    if (number < 1 || number > count)
        throw ResultsFileError(
            QStringLiteral(
                "成績ファイル「%1」にレコード %2 はありません（全 %3 件）。\nファイル: %4")
                .arg(kResultsFileName)
                .arg(number)
                .arg(count)
                .arg(file.path()),
            file.path());
}

// Gives the new file the old one's owner, group and mode. The owner is kept where the system
// allows it; the group must be kept, or an installation running under another account of the
// school's group could no longer open the file.
bool takeOwnership(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return false;
    // After the change of owner: it may have cleared the set-id bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes `bytes` as a new file at `path`, flushed to disk, with the owner, group and mode of
// `old`. A file or link of that name (a removal cut short leaves one) is removed first, the
// link itself and never what it points at, and the new file is created exclusively, so that it
// can be nothing but a new regular file.
void writeNewFile(const QString& path, const QByteArray& bytes, const struct stat& old) {
    const QByteArray native = QFile::encodeName(path);
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        throw fileError(QStringLiteral("作ることが"), path, errno);
    int fd = openPath(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0)
        throw fileError(QStringLiteral("作ることが"), path, errno);
    ResultsFile temp(fd, path);
    auto giveUp = [&](const ResultsFileError& error) {
        temp.close();
        ::unlink(native.constData());
        throw error;
    };
    if (!takeOwnership(fd, old))
        giveUp(ResultsFileError(
            QStringLiteral("成績ファイル「%1」のグループを新しいファイルに引き継げません。"
                           "\nファイル: %2")
                .arg(kResultsFileName, path),
            path));
    if (!writeAt(fd, bytes.constData(), bytes.size(), 0) || !syncFd(fd))
        giveUp(fileError(QStringLiteral("書くことが"), path, errno));
}

void syncFolder(const QString& folder) {
    int fd = openPath(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    syncFd(fd);
    ::close(fd);
}

} // namespace

namespace {

// The round as a teacher's list shows it: a correction or removal acts only on this one.
bool sameRound(const ResultRecord& a, const ResultRecord& b) {
    return a.recordDate == b.recordDate && a.recordClock == b.recordClock && a.Bangou == b.Bangou &&
           a.level == b.level && a.time == b.time;
}

// Reads record n under the lock and makes sure it is still the round the teacher opened.
ResultRecord checkedRecord(const ResultsFile& file, std::int64_t number,
                           const ResultRecord& opened) {
    checkRecordNumber(file, number, file.recordCount());
    QByteArray bytes(kRecordSize, '\0');
    if (!readAt(file.fd(), bytes.data(), kRecordSize, (number - 1) * kRecordSize))
        throw fileError(QStringLiteral("読むことが"), file.path(), errno);
    const ResultRecord found = parseRecord(bytes);
    if (!sameRound(found, opened))
        throw RecordMovedError(
            QStringLiteral(
                "レコード %1 は、一覧を表示したあとに別のパソコンで成績が消去されたため、"
                "選んだ成績ではなくなっています。何も変更していません。"
                "一覧を読み直してから、もう一度選んでください。")
                .arg(number),
            file.path());
    return found;
}

// Copies the first `size` bytes of `from` into `to`, inside the kernel where it can (a copy of a
// school's file through user space took most of a correction's time, bench_datamgr).
bool copyWhole(int from, int to, std::int64_t size) {
    loff_t in = 0, out = 0;
    while (in < size) {
        const ssize_t n =
            ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(size - in), 0);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL))
            return n == 0 ? (errno = EIO, false) : false;
        // A file system that cannot copy inside the kernel: through a buffer.
        QByteArray bytes(static_cast<qsizetype>(size - in), Qt::Uninitialized);
        return readAt(from, bytes.data(), bytes.size(), in) &&
               writeAt(to, bytes.constData(), bytes.size(), out);
    }
    return true;
}

const QString kBackupPrefix = QStringLiteral("成績累積データ_");
const QString kBackupSuffix = QStringLiteral(".dat");
const QString kBackupWorkingSuffix = QStringLiteral(".tmp");

// The regular files of the open backup folder `dirFd` named as this program names its copies
// with `suffix`, sorted oldest first (the name holds the moment). Links and anything else of
// such a name are not the program's copies and are left alone.
std::vector<QByteArray> copiesIn(int dirFd, const QString& suffix) {
    static const QRegularExpression kName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(kBackupPrefix) + QStringLiteral("\\d{8}_\\d{6}_\\d{3}")));
    std::vector<QByteArray> names;
    const int listFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        struct stat st {};
        if (name.endsWith(suffix) && kName.match(name.chopped(suffix.size())).hasMatch() &&
            ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A copy of the whole file in the backup folder, named by the moment: written under its working
// name, flushed and renamed, so that a change killed during the copy leaves no backup that looks
// whole. Copies left under the working name by such a change are cleared first; after the new
// copy only the newest kBackupsKept stay. A copy that cannot be written stops the change before
// it begins. The folder is never reached through a link: its pruning would delete files
// wherever the link points.
void backUp(const ResultsFile& file, const QString& dataFolder) {
    const QString folder = dataFolder + kBackupFolderName;
    const std::int64_t size = fileSize(file.fd());
    if (size < 0)
        throw fileError(QStringLiteral("読むことが"), file.path(), errno);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    const QString name = kBackupPrefix + stamp + kBackupSuffix;
    const QByteArray nativeName = QFile::encodeName(name);
    const QByteArray nativeWorking =
        QFile::encodeName(kBackupPrefix + stamp + kBackupWorkingSuffix);
    const QString path = folder + u'/' + name;
    auto refuse = [&](int err) {
        ErrorText e = errorText(err);
        return ResultsFileError(QStringLiteral("バックアップ「%1」を作れません。\n"
                                               "ファイル: %2\n理由: %3 (%4)")
                                    .arg(name, path, e.description)
                                    .arg(e.number),
                                path);
    };
    const ResultsFile dir(openFolderForWriting(folder, 0770), folder);
    for (const QByteArray& stale : copiesIn(dir.fd(), kBackupWorkingSuffix))
        ::unlinkat(dir.fd(), stale.constData(), 0);

    int fd;
    do {
        fd = ::openat(dir.fd(), nativeWorking.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw refuse(errno);
    ResultsFile copy(fd, path);
    if (!copyWhole(file.fd(), fd, size) || !syncFd(fd)) {
        const int err = errno;
        copy.close();
        ::unlinkat(dir.fd(), nativeWorking.constData(), 0);
        throw refuse(err);
    }
    copy.close();
    if (::renameat(dir.fd(), nativeWorking.constData(), dir.fd(), nativeName.constData()) != 0) {
        const int err = errno;
        ::unlinkat(dir.fd(), nativeWorking.constData(), 0);
        throw refuse(err);
    }
    syncFd(dir.fd());

    std::vector<QByteArray> copies = copiesIn(dir.fd(), kBackupSuffix);
    for (std::size_t k = 0; k + kBackupsKept < copies.size(); ++k)
        ::unlinkat(dir.fd(), copies[k].constData(), 0);
}

// Runs a change of the file; any error but a moved record (whose message says it already) gets
// the line saying what was left as it was.
template <typename Change> void leavingUnchanged(const QString& unchanged, Change change) {
    try {
        change();
    } catch (const RecordMovedError&) {
        throw;
    } catch (const ResultsFileError& e) {
        throw ResultsFileError(e.message() + u'\n' + unchanged, e.path());
    }
}

} // namespace

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void changeResult(const QString& dataFolder, std::int64_t recordNumber, const ResultRecord& opened,
                  std::int32_t time, std::int16_t student) {
    ResultsFile file;
    ResultRecord record;
    leavingUnchanged(QStringLiteral("成績は変更していません。"), [&] {
        if (time < 0 || time > kNoTime || student < 1 || student > kMaxStudent)
            throw ResultsFileError(
                QStringLiteral(
                    "時間 %1 秒、番号 %2 は記録できません（時間は 0〜%3、番号は 1〜%4）。")
                    .arg(time)
                    .arg(student)
                    .arg(kNoTime)
                    .arg(kMaxStudent));
        file = openResultsFile(dataFolder);
        file.lockExclusive();
        record = checkedRecord(file, recordNumber, opened);
        backUp(file, dataFolder);
    });
    record.time = time;
    record.Bangou = student;
    const QByteArray bytes = serializeRecord(record);
    if (!writeAt(file.fd(), bytes.constData(), kRecordSize, (recordNumber - 1) * kRecordSize) ||
        !syncFd(file.fd()))
        throw ResultsFileError(
            fileError(QStringLiteral("書くことが"), file.path(), errno).message() +
                QStringLiteral("\n変更が記録されたかどうか分かりません。"
                               "一覧を読み直して確かめてください。"),
            file.path());
}

void removeResult(const QString& dataFolder, std::int64_t recordNumber, const ResultRecord& opened,
                  const std::function<void()>& beforeReplace) {
    leavingUnchanged(QStringLiteral("成績は消去していません。"), [&] {
        ResultsFile file = openResultsFile(dataFolder);
        file.lockExclusive();
        checkedRecord(file, recordNumber, opened);
        backUp(file, dataFolder);
        const std::int64_t count = file.recordCount();
        QByteArray bytes(static_cast<qsizetype>(count * kRecordSize), '\0');
        if (!readAt(file.fd(), bytes.data(), bytes.size(), 0))
            throw fileError(QStringLiteral("読むことが"), file.path(), errno);
        bytes.remove((recordNumber - 1) * kRecordSize, kRecordSize);

        struct stat old {};
        if (::fstat(file.fd(), &old) != 0)
            throw fileError(QStringLiteral("読むことが"), file.path(), errno);
        const QString tempPath = dataFolder + kResultsTempFileName;
        writeNewFile(tempPath, bytes, old);
        if (beforeReplace)
            beforeReplace();
        // The rename swaps the whole file at once, while our lock keeps every other installation
        // waiting on the old one; they find the new file when they check the path after locking.
        if (::rename(QFile::encodeName(tempPath).constData(),
                     QFile::encodeName(file.path()).constData()) != 0) {
            int err = errno;
            ::unlink(QFile::encodeName(tempPath).constData());
            throw fileError(QStringLiteral("置き換えることが"), file.path(), err);
        }
        syncFolder(dataFolder);
    });
}

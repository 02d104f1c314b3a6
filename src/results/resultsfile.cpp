// Opening, locking, appending to, changing and removing records of the results file. Several
// installations may share the file: appends and changes hold an exclusive fcntl lock, and every
// write reaches the disk before the call returns.
#include "results/resultsfile.h"

#include "results/posixfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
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
            QStringLiteral("成績ファイル「%1」のグループを新しいファイルに引き継げないため、"
                           "消去しませんでした。\nファイル: %2")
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

// A copy of the whole file, flushed, in the backup folder, named by the moment; then only the
// newest kBackupsKept copies stay. A copy that cannot be written stops the change before it
// begins.
void backUp(const ResultsFile& file, const QString& dataFolder) {
    const QString folder = dataFolder + kBackupFolderName + u'/';
    const std::int64_t size = fileSize(file.fd());
    if (size < 0)
        throw fileError(QStringLiteral("読むことが"), file.path(), errno);
    const QString name =
        QStringLiteral("成績累積データ_%1.dat")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")));
    const QString path = folder + name;
    auto refuse = [&](int err) {
        ErrorText e = errorText(err);
        return ResultsFileError(
            QStringLiteral("バックアップ「%1」を作れないため、成績を変更しませんでした。\n"
                           "ファイル: %2\n理由: %3 (%4)")
                .arg(name, path, e.description)
                .arg(e.number),
            path);
    };
    if (!QDir().mkpath(folder))
        throw refuse(EACCES);
    const int fd = openPath(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0)
        throw refuse(errno);
    ResultsFile copy(fd, path);
    if (!copyWhole(file.fd(), fd, size) || !syncFd(fd)) {
        const int err = errno;
        copy.close();
        ::unlink(QFile::encodeName(path).constData());
        throw refuse(err);
    }
    QStringList copies =
        QDir(folder).entryList({QStringLiteral("成績累積データ_*.dat")}, QDir::Files, QDir::Name);
    while (copies.size() > kBackupsKept)
        QFile::remove(folder + copies.takeFirst());
}

} // namespace

void changeResult(const QString& dataFolder, std::int64_t recordNumber, const ResultRecord& opened,
                  std::int32_t time, std::int16_t student) {
    if (time < 0 || time > kNoTime || student < 1 || student > kMaxStudent)
        throw ResultsFileError(
            QStringLiteral("時間 %1 秒、番号 %2 は記録できません（時間は 0〜%3、番号は 1〜%4）。")
                .arg(time)
                .arg(student)
                .arg(kNoTime)
                .arg(kMaxStudent));
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    ResultRecord record = checkedRecord(file, recordNumber, opened);
    backUp(file, dataFolder);
    record.time = time;
    record.Bangou = student;
    const QByteArray bytes = serializeRecord(record);
    if (!writeAt(file.fd(), bytes.constData(), kRecordSize, (recordNumber - 1) * kRecordSize) ||
        !syncFd(file.fd()))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
}

void removeResult(const QString& dataFolder, std::int64_t recordNumber, const ResultRecord& opened,
                  const std::function<void()>& beforeReplace) {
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
}

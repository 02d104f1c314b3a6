// Opening, locking, appending to, changing and removing records of the results file. Several
// installations may share the file: appends and changes hold an exclusive fcntl lock, and every
// write reaches the disk before the call returns.
#include "results/resultsfile.h"

#include "results/keptrounds.h"
#include "results/posixfile.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace posixfile;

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

// ---- Appending ------------------------------------------------------------------------------

std::int64_t appendRecord(const QString& dataFolder, const ResultRecord& record) {
    const QByteArray bytes = serializeRecord(record);
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    appendKeptRounds(file, dataFolder); // rounds kept while the file was out of reach go first
    // Just past the last whole record: a partial record left by a failed write is overwritten.
    const std::int64_t number = file.recordCount() + 1;
    if (!writeAt(file.fd(), bytes.constData(), kRecordSize, (number - 1) * kRecordSize))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    if (!syncFd(file.fd()))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
    return number;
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

void changeResult(const QString& dataFolder, std::int64_t recordNumber, std::int32_t time,
                  std::int16_t student) {
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    checkRecordNumber(file, recordNumber, file.recordCount());
    const std::int64_t offset = (recordNumber - 1) * kRecordSize;
    QByteArray bytes(kRecordSize, '\0');
    if (!readAt(file.fd(), bytes.data(), kRecordSize, offset))
        throw fileError(QStringLiteral("読むことが"), file.path(), errno);
    ResultRecord record = parseRecord(bytes);
    record.time = time;
    record.Bangou = student;
    bytes = serializeRecord(record);
    if (!writeAt(file.fd(), bytes.constData(), kRecordSize, offset) || !syncFd(file.fd()))
        throw fileError(QStringLiteral("書くことが"), file.path(), errno);
}

void removeResult(const QString& dataFolder, std::int64_t recordNumber,
                  const std::function<void()>& beforeReplace) {
    ResultsFile file = openResultsFile(dataFolder);
    file.lockExclusive();
    const std::int64_t count = file.recordCount();
    checkRecordNumber(file, recordNumber, count);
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
